// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "artefacts.h"
#include "checks.h"
#include "gnomesession.h"
#include "sessionsaver.h"
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

// The real executable on a headless GNOME Shell with two monitors, as an
// unprivileged user: GNOME has no layer shell, so the saver's windows are
// full-screen windows, ended through Mutter's idle monitor too; the idle
// watcher starts the saver. One shell for the whole suite.
class TestGnomeE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void coversBothMonitorsAndEndsOnKey_data();
    void coversBothMonitorsAndEndsOnKey();
    void ends_data();
    void ends();
    void watchIdleStartsSaverEachIdle();
    void watchIdleSaysShieldComesFirst();
    void watcherEndsOnSignal_data();
    void watcherEndsOnSignal();
    void withoutMutter_data();
    void withoutMutter();

private:
    std::unique_ptr<GnomeSession> gnome;
};

namespace {

constexpr QRgb green = 0x008000;
const QByteArray iniText = "[General]\nContour=true\nCount=5\nMode=0\nColor=#008000\n";

// The saver, or the dialog, with the test's settings file.
class Saver : public SessionSaver
{
public:
    explicit Saver(const WaylandSession &session) : SessionSaver(session, iniText) {}
};

// Each monitor covered: its top row (where GNOME's top bar is) all of the
// saver's background, and bubbles below, some pixels off the ground, most not.
QString coverage(const QImage &shot)
{
    if (shot.isNull())
        return QStringLiteral("no screenshot");
    QStringList faults;
    for (const QRect &monitor : GnomeSession::monitors()) {
        const double topOff =
            fractionNot(shot, green, QRect(monitor.topLeft(), QSize(monitor.width(), 1)));
        const double off = fractionNot(shot, green, monitor);
        if (topOff > 0 || off <= 0.002 || off > 0.9)
            faults << QStringLiteral("monitor at %1: %2 of its top row and %3 of it off the ground")
                          .arg(monitor.x())
                          .arg(topOff)
                          .arg(off);
    }
    return faults.join(QStringLiteral("; "));
}

// Neither monitor shows the saver's background along its top row any more.
bool uncovered(const QImage &shot)
{
    if (shot.isNull())
        return false;
    for (const QRect &monitor : GnomeSession::monitors())
        if (fractionNot(shot, green, QRect(monitor.topLeft(), QSize(monitor.width(), 1))) < 0.5)
            return false;
    return true;
}

bool waitCovered(const GnomeSession &gnome)
{
    QString seen;
    QImage shot;
    const bool covered = waitUntil(
        [&] {
            shot = gnome.stage();
            seen = coverage(shot);
            return seen.isEmpty();
        },
        20000, [&] { return seen; });
    if (!covered)
        shot.save(artefactPath(QStringLiteral("gnome-not-covered.png")));
    return covered;
}

bool waitUncovered(const GnomeSession &gnome)
{
    return waitUntil([&] { return uncovered(gnome.stage()); }, 20000);
}

} // namespace

void TestGnomeE2E::initTestCase()
{
    gnome = std::make_unique<GnomeSession>();
    QVERIFY2(gnome->isReady(), gnome->log().constData());
    QVERIFY(uncovered(gnome->stage()));
}

void TestGnomeE2E::cleanupTestCase()
{
    gnome.reset();
}

void TestGnomeE2E::coversBothMonitorsAndEndsOnKey_data()
{
    QTest::addColumn<QStringList>("env");
    QTest::newRow("the session's choice") << QStringList();
    // Asked for by name, Wayland still means GNOME's windows here.
    QTest::newRow("QT_QPA_PLATFORM=wayland") << QStringList{"QT_QPA_PLATFORM=wayland"};
}

void TestGnomeE2E::coversBothMonitorsAndEndsOnKey()
{
    QFETCH(QStringList, env);
    Saver saver(*gnome);
    saver.start({QStringLiteral("/s")}, env);
    QVERIFY2(waitCovered(*gnome), saver.standardError().constData());
    QVERIFY(saver.isRunning());
    QVERIFY(gnome->pressKeys({QStringLiteral("a")}));
    QVERIFY(saver.waitForExit(10000));
    QCOMPARE(saver.exitCode(), 0);
    // Nothing on stderr: no warning from Qt either.
    QCOMPARE(saver.standardError(), QByteArray());
    QCOMPARE(saver.settings(), iniText);
    QVERIFY(waitUncovered(*gnome));
}

void TestGnomeE2E::ends_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("ends");
    QTest::newRow("button") << "click" << true;
    QTest::newRow("eleven moves") << "move 11" << false;
    QTest::newRow("twelve moves") << "move 12" << true;
    QTest::newRow("a window of ours over it") << "window" << true;
}

