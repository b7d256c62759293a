// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "wayland_windowsystem.h"

#include <LayerShellQt/Shell>
#include <LayerShellQt/Window>
#include <wayland-client.h>

#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void noteGlobal(void *found, wl_registry *, uint32_t, const char *interface, uint32_t)
{
    if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0)
        *static_cast<bool *>(found) = true;
}

void ignoreRemoval(void *, wl_registry *, uint32_t)
{}

const wl_registry_listener globalsListener = {noteGlobal, ignoreRemoval};

const char *displayName()
{
    const char *name = std::getenv("WAYLAND_DISPLAY");
    return name && *name ? name : "wayland-0";
}

} // namespace

Wayland::Compositor Wayland::compositor()
{
    static const Compositor found = [] {
        // A socket handed down is Qt's to take: connecting here would use it up.
        const char *socket = std::getenv("WAYLAND_SOCKET");
        if (socket && *socket)
            return Compositor::Unknown;
        // This connection only asks what the compositor offers and is closed
        // again.
        wl_display *display = wl_display_connect(nullptr);
        if (!display)
            return Compositor::Unreachable;
        bool layerShell = false;
        wl_registry *registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &globalsListener, &layerShell);
        const bool answered = wl_display_roundtrip(display) >= 0;
        wl_registry_destroy(registry);
        wl_display_disconnect(display);
        if (!answered)
            return Compositor::Unreachable;
        return layerShell ? Compositor::WithLayerShell : Compositor::WithoutLayerShell;
    }();
    return found;
}

bool LayerCover::reachable(bool layerSurfaces)
{
    // Qt's Wayland plugin aborts without its display.
    const Wayland::Compositor compositor = Wayland::compositor();
    if (compositor == Wayland::Compositor::Unreachable) {
        std::fprintf(stderr, "Orbelune: cannot connect to the Wayland display \"%s\"\n",
                     displayName());
        return false;
    }
    if (layerSurfaces && compositor == Wayland::Compositor::WithoutLayerShell) {
        std::fprintf(stderr,
                     "Orbelune: the Wayland compositor has no layer shell (zwlr_layer_shell_v1),"
                     " which the saver needs to cover the screens\n");
        return false;
    }
    return true;
}

void LayerCover::useLayerSurfaces()
{
    LayerShellQt::Shell::useLayerShell();
}

void LayerCover::makeCover(QWindow *window, QScreen *screen)
{
    LayerShellQt::Window *layer = LayerShellQt::Window::get(window);
    layer->setDesiredOutput(screen);
    layer->setScope(QStringLiteral("orbelune"));
    layer->setLayer(LayerShellQt::Window::LayerOverlay);
    // Anchored to all four edges, the compositor sizes the surface to the
    // whole output, in the output's own scale.
    layer->setAnchors(LayerShellQt::Window::Anchors(
        LayerShellQt::Window::AnchorTop | LayerShellQt::Window::AnchorBottom |
        LayerShellQt::Window::AnchorLeft | LayerShellQt::Window::AnchorRight));
    // -1 claims no room and ignores panels' claims, so panels are covered too.
    layer->setExclusiveZone(-1);
    layer->setKeyboardInteractivity(LayerShellQt::Window::KeyboardInteractivityExclusive);
}
