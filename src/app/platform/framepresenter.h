// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef FRAMEPRESENTER_H
#define FRAMEPRESENTER_H

#include <QObject>
#include <QRegion>

class QWidget;

// Hands a saver window's frames to the window system from buffers of the
// program's own, where Qt's backing store would cost a copy of the whole
// screen every frame: Qt 5's Wayland backing store copies its last buffer
// into the next whenever the compositor still holds it, as compositors that
// read shared memory directly always do. Made by the window system
// (WindowSystem::framePresenter()); none (Qt's backing store) where it has
// none.
//
// The window paints on screen (Qt keeps no backing store for it): its paint
// events outside rendering() only ask for a frame, and present() paints it
// through QWidget::render().
class FramePresenter : public QObject
{
    Q_OBJECT

public:
    // A presenter for window, as its child, or none where Qt's backing store
    // is used. window must not be shown yet.
    static FramePresenter *forWindow(QWidget *window);
    // The presenter of window, if it has one.
    static FramePresenter *of(const QWidget *window);

    // Paints region (the window's coordinates) into a buffer and hands it
    // over, later when the compositor has not yet shown the last frame or a
    // paint event is under way.
    virtual void present(const QRegion &region) = 0;
    // True while present() paints: the paint events that come from it.
    virtual bool rendering() const = 0;

signals:
    // Whether the compositor shows the window anywhere: it tells by answering
    // frame callbacks or not.
    void shownChanged(bool shown);

protected:
    using QObject::QObject;
};

#endif // FRAMEPRESENTER_H
