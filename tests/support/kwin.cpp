// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "kwin.h"

#include "xsession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Runs KWin inside a private D-Bus session and drives it for a test. The constructor puts a copy
// of the binary and a bus configuration into the runtime directory, starts both through
// dbus-run-session, then waits in turn for the Wayland socket, the org.kde.KWin name on the bus
// and a first screenshot of the expected size; ready is true only when all of these succeed.
// Screenshots travel over the bus connection opened there, while key presses and kscreen-doctor
// are client processes that need socket and busAddress set.
const QString socketName = QStringLiteral("kwin-orbelune");
const QString qtPlugins = QStringLiteral("QT_PLUGIN_PATH=/usr/lib/x86_64-linux-gnu/qt5/plugins");

// A session bus that lets any user connect: the test, as root, talks to the
// bus of KWin's user.
QByteArray busConfig(const QString &socketPath)
{
    return QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                          "Configuration 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                          "<busconfig>\n"
                          "  <type>session</type>\n"
                          "  <listen>unix:path=%1</listen>\n"
                          "  <auth>EXTERNAL</auth>\n"
                          "  <policy context=\"default\">\n"
                          "    <allow user=\"*\"/>\n"
                          "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                          "    <allow eavesdrop=\"true\"/>\n"
                          "    <allow own=\"*\"/>\n"
                          "  </policy>\n"
                          "</busconfig>\n")
        .arg(socketPath)
        .toUtf8();
}

} // namespace

KWin::KWin(const QString &binary, const QString &fakeInput)
{
    // The copy keeps the name kwin_wayland because kwinPid() finds the process by that name.
    const QString copy = runtime.filePath(QStringLiteral("kwin_wayland"));
    const QString bus = runtime.filePath(QStringLiteral("bus"));
    const QString config = runtime.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    // A failure here returns before anything is started: ready stays false and socket stays empty.
    if (!QFile::copy(binary, copy) || !file.open(QIODevice::WriteOnly) ||
        file.write(busConfig(bus)) < 0 || !setInputTool(fakeInput))
        return;
    // Closing flushes the configuration to disk before dbus-run-session reads it.
    file.close();
    busAddress = QStringLiteral("unix:path=") + bus;
    // The runtime path differs for each fixture, so two of them in one test process do not share
    // an entry in Qt's table of named connections.
    busName = QStringLiteral("kwin-") + runtime.path();
    // KWin says much on its way up: kept, and shown only if it never gets ready.
    compositor.setProcessChannelMode(QProcess::SeparateChannels);
    compositor.setStandardErrorFile(runtime.filePath(QStringLiteral("kwin.log")));
    // socket is still empty at this point, so clientEnvironment() adds nothing and KWin starts
    // without the variables meant for its clients.
    startCompositor({QStringLiteral("dbus-run-session"), QStringLiteral("--config-file=") + config,
                     QStringLiteral("--"), copy, QStringLiteral("--virtual"),
                     QStringLiteral("--socket"), socketName, QStringLiteral("--width"),
                     QStringLiteral("1280"), QStringLiteral("--height"), QStringLiteral("800"),
                     QStringLiteral("--output-count"), QStringLiteral("2")},
                    {qtPlugins, QStringLiteral("KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1"),
                     QStringLiteral("KWIN_WAYLAND_NO_PERMISSION_CHECKS=1")});
    if (!waitUntil([&] { return QFile::exists(runtime.filePath(socketName)); }, 20000))
        return;
    // From here clientEnvironment() returns its variables, which kscreen-doctor below needs to
    // reach the compositor.
    socket = socketName;
    QDBusConnection::connectToBus(busAddress, busName);
    // One output at scale 2, changed live as System Settings changes it.
    ready = waitUntil(
                [&] {
                    // The socket file alone does not show that KWin answers on the bus, and
                    // screenshot() calls this very name.
                    return QDBusConnection(busName).interface()->isServiceRegistered(
                        QStringLiteral("org.kde.KWin"));
                },
                20000) &&
            run({QStringLiteral("KSCREEN_BACKEND_INPROCESS=1"),
                 QStringLiteral("QT_QPA_PLATFORM=wayland"), qtPlugins,
                 QStringLiteral("kscreen-doctor"), QStringLiteral("output.Virtual-1.scale.2")}) &&
            waitUntil(
                [&] { return screenshot(QStringLiteral("Virtual-1")).size() == QSize(1280, 800); },
                20000);
}

