#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include <QStringList>

enum class RunMode { Saver, Preview, Settings, XScreenSaver };

// The host's switch is the first argument after the program path; only its
// second character counts, case-insensitively. Where that would open the
// settings dialog, XScreenSaver's --root or --window-id anywhere on the line
// selects drawing into its window instead: Windows never passes them.
RunMode selectMode(const QStringList &arguments);

#endif // COMMANDLINE_H
