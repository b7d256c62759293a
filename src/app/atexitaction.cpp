// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "atexitaction.h"

#include <cstdlib>

namespace {

std::function<void()> &armed()
{
    // Never destroyed: exit handlers run among static destructors.
    static auto *action = new std::function<void()>;
    return *action;
}

extern "C" void runArmed()
{
    const std::function<void()> action = std::move(armed());
    // A moved-from std::function has an unspecified value, so only this assignment guarantees an
    // empty slot.
    armed() = nullptr;
    if (action)
        action();
}

} // namespace

void AtExitAction::arm(std::function<void()> action)
{
    static const bool registered = std::atexit(runArmed) == 0;
    if (registered)
        armed() = std::move(action);
}

void AtExitAction::disarm()
{
    armed() = nullptr;
}
