// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "commandline.h"
#include "idlewatcher.h"

#include <QtTest>

// Which mode each host command line selects: only the second character of the
// first argument counts, case-insensitively.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row its _data twin adds, matched by name, so the two must
    // be renamed together.
    void selectMode_data();
    void selectMode();
    void previewHandle_data();
    void previewHandle();
    void watchIdle_data();
    void watchIdle();
};

// The test table keeps its cells as QVariant, so RunMode must be a known metatype before addColumn
// and QFETCH can carry it.
Q_DECLARE_METATYPE(RunMode)

void TestCommandLine::selectMode_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<RunMode>("mode");
    const QString exe = QStringLiteral("Orbelune.scr");
    // Puts the program name in front, so a row lists only what follows it and its first entry
    // lands at index 1, the argument that selects the mode.
    auto row = [&](const char *tag, const QStringList &args, RunMode mode) {
        QTest::newRow(tag) << (QStringList{exe} + args) << mode;
    };
    // The one row without even a program name: the list has length 0, so neither index 0 nor index
    // 1 may be read unchecked.
    QTest::newRow("empty vector") << QStringList() << RunMode::Settings;
    row("no argument", {}, RunMode::Settings);
    row("empty argument", {""}, RunMode::Settings);
    // One character is too short to select anything: here the s sits at index 0, and index 1 does
    // not exist.
    row("s alone", {"s"}, RunMode::Settings);
    row("slash alone", {"/"}, RunMode::Settings);
    row("/s", {"/s"}, RunMode::Saver);
    row("/S", {"/S"}, RunMode::Saver);
    row("-s", {"-s"}, RunMode::Saver);
    row("xs: first character never examined", {"xs"}, RunMode::Saver);
    row("/settings", {"/settings"}, RunMode::Saver);
    row("/s then more", {"/s", "/c"}, RunMode::Saver);
    row("/p with handle", {"/p", "1234"}, RunMode::Preview);
    row("/P with handle", {"/P", "1234"}, RunMode::Preview);
    row("/p without handle", {"/p"}, RunMode::Preview);
    row("/c", {"/c"}, RunMode::Settings);
    row("/c:1234", {"/c:1234"}, RunMode::Settings);
    row("/c 1234", {"/c", "1234"}, RunMode::Settings);
    row("/a", {"/a", "1234"}, RunMode::Settings);
    row("second argument ignored", {"/c", "/s"}, RunMode::Settings);
    // From here on the second character is no ASCII letter. Ignoring case must not reach beyond
    // ASCII: U+017F, the long s below, has S as its Unicode capital, so comparing capitals would
    // wrongly start the saver.
    row("dotless capital I", {QString::fromUtf8("/\u0130")}, RunMode::Settings);
    row("Cyrillic es", {QString::fromUtf8("/\u0441")}, RunMode::Settings);
    row("Cyrillic capital pe", {QString::fromUtf8("/\u041f")}, RunMode::Settings);
    row("fullwidth s", {QString::fromUtf8("/\uff53")}, RunMode::Settings);
    row("long s", {QString::fromUtf8("/\u017f")}, RunMode::Settings);
    row("Kelvin-like sign", {QString::fromUtf8("/\u212a")}, RunMode::Settings);
    // Built from QChar values because a plain C string would end at its first NUL, leaving no
    // second character to test.
    row("NUL second character", {QString(QChar(0)) + QChar(0)}, RunMode::Settings);
    // XScreenSaver's switches, which the Windows host never passes.
    row("--root", {"--root"}, RunMode::XScreenSaver);
    row("-root", {"-root"}, RunMode::XScreenSaver);
    // Unlike /s and /p, which count only as the first argument, this switch is found behind other
    // options; the leading --mode has a dash as its second character and so decides nothing.
    row("options before --root", {"--mode", "3", "--root"}, RunMode::XScreenSaver);
    row("--window-id", {"--window-id", "0x40000F"}, RunMode::XScreenSaver);
    row("-window-id=", {"-window-id=4194319"}, RunMode::XScreenSaver);
    row("options alone open the dialog", {"--mode", "3"}, RunMode::Settings);
    row("root as a value is no switch", {"--color", "root"}, RunMode::Settings);
    row("/s wins over --root", {"/s", "--root"}, RunMode::Saver);
    row("/p wins over --window-id", {"/p", "--window-id", "5"}, RunMode::Preview);
    row("--help", {"--help"}, RunMode::Help);
    row("-help", {"-help"}, RunMode::Help);
    row("--help wins over --root", {"--root", "--help"}, RunMode::Help);
    // /c gives way to --help while /s and /p do not: only the saver and preview switches are final
    // once seen in first place.
    row("--help wins over /c", {"/c", "--help"}, RunMode::Help);
    row("/s wins over --help", {"/s", "--help"}, RunMode::Saver);
    row("/p wins over --help", {"/p", "5", "--help"}, RunMode::Preview);
    row("help as a value is no switch", {"--color", "help"}, RunMode::Settings);
}

