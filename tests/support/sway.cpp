// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "sway.h"

#include "xsession.h"

#include <QDir>
#include <QFile>

// Starts a headless sway, or one nested as a client in another sway, and drives it through command
// line tools. The constructor writes the configuration, starts the compositor and polls until
// findSockets() has filled in socket and ipc; from then on clientEnvironment() lets swaymsg, grim
// and wtype reach it. ready also needs one answered swaymsg request. An outer sway must be ready
// before and outlive the nested one.
Sway::Sway(const Sway *outer)
{
    QFile config(runtime.filePath(QStringLiteral("config")));
    config.open(QIODevice::WriteOnly);
    config.write("xwayland disable\n"
                 "output HEADLESS-1 resolution 800x500 scale 1\n"
                 "output HEADLESS-2 resolution 1280x800 scale 2\n"
                 "output HEADLESS-3 resolution 640x400 scale 1\n");
    config.close();
    QStringList backend{QStringLiteral("WLR_BACKENDS=headless")};
    // display() gives the full path of the outer socket, because the nested sway has a runtime
    // directory of its own where a bare name would not be found.
    if (outer)
        backend = QStringList{QStringLiteral("WLR_BACKENDS=wayland"),
                              QStringLiteral("WAYLAND_DISPLAY=") + outer->display()};
    startCompositor({QStringLiteral("sway"), QStringLiteral("-c"), config.fileName()},
                    backend + QStringList{QStringLiteral("WLR_RENDERER=pixman"),
                                          QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1")});
    ready = waitUntil([this] { return findSockets(); }, 20000) &&
            swaymsg({QStringLiteral("-t"), QStringLiteral("get_outputs")});
}

Sway::~Sway()
{
    stop(compositor.processId());
}

bool Sway::swaymsg(const QStringList &arguments) const
{
    return run(QStringList{QStringLiteral("swaymsg")} + arguments);
}

QImage Sway::screenshot(const QString &output) const
{
    const QString file = runtime.filePath(output + QStringLiteral(".png"));
    // A picture from an earlier call must not pass for the new one.
    QFile::remove(file);
    if (!run({QStringLiteral("grim"), QStringLiteral("-o"), output, file}))
        return QImage();
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// A new virtual keyboard may get the focus with its key already down, so only
// the release arrives: one wtype with a lead pause, then the keys.
bool Sway::pressKeys(const QStringList &keys) const
{
    QStringList command{QStringLiteral("wtype"), QStringLiteral("-s"), QStringLiteral("400")};
    for (const QString &key : keys) {
        // Three words precede the first key, so a longer command already holds one and needs a
        // pause. "a", "Escape" become: wtype -s 400 a -s 300 -k Escape.
        if (command.size() > 3)
            command << QStringLiteral("-s") << QStringLiteral("300");
        if (key.size() == 1)
            command << key;
        else
            command << QStringLiteral("-k") << key;
    }
    return run(command);
}

QList<WaylandSession::Output> Sway::outputs() const
{
    return {{QStringLiteral("HEADLESS-1"), QSize(800, 500)},
            {QStringLiteral("HEADLESS-2"), QSize(1280, 800)}};
}

QStringList Sway::clientEnvironment() const
{
    if (socket.isEmpty())
        return {};
    return {QStringLiteral("WAYLAND_DISPLAY=") + socket, QStringLiteral("SWAYSOCK=") + ipc};
}

bool Sway::findSockets()
{
    const QDir dir(runtime.path());
    // Sockets are listed only with QDir::System. The pattern takes one character after the dash,
    // so wayland-1 matches and wayland-1.lock does not.
    const QStringList sockets = dir.entryList({QStringLiteral("wayland-?")}, QDir::System);
    const QStringList ipcs = dir.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
    // Both are needed before either is stored, so clientEnvironment() never names a display
    // without its control socket.
    if (sockets.isEmpty() || ipcs.isEmpty())
        return false;
    socket = sockets.first();
    ipc = dir.filePath(ipcs.first());
    return true;
}
