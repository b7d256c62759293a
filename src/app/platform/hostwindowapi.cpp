// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "hostwindowapi.h"

#include "windowsystem.h"

std::unique_ptr<HostWindowApi> HostWindowApi::create()
{
    return WindowSystem::instance().hostWindowApi();
}
