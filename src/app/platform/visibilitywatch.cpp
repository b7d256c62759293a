// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "visibilitywatch.h"

#include "qtbubbles.h"

#include <QGuiApplication>

#include <utility>

VisibilityWatch::VisibilityWatch(QtBubbles *canvas) : QObject(canvas), canvas(canvas)
{
    displayPoll.setTimerType(Qt::CoarseTimer);
    connect(&displayPoll, &QTimer::timeout, this, [this] { checkDisplayPower(); });
}

VisibilityWatch::~VisibilityWatch() = default;

void VisibilityWatch::watch(QtBubbles *canvas)
{
    auto *watch = new VisibilityWatch(canvas);
    // The only place that knows which window systems this build supports.
    const QString platform = QGuiApplication::platformName();
#ifdef _WIN32
    if (platform == QLatin1String("windows")) {
        watchWin32Visibility(watch, canvas);
        return;
    }
#else
    if (platform == QLatin1String("xcb")) {
        watchX11Visibility(watch, canvas);
        return;
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        watchWaylandVisibility(watch, canvas);
        return;
    }
#endif
    watchNoVisibility(watch, canvas);
}

void VisibilityWatch::setHidden(Hider hider, bool hidden)
{
    const unsigned before = hiders;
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
        hiders &= ~unsigned(DisplayOff);
    } else if (power == DisplayPower::Off) {
        hiders |= DisplayOff;
    } else {
        hiders &= ~unsigned(DisplayOff);
    }
    apply();
}

void VisibilityWatch::apply()
{
    canvas->setFramePeriod(remote ? remoteFramePeriodMs : QtBubbles::defaultFramePeriodMs);
    canvas->setPaused(hiders != 0);
    if (!displayPower || hiders & ~unsigned(DisplayOff)) {
        displayPoll.stop();
        return;
    }
    const int interval = hiders & DisplayOff ? displayOffCheckMs : displayCheckMs;
    if (!displayPoll.isActive() || displayPoll.interval() != interval)
        displayPoll.start(interval);
}