void TestCommandLine::selectMode()
{
    QFETCH(QStringList, arguments);
    QFETCH(RunMode, mode);
    // The leading :: is needed because this slot hides the free function of the same name.
    QCOMPARE(int(::selectMode(arguments)), int(mode));
}

void TestCommandLine::previewHandle_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("handle");
    const QString exe = QStringLiteral("Orbelune.scr");
    QTest::newRow("/p 1234") << QStringList{exe, "/p", "1234"} << true << "1234";
    QTest::newRow("/p:1234") << QStringList{exe, "/p:1234"} << true << "1234";
    QTest::newRow("/P:1234 and more") << QStringList{exe, "/P:1234", "99"} << true << "1234";
    // A colon with nothing behind it still counts as a handle given, only an empty one; the bare
    // /p below gives none.
    QTest::newRow("/p: empty") << QStringList{exe, "/p:"} << true << "";
    QTest::newRow("/p alone") << QStringList{exe, "/p"} << false << "";
    QTest::newRow("/preview 5: no colon") << QStringList{exe, "/preview", "5"} << true << "5";
}

// The handle follows the switch as the next argument, or after a colon in
// the switch itself.
void TestCommandLine::previewHandle()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, given);
    QFETCH(QString, handle);
    QString found;
    // When false is expected, the row's empty handle also checks that found was left without text.
    QCOMPARE(::previewHandle(arguments, &found), given);
    QCOMPARE(found, handle);
}

void TestCommandLine::watchIdle_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("seconds"); // 0: none
    auto row = [](const char *tag, const QStringList &args, bool asked, int seconds) {
        QTest::newRow(tag) << (QStringList{QStringLiteral("orbelune")} + args) << asked << seconds;
    };
    row("value next", {"--watch-idle", "300"}, true, 300);
    row("value after =", {"--watch-idle=2"}, true, 2);
    row("one dash", {"-watch-idle", "60"}, true, 60);
    row("a day", {"--watch-idle", "86400"}, true, 86400);
    // 86400 is 24 * 60 * 60. One second more gives no value at all; it is not cut down to the
    // limit.
    row("more than a day", {"--watch-idle", "86401"}, true, 0);
    row("none", {"--watch-idle"}, true, 0);
    row("empty after =", {"--watch-idle="}, true, 0);
    row("0", {"--watch-idle", "0"}, true, 0);
    row("negative", {"--watch-idle", "-5"}, true, 0);
    // QString's own number parsing would take a plus sign and leading blanks, so this row and the
    // next hold the parser to bare digits.
    row("sign", {"--watch-idle", "+5"}, true, 0);
    row("blank", {"--watch-idle", " 5"}, true, 0);
    row("unit", {"--watch-idle", "5s"}, true, 0);
    row("overflow", {"--watch-idle", "99999999999999999999"}, true, 0);
    // In these last rows the switch is not asked for at all, so asked is false; in the malformed
    // ones above it is true although no usable value follows.
    row("not first", {"/s", "--watch-idle", "5"}, false, 0);
    row("other option", {"--watch-idler", "5"}, false, 0);
    row("no argument", {}, false, 0);
}

void TestCommandLine::watchIdle()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, asked);
    QFETCH(int, seconds);
    QCOMPARE(IdleWatcher::asked(arguments), asked);
    // An absent value is compared as 0, which is why the rows for refused values expect 0.
    QCOMPARE(IdleWatcher::seconds(arguments).value_or(0), seconds);
}

// No application object is created: the tested functions work on the list they are handed.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
