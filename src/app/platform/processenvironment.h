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

// Before the application object, once the window system is prepared. What
// the user's environment sets stays as it is.
void leaveNothingBehind();

// For an end that skips what exit() runs (_exit): removes what
// leaveNothingBehind() made. exit() and a return from main do it themselves.
void removeWhatWasMade();

} // namespace ProcessEnvironment

#endif // PROCESSENVIRONMENT_H