KWin::~KWin()
{
    // The test's connection goes first, since stop() also brings the bus to its end.
    QDBusConnection::disconnectFromBus(busName);
    // dbus-run-session ends its bus once KWin, its child, has ended.
    stop(kwinPid());
}

qint64 KWin::kwinPid() const
{
    // The process started is dbus-run-session, as setpriv and env each replace themselves with the
    // command they run. KWin is one child among others, the bus daemon for instance, hence the
    // look at the name.
    for (const qint64 child : childProcesses(compositor.processId())) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(child));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "kwin_wayland")
            return child;
    }
    // With -1, stop() sends no signal by id; it waits and then kills the process that was started.
    return -1;
}

// The picture comes down a pipe as raw pixels; the reply says their layout.
// Read while the call is pending, so that a full pipe never stalls KWin.
QImage KWin::screenshot(const QString &output) const
{
    int fds[2];
    // O_CLOEXEC keeps both ends out of programs the test starts; an inherited write end would hold
    // the pipe open after KWin is done.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return QImage();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.KWin"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
        QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("CaptureScreen"));
    // QDBusUnixFileDescriptor holds a duplicate of the descriptor, so the original can be closed
    // right after.
    call << output << QVariantMap{{QStringLiteral("native-resolution"), true}}
         << QVariant::fromValue(QDBusUnixFileDescriptor(fds[1]));
    ::close(fds[1]);
    QDBusPendingCall pending = QDBusConnection(busName).asyncCall(call, 10000);
    // Dropping the message releases its duplicate of the write end; while one is open here, the
    // reader cannot see the end of the pipe.
    call = QDBusMessage();

    QByteArray data;
    QVariantMap results;
    // Negative until the reply has come and told the size.
    qint64 expected = -1;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && (expected < 0 || data.size() < expected)) {
        if (expected < 0 && pending.isFinished()) {
            QDBusPendingReply<QVariantMap> reply = pending;
            if (reply.isError())
                break;
            results = reply.value();
            // A picture of 1280x800 at 4 bytes a pixel has a stride of 5120, so 5120 * 800 =
            // 4096000 bytes are awaited. Missing entries count as 0, which ends the loop and fails
            // the check after it.
            expected = qint64(results.value(QStringLiteral("stride")).toUInt()) *
                       results.value(QStringLiteral("height")).toUInt();
            continue;
        }
        pollfd p{fds[0], POLLIN, 0};
        // The short timeout brings the loop back to look for the reply even when no bytes come.
        if (poll(&p, 1, 50) > 0) {
            char buffer[65536];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n > 0)
                data.append(buffer, int(n));
            else
                QThread::msleep(10); // the end of the pipe: wait for the reply
        }
    }
    ::close(fds[0]);
    if (expected <= 0 || data.size() < expected)
        return QImage();
    const QImage image(reinterpret_cast<const uchar *>(data.constData()),
                       int(results.value(QStringLiteral("width")).toUInt()),
                       int(results.value(QStringLiteral("height")).toUInt()),
                       int(results.value(QStringLiteral("stride")).toUInt()),
                       QImage::Format(results.value(QStringLiteral("format")).toUInt()));
    return image.convertToFormat(QImage::Format_RGB32);
}

// Linux key codes, as the fake input protocol takes them.
bool KWin::pressKeys(const QStringList &keys) const
{
    static const QHash<QString, int> codes{{QStringLiteral("Escape"), 1},
                                           {QStringLiteral("a"), 30}};
    QStringList command{inputTool(), QStringLiteral("key")};
    for (const QString &key : keys) {
        // An unknown name fails before any key is sent. For "a", "Escape" the command ends in "key
        // 30 1".
        if (!codes.contains(key))
            return false;
        command << QString::number(codes.value(key));
    }
    return run(command);
}

QList<WaylandSession::Output> KWin::outputs() const
{
    // Sizes are in pixels, so Virtual-1 stays 1280x800 although scale 2 leaves its clients
    // 640x400.
    return {{QStringLiteral("Virtual-0"), QSize(1280, 800)},
            {QStringLiteral("Virtual-1"), QSize(1280, 800)}};
}

QByteArray KWin::log() const
{
    QFile file(runtime.filePath(QStringLiteral("kwin.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList KWin::clientEnvironment() const
{
    if (socket.isEmpty())
        return {};
    return {QStringLiteral("WAYLAND_DISPLAY=") + socket,
            QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + busAddress};
}
