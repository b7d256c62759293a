// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef WIN32_WINDOWSYSTEM_H
#define WIN32_WINDOWSYSTEM_H

// The parts of the Win32 window system, each in a file of this folder, put
// together in win32_windowsystem.cpp. Kept free of Qt: the host-window layer
// includes only this header and <windows.h>, so that it can be
// cross-compiled on its own.

#include "hostwindowapi.h"

#include <memory>

class QObject;
class QtBubbles;
class VisibilityWatch;

namespace Win32 {

// win32_hostwindowapi.cpp: IsWindow, SetParent and GetClientRect.
std::unique_ptr<HostWindowApi> createHostWindowApi();

// win32_visibilitywatch.cpp: the console display's and the session's notices.
void watchVisibility(VisibilityWatch *watch, QtBubbles *canvas);

// win32_activationwatch.cpp: the watch on WM_ACTIVATEAPP.
std::unique_ptr<QObject> watchActivation();

} // namespace Win32

#endif // WIN32_WINDOWSYSTEM_H
