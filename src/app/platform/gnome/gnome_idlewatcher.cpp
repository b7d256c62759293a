// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "idlewatcher.h"

#include "gnome_mutteridlemonitor.h"
#include "processenvironment.h"
#include "signalquit.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

namespace {

// GNOME's own shield (blank, then lock) comes after idle-delay seconds, 0 for
// never. gsettings is GNOME's own tool: where it is missing, nothing is said.
std::optional<int> gnomeIdleDelay()
{
    QProcess gsettings;
    gsettings.setProcessChannelMode(QProcess::SeparateChannels);
    gsettings.setStandardErrorFile(QProcess::nullDevice());
    gsettings.start(QStringLiteral("gsettings"),
                    {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.session"),
                     QStringLiteral("idle-delay")});
    if (!gsettings.waitForFinished(5000) || gsettings.exitStatus() != QProcess::NormalExit ||
        gsettings.exitCode() != 0) {
        gsettings.kill();
        gsettings.waitForFinished(1000);
        return std::nullopt;
    }
    // "uint32 300"
    const QString text = QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
    bool ok = false;
    const int delay = text.section(QLatin1Char(' '), -1).toInt(&ok);
    return ok ? std::optional<int>(delay) : std::nullopt;
}

// The saver itself is a child `orbelune /s`: the same program, started the
// way swayidle and XScreenSaver start it, so the saver's own ends and its
// teardown stay as they are, and the watcher stays a small process with no
// window system of its own.
class SaverStarter
{
public:
    SaverStarter(MutterIdleMonitor *monitor, int seconds)
    {
        saver.setProcessChannelMode(QProcess::ForwardedChannels);
        saver.setInputChannelMode(QProcess::ForwardedInputChannel);
        // Mutter fires the watch each time the session becomes idle for that
        // long; input (which ends the saver) resets it. While the saver runs
        // a second firing means nothing.
        watchId = monitor->addIdleWatch(quint64(seconds) * 1000);
        QObject::connect(monitor, &MutterIdleMonitor::idleWatchFired, &saver, [this](quint32 id) {
            if (id == watchId && saver.state() == QProcess::NotRunning)
                saver.start(QCoreApplication::applicationFilePath(), {QStringLiteral("/s")});
        });
    }

    ~SaverStarter()
    {
        if (saver.state() == QProcess::NotRunning)
            return;
        // SIGTERM: the saver ends with 0 through its own teardown.
        saver.terminate();
        if (!saver.waitForFinished(5000)) {
            saver.kill();
            saver.waitForFinished(5000);
        }
    }

    bool isWatching() const { return watchId != 0; }

private:
    QProcess saver;
    quint32 watchId = 0;
};

} // namespace

int IdleWatcher::run(int argc, char *argv[], const QStringList &arguments)
{
    const std::optional<int> idle = seconds(arguments);
    if (!idle) {
        std::fprintf(stderr,
                     "Orbelune: --watch-idle needs the seconds of idle before the saver starts, "
                     "a whole number from 1 to %d\n",
                     maxSeconds);
        return EXIT_FAILURE;
    }
    // No bus is started for the watcher: it would not be GNOME's.
    if (!ProcessEnvironment::sessionBusNamed()) {
        std::fputs("Orbelune: --watch-idle needs the session bus (DBUS_SESSION_BUS_ADDRESS), "
                   "where GNOME's idle monitor is\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QCoreApplication app(argc, argv);
    const SignalQuit signalQuit;
    MutterIdleMonitor monitor;
    if (!monitor.isPresent()) {
        std::fputs("Orbelune: --watch-idle needs GNOME's idle monitor (org.gnome.Mutter.IdleMonitor"
                   " on the session bus); elsewhere swayidle or the desktop starts the saver\n",
                   stderr);
        return EXIT_FAILURE;
    }
    // Never inhibited: GNOME's blanking and lock are the user's security.
    const std::optional<int> delay = gnomeIdleDelay();
    if (delay && *delay > 0 && *idle >= *delay)
        std::fprintf(stderr,
                     "Orbelune: GNOME blanks the screen after %d s idle (org.gnome.desktop.session "
                     "idle-delay), no later than the saver's %d s: GNOME's shield will come "
                     "first\n",
                     *delay, *idle);
    const SaverStarter starter(&monitor, *idle);
    if (!starter.isWatching()) {
        std::fputs("Orbelune: GNOME's idle monitor refused the watch\n", stderr);
        return EXIT_FAILURE;
    }
    // The session's end: the bus or the monitor gone.
    QObject::connect(&monitor, &MutterIdleMonitor::gone, &app, [] { QCoreApplication::quit(); });
    return app.exec();
}
