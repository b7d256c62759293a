// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef PROCESSENVIRONMENT_H
#define PROCESSENVIRONMENT_H

// What the libraries under Qt start or leave behind on their own where the
// environment lacks what a desktop session sets (a screen-saver daemon may
// start its programs with next to none). A saver is started anew at every
// activation: it must leave no process running and no folder on disk.
// Defined by the system's folder (posix/, win32/).
namespace ProcessEnvironment {

// Sets a variable for Qt and this process alone: a program started from
// here (a link the dialog opens in the browser) gets it as the session gave
// it, since the browser must not run without OpenGL, with a bus that refuses
// or in a runtime folder removed at our exit.
void setForThisProcess(const char *name, const char *value);

// Whether the environment names a session bus: DBUS_SESSION_BUS_ADDRESS, or
// the bus libdbus finds in the runtime folder. Without one libdbus would
// start a bus of its own (dbus-launch --autolaunch), which outlives the
// program. Never on Windows.
bool sessionBusNamed();

// Before the application object, once the window system is prepared. What
// the user's environment sets stays as it is.
void leaveNothingBehind();

// For an end that skips what exit() runs (_exit): removes what
// leaveNothingBehind() made. exit() and a return from main do it themselves.
void removeWhatWasMade();

} // namespace ProcessEnvironment

#endif // PROCESSENVIRONMENT_H
