// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtscreencover.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

QtScreenCover::QtScreenCover(QObject *parent) : QObject(parent)
{
    // Qt merges mouse moves that queue up behind a frame into one; every move
    // must count towards the twelfth.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    screens = QGuiApplication::screens();
    windows = QtMain::coverScreens(screens);
    for (int i = 0; i < screens.size(); ++i)
        follow(screens.at(i), windows.at(i).data());
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *s) { cover(s); });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen *s) { uncover(s); });
}

QtScreenCover::~QtScreenCover() = default;

QtMain *QtScreenCover::windowOn(QScreen *screen) const
{
    const int i = screens.indexOf(screen);
    return i < 0 ? nullptr : windows.at(i).data();
}

void QtScreenCover::follow(QScreen *screen, QtMain *window)
{
    // Queued: the window is still inside its close handler.
    connect(
        window, &QtMain::closedByCompositor, this,
        [this, closed = QPointer<QtMain>(window)] {
            for (int i = 0; closed && i < windows.size(); ++i) {
                if (windows.at(i).data() == closed)
                    return uncover(screens.at(i));
            }
        },
        Qt::QueuedConnection);
    // Qt leaves a full-screen window at its old size when its screen changes.
    connect(screen, &QScreen::geometryChanged, window,
            [window](const QRect &geometry) { window->windowHandle()->setGeometry(geometry); });
}

void QtScreenCover::cover(QScreen *screen)
{
    // Qt's stand-in while a Wayland compositor has no output has no size.
    if (screens.contains(screen) || screen->geometry().isEmpty())
        return;
    const QSharedPointer<QtMain> window = QtMain::coverScreens({screen}).first();
    follow(screen, window.data());
    screens.append(screen);
    windows.append(window);
}

void QtScreenCover::uncover(QScreen *screen)
{
    const int i = screens.indexOf(screen);
    if (i < 0)
        return;
    screens.removeAt(i);
    // The list holds the only handle: the window goes with it.
    windows.removeAt(i);
    // Nothing left to cover: the last output is gone.
    if (windows.isEmpty())
        QCoreApplication::quit();
}
