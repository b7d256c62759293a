// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "win32_windowsystem.h"

#include "windowsystem.h"

#include <QObject>

namespace {

WindowSystem::Claim claims(int, char *[], RunMode)
{
    return WindowSystem::Claim::Likely;
}

// Every Windows process that can start a GUI program has a desktop to show
// windows on.
bool prepare(int, char *[], RunMode)
{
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