void TestGnomeE2E::ends()
{
    QFETCH(QString, input);
    QFETCH(bool, ends);

    Saver saver(*gnome);
    saver.start({QStringLiteral("/s")});
    QVERIFY2(waitCovered(*gnome), saver.standardError().constData());
    // The settings dialog as a Wayland window: the shell has no X server.
    Saver dialog(*gnome);
    if (input == QLatin1String("click")) {
        QVERIFY(gnome->sendPointer({QStringLiteral("click")}));
    } else if (input == QLatin1String("window")) {
        dialog.start({}, {QStringLiteral("QT_QPA_PLATFORM=wayland")});
    } else {
        QVERIFY(gnome->sendPointer(input.split(QLatin1Char(' '))));
    }
    if (ends) {
        QVERIFY(saver.waitForExit(10000));
        QCOMPARE(saver.exitCode(), 0);
    } else {
        // Moves that reach the saver's window fire Mutter's user-active watch
        // too: the saver must still tell them from input elsewhere.
        QTest::qWait(1500);
        QVERIFY(saver.isRunning());
        QVERIFY(gnome->pressKeys({QStringLiteral("a")}));
        QVERIFY(saver.waitForExit(10000));
        QCOMPARE(saver.exitCode(), 0);
    }
    QVERIFY(waitUncovered(*gnome) || input == QLatin1String("window"));
}

void TestGnomeE2E::watchIdleStartsSaverEachIdle()
{
    Saver watcher(*gnome);
    watcher.start({QStringLiteral("--watch-idle"), QStringLiteral("2")});
    // Idle for 2 s: the saver covers both monitors; a key ends it.
    QVERIFY(waitCovered(*gnome));
    QVERIFY(gnome->pressKeys({QStringLiteral("a")}));
    QVERIFY(waitUncovered(*gnome));
    // Idle again: again.
    QVERIFY(waitCovered(*gnome));
    QVERIFY(gnome->idleTime() >= 2000);
    // SIGTERM ends the watcher with 0, and its saver with it.
    watcher.signal(SIGTERM);
    QVERIFY(watcher.waitForExit(10000));
    QCOMPARE(watcher.exitCode(), 0);
    QVERIFY(waitUncovered(*gnome));
    QCOMPARE(watcher.standardError(), QByteArray());
}

void TestGnomeE2E::watchIdleSaysShieldComesFirst()
{
    // GNOME's idle-delay is 300 s unless set.
    Saver watcher(*gnome);
    watcher.start({QStringLiteral("--watch-idle=300")});
    QVERIFY(waitUntil([&] { return watcher.standardError().contains("\n"); }, 10000));
    QCOMPARE(watcher.standardError().count('\n'), 1);
    QVERIFY(watcher.standardError().contains("GNOME's shield will come first"));
    watcher.signal(SIGTERM);
    QVERIFY(watcher.waitForExit(10000));
    QCOMPARE(watcher.exitCode(), 0);
}

void TestGnomeE2E::watcherEndsOnSignal_data()
{
    QTest::addColumn<int>("signal");
    // SIGTERM with a saver running: watchIdleStartsSaverEachIdle.
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestGnomeE2E::watcherEndsOnSignal()
{
    QFETCH(int, signal);
    Saver watcher(*gnome);
    watcher.start({QStringLiteral("--watch-idle"), QStringLiteral("60")});
    // As soon as it catches the signal (its mask in /proc), whatever it is doing.
    QVERIFY(waitUntil([&] { return watcher.catches(signal); }, 10000));
    watcher.signal(signal);
    QVERIFY(watcher.waitForExit(10000));
    QCOMPARE(watcher.exitCode(), 0);
    QCOMPARE(watcher.standardError(), QByteArray());
}

void TestGnomeE2E::withoutMutter_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("bus"); // a session bus named, where nothing answers
    QTest::addColumn<QString>("line");
    const QString noLayerShell =
        QStringLiteral("Orbelune: the Wayland compositor has no layer shell "
                       "(zwlr_layer_shell_v1), which the saver needs to cover the screens");
    const QString fewSeconds =
        QStringLiteral("Orbelune: --watch-idle needs the seconds of idle before the saver "
                       "starts, a whole number from 1 to 86400");
    QTest::newRow("saver") << QStringList{"/s"} << true << noLayerShell;
    QTest::newRow("watcher") << QStringList{"--watch-idle", "2"} << true
                             << "Orbelune: --watch-idle needs GNOME's idle monitor "
                                "(org.gnome.Mutter.IdleMonitor on the session bus); elsewhere "
                                "swayidle or the desktop starts the saver";
    // No session bus named at all: none is started for them.
    QTest::newRow("saver without a session bus") << QStringList{"/s"} << false << noLayerShell;
    QTest::newRow("watcher without a session bus")
        << QStringList{"--watch-idle", "2"} << false
        << "Orbelune: --watch-idle needs the session bus (DBUS_SESSION_BUS_ADDRESS), where "
           "GNOME's idle monitor is";
    QTest::newRow("watcher without seconds") << QStringList{"--watch-idle"} << true << fewSeconds;
    QTest::newRow("watcher with 0 s") << QStringList{"--watch-idle=0"} << true << fewSeconds;
}

void TestGnomeE2E::withoutMutter()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, bus);
    QFETCH(QString, line);
    Saver saver(*gnome);
    const QString noBus = QDir(gnome->directory()).filePath(QStringLiteral("no-bus"));
    saver.start(arguments, {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") +
                            (bus ? QStringLiteral("unix:path=") + noBus : QString())});
    QVERIFY(saver.waitForExit(10000));
    QCOMPARE(saver.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(saver.standardError()), line + QLatin1Char('\n'));
    QCOMPARE(saver.settings(), iniText);
}

QTEST_GUILESS_MAIN(TestGnomeE2E)
#include "tst_gnome_e2e.moc"
