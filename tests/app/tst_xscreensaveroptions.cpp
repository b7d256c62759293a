// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtbubbles.h"
#include "xscreensaveroptions.h"

#include <QtTest>

// XScreenSaver's command line: the window to draw in and the settings that
// override the file for one run, every unusable option a problem and nothing more.
class TestXScreenSaverOptions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls each slot ending in _data before the slot it is named after and runs that test
    // once per row, so the two names must stay matched.
    void options_data();
    void options();
    void windowId_data();
    void windowId();
    void hostWindow_data();
    void hostWindow();
    void help_data();
    void help();
};

// A setting that was not given is written as -1 or an empty colour, which options() also
// substitutes for an empty optional. Each row therefore checks what was set and also what was left
// alone.
void TestXScreenSaverOptions::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("mode");      // -1: the file's
    QTest::addColumn<int>("count");     // -1: the file's
    QTest::addColumn<QString>("color"); // empty: the file's
    QTest::addColumn<int>("contour");   // -1: the file's
    QTest::addColumn<int>("problems");

    QTest::newRow("root alone") << QStringList{"--root"} << -1 << -1 << "" << -1 << 0;
    // Navy is opaque, so it is expected in the six-digit form.
    QTest::newRow("every option, two dashes")
        << QStringList{"--root", "--mode",  "13",   "--count",
                       "40",     "--color", "navy", "--no-contouring"}
        << 13 << 40 << "#000080" << 0 << 0;
    // Alpha 0x80 is not opaque, so this colour keeps all eight digits. The count is the largest
    // one accepted; one more is refused below.
    QTest::newRow("one dash, values after =")
        << QStringList{"-root", "-mode=22", "-count=" + QString::number(QtBubbles::maxBubbles),
                       "-color=#80ff0000", "-contouring"}
        << 22 << QtBubbles::maxBubbles << "#80ff0000" << 1 << 0;
    QTest::newRow("last contouring wins")
        << QStringList{"--contouring", "--no-contouring", "--contouring"} << -1 << -1 << "" << 1
        << 0;
    // Zero is a real value for both and must stay distinct from -1, "not given".
    QTest::newRow("bounds") << QStringList{"--mode", "0", "--count", "0"} << 0 << 0 << "" << -1
                            << 0;
    QTest::newRow("mode out of range") << QStringList{"--mode", "38"} << -1 << -1 << "" << -1 << 1;
    // One problem, not two: "-1" is consumed as the value of --mode and is not reported again as
    // an unknown option.
    QTest::newRow("negative mode") << QStringList{"--mode", "-1"} << -1 << -1 << "" << -1 << 1;
    QTest::newRow("mode as a word")
        << QStringList{"--mode", "multiply"} << -1 << -1 << "" << -1 << 1;
    QTest::newRow("count over the cap")
        << QStringList{"--count", QString::number(QtBubbles::maxBubbles + 1)} << -1 << -1 << ""
        << -1 << 1;
    // Above 2147483647, the largest 32-bit int, so it must be reported and not wrapped into some
    // usable count.
    QTest::newRow("count beyond int")
        << QStringList{"--count", "99999999999"} << -1 << -1 << "" << -1 << 1;
    QTest::newRow("colour that is none")
        << QStringList{"--color", "bubblegum"} << -1 << -1 << "" << -1 << 1;
    QTest::newRow("value missing at the end")
        << QStringList{"--root", "--mode"} << -1 << -1 << "" << -1 << 1;
    // --count must not be swallowed as the value of --mode: the mode is the one problem, and the
    // count still becomes 7.
    QTest::newRow("value missing before an option")
        << QStringList{"--mode", "--count", "7"} << -1 << 7 << "" << -1 << 1;
    // Three problems: --speed, 3 and -fps. An unknown option does not take the word after it
    // along.
    QTest::newRow("unknown option and stray word")
        << QStringList{"--root", "--speed", "3", "-fps"} << -1 << -1 << "" << -1 << 3;
    // The contour stays unset here; reading the option as plain --contouring would give 1.
    QTest::newRow("flag with a value")
        << QStringList{"--contouring=no"} << -1 << -1 << "" << -1 << 1;
    // 99 and the empty colour are the two problems. 12 is kept, and the later 3 still sets the
    // mode after the refused 99.
    QTest::newRow("bad values keep the good ones")
        << QStringList{"--mode", "99", "--count", "12", "--color", "", "--mode", "3"} << 3 << 12
        << "" << -1 << 2;
    // Each of the three words is a problem, so "--" does not pass as an end-of-options mark.
    QTest::newRow("dash alone and empty")
        << QStringList{"-", "", "--"} << -1 << -1 << "" << -1 << 3;
}

void TestXScreenSaverOptions::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, mode);
    QFETCH(int, count);
    QFETCH(QString, color);
    QFETCH(int, contour);
    QFETCH(int, problems);

    // The rows leave out the program name, which the constructor expects first, as in argv.
    const XScreenSaverOptions options(QStringList{"orbelune"} + arguments);
    QCOMPARE(options.mode.value_or(-1), mode);
    QCOMPARE(options.count.value_or(-1), count);
    // An opaque colour is compared as #RRGGBB, any other as #AARRGGBB. With HexArgb throughout,
    // navy would read #ff000080 and miss its row.
    QCOMPARE(options.color ? options.color->name(options.color->alpha() == 255 ? QColor::HexRgb
                                                                               : QColor::HexArgb)
                           : QString(),
             color);
    // Three states: 1 for on, 0 for explicitly off, -1 when neither option was given.
    QCOMPARE(options.contour ? int(*options.contour) : -1, contour);
    QCOMPARE(options.problems.size(), problems);
    for (const QString &line : options.problems)
        QVERIFY2(!line.contains(QLatin1Char('\n')), qPrintable(line));
}

