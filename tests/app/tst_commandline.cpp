// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "commandline.h"

#include <QtTest>

// Which mode each host command line selects: only the second character of the
// first argument counts, case-insensitively.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void selectMode_data();
    void selectMode();
    void previewHandle_data();
    void previewHandle();
};

Q_DECLARE_METATYPE(RunMode)

void TestCommandLine::selectMode_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<RunMode>("mode");
    const QString exe = QStringLiteral("Orbelune.scr");
    auto row = [&](const char *tag, const QStringList &args, RunMode mode) {
        QTest::newRow(tag) << (QStringList{exe} + args) << mode;
    };
    QTest::newRow("empty vector") << QStringList() << RunMode::Settings;
    row("no argument", {}, RunMode::Settings);
    row("empty argument", {""}, RunMode::Settings);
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
    row("dotless capital I", {QString::fromUtf8("/\u0130")}, RunMode::Settings);
    row("Cyrillic es", {QString::fromUtf8("/\u0441")}, RunMode::Settings);
    row("Cyrillic capital pe", {QString::fromUtf8("/\u041f")}, RunMode::Settings);
    row("fullwidth s", {QString::fromUtf8("/\uff53")}, RunMode::Settings);
    row("long s", {QString::fromUtf8("/\u017f")}, RunMode::Settings);
    row("Kelvin-like sign", {QString::fromUtf8("/\u212a")}, RunMode::Settings);
    row("NUL second character", {QString(QChar(0)) + QChar(0)}, RunMode::Settings);
    // XScreenSaver's switches, which the Windows host never passes.
    row("--root", {"--root"}, RunMode::XScreenSaver);
    row("-root", {"-root"}, RunMode::XScreenSaver);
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
    row("--help wins over /c", {"/c", "--help"}, RunMode::Help);
    row("/s wins over --help", {"/s", "--help"}, RunMode::Saver);
    row("/p wins over --help", {"/p", "5", "--help"}, RunMode::Preview);
    row("help as a value is no switch", {"--color", "help"}, RunMode::Settings);
}

void TestCommandLine::selectMode()
{
    QFETCH(QStringList, arguments);
    QFETCH(RunMode, mode);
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
    QCOMPARE(::previewHandle(arguments, &found), given);
    QCOMPARE(found, handle);
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
