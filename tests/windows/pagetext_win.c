// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

/* The texts a wizard page shows: every visible control of the visible
 * top-level window whose title starts with the given text, one per line, in
 * UTF-8 into a file (Wine's output never goes to a pipe the test reads).
 *
 * usage: pagetext.exe <title start> <file>
 * exit: 0 written, 1 bad usage or the file cannot be written, 2 no such window
 */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdlib.h>
#include <wchar.h>

static const wchar_t *titleStart;
static HWND found;
static HANDLE out;

static BOOL CALLBACK find(HWND window, LPARAM unused)
{
    (void)unused;
    wchar_t title[128];
    if (IsWindowVisible(window) && GetWindowTextW(window, title, 128) &&
        wcsncmp(title, titleStart, wcslen(titleStart)) == 0) {
        found = window;
        return FALSE;
    }
    return TRUE;
}

static BOOL CALLBACK writeText(HWND control, LPARAM unused)
{
    (void)unused;
    if (!IsWindowVisible(control))
        return TRUE;
    /* WM_GETTEXT rather than GetWindowText, which another process's edit
     * and rich edit controls do not answer. */
    const LRESULT length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0)
        return TRUE;
    wchar_t *text = calloc(length + 1, sizeof *text);
    char *bytes = calloc(4 * (length + 1), 1);
    if (text && bytes) {
        SendMessageW(control, WM_GETTEXT, length + 1, (LPARAM)text);
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, 4 * (length + 1), NULL, NULL);
        DWORD written;
        if (size > 1) {
            WriteFile(out, bytes, size - 1, &written, NULL);
            WriteFile(out, "\n", 1, &written, NULL);
        }
    }
    free(text);
    free(bytes);
    return TRUE;
}

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3)
        return 1;
    titleStart = argv[1];
    EnumWindows(find, 0);
    if (!found)
        return 2;
    out = CreateFileW(argv[2], GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (out == INVALID_HANDLE_VALUE)
        return 1;
    EnumChildWindows(found, writeText, 0);
    CloseHandle(out);
    return 0;
}
