// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef LAYERCOVER_H
#define LAYERCOVER_H

class QScreen;
class QWindow;

// The saver on a Wayland compositor: each output covered by a surface of the
// wlr-layer-shell protocol on its overlay layer, above panels and full-screen
// windows, as screen savers and lockers do there. One implementation per
// build: Wayland's where Qt may run on it, none on Windows.
namespace LayerCover {

// Before the application object, when Qt is to run on Wayland: false after
// one line on stderr when the display cannot be reached, or when layer
// surfaces are needed and the compositor offers none and no other way to
// cover the screens (FullScreenCover, GNOME's).
bool reachable(bool layerSurfaces);

// Before the application object: every window Qt makes on Wayland becomes a
// layer surface, where the compositor offers them. Only the saver asks for it.
void useLayerSurfaces();

// True when this run's windows are Wayland surfaces (Qt's platform name).
bool active();
// True when they are layer surfaces as well.
bool layerSurfaces();

// Makes a not yet shown window an overlay that covers the output of screen.
void makeCover(QWindow *window, QScreen *screen);

} // namespace LayerCover

#endif // LAYERCOVER_H
