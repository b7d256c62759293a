#ifndef SETTINGSLOCATION_H
#define SETTINGSLOCATION_H

#include <QString>

// Where Orbelune.ini lives. The file beside the executable is the settings
// file whenever it can be written there, so a copy in a folder of the user's
// own keeps its settings with it. An installed program's folder belongs to
// the system: then the file is the user's own one, and until the user has
// saved one, the file beside the executable (an administrator's defaults)
// is still what is read.
namespace SettingsLocation {

// The application directory's Orbelune.ini.
QString besideExecutable();
// Orbelune.ini in the user's settings folder (per platform), or the empty
// text when the system names no such folder.
QString perUser();

// The file a canvas reads, given both candidates.
QString forReading(const QString &beside, const QString &perUser);
// The file a save writes.
QString forWriting(const QString &beside, const QString &perUser);

// True when the file could be replaced atomically where it is: it is a
// regular file that opens for writing, or there is none, and its folder
// takes new files. Tried for real, since permission bits, access lists and
// read-only media all have their say; nothing is left behind.
bool canWrite(const QString &path);
// Why the file cannot be written, as a phrase for the user ("Permission
// denied"); the empty text when nothing in the way can be found.
QString writeProblem(const QString &path);
// Why a folder cannot be made, as a sentence for the user.
QString folderProblem(const QString &folder);

} // namespace SettingsLocation

// The folder for the user's own settings on this platform; empty when there
// is none. One implementation per platform.
QString userSettingsFolder();

#endif // SETTINGSLOCATION_H
