// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef WINDOWSYSTEM_H
#define WINDOWSYSTEM_H

#include "commandline.h"

// Qt ends the process with abort() inside its platform plugin when the window
// system it is about to use cannot be reached. Called before the application
// object exists: true when Qt may go ahead, otherwise false after one line on
// stderr that says why. One implementation per window system. In a Wayland
// session the mode picks it: the saver runs on Wayland, the preview and
// XScreenSaver's window on X11.
bool windowSystemReachable(int argc, char *argv[], RunMode mode);

// Qt's xcb plugin reports an X error when another client's window vanishes
// while Qt walks the window tree: closing a modal dialog under a reparenting
// window manager, the manager destroys the dialog's frame while Qt looks for
// the window under the cursor. Qt ends its walk at the failed reply, so the
// report is noise; this drops that report and no other.
void quietenWindowTreeRaces();

// Qt 5.15's Wayland plugin can hang for ever while the application object
// goes: its display waits for an event thread that waits, in turn, on a read
// the other thread had prepared and then left. Called once every window is
// gone (the dialog has saved): on Wayland the process ends here with status,
// without that teardown; elsewhere it returns.
void endBeforeWindowSystemTeardown(int status);

#endif // WINDOWSYSTEM_H
