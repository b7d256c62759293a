// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "gnomesession.h"

#include "xsession.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFile>

#include <csignal>

#include <unistd.h>

namespace {

// Runs a GNOME Shell on private buses and drives it over D-Bus. start() brings up a stand-alone
// system bus, then a session bus with the shell on it, whose address and process id come back
// through files in the runtime directory. The test joins that bus under busName, and later calls
// find the same connection again by that name. Keys and pointer moves go to the object path in
// remoteSession, so they work only after CreateSession has answered. The destructor goes the other
// way: remote session, connection, shell, system bus.
const QString shellService = QStringLiteral("org.gnome.Shell");
const QString remoteDesktop = QStringLiteral("org.gnome.Mutter.RemoteDesktop");

// The session bus as GNOME's, less its activatable services (portals, file
// systems, accessibility: nothing the tests use, and each a process more),
// and with the test's own process (root in CI) let in.
QByteArray busConfig(const QString &directory)
{
    // The bus picks its own socket name inside the listen directory, so its address cannot be
    // worked out beforehand: start() has to learn it from DBUS_SESSION_BUS_ADDRESS.
    return QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                          "Configuration 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                          "<busconfig>\n"
                          "  <type>session</type>\n"
                          "  <keep_umask/>\n"
                          "  <listen>unix:dir=%1</listen>\n"
                          "  <auth>EXTERNAL</auth>\n"
                          "  <policy context=\"default\">\n"
                          "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                          "    <allow eavesdrop=\"true\"/>\n"
                          "    <allow own=\"*\"/>\n"
                          "    <allow user=\"root\"/>\n"
                          "  </policy>\n"
                          "</busconfig>\n")
        .arg(directory)
        .toUtf8();
}

} // namespace

GnomeSession::GnomeSession()
{
    // A start that fails half-way leaves the members set so far. The destructor still runs then,
    // and an empty remoteSession tells it that there is no remote session to stop.
    ready = start();
}

GnomeSession::~GnomeSession()
{
    // Has to come before the disconnect below, since the call looks its connection up by busName.
    if (!remoteSession.isEmpty())
        QDBusConnection(busName).call(QDBusMessage::createMethodCall(
            remoteDesktop, remoteSession, remoteDesktop + QStringLiteral(".Session"),
            QStringLiteral("Stop")));
    QDBusConnection::disconnectFromBus(busName);
    // dbus-run-session ends its bus once the shell, its child's child, has
    // ended, and leaves both running when it is ended itself.
    stop(shellPid);
    // The system bus goes last because the shell uses it until it ends. It gets five seconds to
    // end by itself before it is killed.
    if (systemBus.state() != QProcess::NotRunning) {
        systemBus.terminate();
        if (!systemBus.waitForFinished(5000)) {
            systemBus.kill();
            systemBus.waitForFinished(5000);
        }
    }
}

QList<QRect> GnomeSession::monitors()
{
    // The sizes and their order must match the --virtual-monitor arguments in start(). The second
    // monitor begins at x = 1280, where the first one ends, and a monitor's index here is its
    // output name.
    return {QRect(0, 0, 1280, 800), QRect(1280, 0, 1024, 768)};
}

