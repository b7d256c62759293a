// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "wayland_windowsystem.h"

#include "windowsystem.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

bool isSet(const char *text)
{
    return text && *text;
}

bool isGnome(const char *desktop)
{
    std::string name(isSet(desktop) ? desktop : "");
    for (char &c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("gnome") != std::string::npos;
}

// The saver covers a Wayland session's outputs with layer surfaces; the
// preview and XScreenSaver's window are X11 windows; the dialog goes where
// Qt puts it, which is Wayland in a Wayland session but GNOME's.
WindowSystem::Claim claims(int, char *[], RunMode mode)
{
    const char *session = std::getenv("XDG_SESSION_TYPE");
    const bool waylandSession = session && std::strcmp(session, "wayland") == 0;
    switch (mode) {
    case RunMode::Saver:
        // sway started from a console leaves the session type at "tty": its
        // socket alone says the saver must cover Wayland outputs.
        if (!waylandSession && !isSet(std::getenv("WAYLAND_DISPLAY")))
            return WindowSystem::Claim::No;
        return WindowSystem::Claim::Pinned;
    case RunMode::Preview:
    case RunMode::XScreenSaver:
        return WindowSystem::Claim::No;
    case RunMode::Settings:
    case RunMode::Help:
        break;
    }
    // Qt's own rule for a session without an asked-for platform.
    if (waylandSession && !isGnome(std::getenv("XDG_CURRENT_DESKTOP")) &&
        !isGnome(std::getenv("XDG_SESSION_DESKTOP")))
        return WindowSystem::Claim::Likely;
    return WindowSystem::Claim::No;
}

bool prepare(int, char *[], RunMode mode)
{
    if (mode != RunMode::Saver)
        return LayerCover::reachable(false);
    if (!LayerCover::reachable(true))
        return false;
    LayerCover::useLayerSurfaces();
    return true;
}

// Wayland has no foreign windows, and a client can only destroy its own
// surfaces: the host windows and the watches are the defaults'.
class WaylandWindowSystem final : public WindowSystem
{
public:
    void watchVisibility(VisibilityWatch *watch, QtBubbles *canvas) override
    {
        Wayland::watchVisibility(watch, canvas);
    }
    // A compositor closes the layer surface of an output that goes away.
    bool coversWithLayers() const override { return true; }
    void makeCover(QWindow *window, QScreen *screen) override
    {
        LayerCover::makeCover(window, screen);
    }
    FramePresenter *framePresenter(QWidget *window) override
    {
        return Wayland::createPresenter(window);
    }
    // Qt 5.15's Wayland plugin can hang for ever while the application
    // object goes: its display waits for an event thread that waits, in
    // turn, on a read the other thread had prepared and then left.
    void endBeforeTeardown(int status) override
    {
        std::fflush(nullptr);
        _exit(status);
    }
};

std::unique_ptr<WindowSystem> create()
{
    return std::make_unique<WaylandWindowSystem>();
}

} // namespace

extern const WindowSystem::Bootstrap waylandWindowSystem = {"wayland", claims, prepare, create};
