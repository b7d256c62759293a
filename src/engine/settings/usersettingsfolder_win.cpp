// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "settingslocation.h"

#include <QDir>

#include <QFileInfo>
#include <QStandardPaths>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// %APPDATA%\Orbelune: the roaming profile, which follows the user to other
// machines. Qt names that folder only with the application's name appended,
// and the .scr may have been renamed: its parent is the folder wanted.
QString userSettingsFolder()
{
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return appData.isEmpty() ? QString() : QFileInfo(appData).path() + QStringLiteral("/Orbelune");
}

// Windows has no such folders: an administrator's defaults lie beside the
// program.
QStringList systemSettingsFolders()
{
    return QStringList();
}

// A program that opened the file without sharing it (share mode 0) keeps
// every other process from reading, writing or replacing it until it lets go.
bool isHeldByAnotherProgram(const QString &path)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    // Asking for no access at all would pass every share mode: only a read
    // meets a holder's share mode 0.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}
