// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "windowwatch.h"

// Another process can ask a window to close (a close event), never destroy it.
void closeWhenDestroyedFromOutside(QWidget *)
{}

void whenDestroyedFromOutside(QWidget *, std::function<void()>)
{}

void forgetDestroyedWindow(std::uintptr_t)
{}
