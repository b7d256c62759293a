// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "hostwindow.h"
#include "wakeups.h"
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The real saver under a window that covers it all, as a screen locker's:
// it stops drawing, starts again once uncovered, and a key still ends it.
class TestUnseenE2E : public QObject
{
    Q_OBJECT

private slots:
    void coveredSaverSleeps_data();
    void coveredSaverSleeps();
    void unmappedSaverSleeps();
    void xscreensaverWindowSleeps();
};

namespace {
const QSize screenSize(1920, 1080);

// Most of the screen shows something else than the cover.
bool uncovered(const XSession &x)
{
    return waitUntil([&] { return fractionNot(x.screenshot(), hostColour) > 0.5; }, 30000);
}
} // namespace

namespace {
// Starts the saver with the dearest frames (50 bubbles in soft light, on all
// cores) and waits until it covers the screen and draws.
bool startDrawing(const XSession &x, AppUnderTest &app, quint64 *window)
{
    if (!app.writeIni("[General]\nContour=false\nCount=50\nMode=21\nColor=#808080\n"))
        return false;
    app.start({QStringLiteral("/s")});
    const bool shown = waitUntil(
        [&] {
            const QList<XSession::Window> windows = x.windowsNamed(QStringLiteral("Orbelune"));
            *window = windows.value(0).id;
            return windows.size() == 1 && windows.first().geometry.size() == screenSize;
        },
        30000);
    // Seen, it draws: every frame wakes its threads.
    return shown && uncovered(x) && wakeUpsDuring(app.proc().processId(), 1000) > 20;
}
} // namespace

void TestUnseenE2E::coveredSaverSleeps_data()
{
    QTest::addColumn<bool>("endCovered");
    QTest::newRow("key while covered") << true;
    QTest::newRow("key once uncovered") << false;
}

void TestUnseenE2E::coveredSaverSleeps()
{
    QFETCH(bool, endCovered);
    XSession x({QStringLiteral("1920x1080x24")});
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    quint64 window = 0;
    QVERIFY2(startDrawing(x, app, &window), "the saver draws no frames");
    const qint64 pid = app.proc().processId();

    // A locker's window mapped over it all.
    HostWindow cover(x, QRect(QPoint(0, 0), screenSize), {QStringLiteral("override-redirect")});
    QVERIFY(cover.id() != 0);
    QVERIFY(waitUntil([&] { return fractionNot(x.screenshot(), hostColour) == 0.0; }, 10000));
    // The notice takes one trip through the event loop; after that nothing
    // of the saver's runs.
    settle(pid);
    const qint64 covered = wakeUpsDuring(pid, 2000);
    QVERIFY2(covered <= 2, qPrintable(QStringLiteral("%1 wake-ups while covered").arg(covered)));
    QVERIFY(app.isRunning());

    if (!endCovered) {
        QVERIFY(cover.unmap());
        // The picture is back and moving again.
        QVERIFY(uncovered(x));
        QVERIFY2(wakeUpsDuring(pid, 1000) > 20, "the saver draws no frames once uncovered");
    }

    QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("space")}));
    QVERIFY(app.waitForExit(10000));
    QCOMPARE(app.exitCode(), 0);
}

// A window unmapped by another program (a window manager's iconify) shows
// nothing; mapped again, it draws at once.
void TestUnseenE2E::unmappedSaverSleeps()
{
    XSession x({QStringLiteral("1920x1080x24")});
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    quint64 window = 0;
    QVERIFY2(startDrawing(x, app, &window), "the saver draws no frames");
    const qint64 pid = app.proc().processId();

    QVERIFY(x.xdotool({"windowunmap", "--sync", QString::number(window)}));
    settle(pid);
    const qint64 unmapped = wakeUpsDuring(pid, 2000);
    QVERIFY2(unmapped <= 2, qPrintable(QStringLiteral("%1 wake-ups while unmapped").arg(unmapped)));

    QVERIFY(x.xdotool({"windowmap", "--sync", QString::number(window)}));
    QVERIFY2(wakeUpsDuring(pid, 1000) > 20, "the saver draws no frames once mapped");
    // Mapped again without a window manager, it may have lost the focus:
    // give it back, as a user's click would, then the key.
    QVERIFY(x.xdotool({"windowfocus", "--sync", QString::number(window)}));
    QVERIFY(x.xdotool({QStringLiteral("key"), QStringLiteral("space")}));
    QVERIFY(app.waitForExit(10000));
    QCOMPARE(app.exitCode(), 0);
}

// In XScreenSaver's window the canvas is the saver too. Its one-second check
// of the host still ticks there.
void TestUnseenE2E::xscreensaverWindowSleeps()
{
    XSession x({QStringLiteral("1920x1080x24")});
    QVERIFY(x.isRunning());
    HostWindow host(x, QRect(QPoint(0, 0), screenSize));
    QVERIFY(host.id() != 0);
    AppUnderTest app(x);
    app.start({"--window-id", QString::number(host.id()), "--count", "50", "--mode", "21"});
    QVERIFY(waitUntil([&] { return fractionNot(x.screenshot(), hostColour) > 0.5; }, 30000));
    const qint64 pid = app.proc().processId();
    QVERIFY2(wakeUpsDuring(pid, 1000) > 20, "the canvas draws no frames");

    HostWindow cover(x, QRect(QPoint(0, 0), screenSize), {QStringLiteral("override-redirect")});
    QVERIFY(cover.id() != 0);
    settle(pid);
    const qint64 covered = wakeUpsDuring(pid, 2000);
    QVERIFY2(covered <= 6, qPrintable(QStringLiteral("%1 wake-ups while covered").arg(covered)));

    QVERIFY(cover.unmap());
    QVERIFY2(wakeUpsDuring(pid, 1000) > 20, "the canvas draws no frames once uncovered");
    // XScreenSaver ends its programs with SIGTERM.
    app.proc().terminate();
    QVERIFY(app.waitForExit(10000));
    QCOMPARE(app.exitCode(), 0);
}

QTEST_MAIN(TestUnseenE2E)
#include "tst_unseen_e2e.moc"
