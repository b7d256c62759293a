// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "win32_powernotices.h"

#include <windows.h>
#include <wtsapi32.h>

#include <cstring>

namespace {
// GUID_CONSOLE_DISPLAY_STATE, spelt out so that nothing has to define it.
const GUID consoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
} // namespace

// Works from its arguments alone, so it can be fed messages without a window. Whatever matches no
// case below ends as None, and lParam is read as a pointer only for a power setting change.
PowerNotice readPowerNotice(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // The other power broadcasts, such as suspend and resume, carry no setting, so wParam and a
    // non-null lParam are checked before the cast.
    if (message == WM_POWERBROADCAST && wParam == PBT_POWERSETTINGCHANGE && lParam) {
        const auto *setting = reinterpret_cast<const POWERBROADCAST_SETTING *>(lParam);
        // A window can be registered for several power settings that all arrive as this same
        // message; the GUID tells them apart, and the length check keeps the copy below within the
        // data sent.
        if (std::memcmp(&setting->PowerSetting, &consoleDisplayState, sizeof(GUID)) != 0 ||
            setting->DataLength < sizeof(DWORD))
            return PowerNotice::None;
        DWORD state = 0;
        // Data is a plain byte array, so the value is copied out rather than read through a DWORD
        // pointer.
        std::memcpy(&state, setting->Data, sizeof state);
        // 0 off, 1 on, 2 dimmed: a dimmed display is on its way off.
        return state == 1 ? PowerNotice::DisplayOn : PowerNotice::DisplayOff;
    }
    if (message == WM_WTSSESSION_CHANGE) {
        // Other session codes, a logon for instance, leave the switch and end as None.
        switch (wParam) {
        case WTS_SESSION_LOCK:
            return PowerNotice::Locked;
        case WTS_SESSION_UNLOCK:
            return PowerNotice::Unlocked;
        case WTS_CONSOLE_DISCONNECT:
        case WTS_REMOTE_DISCONNECT:
            return PowerNotice::Disconnected;
        case WTS_CONSOLE_CONNECT:
            return PowerNotice::ConsoleConnected;
        case WTS_REMOTE_CONNECT:
            return PowerNotice::RemoteConnected;
        }
    }
    return PowerNotice::None;
}

void *registerPowerNotices(std::uintptr_t window)
{
    const HWND hwnd = reinterpret_cast<HWND>(window);
    WTSRegisterSessionNotification(hwnd, NOTIFY_FOR_THIS_SESSION);
    return RegisterPowerSettingNotification(hwnd, &consoleDisplayState,
                                            DEVICE_NOTIFY_WINDOW_HANDLE);
}

void unregisterPowerNotices(std::uintptr_t window, void *registration)
{
    // A failed power registration gives null, which must not be passed on; the session notices
    // have no handle and are ended by window.
    if (registration)
        UnregisterPowerSettingNotification(static_cast<HPOWERNOTIFY>(registration));
    WTSUnRegisterSessionNotification(reinterpret_cast<HWND>(window));
}

bool isRemoteSession()
{
    return GetSystemMetrics(SM_REMOTESESSION) != 0;
}
