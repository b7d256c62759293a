// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef WINDOWWATCH_H
#define WINDOWWATCH_H

#include <cstdint>
#include <functional>

class QWidget;

// Under X11 any client may destroy any window, and Qt does not notice: the
// process would run on, drawing into a window that is gone. On Windows only a
// window's own thread can destroy it, so nothing is watched there.

// Closes a top-level window, as its close button would, once another program
// destroys its native window.
void closeWhenDestroyedFromOutside(QWidget *window);

// Calls gone once the native window of window is destroyed from outside,
// itself or with an ancestor (a preview's host takes the canvas with it). The
// call comes from the window system's notice, before Qt handles anything that
// came after it, so a window that stops drawing then makes no request about
// the window from then on.
void whenDestroyedFromOutside(QWidget *window, std::function<void()> gone);

// Drops from now on the errors about window, a window of another program
// that ours lived in (a preview's host) and that is gone: requests about it
// that Qt had under way, such as its walk up the window tree, fail.
void forgetDestroyedWindow(std::uintptr_t window);

#endif // WINDOWWATCH_H
