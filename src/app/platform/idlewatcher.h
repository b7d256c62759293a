// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef IDLEWATCHER_H
#define IDLEWATCHER_H

#include <QStringList>

#include <optional>

// `orbelune --watch-idle SECONDS`: stays running in a GNOME session and starts
// the saver each time the session has been idle for SECONDS, where nothing
// else would (GNOME has no screen-saver hooks).
namespace IdleWatcher {

constexpr int maxSeconds = 86400;

// True when the first argument is --watch-idle (one or two dashes, its value
// after "=" or in the next argument).
bool asked(const QStringList &arguments);
// Its seconds, 1 to maxSeconds; none when missing or out of range.
std::optional<int> seconds(const QStringList &arguments);

// Runs the watcher until a signal or the session's end (status 0), or says
// in one line why it cannot run (status 1). Before any application object.
// One definition per system: platform/gnome/ or platform/win32/.
int run(int argc, char *argv[], const QStringList &arguments);

} // namespace IdleWatcher

#endif // IDLEWATCHER_H
