// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "windowsystem.h"

namespace {

// No window system to speak of (offscreen, minimal: the unit tests): no
// foreign windows, nothing told of who sees a window, Qt's backing store.
// Every answer is the interface's default; a new port starts from here.
class NullWindowSystem final : public WindowSystem
{
};

WindowSystem::Claim claims(int, char *[], RunMode)
{
    return WindowSystem::Claim::No;
}

bool prepare(int, char *[], RunMode)
{
    return true;
}

std::unique_ptr<WindowSystem> create()
{
    return std::make_unique<NullWindowSystem>();
}

} // namespace

// Last in every build's list: it takes whatever platform the others do not.
extern const WindowSystem::Bootstrap nullWindowSystem = {nullptr, claims, prepare, create};
