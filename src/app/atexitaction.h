// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef ATEXITACTION_H
#define ATEXITACTION_H

#include <functional>

// An action for a process that ends through exit() while the event loop still
// runs: Qt's X11 plugin does that when the connection to the X server breaks,
// which is what a logout does to every program on the display. No destructor
// runs then, so what must not be lost is done from the exit handlers. One
// action at a time; it runs at most once, and never once disarmed.
class AtExitAction
{
public:
    AtExitAction() = default;
    ~AtExitAction() { disarm(); }
    AtExitAction(const AtExitAction &) = delete;
    AtExitAction &operator=(const AtExitAction &) = delete;

    void arm(std::function<void()> action);
    void disarm();
};

#endif // ATEXITACTION_H
