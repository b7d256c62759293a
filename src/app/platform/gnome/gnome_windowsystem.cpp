// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "gnome_activationwatch.h"
#include "gnome_mutteridlemonitor.h"
#include "wayland_windowsystem.h"

#include "windowsystem.h"

#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

bool isSet(const char *text)
{
    return text && *text;
}

// Only the saver differs from other Wayland compositors: the dialog goes
// where Qt puts it, the preview and XScreenSaver's window are X11's.
WindowSystem::Claim claims(int, char *[], RunMode mode)
{
    if (mode != RunMode::Saver)
        return WindowSystem::Claim::No;
    const char *session = std::getenv("XDG_SESSION_TYPE");
    if (!(session && std::strcmp(session, "wayland") == 0) &&
        !isSet(std::getenv("WAYLAND_DISPLAY")))
        return WindowSystem::Claim::No;
    if (Wayland::compositor() != Wayland::Compositor::WithoutLayerShell ||
        !MutterIdleMonitor::present())
        return WindowSystem::Claim::No;
    return WindowSystem::Claim::Pinned;
}

// claims() has looked at the compositor and the bus already.
bool prepare(int, char *[], RunMode)
{
    return true;
}

// An ordinary full-screen window per screen, which Mutter keeps above its
// panels but not above windows opened later, and which sees no input the
// shell keeps for itself: the activation watch ends the saver then.
class GnomeWindowSystem final : public WindowSystem
{
public:
    void watchVisibility(VisibilityWatch *watch, QtBubbles *canvas) override
    {
        Wayland::watchVisibility(watch, canvas);
    }
    // showFullScreen() without its activateWindow(): on Wayland the
    // compositor gives the focus, and Qt warns when asked for it.
    void showFullScreen(QWidget *window) override
    {
        window->setWindowState(window->windowState() | Qt::WindowFullScreen);
        window->show();
    }
    FramePresenter *framePresenter(QWidget *window) override
    {
        return Wayland::createPresenter(window);
    }
    std::unique_ptr<QObject> watchActivation() override
    {
        return std::make_unique<GnomeActivationWatch>();
    }
    // As on every Wayland compositor: Qt 5.15's plugin can hang in teardown.
    void endBeforeTeardown(int status) override
    {
        std::fflush(nullptr);
        _exit(status);
    }
};

std::unique_ptr<WindowSystem> create()
{
    return std::make_unique<GnomeWindowSystem>();
}

} // namespace

extern const WindowSystem::Bootstrap gnomeWindowSystem = {"wayland", claims, prepare, create};
