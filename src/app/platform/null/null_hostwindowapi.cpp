// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "hostwindowapi.h"

namespace {

// Window systems without foreign windows (offscreen, Wayland): no handle ever
// names a window, so a preview there ends instead of waiting for a host.
class NullHostWindowApi final : public HostWindowApi
{
public:
    bool isWindow(HostHandle) override { return false; }
    bool setParent(HostHandle, HostHandle) override { return false; }
    bool getClientRect(HostHandle, HostRect *) override { return false; }
    HostHandle rootWindow() override { return 0; }
};

} // namespace

std::unique_ptr<HostWindowApi> createNullHostWindowApi()
{
    return std::make_unique<NullHostWindowApi>();
}
