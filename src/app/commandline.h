#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include <QStringList>

enum class RunMode { Saver, Preview, Settings };

// The host's switch is the first argument after the program path; only its
// second character counts, case-insensitively.
RunMode selectMode(const QStringList &arguments);

#endif // COMMANDLINE_H
