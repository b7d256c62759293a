// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "win32_windowsystem.h"

#include "windowsystem.h"

#include <QObject>

// Qt's Windows plugin asks Direct3D 9 which graphics card drives the main
// display before it creates its first top-level window (a workaround for
// OpenGL windows on some two-card machines): it loads d3d9.dll, under Wine
// with wined3d, opengl32 and Mesa, into a program that has no OpenGL at all.
// The flag that says it has asked is a static member of the plugin linked
// into this file; set before the first window, nothing asks at the start (a
// display or setting change clears it, and Qt asks for the next window).
extern bool qtAskedScreenForOpenGL __asm__("_ZN14QWindowsWindow24m_screenForGLInitializedE");

namespace {

WindowSystem::Claim claims(int, char *[], RunMode)
{
    return WindowSystem::Claim::Likely;
}

// Every Windows process that can start a GUI program has a desktop to show
// windows on.
bool prepare(int, char *[], RunMode)
{
    qtAskedScreenForOpenGL = true;
    return true;
}

// Another process can ask a window to close (a close event), never destroy
// it: nothing is watched for that.
class Win32WindowSystem final : public WindowSystem
{
public:
    std::unique_ptr<HostWindowApi> hostWindowApi() override { return Win32::createHostWindowApi(); }
    void watchVisibility(VisibilityWatch *watch, QtBubbles *canvas) override
    {
        Win32::watchVisibility(watch, canvas);
    }
    std::unique_ptr<QObject> watchActivation() override { return Win32::watchActivation(); }
};

std::unique_ptr<WindowSystem> create()
{
    return std::make_unique<Win32WindowSystem>();
}

} // namespace

extern const WindowSystem::Bootstrap win32WindowSystem = {"windows", claims, prepare, create};
