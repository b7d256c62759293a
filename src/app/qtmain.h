// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef QTMAIN_H
#define QTMAIN_H

#include "qtbubbles.h"

#include <QList>
#include <QSharedPointer>

class FramePresenter;
class QScreen;

// The full-screen saver window: one per screen, ended by the first sign of a user.
class QtMain : public QtBubbles
{
    Q_OBJECT

public:
    explicit QtMain(QWidget *parent = nullptr);
    ~QtMain() override;

    // Builds one window per screen and places it there; shows them only once
    // every window exists, so no screen flashes its desktop in between.
    static QList<QSharedPointer<QtMain>> coverScreens(const QList<QScreen *> &screens);

    int getMoveCount() const { return moveCount; }

signals:
    // Wayland only: the compositor closed this window's surface.
    void closedByCompositor();

protected:
    // Where the window paints on screen (FramePresenter), Qt has no engine
    // for it: its frames are painted through QWidget::render().
    QPaintEngine *paintEngine() const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int moveCount;
    FramePresenter *presenter;
};

#endif // QTMAIN_H
