// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

/* What other programs do to the saver and its settings file, on demand.
 *
 * usage: intruder.exe handles REPORT [HOLD_MS]
 *          writes "desktop <hwnd>" and "shell <hwnd>": the windows that are
 *          the desktop itself, which no preview may take for a pane; staying
 *          HOLD_MS keeps the Wine session, and so those handles, alive
 *        intruder.exe lock FILE REPORT RELEASE
 *          opens FILE sharing nothing (share mode 0), writes "locked" to
 *          REPORT, and lets go once the file RELEASE exists (at most 180 s)
 *        intruder.exe foreground REPORT HOLD_MS
 *          shows a window of its own, takes the foreground, writes
 *          "foreground 1" (or 0 when it did not get it) and stays HOLD_MS
 */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void pump(DWORD ms)
{
    const DWORD end = GetTickCount() + ms;
    MSG msg;
    while ((LONG)(end - GetTickCount()) > 0) {
        while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(20);
    }
}

static int handles(FILE *report, DWORD hold)
{
    fprintf(report, "desktop %llu\nshell %llu\n", (unsigned long long)(ULONG_PTR)GetDesktopWindow(),
            (unsigned long long)(ULONG_PTR)GetShellWindow());
    fflush(report);
    Sleep(hold);
    return 0;
}

static int lock(const char *path, FILE *report, const char *release)
{
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        fprintf(report, "failed %lu\n", GetLastError());
        return 1;
    }
    fprintf(report, "locked\n");
    fflush(report);
    for (int i = 0; i < 180 * 50 && GetFileAttributesA(release) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(20);
    CloseHandle(file);
    return 0;
}

static int foreground(FILE *report, DWORD hold)
{
    WNDCLASSW wc = {0};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(NULL);
    wc.lpszClassName = L"OrbeluneIntruder";
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    RegisterClassW(&wc);
    HWND window = CreateWindowW(L"OrbeluneIntruder", L"Intruder", WS_OVERLAPPEDWINDOW, 50, 50, 300,
                                200, NULL, NULL, wc.hInstance, NULL);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    pump(500);
    fprintf(report, "foreground %d\n", GetForegroundWindow() == window ? 1 : 0);
    fflush(report);
    pump(hold);
    DestroyWindow(window);
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: intruder.exe handles|lock|foreground ...\n");
        return 2;
    }
    const char *what = argv[1];
    FILE *report = fopen(strcmp(what, "lock") == 0 && argc > 3 ? argv[3] : argv[2], "w");
    if (!report)
        return 2;
    int result = 2;
    if (strcmp(what, "handles") == 0)
        result = handles(report, argc > 3 ? (DWORD)atoi(argv[3]) : 0);
    else if (strcmp(what, "lock") == 0 && argc > 4)
        result = lock(argv[2], report, argv[4]);
    else if (strcmp(what, "foreground") == 0 && argc > 3)
        result = foreground(report, (DWORD)atoi(argv[3]));
    fclose(report);
    return result;
}
