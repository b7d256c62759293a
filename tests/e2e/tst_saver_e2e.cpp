// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "xsession.h"

#include <QRandomGenerator>
#include <QtTest>

// The real executable in saver mode on a virtual X display.
class TestSaverE2E : public QObject
{
    Q_OBJECT

private slots:
    void coversScreenDrawsAndEndsOnKey_data();
    void coversScreenDrawsAndEndsOnKey();
    void mouseClickEnds();
    void fewMovesToleratedSustainedMovementEnds();
    void twoScreensTwoWindows();
    void badSettingsFile_data();
    void badSettingsFile();
};

namespace {
// Waits for the single saver window of a screen, covering that screen.
bool saverCovers(const XSession &x, const QSize &size, int screen = 0)
{
    // Declared outside the condition so that the describing callback reads the list found by the
    // latest poll.
    QList<XSession::Window> windows;
    return waitUntil(
        [&] {
            windows = x.windowsNamed(QStringLiteral("Orbelune"), screen);
            return windows.size() == 1 && windows.first().geometry == QRect(QPoint(0, 0), size);
        },
        30000, [&] { return describe(windows); });
}

// Waits until the screen shows bubbles on the background: some pixels, and at
// most the given share, differ from it.
bool showsBubbles(const XSession &x, QRgb background, int screen = 0, QImage *shot = nullptr,
                  double atMost = 0.9)
{
    // Shared by both callbacks: each poll stores its share here and the message reports the last
    // one.
    double other = 0;
    return waitUntil(
        [&] {
            const QImage image = x.screenshot(screen);
            other = fractionNot(image, background);
            // Every poll overwrites the caller's image, so after success it holds the very shot
            // that met the condition.
            if (shot)
                *shot = image;
            // On a 640x480 screen of 307200 pixels, over 0.002 means at least 615 differing
            // pixels, which a bare background cannot give. The upper bound turns down a screen
            // where the background is hardly there, such as one of another colour throughout. With
            // atMost at 1.0 only the lower bound still decides.
            return other > 0.002 && other <= atMost;
        },
        30000,
        [&] {
            return QStringLiteral("%1 of the screen off the background, wanted over 0.002 and "
                                  "at most %2")
                .arg(other)
                .arg(atMost);
        });
}
} // namespace

void TestSaverE2E::coversScreenDrawsAndEndsOnKey_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("/s") << QStringLiteral("/s");
    QTest::newRow("/S") << QStringLiteral("/S");
    QTest::newRow("-s") << QStringLiteral("-s");
}

// Each spelling of the switch has to give one window of the full screen size, then bubbles, and
// has to end with exit code 0 on a key press. No settings file is written beforehand, so the
// picture comes from the defaults and the file must still be absent at the end.
void TestSaverE2E::coversScreenDrawsAndEndsOnKey()
{
    QFETCH(QString, option);
    XSession x;
    QVERIFY(x.isRunning());
    // Declared after the session, so it is destroyed first, while the display object still exists.
    AppUnderTest app(x);
    app.start({option});

    QList<XSession::Window> windows;
    QVERIFY(waitUntil(
        [&] {
            windows = x.windowsNamed(QStringLiteral("Orbelune"));
            return windows.size() == 1 && windows.first().geometry.size() == QSize(1280, 800);
        },
        10000));

    // Default settings: dark grey background with coloured bubbles on it.
    QImage shot;
    QVERIFY(waitUntil(
        [&] {
            shot = x.screenshot();
            const double notGrey = fractionNot(shot, qRgb(128, 128, 128));
            return notGrey > 0.002 && notGrey < 0.9;
        },
        10000));

    QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("space")}));
    QVERIFY(app.waitForExit(5000));
    QCOMPARE(app.exitCode(), 0);
    // The saver never writes the settings file.
    QVERIFY(!QFile::exists(app.iniPath()));
}

