// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "x11_windowsystem.h"

#include "windowsystem.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

bool isSet(const char *text)
{
    return text && *text;
}

// The display Qt connects to: -display or DISPLAY.
const char *displayName(int argc, char *argv[])
{
    const char *display = WindowSystem::qtOption(argc, argv, "-display");
    return isSet(display) ? display : std::getenv("DISPLAY");
}

// The preview and XScreenSaver's window are X11 windows and stay on X11
// (XWayland in a Wayland session); the saver and the dialog are X11's where
// Wayland has not claimed them.
WindowSystem::Claim claims(int, char *[], RunMode mode)
{
    switch (mode) {
    case RunMode::Preview:
    case RunMode::XScreenSaver:
        return WindowSystem::Claim::Pinned;
    case RunMode::Saver:
    case RunMode::Settings:
    case RunMode::Help:
        break;
    }
    return WindowSystem::Claim::Likely;
}

QtMessageHandler previousHandler = nullptr;

// Qt's xcb plugin reports an X error when another client's window vanishes
// while Qt walks the window tree: closing a modal dialog under a reparenting
// window manager, the manager destroys the dialog's frame while Qt looks for
// the window under the cursor. Qt ends its walk at the failed reply, so the
// report is noise; this drops that report and no other.
void dropTreeWalkRaces(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const bool treeWalkRace = qstrcmp(context.category, "qt.qpa.xcb") == 0 &&
                              text.contains(QLatin1String("(BadWindow)")) &&
                              text.contains(QLatin1String("(TranslateCoords)"));
    if (!treeWalkRace && previousHandler)
        previousHandler(type, context, text);
}

// Before Qt starts where the selector knows it will run on X11, else once it
// does.
void quietenWindowTreeRaces()
{
    static bool quietened = false;
    if (quietened)
        return;
    quietened = true;
    previousHandler = qInstallMessageHandler(dropTreeWalkRaces);
}

// Qt's xcb plugin aborts without its display.
bool prepare(int argc, char *argv[], RunMode)
{
    const char *display = displayName(argc, argv);
    if (!isSet(display)) {
        std::fprintf(stderr, "Orbelune: no X display to show windows on (DISPLAY is not set)\n");
        return false;
    }
    xcb_connection_t *connection = xcb_connect(display, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!reachable) {
        std::fprintf(stderr, "Orbelune: cannot connect to the X display \"%s\"\n", display);
        return false;
    }
    quietenWindowTreeRaces();
    return true;
}

// Any client may destroy any window under X11, and Qt does not notice: the
// process would run on, drawing into a window that is gone.
class X11WindowSystem final : public WindowSystem
{
public:
    X11WindowSystem() { quietenWindowTreeRaces(); }

    std::unique_ptr<HostWindowApi> hostWindowApi() override { return X11::createHostWindowApi(); }
    void watchVisibility(VisibilityWatch *watch, QtBubbles *canvas) override
    {
        X11::watchVisibility(watch, canvas);
    }
    void closeWhenDestroyedFromOutside(QWidget *window) override
    {
        X11::closeWhenDestroyedFromOutside(window);
    }
    void whenDestroyedFromOutside(QWidget *window, std::function<void()> gone) override
    {
        X11::whenDestroyedFromOutside(window, std::move(gone));
    }
    void forgetDestroyedWindow(HostHandle window) override { X11::forgetDestroyedWindow(window); }
};

std::unique_ptr<WindowSystem> create()
{
    return std::make_unique<X11WindowSystem>();
}

} // namespace

extern const WindowSystem::Bootstrap x11WindowSystem = {"xcb", claims, prepare, create};
