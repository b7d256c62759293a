// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtmain.h"

#include "framepresenter.h"
#include "visibilitywatch.h"
#include "windowsystem.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>

namespace {
// Window managers and touchpads send a few stray moves when the saver starts;
// only sustained movement means a user.
constexpr int toleratedMoves = 11;
} // namespace

QtMain::QtMain(QWidget *parent)
    : QtBubbles(parent), moveCount(0), presenter(FramePresenter::forWindow(this))
{
    // Above every other window, "always on top" ones included, as a saver must be.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setCursor(QCursor(Qt::BlankCursor));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    WindowSystem::instance().closeWhenDestroyedFromOutside(this);
    // No frames while nobody can see them.
    VisibilityWatch::watch(this);
}

QtMain::~QtMain() = default;

QList<QSharedPointer<QtMain>> QtMain::coverScreens(const QList<QScreen *> &screens)
{
    QList<QSharedPointer<QtMain>> windows;
    for (QScreen *screen : screens) {
        QSharedPointer<QtMain> window(new QtMain(nullptr));
        windows.append(window);
        // Separate X screens share coordinates, so the geometry alone would put
        // every window on the first one: bind the native window to its screen.
        window->createWinId();
        window->windowHandle()->setScreen(screen);
        window->setGeometry(screen->geometry());
        WindowSystem::instance().makeCover(window->windowHandle(), screen);
    }
    // A layer surface has the output's size from the compositor; asking it to
    // be full screen as well would mean nothing there. Elsewhere (GNOME's
    // Wayland too) Qt asks for full screen on the window's own output.
    for (const QSharedPointer<QtMain> &window : qAsConst(windows)) {
        if (WindowSystem::instance().coversWithLayers())
            window->show();
        else
            WindowSystem::instance().showFullScreen(window.data());
    }
    return windows;
}

QPaintEngine *QtMain::paintEngine() const
{
    return presenter ? nullptr : QtBubbles::paintEngine();
}

void QtMain::paintEvent(QPaintEvent *event)
{
    // Qt asks for a repaint (a frame, an exposure) that only the presenter
    // can paint: it paints it through render(), whose paint event comes here
    // again and goes on to the canvas.
    if (presenter && !presenter->rendering()) {
        presenter->present(event->region());
        return;
    }
    QtBubbles::paintEvent(event);
}

void QtMain::mousePressEvent(QMouseEvent *event)
{
    QtBubbles::mousePressEvent(event);
    QCoreApplication::quit();
}

void QtMain::mouseMoveEvent(QMouseEvent *event)
{
    QtBubbles::mouseMoveEvent(event);
    const int seen = moveCount++;
    if (seen >= toleratedMoves)
        QCoreApplication::quit();
}

void QtMain::keyPressEvent(QKeyEvent *event)
{
    QtBubbles::keyPressEvent(event);
    QCoreApplication::quit();
}

void QtMain::closeEvent(QCloseEvent *event)
{
    QtBubbles::closeEvent(event);
    // A compositor closes the layer surface of an output that goes away: the
    // saver's cover lets that window go and covers on elsewhere.
    if (WindowSystem::instance().coversWithLayers()) {
        emit closedByCompositor();
        return;
    }
    // One saver window asked to close, by the system or by losing its native
    // window, ends the whole saver: the others would cover nothing of use.
    QCoreApplication::quit();
}