// The click is sent only once the window covers the screen and bubbles are visible, so it meets a
// saver that is already drawing and not one still starting.
void TestSaverE2E::mouseClickEnds()
{
    XSession x({QStringLiteral("640x480x24")});
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    app.start({QStringLiteral("/s")});
    QVERIFY(saverCovers(x, QSize(640, 480)));
    QVERIFY(showsBubbles(x, qRgb(128, 128, 128)));
    QVERIFY(x.xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QVERIFY(app.waitForExit(5000));
    QCOMPARE(app.exitCode(), 0);
}

// Three single moves must leave the saver running, while a longer series must end it. The long
// series runs from (50, 300) towards (543, 155), inside the 640x480 screen. It stops as soon as
// the program is gone, and its xdotool results go unchecked because the saver may end at any step.
void TestSaverE2E::fewMovesToleratedSustainedMovementEnds()
{
    XSession x({QStringLiteral("640x480x24")});
    QVERIFY(x.isRunning());
    // Puts the pointer at the screen's centre before the saver starts, so that each run begins
    // from the same position.
    QVERIFY(x.xdotool({"mousemove", "320", "240"}));
    AppUnderTest app(x);
    app.start({QStringLiteral("/s")});
    QVERIFY(saverCovers(x, QSize(640, 480)));
    QImage before;
    QVERIFY(showsBubbles(x, qRgb(128, 128, 128), 0, &before));

    // The targets are (100, 200), (150, 200) and (200, 200). Each differs from the pointer's last
    // position, so --sync has a real movement to wait for.
    for (int i = 0; i < 3; ++i)
        QVERIFY(x.xdotool({"mousemove", "--sync", QString::number(100 + 50 * i), "200"}));
    // The saver has drawn on since the moves, so it has seen them, and lives.
    QVERIFY(waitUntil([&] { return x.screenshot() != before; }, 10000));
    QVERIFY(app.isRunning());
    QCOMPARE(x.windowsNamed(QStringLiteral("Orbelune")).size(), 1);

    // A user moving the mouse for real.
    for (int i = 0; i < 30 && app.isRunning(); ++i)
        x.xdotool({"mousemove", QString::number(50 + 17 * i), QString::number(300 - 5 * i)});
    QVERIFY(app.waitForExit(5000));
    QCOMPARE(app.exitCode(), 0);
}

// One process serves both X screens, which differ in size so that a window with the other screen's
// geometry fails the check. A single key press must end the whole process, not just one window.
void TestSaverE2E::twoScreensTwoWindows()
{
    XSession x({QStringLiteral("800x600x24"), QStringLiteral("640x480x24")});
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    app.start({QStringLiteral("/s")});
    QVERIFY(saverCovers(x, QSize(800, 600), 0));
    QVERIFY(saverCovers(x, QSize(640, 480), 1));
    QVERIFY(showsBubbles(x, qRgb(128, 128, 128), 0));
    QVERIFY(showsBubbles(x, qRgb(128, 128, 128), 1));
    QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY(app.waitForExit(5000));
    QCOMPARE(app.exitCode(), 0);
}

void TestSaverE2E::badSettingsFile_data()
{
    QTest::addColumn<QByteArray>("ini"); // "<dir>": a directory in its place
    QTest::addColumn<bool>("bubbles");   // else the background alone
    QTest::addColumn<QRgb>("background");

    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QByteArray noise(4096, '\0');
    QRandomGenerator random(20240611);
    for (char &c : noise)
        c = char(random.bounded(256));
    const QRgb black = qRgb(0, 0, 0);
    const QRgb blue = qRgb(0x20, 0x40, 0x60);

    // A file that exists but yields no values: no bubbles, on black.
    QTest::newRow("random bytes") << noise << false << black;
    QTest::newRow("directory") << QByteArray("<dir>") << false << black;
    // The filler alone is 5 << 20 = 5242880 bytes. The row expects no bubbles although a
    // well-formed Count=3 stands before it.
    QTest::newRow("5 MB line") << "Count=3\nJunk=" + QByteArray(5 << 20, 'x') + "\n"
                               << false << black;
    // Bubbles are expected in spite of the damaged lines around Count=4, and the background is
    // black as the file sets no Color.
    QTest::newRow("broken INI") << QByteArray("[General\n=5\nCount\nCount=4\n\x01\x02=\xff\n[[]\n")
                                << true << black;
    // 2147483647 is the largest 32-bit signed integer, so this count still converts; the next
    // row's does not, and there only the background colour is expected to take effect.
    QTest::newRow("Count INT_MAX")
        << QByteArray("Count=2147483647\nColor=#204060\n") << true << blue;
    QTest::newRow("Count 99999999999999")
        << QByteArray("Count=99999999999999\nColor=#204060\n") << false << blue;
    QTest::newRow("Mode 999") << QByteArray("Count=6\nMode=999\nColor=#204060\n") << true << blue;
    QTest::newRow("Mode -1") << QByteArray("Count=6\nMode=-1\nColor=#204060\n") << true << blue;
    // One unusable value must not discard the others: Count still gives bubbles, while the
    // background falls back to black.
    QTest::newRow("Color garbage") << QByteArray("Count=6\nColor=gar\\x62age\n") << true << black;
}

// Whatever the file holds, the saver must cover the screen, keep running until a key is pressed,
// end with exit code 0 and leave the file as it was.
void TestSaverE2E::badSettingsFile()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, bubbles);
    QFETCH(QRgb, background);

    XSession x({QStringLiteral("640x480x24")});
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    const bool directory = ini == "<dir>";
    if (directory)
        QVERIFY(QDir().mkdir(app.iniPath()));
    else
        QVERIFY(app.writeIni(ini));

    app.start({QStringLiteral("/s")});
    QVERIFY(saverCovers(x, QSize(640, 480)));
    if (bubbles) {
        // A thousand bubbles may hide the background entirely.
        const double atMost = ini.startsWith("Count=2147483647") ? 1.0 : 0.9;
        QVERIFY(showsBubbles(x, background, 0, nullptr, atMost));
    } else {
        // Exactly 0.0 means that not one pixel may differ; showsBubbles cannot test this, since it
        // demands a share above 0.002.
        QVERIFY(waitUntil([&] { return fractionNot(x.screenshot(), background) == 0.0; }, 10000));
    }
    // Checked before the key is sent, so that the exit below is the answer to the key and not an
    // earlier end.
    QVERIFY(app.isRunning());
    QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("q")}));
    QVERIFY(app.waitForExit(15000));
    QCOMPARE(app.exitCode(), 0);

    if (directory) {
        QVERIFY(QFileInfo(app.iniPath()).isDir());
        QVERIFY(QDir(app.iniPath()).isEmpty());
    } else {
        // Compared byte by byte, so even a rewrite with equal values would fail.
        QCOMPARE(app.readIni(), ini);
    }
}

QTEST_GUILESS_MAIN(TestSaverE2E)
#include "tst_saver_e2e.moc"
