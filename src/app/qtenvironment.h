// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef QTENVIRONMENT_H
#define QTENVIRONMENT_H

#include <QtGlobal>

class QMessageLogContext;
class QString;

// What Qt reads from the environment before the application object exists,
// set so that a saver started anew at every activation carries and leaves
// nothing it never uses. Linux only: called from windowSystemReachable().
namespace QtEnvironment {

// Orbelune paints on the CPU: Qt sets up no OpenGL (GLX on X11, EGL on
// Wayland), which would map Mesa's driver and LLVM into the process. Without
// a session bus, Qt's D-Bus users (the platform theme, accessibility) get an
// address that cannot connect instead of autolaunching a bus that would
// outlive the saver. What the user's environment asks for stays as it is.
void leaveOutWhatIsNeverUsed();

// On X11 without XDG_RUNTIME_DIR: a private runtime folder, removed at
// exit, rather than the /tmp/runtime-<user> Qt would make and leave behind.
void usePrivateRuntimeFolder();

// True for Qt's notes on the OpenGL integration that was left out above.
bool isNoteAboutWhatWasLeftOut(const QMessageLogContext &context, const QString &text);

} // namespace QtEnvironment

#endif // QTENVIRONMENT_H