bool GnomeSession::start()
{
    if (!runtime.isValid())
        return false;
    // Qt keeps connections by name for the whole process, and connecting under a name in use
    // returns the old connection. The runtime path makes the name this session's own.
    busName = QStringLiteral("gnome-") + runtime.path();
    QFile config(runtime.filePath(QStringLiteral("session-bus.conf")));
    if (!config.open(QIODevice::WriteOnly) || config.write(busConfig(runtime.path())) < 0)
        return false;
    config.close();

    const QString systemSocket = runtime.filePath(QStringLiteral("system-bus"));
    // This daemon runs on the session configuration. It is the system bus only because
    // DBUS_SYSTEM_BUS_ADDRESS, passed to the compositor below, points at its socket. With --nofork
    // the daemon stays in the foreground, so its process can be followed and ended.
    const QStringList daemon =
        asUser({QStringLiteral("dbus-daemon"),
                QStringLiteral("--config-file=/usr/share/dbus-1/session.conf"),
                QStringLiteral("--address=unix:path=") + systemSocket, QStringLiteral("--nofork")});
    systemBus.setStandardOutputFile(QProcess::nullDevice());
    systemBus.setStandardErrorFile(QProcess::nullDevice());
    systemBus.start(daemon.first(), daemon.mid(1));
    if (!waitUntil([&] { return QFile::exists(systemSocket); }, 10000))
        return false;

    // dbus-run-session hands its bus's address to the shell only: a shell
    // between them writes it down for the test.
    const QString addressFile = runtime.filePath(QStringLiteral("session-bus"));
    // exec keeps the process id, so the number from $$ is the shell's own later on. The address is
    // written to a .part file and then renamed: once the final name exists its content is
    // complete, and the .pid file, written before it, is there too.
    const QString script =
        QStringLiteral("echo $$ > '%1.pid' && printf %s \"$DBUS_SESSION_BUS_ADDRESS\" > '%1.part' "
                       "&& mv '%1.part' '%1' && exec gnome-shell --headless --wayland --no-x11 "
                       "--virtual-monitor "
                       "1280x800 --virtual-monitor 1024x768")
            .arg(addressFile);
    const QStringList command = {QStringLiteral("dbus-run-session"),
                                 QStringLiteral("--config-file=") + config.fileName(),
                                 QStringLiteral("--"),
                                 QStringLiteral("sh"),
                                 QStringLiteral("-c"),
                                 script};
    // With merged channels Qt would ignore the error file, which log() reads. Both settings must
    // be made before the process starts.
    compositor.setProcessChannelMode(QProcess::SeparateChannels);
    compositor.setStandardErrorFile(runtime.filePath(QStringLiteral("shell.log")));
    startCompositor(command, {QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS=unix:path=") + systemSocket});
    if (!waitUntil([&] { return QFile::exists(addressFile); }, 20000))
        return false;
    QFile address(addressFile);
    address.open(QIODevice::ReadOnly);
    sessionAddress = QString::fromUtf8(address.readAll());
    QFile pid(addressFile + QStringLiteral(".pid"));
    pid.open(QIODevice::ReadOnly);
    // echo ends the number with a newline, hence the trim; printf %s adds none to the address.
    shellPid = pid.readAll().trimmed().toLongLong();
    const QDBusConnection bus = QDBusConnection::connectToBus(sessionAddress, busName);
    if (!bus.isConnected())
        return false;
    // Ready once the shell serves screenshots and Mutter its idle monitor.
    const auto has = [&bus](const QString &name) {
        // A failed query counts as not registered yet, so the wait below simply asks again.
        const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(name);
        return owned.isValid() && owned.value();
    };
    if (!waitUntil(
            [&] {
                return has(QStringLiteral("org.gnome.Shell.Screenshot")) &&
                       has(QStringLiteral("org.gnome.Mutter.IdleMonitor")) && has(remoteDesktop) &&
                       QFile::exists(runtime.filePath(QStringLiteral("wayland-0")));
            },
            30000))
        return false;
    // The shell's screenshot service serves the names on its list only.
    if (bus.interface()->registerService(QStringLiteral("org.gnome.Screenshot")).value() !=
        QDBusConnectionInterface::ServiceRegistered)
        return false;

    // One remote-desktop session for the suite: the first key of a session
    // is lost, so a Shift goes first.
    const QDBusReply<QDBusObjectPath> session = bus.call(QDBusMessage::createMethodCall(
        remoteDesktop, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), remoteDesktop,
        QStringLiteral("CreateSession")));
    if (!session.isValid())
        return false;
    remoteSession = session.value().path();
    // Both calls need the remoteSession set just above. 0xffe1 is Shift_L, as in pressKeys(),
    // which types nothing by itself if it does arrive.
    if (!call(QStringLiteral("Start"), {}) || !key(0xffe1))
        return false;
    socket = QStringLiteral("wayland-0");

    // The overview the shell opens at start hides the windows.
    QDBusMessage hide = QDBusMessage::createMethodCall(
        shellService, QStringLiteral("/org/gnome/Shell"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    // Set takes its value as a D-Bus variant. The QDBusVariant wrapper provides that; a bare bool
    // would go out as a plain boolean and not fit the method's signature.
    hide << shellService << QStringLiteral("OverviewActive")
         << QVariant::fromValue(QDBusVariant(false));
    const auto overviewShown = [&bus] {
        QDBusMessage get = QDBusMessage::createMethodCall(
            shellService, QStringLiteral("/org/gnome/Shell"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << shellService << QStringLiteral("OverviewActive");
        const QDBusReply<QDBusVariant> shown = bus.call(get);
        // An unreadable property counts as a shown overview, so an error is never mistaken for a
        // closed one.
        return !shown.isValid() || shown.value().variant().toBool();
    };
    // It opens once the shell has started up: close it then, by the
    // property, or by Escape where the property cannot be set.
    waitUntil(overviewShown, 10000);
    // Success is what the property reads, not that Set was answered: each round looks first and
    // only then asks again. If the overview never opened in the wait above, the first look ends
    // this one. If it still shows after ten seconds, the whole start fails.
    return waitUntil(
        [&] {
            if (!overviewShown())
                return true;
            if (bus.call(hide).type() != QDBusMessage::ReplyMessage)
                key(0xff1b);
            return false;
        },
        10000);
}

QByteArray GnomeSession::log() const
{
    QFile file(runtime.filePath(QStringLiteral("shell.log")));
    // Only the last 4000 bytes, where the latest messages are; a shorter log comes whole, a
    // missing one as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll().right(4000) : QByteArray();
}

QStringList GnomeSession::clientEnvironment() const
{
    // The bus starts no accessibility bus: GTK's bridge would say so.
    QStringList env{QStringLiteral("XDG_CURRENT_DESKTOP=GNOME"), QStringLiteral("NO_AT_BRIDGE=1")};
    // Until start() has read the address there is no bus or display to name, so both entries are
    // left out.
    if (!sessionAddress.isEmpty())
        env << QStringLiteral("WAYLAND_DISPLAY=wayland-0")
            << QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + sessionAddress;
    return env;
}

QList<WaylandSession::Output> GnomeSession::outputs() const
{
    QList<Output> named;
    // The size before each append is the monitor's index, which gives "0" for 1280x800 and "1" for
    // 1024x768, the names screenshot() takes.
    for (const QRect &monitor : monitors())
        named << Output{QString::number(named.size()), monitor.size()};
    return named;
}

QImage GnomeSession::screenshot(const QString &output) const
{
    bool ok = false;
    const int index = output.toInt(&ok);
    const QImage whole = stage();
    // A name that is no number, an index out of range and a refused shot all give a null image.
    // For "1" the cut is 1024x768 pixels from x = 1280.
    if (!ok || index < 0 || index >= monitors().size() || whole.isNull())
        return QImage();
    return whole.copy(monitors().at(index));
}

QImage GnomeSession::stage() const
{
    const QString file = runtime.filePath(QStringLiteral("screenshot.png"));
    // Without this, an earlier picture could be read as the new one if the shell wrote nothing.
    QFile::remove(file);
    QDBusMessage shot = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Shell.Screenshot"), QStringLiteral("/org/gnome/Shell/Screenshot"),
        QStringLiteral("org.gnome.Shell.Screenshot"), QStringLiteral("Screenshot"));
    // The arguments are: include the cursor, flash the screen, file name. Neither the pointer nor
    // a flash is wanted in a picture that tests compare.
    shot << false << false << file;
    // This must be the connection that took org.gnome.Screenshot in start(), as the shell checks
    // who is asking.
    const QDBusMessage reply = QDBusConnection(busName).call(shot);
    // The shell can answer and still report failure: the first value of its reply says whether the
    // shot was taken.
    if (reply.type() != QDBusMessage::ReplyMessage || !reply.arguments().value(0).toBool())
        return QImage();
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

bool GnomeSession::call(const QString &method, const QVariantList &arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        remoteDesktop, remoteSession, remoteDesktop + QStringLiteral(".Session"), method);
    message.setArguments(arguments);
    // Blocks until the answer arrives. An error reply or a timeout gives false.
    return QDBusConnection(busName).call(message).type() == QDBusMessage::ReplyMessage;
}

bool GnomeSession::key(quint32 keysym) const
{
    const QString method = QStringLiteral("NotifyKeyboardKeysym");
    // A press and its release; if the press is refused, no release is sent.
    return call(method, {keysym, true}) && call(method, {keysym, false});
}

bool GnomeSession::pressKeys(const QStringList &keys) const
{
    // Stops at the first name it does not know, with the keys before it already sent: "a" goes out
    // as 0x61, while a longer unlisted name maps to 0 and returns false.
    for (const QString &name : keys) {
        // Latin-1 characters are their own keysyms.
        const quint32 keysym = name == QLatin1String("Escape")    ? 0xff1b
                               : name == QLatin1String("Shift_L") ? 0xffe1
                               : name.size() == 1                 ? name.at(0).unicode()
                                                                  : 0;
        if (keysym == 0 || !key(keysym))
            return false;
    }
    return true;
}

bool GnomeSession::sendPointer(const QStringList &input) const
{
    if (input == QStringList{QStringLiteral("click")}) {
        // BTN_LEFT
        const QString method = QStringLiteral("NotifyPointerButton");
        return call(method, {0x110, true}) && call(method, {0x110, false});
    }
    // Input other than "move N" leaves 0 here, so nothing is sent and the result is false.
    const int moves =
        input.size() == 2 && input.at(0) == QLatin1String("move") ? input.at(1).toInt() : 0;
    // The sideways step alternates while the downward one adds up: three moves go +7, -7, +7 and
    // end 7 px right and 9 px down. The values are doubles because the method takes D-Bus doubles.
    for (int i = moves; i > 0; --i)
        if (!call(QStringLiteral("NotifyPointerMotionRelative"), {i % 2 ? 7.0 : -7.0, 3.0}))
            return false;
    return moves > 0;
}

qint64 GnomeSession::idleTime() const
{
    const QDBusReply<quint64> idle = QDBusConnection(busName).call(QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Mutter.IdleMonitor"),
        QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
        QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("GetIdletime")));
    // -1 means that Mutter did not answer, so it cannot be confused with an idle time of 0.
    return idle.isValid() ? qint64(idle.value()) : -1;
}
