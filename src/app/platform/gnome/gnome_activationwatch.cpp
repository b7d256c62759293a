// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "gnome_activationwatch.h"

#include "gnome_mutteridlemonitor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {
// Mutter tells input on the bus and hands it to the window on the Wayland
// socket: the two may come in either order, but close together.
constexpr int inputSkewMs = 250;
} // namespace

GnomeActivationWatch::GnomeActivationWatch(QObject *parent)
    : QObject(parent), monitor(new MutterIdleMonitor(this))
{
    connect(monitor, &MutterIdleMonitor::userActive, this, [this] { onUserActive(); });
    // The session is over: nothing is left to cover.
    connect(monitor, &MutterIdleMonitor::gone, this, [] { QCoreApplication::quit(); });
    monitor->addUserActiveWatch();
    // Only once a window of the saver has had the focus: the loss is then
    // another window's doing, unless the focus comes back to another of the
    // saver's windows soon (the focused one's screen went).
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (window) {
            focused = true;
            return;
        }
        if (focused)
            QTimer::singleShot(inputSkewMs, this, [] {
                if (!QGuiApplication::focusWindow())
                    QCoreApplication::quit();
            });
    });
    qApp->installEventFilter(this);
}

GnomeActivationWatch::~GnomeActivationWatch() = default;

bool GnomeActivationWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        ownInput.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void GnomeActivationWatch::onUserActive()
{
    // Input that reached the saver's windows is theirs to judge (eleven moves
    // are tolerated); only input elsewhere ends the saver here.
    const auto judge = [this] {
        if (ownInput.isValid() && ownInput.elapsed() < 2 * inputSkewMs)
            monitor->addUserActiveWatch();
        else
            QCoreApplication::quit();
    };
    if (ownInput.isValid() && ownInput.elapsed() < inputSkewMs)
        judge();
    else
        QTimer::singleShot(inputSkewMs, this, judge);
}
