// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef HOSTWINDOWAPI_H
#define HOSTWINDOWAPI_H

// Kept free of Qt: the Windows implementation includes only this header, its
// folder's and <windows.h>, so that it can be cross-compiled on its own.

#include <cstdint>
#include <functional>
#include <memory>

// A native window handle as a plain number: an HWND on Windows, an X window id
// under X11.
using HostHandle = std::uintptr_t;

// A client rectangle in pixels; left and top are always 0.
struct HostRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The window-manager operations the preview needs of the host's window.
class HostWindowApi
{
public:
    virtual ~HostWindowApi() = default;

    // True while the handle names an existing window; false for 0.
    virtual bool isWindow(HostHandle window) = 0;
    // Makes the native window child a child of parent, drawn in its client
    // area. False when parent cannot hold it: no window (yet), or a window the
    // child cannot be planted in (input only, on another screen).
    virtual bool setParent(HostHandle child, HostHandle parent) = 0;
    // Fills rect with the client area of window; false, leaving rect alone,
    // when it cannot be read.
    virtual bool getClientRect(HostHandle window, HostRect *rect) = 0;
    // True for a window that is the desktop itself rather than a pane: the
    // root window of any X screen, Windows' desktop and shell windows. A
    // canvas planted there would cover the screen and take its input, and
    // such a window never goes away to end it.
    virtual bool isDesktop(HostHandle /*window*/) { return false; }
    // The window behind everything on the application's screen, where a
    // program draws when no window is named for it; 0 where there is none.
    virtual HostHandle rootWindow() = 0;
    // Follows window through the window system's own notices instead of
    // questions: resized gets each new client size, destroyed is called once
    // the window is gone, both from the event loop. False where the layer has
    // no such notices or the window cannot be watched: the caller asks then.
    virtual bool watch(HostHandle /*window*/, std::function<void(const HostRect &)> /*resized*/,
                       std::function<void()> /*destroyed*/)
    {
        return false;
    }

    // The layer for the window system the application runs on
    // (WindowSystem::hostWindowApi()).
    static std::unique_ptr<HostWindowApi> create();
};

#endif // HOSTWINDOWAPI_H
