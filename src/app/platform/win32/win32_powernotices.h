// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef POWERNOTICES_H
#define POWERNOTICES_H

// Kept free of Qt: the Windows implementation includes only this header and
// <windows.h>, so that a test can feed it messages on its own.

#include <cstdint>

// What one window message tells of who can see a saver window.
enum class PowerNotice {
    None,
    DisplayOff, // the console display switched off or dimmed
    DisplayOn,
    Locked,
    Unlocked,
    Disconnected,     // the session has no display at all
    ConsoleConnected, // the session is on the machine's own display again
    RemoteConnected,  // the session is shown over the network
};

PowerNotice readPowerNotice(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

// Asks Windows to send the window (an HWND as a number) the display's and the
// session's notices; the display's state comes at once. Returns what
// unregisterPowerNotices needs.
void *registerPowerNotices(std::uintptr_t window);
void unregisterPowerNotices(std::uintptr_t window, void *registration);

// The session is shown over the network (SM_REMOTESESSION).
bool isRemoteSession();

#endif // POWERNOTICES_H
