// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

/* A stand-in for the Windows screen-saver host's preview pane: a window of a
 * given client size that starts the saver with "/p <HWND>", reports what the
 * saver planted in it, then destroys itself and reports the saver's exit code.
 *
 * usage: testhost.exe SCR WIDTH HEIGHT REPORT [HOLD_MS [SWITCH]]
 * REPORT gets one line per finding:
 *   host <hwnd> <width> <height>
 *   child <hwnd> <width> <height> <visible> <ws_child> <x> <y> <class>
 *                                                     (or "child none")
 *   exit <code>                                       (or "exit timeout")
 */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

/* Runs the message loop for a while, as a real host would. */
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

int main(int argc, char **argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: testhost.exe SCR WIDTH HEIGHT REPORT [HOLD_MS [SWITCH]]\n");
        return 2;
    }
    const int width = atoi(argv[2]);
    const int height = atoi(argv[3]);
    const DWORD hold = argc > 5 ? (DWORD)atoi(argv[5]) : 3000;
    const char *preview = argc > 6 ? argv[6] : "/p";
    FILE *report = fopen(argv[4], "w");
    if (!report)
        return 2;

    WNDCLASSW wc = {0};
    wc.lpfnWndProc = hostProc;
    wc.hInstance = GetModuleHandleW(NULL);
    wc.lpszClassName = L"OrbeluneTestHost";
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    RegisterClassW(&wc);
    RECT frame = {0, 0, width, height};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND host = CreateWindowW(L"OrbeluneTestHost", L"Preview host", WS_OVERLAPPEDWINDOW, 10, 10,
                              frame.right - frame.left, frame.bottom - frame.top, NULL, NULL,
                              wc.hInstance, NULL);
    ShowWindow(host, SW_SHOW);
    RECT client;
    GetClientRect(host, &client);
    fprintf(report, "host %llu %ld %ld\n", (unsigned long long)(ULONG_PTR)host, client.right,
            client.bottom);
    fflush(report);

    char command[1024];
    /* The switch and the handle as two arguments, as Windows passes them;
     * a switch ending in a colon takes the handle in the same argument. */
    const size_t length = strlen(preview);
    snprintf(command, sizeof command, "\"%s\" %s%s%llu", argv[1], preview,
             length && preview[length - 1] == ':' ? "" : " ", (unsigned long long)(ULONG_PTR)host);
    STARTUPINFOA si = {0};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    if (!CreateProcessA(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
        fprintf(report, "start failed %lu\n", GetLastError());
        return 1;
    }

    /* The saver plants its canvas as a child of our window. */
    HWND child = NULL;
    for (int i = 0; i < 300 && !child; ++i) {
        pump(100);
        HWND candidate = GetWindow(host, GW_CHILD);
        RECT r;
        if (candidate && IsWindowVisible(candidate) && GetClientRect(candidate, &r) &&
            r.right == client.right && r.bottom == client.bottom)
            child = candidate;
    }
    if (!child)
        child = GetWindow(host, GW_CHILD);
    if (child) {
        RECT r = {0};
        GetClientRect(child, &r);
        /* Its place in the host's client area. */
        POINT origin = {0, 0};
        MapWindowPoints(child, host, &origin, 1);
        const int isChild = (GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD) != 0 &&
                            GetAncestor(child, GA_PARENT) == host;
        char cls[128] = "";
        GetClassNameA(child, cls, sizeof cls);
        fprintf(report, "child %llu %ld %ld %d %d %ld %ld %s\n",
                (unsigned long long)(ULONG_PTR)child, r.right, r.bottom,
                IsWindowVisible(child) ? 1 : 0, isChild, origin.x, origin.y, cls);
    } else {
        fprintf(report, "child none\n");
    }
    fflush(report);

    pump(hold);
    DestroyWindow(host);
    pump(50);
    DWORD code = 0;
    if (WaitForSingleObject(pi.hProcess, 20000) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(pi.hProcess, &code))
        fprintf(report, "exit %lu\n", code);
    else
        fprintf(report, "exit timeout\n");
    fclose(report);
    return 0;
}
