// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "windowsystem.h"

#include "layercover.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QString>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

// The value of a Qt option (-name or --name followed by a value) where Qt
// reads it: the last one wins.
const char *optionValue(int argc, char *argv[], const char *name)
{
    const char *value = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        const char *arg = argv[i];
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        if (std::strcmp(arg, name) == 0)
            value = argv[++i];
    }
    return value;
}

bool isSet(const char *text)
{
    return text && *text;
}

enum class Platform { Xcb, Wayland, QtDecides };

bool isGnome(const char *desktop)
{
    std::string name(isSet(desktop) ? desktop : "");
    for (char &c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("gnome") != std::string::npos;
}

// The window system asked for with -platform or QT_QPA_PLATFORM, if any.
Platform platformAskedFor(const char *platform)
{
    // "xcb", or "xcb:arguments"; a list of fallbacks leaves the choice to Qt.
    const std::string name(platform);
    if (name.find(';') != std::string::npos)
        return Platform::QtDecides;
    const std::string plugin = name.substr(0, name.find(':'));
    if (plugin == "xcb")
        return Platform::Xcb;
    if (plugin.compare(0, 7, "wayland") == 0)
        return Platform::Wayland;
    return Platform::QtDecides;
}

// Where nothing was asked for, the saver covers a Wayland session's outputs
// with layer surfaces; the preview and XScreenSaver's window are X11 windows
// and stay on X11 (XWayland there); the dialog goes where Qt puts it, which
// is Wayland in a Wayland session but GNOME's.
Platform choosePlatform(int argc, char *argv[], RunMode mode)
{
    const char *platform = optionValue(argc, argv, "-platform");
    if (!isSet(platform))
        platform = std::getenv("QT_QPA_PLATFORM");
    if (isSet(platform))
        return platformAskedFor(platform);
    const char *session = std::getenv("XDG_SESSION_TYPE");
    const bool waylandSession = session && std::strcmp(session, "wayland") == 0;
    switch (mode) {
    case RunMode::Saver:
        // sway started from a console leaves the session type at "tty": its
        // socket alone says the saver must cover Wayland outputs.
        if (!waylandSession && !isSet(std::getenv("WAYLAND_DISPLAY")))
            return Platform::Xcb;
        qputenv("QT_QPA_PLATFORM", "wayland");
        return Platform::Wayland;
    case RunMode::Preview:
    case RunMode::XScreenSaver:
        qputenv("QT_QPA_PLATFORM", "xcb");
        return Platform::Xcb;
    case RunMode::Settings:
    case RunMode::Help:
        break;
    }
    // Qt's own rule for a session without an asked-for platform.
    if (waylandSession && !isGnome(std::getenv("XDG_CURRENT_DESKTOP")) &&
        !isGnome(std::getenv("XDG_SESSION_DESKTOP")))
        return Platform::Wayland;
    return Platform::Xcb;
}

bool xDisplayReachable(int argc, char *argv[])
{
    const char *display = optionValue(argc, argv, "-display");
    if (!isSet(display))
        display = std::getenv("DISPLAY");
    if (!isSet(display)) {
        std::fprintf(stderr, "Orbelune: no X display to show windows on (DISPLAY is not set)\n");
        return false;
    }
    xcb_connection_t *connection = xcb_connect(display, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!reachable)
        std::fprintf(stderr, "Orbelune: cannot connect to the X display \"%s\"\n", display);
    return reachable;
}

} // namespace

bool windowSystemReachable(int argc, char *argv[], RunMode mode)
{
    switch (choosePlatform(argc, argv, mode)) {
    case Platform::Xcb:
        return xDisplayReachable(argc, argv);
    case Platform::Wayland:
        if (mode != RunMode::Saver)
            return LayerCover::reachable(false);
        if (!LayerCover::reachable(true))
            return false;
        LayerCover::useLayerSurfaces();
        return true;
    case Platform::QtDecides:
        break;
    }
    return true;
}

namespace {
QtMessageHandler previousHandler = nullptr;

void dropTreeWalkRaces(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const bool treeWalkRace = qstrcmp(context.category, "qt.qpa.xcb") == 0 &&
                              text.contains(QLatin1String("(BadWindow)")) &&
                              text.contains(QLatin1String("(TranslateCoords)"));
    if (!treeWalkRace && previousHandler)
        previousHandler(type, context, text);
}
} // namespace

void quietenWindowTreeRaces()
{
    previousHandler = qInstallMessageHandler(dropTreeWalkRaces);
}

void endBeforeWindowSystemTeardown(int status)
{
    if (!LayerCover::active())
        return;
    std::fflush(nullptr);
    _exit(status);
}
