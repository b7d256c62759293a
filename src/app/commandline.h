#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include <QStringList>

enum class RunMode { Saver, Preview, Settings, XScreenSaver, Help };

// The host's switch is the first argument after the program path; only its
// second character counts, case-insensitively. Where that would open the
// settings dialog, XScreenSaver's --root or --window-id anywhere on the line
// selects drawing into its window instead: Windows never passes them. Where
// no Windows switch selects the saver or the preview, --help wins over both.
RunMode selectMode(const QStringList &arguments);

// The preview's host handle as text: what follows a colon in the switch
// itself (/p:1234, as /c:1234 is sent), else the next argument. False when
// neither is there.
bool previewHandle(const QStringList &arguments, QString *handle);

// main's argument vector as text, before there is an application object.
QStringList argumentList(int argc, char **argv);

#endif // COMMANDLINE_H
