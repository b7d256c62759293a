// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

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

// The command line, read once before the application object exists: help and
// the window system depend on the mode. On Windows it is the wide command
// line, as Qt reads it there, since argv is the ANSI code page's copy, where a
// path or a switch outside that page turns into '?' or a look-alike letter.
// Elsewhere argv in the locale's encoding, as Qt decodes it. Qt's own options
// (-display, -platform) stay in it: Qt takes them from argv as well. One
// definition per system, in platform/posix/ or platform/win32/.
QStringList commandLine(int argc, char *argv[]);

#endif // COMMANDLINE_H
