// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef SETTINGSLOCATION_H
#define SETTINGSLOCATION_H

#include <QString>
#include <QStringList>

// Where Orbelune.ini lives. The file beside the executable is the settings
// file whenever it can be written there, so a copy in a folder of the user's
// own keeps its settings with it. A copy whose folder belongs to the system
// uses the user's own file, and until the user has saved one, the file beside
// the executable (an administrator's defaults) is still what is read. An
// installed program (under /usr; on Windows in the Windows or Program Files
// folders) never writes beside itself, root's or an administrator's neither:
// its administrator's defaults are Orbelune.ini in the system's settings
// folders (/etc/xdg/orbelune, %ProgramData%\Orbelune), which it only reads.
namespace SettingsLocation {

// The application directory's Orbelune.ini.
QString besideExecutable();
// True for a program in a folder the system's installers own: under /usr,
// the package manager's; on Windows the Windows folder (System32, SysWOW64)
// or Program Files. One implementation per platform.
bool isPackaged(const QString &folder);
// The file every user shares: the administrator's defaults of a packaged
// program, otherwise the one beside the executable.
QString shared();
// Orbelune.ini in the first of the system's settings folders that holds one,
// or in the first of them when none does; empty where there are none.
QString systemDefaults();
// Orbelune.ini in the user's settings folder (per platform), or the empty
// text when the system names no such folder.
QString perUser();

// The file a canvas reads, given both candidates; a shared file that is only
// read (sharedReadOnly) is never written.
QString forReading(const QString &shared, const QString &perUser, bool sharedReadOnly = false);
// The file a save writes; empty when there is none.
QString forWriting(const QString &shared, const QString &perUser, bool sharedReadOnly = false);

// True when the file could be replaced where it is, as the save replaces it:
// it is a regular file that opens for reading and writing (what QSettings
// asks before it writes), or there is none, and its folder takes new files.
// Tried for real, since permission bits, attributes, access lists and
// read-only media all have their say; nothing is left behind.
bool canWrite(const QString &path);
// Why the file cannot be written, as a phrase for the user ("Permission
// denied"); the empty text when nothing in the way can be found.
QString writeProblem(const QString &path);
// Why a folder cannot be made, as a sentence for the user.
QString folderProblem(const QString &folder);
// The system's reason (an errorString()) as a phrase for a sentence of
// ours: Windows ends its messages with a full stop, which doubled ours.
QString reasonPhrase(const QString &systemText);

} // namespace SettingsLocation

// The folder for the user's own settings on this platform; empty when there
// is none. One implementation per platform.
QString userSettingsFolder();
// The folders where an administrator puts defaults for every user, most
// important first: $XDG_CONFIG_DIRS' orbelune, or %ProgramData%\Orbelune.
QStringList systemSettingsFolders();
// True while another program holds the file so that nobody else may read or
// replace it (Windows' share mode 0); such a file is busy, not unwritable.
bool isHeldByAnotherProgram(const QString &path);

#endif // SETTINGSLOCATION_H