void TestXScreenSaverOptions::windowId_data()
{
    QTest::addColumn<QString>("text");
    // Zero can stand for failure because a parsed zero is itself refused, as the two zero rows
    // check.
    QTest::addColumn<quint64>("handle"); // 0: not a window id

    QTest::newRow("XScreenSaver's hex") << "0x40000F" << quint64(0x40000F);
    QTest::newRow("capital X, small digits") << "0X40000f" << quint64(0x40000F);
    QTest::newRow("decimal") << "4194319" << quint64(4194319);
    // Guessing the base from the leading zero would give 8.
    QTest::newRow("leading zero is decimal, not octal") << "010" << quint64(10);
    QTest::newRow("zero") << "0" << quint64(0);
    QTest::newRow("hex zero") << "0x0" << quint64(0);
    QTest::newRow("prefix alone") << "0x" << quint64(0);
    QTest::newRow("hex digits without prefix") << "40000F" << quint64(0);
    // C's strtoull would take this sign and the leading blank below; a window id must be digits
    // alone after any prefix.
    QTest::newRow("signed") << "+42" << quint64(0);
    QTest::newRow("signed hex") << "0x-1" << quint64(0);
    QTest::newRow("blank around") << " 42" << quint64(0);
    QTest::newRow("empty") << "" << quint64(0);
    QTest::newRow("largest 64-bit") << "0xffffffffffffffff" << quint64(0xffffffffffffffffull);
    QTest::newRow("beyond 64 bits") << "0x10000000000000000" << quint64(0);
    // This is 2 to the power 64, one more than the largest value above.
    QTest::newRow("decimal beyond 64 bits") << "18446744073709551616" << quint64(0);
}

void TestXScreenSaverOptions::windowId()
{
    QFETCH(QString, text);
    QFETCH(quint64, handle);
    bool ok = false;
    const HostHandle parsed = XScreenSaverOptions::parseWindowId(text, &ok);
    // HostHandle can be narrower than 64 bits. With 32 bits, the 0xffffffffffffffff row does not
    // fit and must be refused like any other bad id.
    if (handle > std::numeric_limits<HostHandle>::max())
        handle = 0;
    QCOMPARE(quint64(parsed), handle);
    QCOMPARE(ok, handle != 0);
}

void TestXScreenSaverOptions::hostWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<quint64>("host");
    QTest::addColumn<int>("problems");

    // Must equal the fallback that hostWindow() passes. No other row expects this number, so a
    // wrong fallback shows up.
    const quint64 root = 0x100;
    QTest::newRow("variable") << QStringList{"--root"} << "0x40000F" << quint64(0x40000F) << 0;
    QTest::newRow("variable in decimal")
        << QStringList{"--root"} << "4194319" << quint64(4194319) << 0;
    // An empty variable counts as not set: the root is used and no problem is reported.
    QTest::newRow("no variable: root") << QStringList{"--root"} << "" << root << 0;
    QTest::newRow("window id wins")
        << QStringList{"--root", "--window-id", "0x200002"} << "0x40000F" << quint64(0x200002) << 0;
    QTest::newRow("later window id wins")
        << QStringList{"--window-id=7", "--window-id", "9"} << "" << quint64(9) << 0;
    // The valid variable is not used in place of the bad option; the result is 0, no window.
    QTest::newRow("bad window id: nothing")
        << QStringList{"--window-id", "pane"} << "0x40000F" << quint64(0) << 1;
    QTest::newRow("bad variable: nothing") << QStringList{"--root"} << "window" << quint64(0) << 1;
    // Never the root window in place of the one the caller meant.
    QTest::newRow("window id without value: nothing")
        << QStringList{"--root", "--window-id"} << "0x40000F" << quint64(0) << 1;
}

void TestXScreenSaverOptions::hostWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(quint64, host);
    QFETCH(int, problems);

    // Not const, and problems is read after the call: the environment text is first seen by
    // hostWindow(), which adds the problem for a bad variable.
    XScreenSaverOptions options(QStringList{"orbelune"} + arguments);
    QCOMPARE(quint64(options.hostWindow(environment, 0x100)), host);
    QCOMPARE(options.problems.size(), problems);
}

void TestXScreenSaverOptions::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("help");

    QTest::newRow("--help") << QStringList{"--help"} << true;
    QTest::newRow("-help after root") << QStringList{"--root", "-help"} << true;
    QTest::newRow("none") << QStringList{"--root"} << false;
    // Without a dash the word is no request for help.
    QTest::newRow("word") << QStringList{"help"} << false;
}

void TestXScreenSaverOptions::help()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, help);
    QCOMPARE(XScreenSaverOptions::asksForHelp(QStringList{"orbelune"} + arguments), help);
    const QString text = XScreenSaverOptions::helpText();
    // Kept by hand: a new option needs its name added here to be checked. A failure prints the
    // option that the text lacks.
    for (const char *option : {"--root", "--window-id", "--mode", "--count", "--color",
                               "--contouring", "--no-contouring", "--watch-idle", "--help"})
        QVERIFY2(text.contains(QLatin1String(option)), option);
}

// No application object is created, so the code tested here has to work without one.
QTEST_APPLESS_MAIN(TestXScreenSaverOptions)
#include "tst_xscreensaveroptions.moc"
