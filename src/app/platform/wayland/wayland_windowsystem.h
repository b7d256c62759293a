// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef WAYLAND_WINDOWSYSTEM_H
#define WAYLAND_WINDOWSYSTEM_H

// The parts of the Wayland window system, each in a file of this folder, put
// together in wayland_windowsystem.cpp.

class FramePresenter;
class QScreen;
class QWidget;
class QWindow;
class QtBubbles;
class VisibilityWatch;

// The saver on a Wayland compositor: each output covered by a surface of the
// wlr-layer-shell protocol on its overlay layer, above panels and full-screen
// windows, as screen savers and lockers do there (wayland_layercover.cpp).
namespace LayerCover {

// Before the application object, when Qt is to run on Wayland: false after
// one line on stderr when the display cannot be reached, or when layer
// surfaces are needed and the compositor offers none (GNOME's, where
// platform/gnome/ covers them when Mutter's idle monitor is there).
bool reachable(bool layerSurfaces);

// Before the application object: every window Qt makes on Wayland becomes a
// layer surface. Only the saver asks for it.
void useLayerSurfaces();

// Makes a not yet shown window an overlay that covers the output of screen.
void makeCover(QWindow *window, QScreen *screen);

} // namespace LayerCover

namespace Wayland {

// What the compositor offers, asked once before the application object.
enum class Compositor {
    Unknown, // a socket handed down (WAYLAND_SOCKET), Qt's to take
    Unreachable,
    WithoutLayerShell,
    WithLayerShell,
};
Compositor compositor();

// wayland_framepresenter.cpp: shared-memory buffers attached to the layer
// surface, paced by the compositor's frame callbacks.
FramePresenter *createPresenter(QWidget *window);

// wayland_visibilitywatch.cpp: whether the compositor answers the frame
// callbacks of canvas's presenter.
void watchVisibility(VisibilityWatch *watch, QtBubbles *canvas);

} // namespace Wayland

#endif // WAYLAND_WINDOWSYSTEM_H
