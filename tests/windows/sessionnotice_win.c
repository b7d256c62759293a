// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

/* What Windows tells a session's windows when the session is locked, unlocked,
 * disconnected or connected again (WM_WTSSESSION_CHANGE), posted to every
 * visible top-level window titled "Orbelune", as Windows posts it to a window
 * that registered for it. The display's power notices carry a pointer and
 * cannot be sent from another process.
 *
 * usage: sessionnotice.exe lock|unlock|disconnect|console|remote
 * exit: 0 posted to at least one window, 1 bad usage, 2 no such window
 */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string.h>

#ifndef WM_WTSSESSION_CHANGE
#define WM_WTSSESSION_CHANGE 0x02B1
#endif

static WPARAM change;
static int posted;

static BOOL CALLBACK post(HWND window, LPARAM unused)
{
    (void)unused;
    wchar_t title[32];
    if (IsWindowVisible(window) && GetWindowTextW(window, title, 32) &&
        wcscmp(title, L"Orbelune") == 0 && PostMessageW(window, WM_WTSSESSION_CHANGE, change, 1))
        ++posted;
    return TRUE;
}

int wmain(int argc, wchar_t **argv)
{
    static const struct
    {
        const wchar_t *name;
        WPARAM change;
    } changes[] = {{L"console", 0x1},
                   {L"disconnect", 0x2},
                   {L"remote", 0x3},
                   {L"lock", 0x7},
                   {L"unlock", 0x8}};
    if (argc != 2)
        return 1;
    for (size_t i = 0; i < sizeof changes / sizeof changes[0]; ++i)
        if (wcscmp(argv[1], changes[i].name) == 0)
            change = changes[i].change;
    if (!change)
        return 1;
    EnumWindows(post, 0);
    return posted ? 0 : 2;
}
