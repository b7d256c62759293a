// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// What a Windows message tells of the display and the session, fed to
// readPowerNotice as the window procedure gets it. Built with MinGW-w64 and
// run under Wine; exits 0 when every case holds, else names the first that
// fails.
#include "win32_powernotices.h"

#include <windows.h>
#include <wtsapi32.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
const GUID consoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
// GUID_ACDC_POWER_SOURCE: some other setting.
const GUID powerSource = {
    0x5d3e9a59, 0xe9d5, 0x4b00, {0xa6, 0xbd, 0xff, 0x34, 0xff, 0x51, 0x65, 0x48}};

// A POWERBROADCAST_SETTING as Windows lays it out: the GUID, the data's
// length, the data.
std::vector<unsigned char> setting(const GUID &guid, DWORD value, DWORD length = sizeof(DWORD))
{
    std::vector<unsigned char> bytes(offsetof(POWERBROADCAST_SETTING, Data) + sizeof value);
    auto *s = reinterpret_cast<POWERBROADCAST_SETTING *>(bytes.data());
    s->PowerSetting = guid;
    s->DataLength = length;
    std::memcpy(s->Data, &value, sizeof value);
    return bytes;
}

int failures = 0;

void expect(const char *name, unsigned message, WPARAM wParam, LPARAM lParam, PowerNotice wanted)
{
    const PowerNotice got = readPowerNotice(message, wParam, lParam);
    if (got != wanted) {
        std::printf("FAIL %s: %d, expected %d\n", name, int(got), int(wanted));
        ++failures;
    } else {
        std::printf("PASS %s\n", name);
    }
}

void expectDisplay(const char *name, const std::vector<unsigned char> &bytes, PowerNotice wanted)
{
    expect(name, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, LPARAM(bytes.data()), wanted);
}
} // namespace

int main()
{
    expectDisplay("display off", setting(consoleDisplayState, 0), PowerNotice::DisplayOff);
    expectDisplay("display on", setting(consoleDisplayState, 1), PowerNotice::DisplayOn);
    expectDisplay("display dimmed", setting(consoleDisplayState, 2), PowerNotice::DisplayOff);
    expectDisplay("other setting", setting(powerSource, 0), PowerNotice::None);
    expectDisplay("data too short", setting(consoleDisplayState, 0, 2), PowerNotice::None);
    expect("no setting", WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, 0, PowerNotice::None);
    expect("resume", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0, PowerNotice::None);
    expect("lock", WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 1, PowerNotice::Locked);
    expect("unlock", WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 1, PowerNotice::Unlocked);
    expect("console disconnect", WM_WTSSESSION_CHANGE, WTS_CONSOLE_DISCONNECT, 1,
           PowerNotice::Disconnected);
    expect("remote disconnect", WM_WTSSESSION_CHANGE, WTS_REMOTE_DISCONNECT, 1,
           PowerNotice::Disconnected);
    expect("console connect", WM_WTSSESSION_CHANGE, WTS_CONSOLE_CONNECT, 1,
           PowerNotice::ConsoleConnected);
    expect("remote connect", WM_WTSSESSION_CHANGE, WTS_REMOTE_CONNECT, 1,
           PowerNotice::RemoteConnected);
    expect("logon", WM_WTSSESSION_CHANGE, WTS_SESSION_LOGON, 1, PowerNotice::None);
    expect("other message", WM_TIMER, WTS_SESSION_LOCK, 1, PowerNotice::None);

    // Registering a real window for the notices, and unregistering it, holds.
    const HWND window =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
    void *registration = registerPowerNotices(std::uintptr_t(window));
    unregisterPowerNotices(std::uintptr_t(window), registration);
    DestroyWindow(window);
    std::printf("remote session: %d\n", int(isRemoteSession()));
    return failures ? 1 : 0;
}
