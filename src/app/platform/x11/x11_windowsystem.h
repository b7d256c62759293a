// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef X11_WINDOWSYSTEM_H
#define X11_WINDOWSYSTEM_H

// The parts of the X11 window system, each in a file of this folder, put
// together in x11_windowsystem.cpp.

#include "hostwindowapi.h"

#include <functional>
#include <memory>

class QtBubbles;
class QWidget;
class VisibilityWatch;

namespace X11 {

// x11_hostwindowapi.cpp: host windows through xcb.
std::unique_ptr<HostWindowApi> createHostWindowApi();

// x11_visibilitywatch.cpp: VisibilityNotify, MapNotify and UnmapNotify on a
// connection of its own, and DPMS.
void watchVisibility(VisibilityWatch *watch, QtBubbles *canvas);

// x11_windowwatch.cpp: DestroyNotify, and the errors that follow it (see
// WindowSystem for the contracts).
void closeWhenDestroyedFromOutside(QWidget *window);
void whenDestroyedFromOutside(QWidget *window, std::function<void()> gone);
void forgetDestroyedWindow(HostHandle window);

} // namespace X11

#endif // X11_WINDOWSYSTEM_H
