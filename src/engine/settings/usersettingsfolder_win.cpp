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

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

namespace {

// A known folder's path, empty where the system names none.
std::wstring knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path)
        folder = path;
    CoTaskMemFree(path);
    return folder;
}

// A folder's path as the file system has it: short names long, links and
// junctions followed, "\\?\" and the drive as the system writes them, no
// trailing separator. One folder has many spellings (Wine's Z: drive names
// its C: drive's files too); where it cannot be opened, its full path.
std::wstring resolved(const std::wstring &folder)
{
    std::wstring path;
    const HANDLE handle =
        CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        const DWORD size = GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED);
        path.resize(size);
        const DWORD length =
            size ? GetFinalPathNameByHandleW(handle, &path[0], size, FILE_NAME_NORMALIZED) : 0;
        path.resize(length < size ? length : 0);
        CloseHandle(handle);
    }
    if (path.empty()) {
        const DWORD size = GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr);
        path.resize(size);
        const DWORD length = size ? GetFullPathNameW(folder.c_str(), size, &path[0], nullptr) : 0;
        path.resize(length < size ? length : 0);
    }
    const std::wstring unc = L"\\\\?\\UNC\\";
    if (path.compare(0, unc.size(), unc) == 0)
        path.replace(0, unc.size(), L"\\\\");
    else if (path.compare(0, 4, L"\\\\?\\") == 0)
        path.erase(0, 4);
    while (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    return path;
}

// Whether path is folder or lies inside it, case-insensitively as the file
// system compares names.
bool isWithin(const std::wstring &path, const std::wstring &folder)
{
    if (folder.empty() || path.size() < folder.size())
        return false;
    const int size = static_cast<int>(folder.size());
    if (CompareStringOrdinal(path.c_str(), size, folder.c_str(), size, TRUE) != CSTR_EQUAL)
        return false;
    return path.size() == folder.size() || path[folder.size()] == L'\\' || folder.back() == L'\\';
}

} // namespace

// The Windows folder (System32, SysWOW64 and the Sysnative alias lie in it)
// and Program Files, in both views: what an installer writes to, and what a
// user who is an administrator could write to by mistake.
bool SettingsLocation::isPackaged(const QString &folder)
{
    const std::wstring path = resolved(QDir::toNativeSeparators(folder).toStdWString());
    const KNOWNFOLDERID *const owned[] = {&FOLDERID_Windows,         &FOLDERID_System,
                                          &FOLDERID_SystemX86,       &FOLDERID_ProgramFiles,
                                          &FOLDERID_ProgramFilesX86, &FOLDERID_ProgramFilesX64};
    for (const KNOWNFOLDERID *id : owned) {
        const std::wstring known = knownFolder(*id);
        if (!known.empty() && isWithin(path, resolved(known)))
            return true;
    }
    return false;
}

// %APPDATA%\Orbelune: the roaming profile, which follows the user to other
// machines. Qt names that folder only with the application's name appended,
// and the .scr may have been renamed: its parent is the folder wanted.
QString userSettingsFolder()
{
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return appData.isEmpty() ? QString() : QFileInfo(appData).path() + QStringLiteral("/Orbelune");
}

// %ProgramData%\Orbelune, which every user reads and only administrators
// write.
QStringList systemSettingsFolders()
{
    const std::wstring data = knownFolder(FOLDERID_ProgramData);
    if (data.empty())
        return QStringList();
    return {QDir::fromNativeSeparators(QString::fromStdWString(data)) +
            QStringLiteral("/Orbelune")};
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
