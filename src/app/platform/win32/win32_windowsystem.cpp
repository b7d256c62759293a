// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "windowsystem.h"

// Every Windows process that can start a GUI program has a desktop to show
// windows on.
bool windowSystemReachable(int, char *[], RunMode)
{
    return true;
}

void quietenWindowTreeRaces()
{}

void endBeforeWindowSystemTeardown(int)
{}
