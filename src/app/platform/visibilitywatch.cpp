// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "visibilitywatch.h"

#include "qtbubbles.h"
#include "windowsystem.h"

#include <utility>

VisibilityWatch::VisibilityWatch(QtBubbles *canvas) : QObject(canvas), canvas(canvas)
{
    displayPoll.setTimerType(Qt::CoarseTimer);
    connect(&displayPoll, &QTimer::timeout, this, [this] { checkDisplayPower(); });
}

VisibilityWatch::~VisibilityWatch() = default;

void VisibilityWatch::watch(QtBubbles *canvas)
{
    // The canvas, as the watch's parent, deletes it.
    WindowSystem::instance().watchVisibility(new VisibilityWatch(canvas), canvas);
}

void VisibilityWatch::setHidden(Hider hider, bool hidden)
{
    const unsigned before = hiders;
    // With hiders at 3 (DisplayOff and Covered), uncovering leaves 1. The poll was stopped while
    // the window was covered, so that bit may be out of date and the power is asked at once.
    hiders = hidden ? hiders | hider : hiders & ~unsigned(hider);
    // The display may have gone off while something else hid the window.
    if (before & ~unsigned(DisplayOff) && !(hiders & ~unsigned(DisplayOff)) && displayPower)
        checkDisplayPower();
    else
        apply();
}

void VisibilityWatch::setRemote(bool isRemote)
{
    remote = isRemote;
    apply();
}

void VisibilityWatch::pollDisplayPower(std::function<DisplayPower()> query)
{
    displayPower = std::move(query);
    checkDisplayPower();
}

void VisibilityWatch::checkDisplayPower()
{
    const DisplayPower power = displayPower ? displayPower() : DisplayPower::Unknown;
    if (power == DisplayPower::Unknown) {
        // No DPMS on this server: nothing to ask again.
        displayPower = nullptr;
        // A display last seen off could otherwise keep the canvas paused, with no poll left to
        // clear the bit.
        hiders &= ~unsigned(DisplayOff);
    } else if (power == DisplayPower::Off) {
        hiders |= DisplayOff;
    } else {
        hiders &= ~unsigned(DisplayOff);
    }
    apply();
}

// Each change to hiders, remote or displayPower ends here, so canvas and timer follow from the
// three together.
void VisibilityWatch::apply()
{
    canvas->setFramePeriod(remote ? remoteFramePeriodMs : QtBubbles::defaultFramePeriodMs);
    canvas->setPaused(hiders != 0);
    if (!displayPower || hiders & ~unsigned(DisplayOff)) {
        displayPoll.stop();
        return;
    }
    const int interval = hiders & DisplayOff ? displayOffCheckMs : displayCheckMs;
    // Starting a running timer anew resets its countdown, so frequent calls with the same interval
    // would keep putting off the check.
    if (!displayPoll.isActive() || displayPoll.interval() != interval)
        displayPoll.start(interval);
}
