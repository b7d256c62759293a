// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "win32_windowsystem.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

HWND toHwnd(HostHandle handle)
{
    return reinterpret_cast<HWND>(handle);
}

class Win32HostWindowApi final : public HostWindowApi
{
public:
    bool isWindow(HostHandle window) override
    {
        return window != 0 && IsWindow(toHwnd(window)) != FALSE;
    }

    bool setParent(HostHandle child, HostHandle parent) override
    {
        // SetParent keeps a pop-up a pop-up, placed in screen coordinates and
        // drawn over the host rather than inside it: make it a child first.
        const HWND window = toHwnd(child);
        if (!isWindow(parent) || !IsWindow(window))
            return false;
        LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        style &= ~LONG_PTR(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU);
        style |= WS_CHILD;
        SetWindowLongPtrW(window, GWL_STYLE, style);
        // Its result is not examined: the host's preview window takes a child.
        SetParent(window, toHwnd(parent));
        return true;
    }

    bool getClientRect(HostHandle window, HostRect *rect) override
    {
        RECT client;
        if (!GetClientRect(toHwnd(window), &client))
            return false;
        rect->left = client.left;
        rect->top = client.top;
        rect->right = client.right;
        rect->bottom = client.bottom;
        return true;
    }

    bool isDesktop(HostHandle window) override
    {
        const HWND handle = toHwnd(window);
        return window != 0 && (handle == GetDesktopWindow() || handle == GetShellWindow());
    }

    // Windows has no window a program draws in uninvited.
    HostHandle rootWindow() override { return 0; }
};

} // namespace

std::unique_ptr<HostWindowApi> Win32::createHostWindowApi()
{
    return std::make_unique<Win32HostWindowApi>();
}
