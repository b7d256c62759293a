// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "xsession.h"
#include "xwindows.h"

#include "checks.h"

#include <QtTest>

#include <csignal>

// Each mode's whole life in the sanitized executable, with LeakSanitizer
// reporting at exit: whatever the program allocated must be released by then,
// apart from what the suppression file lists for Qt and system libraries.
class TestLeaksE2E : public QObject
{
    Q_OBJECT

private slots:
    void saverOnTwoScreensEndedByKey();
    void previewEndedByHostDestruction();
    void settingsEndedByEscapeAfterAbout();
    void xscreensaverEndedBySignal();

private:
    // The sanitizer writes its report here instead of the test's output.
    QTemporaryDir logs;
    void startWithLeakCheck(AppUnderTest &app, const XSession &x, const QStringList &arguments);
    bool verifyNoReport(AppUnderTest &app);
};

void TestLeaksE2E::startWithLeakCheck(AppUnderTest &app, const XSession &x,
                                      const QStringList &arguments)
{
    for (const QString &old : QDir(logs.path()).entryList(QDir::Files))
        QFile::remove(logs.filePath(old));
    QProcessEnvironment env = x.environment();
    const QString log = logs.filePath(QStringLiteral("report"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               QStringLiteral("detect_leaks=1:fast_unwind_on_malloc=0:log_path=") + log);
    env.insert(QStringLiteral("LSAN_OPTIONS"),
               QStringLiteral("suppressions=" LSAN_SUPPRESSIONS ":print_suppressions=0"));
    env.insert(QStringLiteral("UBSAN_OPTIONS"),
               QStringLiteral("halt_on_error=1:print_stacktrace=1:log_path=") + log);
    app.proc().setProcessEnvironment(env);
    app.start(arguments);
}

bool TestLeaksE2E::verifyNoReport(AppUnderTest &app)
{
    return passes([&] {
        QVERIFY(app.waitForExit(30000));
        QString reports;
        for (const QString &name : QDir(logs.path()).entryList(QDir::Files)) {
            QFile f(logs.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                reports += QString::fromUtf8(f.readAll());
        }
        QVERIFY2(reports.isEmpty(), qPrintable(reports));
        QCOMPARE(app.proc().exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    });
}

void TestLeaksE2E::saverOnTwoScreensEndedByKey()
{
    XSession x({QStringLiteral("1280x800x24"), QStringLiteral("800x600x24")});
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    startWithLeakCheck(app, x, {QStringLiteral("/s")});

    QVERIFY(waitUntil(
        [&] {
            return x.windowsNamed(QStringLiteral("Orbelune"), 0).size() == 1 &&
                   x.windowsNamed(QStringLiteral("Orbelune"), 1).size() == 1;
        },
        20000));
    XSession::Window window;
    QVERIFY(waitForShownWindow(x, QStringLiteral("Orbelune"), &window,
                               [&] { return app.isRunning(); }));
    QVERIFY(pressKeyIn(x, window.id, QStringLiteral("space")));
    if (!verifyNoReport(app))
        return;
}

namespace {

// Starts the test host window; its X window id, or an empty text.
QString startHost(const XSession &x, QProcess &host)
{
    host.setProcessEnvironment(x.environment());
    host.start(QStringLiteral(TESTHOST), {"100", "80", "320", "200", "0000ff"});
    if (!waitUntil([&] { return host.canReadLine(); }, 10000))
        return QString();
    const QString id = QString::fromLatin1(host.readLine().trimmed());
    return id.toULongLong() != 0 ? id : QString();
}

// Waits until the canvas is the host's mapped child, or the program has ended.
bool canvasPlantedIn(const XSession &x, const QString &hostId, AppUnderTest &app)
{
    QByteArray out;
    return waitUntil(
               [&] {
                   out.clear();
                   x.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hostId, "-children"},
                         &out);
                   return out.contains(" 1 child:") || !app.isRunning();
               },
               20000,
               [&] { return QStringLiteral("xwininfo -children: ") + QString::fromUtf8(out); }) &&
           app.isRunning();
}

} // namespace

void TestLeaksE2E::previewEndedByHostDestruction()
{
    XSession x;
    QVERIFY(x.isRunning());
    QProcess host;
    const QString hostId = startHost(x, host);
    QVERIFY(!hostId.isEmpty());

    AppUnderTest app(x);
    // The host's destruction takes the canvas's window with it.
    app.allowXErrors();
    startWithLeakCheck(app, x, {QStringLiteral("/p"), hostId});
    QVERIFY(canvasPlantedIn(x, hostId, app));

    host.write("destroy\n");
    QVERIFY(waitUntil([&] { return host.canReadLine(); }, 10000));
    QCOMPARE(host.readLine().trimmed(), QByteArray("ok"));
    if (!verifyNoReport(app))
        return;
    host.closeWriteChannel();
    QVERIFY(host.waitForFinished(10000));
}

void TestLeaksE2E::xscreensaverEndedBySignal()
{
    XSession x;
    QVERIFY(x.isRunning());
    QProcess host;
    const QString hostId = startHost(x, host);
    QVERIFY(!hostId.isEmpty());

    AppUnderTest app(x);
    // Options good and bad, as XScreenSaver's command line gives them.
    startWithLeakCheck(app, x,
                       {"--root", "--window-id", hostId, "--mode", "13", "--count", "40", "--color",
                        "navy", "--no-contouring", "--speed", "3"});
    QVERIFY(canvasPlantedIn(x, hostId, app));
    // Let it animate and follow a resize before the daemon's SIGTERM.
    host.write("resize 400 300\n");
    QVERIFY(waitUntil([&] { return host.canReadLine(); }, 10000));
    QTest::qWait(1000);
    ::kill(pid_t(app.proc().processId()), SIGTERM);
    if (!verifyNoReport(app))
        return;
    host.closeWriteChannel();
    QVERIFY(host.waitForFinished(10000));
}

namespace {

// The About button carries the style's red help buoy in the dialog's bottom
// strip; nothing else there is that red.
QPoint aboutButtonIn(const XSession &x, XSession::Window dialog)
{
    QPoint centre;
    waitUntil(
        [&] {
            // The dialog centres itself once shown: look where it is now.
            const QList<XSession::Window> now = x.windowsNamed(QStringLiteral("Settings"));
            if (now.size() == 1)
                dialog = now.first();
            const QRect frame(dialog.absolute, dialog.geometry.size());
            const QRect strip(frame.left(), frame.bottom() - 40, frame.width(), 41);
            const QImage shot = x.screenshot();
            qint64 sx = 0, sy = 0, n = 0;
            const QRect r = strip.intersected(shot.rect());
            for (int py = r.top(); py <= r.bottom(); ++py)
                for (int px = r.left(); px <= r.right(); ++px) {
                    const QColor c = shot.pixelColor(px, py);
                    if (c.red() > c.green() + 80 && c.red() > c.blue() + 80) {
                        sx += px;
                        sy += py;
                        ++n;
                    }
                }
            if (n >= 10)
                centre = QPoint(int(sx / n), int(sy / n));
            return n >= 10;
        },
        20000);
    return centre;
}

} // namespace

void TestLeaksE2E::settingsEndedByEscapeAfterAbout()
{
    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    // Mode 4 (destination) draws no bubble: the change to 0 shows.
    QVERIFY(app.writeIni("[General]\nMode=4\n"));
    startWithLeakCheck(app, x, {});
    const auto alive = [&] { return app.isRunning(); };

    XSession::Window dialog;
    QVERIFY(waitForShownWindow(x, QStringLiteral("Settings"), &dialog, alive));
    // A change, so that the save runs too: Tab leads from the colour button,
    // which has the focus at the start, to the mode. With slow unwinding on
    // every allocation the preview takes too long to show it; the file at
    // the end does.
    QVERIFY(pressKeyIn(x, dialog.id, QStringLiteral("Tab")));
    QVERIFY(x.xdotool({QStringLiteral("type"), QStringLiteral("0")}));
    const QPoint about = aboutButtonIn(x, dialog);
    QVERIFY(!about.isNull());
    QVERIFY(x.xdotool(
        {"mousemove", QString::number(about.x()), QString::number(about.y()), "click", "1"}));

    XSession::Window aboutDialog;
    QVERIFY(waitForShownWindow(x, QStringLiteral("About"), &aboutDialog, alive));
    QVERIFY(pressKeyIn(x, aboutDialog.id, QStringLiteral("Escape")));
    QVERIFY(waitUntil([&] { return x.windowsNamed(QStringLiteral("About")).isEmpty(); }, 20000));

    QVERIFY(pressKeyIn(x, dialog.id, QStringLiteral("Escape")));
    if (!verifyNoReport(app))
        return;
    QVERIFY(app.readIni().contains("Mode=0\n"));
}

QTEST_GUILESS_MAIN(TestLeaksE2E)
#include "tst_leaks_e2e.moc"
