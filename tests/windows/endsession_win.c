// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

/* The first half of a Windows logout, as the session manager does it: asks
 * the window titled "Settings" whether the session may end
 * (WM_QUERYENDSESSION), then copies the settings file the moment the answer
 * is back. Windows may end the process at any time after that, so whatever
 * the copy lacks would be lost.
 *
 * usage: endsession.exe INI COPY
 * exit: 0 asked and copied, 2 no such window, 3 no answer, 4 no file to copy
 */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3)
        return 1;
    HWND window = FindWindowW(NULL, L"Settings");
    if (!window)
        return 2;
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                             20000, &answer))
        return 3;
    return CopyFileW(argv[1], argv[2], FALSE) ? 0 : 4;
}
