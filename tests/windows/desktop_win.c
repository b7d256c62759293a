// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

/* Reports the desktop as Windows programs see it: the monitors with their work
 * areas and DPI, and the visible top-level windows of other processes with
 * their rectangles and DPI awareness. Nothing in it is aware of DPI itself
 * except what it asks the system for, so it declares itself per-monitor aware
 * to read physical rectangles.
 *
 * usage: desktop.exe REPORT
 * REPORT gets one line per finding:
 *   monitor <left> <top> <right> <bottom> <workleft> <worktop> <workright> <workbottom> <dpi>
 *   window <left> <top> <right> <bottom> <awareness> <title>
 * awareness: 0 unaware, 1 system aware, 2 per-monitor aware, -1 unknown.
 */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>

typedef HRESULT(WINAPI *GetDpiForMonitorFn)(HMONITOR, int, UINT *, UINT *);
typedef void *(WINAPI *GetWindowDpiAwarenessContextFn)(HWND);
typedef int(WINAPI *GetAwarenessFromDpiAwarenessContextFn)(void *);
typedef BOOL(WINAPI *SetProcessDpiAwarenessContextFn)(void *);

static FILE *report;
static GetDpiForMonitorFn getDpiForMonitor;
static GetWindowDpiAwarenessContextFn getWindowContext;
static GetAwarenessFromDpiAwarenessContextFn awarenessOf;

static BOOL CALLBACK onMonitor(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data)
{
    (void)dc;
    (void)rect;
    (void)data;
    MONITORINFO info;
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return TRUE;
    UINT dpiX = 0, dpiY = 0;
    if (!getDpiForMonitor || getDpiForMonitor(monitor, 0, &dpiX, &dpiY) != S_OK)
        dpiX = 0;
    fprintf(report, "monitor %ld %ld %ld %ld %ld %ld %ld %ld %u\n", info.rcMonitor.left,
            info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom, info.rcWork.left,
            info.rcWork.top, info.rcWork.right, info.rcWork.bottom, dpiX);
    return TRUE;
}

static BOOL CALLBACK onWindow(HWND window, LPARAM data)
{
    (void)data;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == GetCurrentProcessId() || !IsWindowVisible(window))
        return TRUE;
    wchar_t title[256];
    if (GetWindowTextW(window, title, 256) <= 0)
        return TRUE;
    RECT r;
    if (!GetWindowRect(window, &r))
        return TRUE;
    int awareness = -1;
    if (getWindowContext && awarenessOf)
        awareness = awarenessOf(getWindowContext(window));
    char utf8[768];
    WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, NULL, NULL);
    fprintf(report, "window %ld %ld %ld %ld %d %s\n", r.left, r.top, r.right, r.bottom, awareness,
            utf8);
    return TRUE;
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    HMODULE user = GetModuleHandleW(L"user32.dll");
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    SetProcessDpiAwarenessContextFn setContext =
        (SetProcessDpiAwarenessContextFn)(void *)GetProcAddress(user,
                                                                "SetProcessDpiAwarenessContext");
    /* DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE */
    if (setContext)
        setContext((void *)(INT_PTR)-3);
    getWindowContext = (GetWindowDpiAwarenessContextFn)(void *)GetProcAddress(
        user, "GetWindowDpiAwarenessContext");
    awarenessOf = (GetAwarenessFromDpiAwarenessContextFn)(void *)GetProcAddress(
        user, "GetAwarenessFromDpiAwarenessContext");
    if (shcore)
        getDpiForMonitor = (GetDpiForMonitorFn)(void *)GetProcAddress(shcore, "GetDpiForMonitor");
    report = fopen(argv[1], "w");
    if (!report)
        return 1;
    EnumDisplayMonitors(NULL, NULL, onMonitor, 0);
    EnumWindows(onWindow, 0);
    fclose(report);
    return 0;
}
