// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef QTSCREENCOVER_H
#define QTSCREENCOVER_H

#include "qtmain.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class QScreen;

// The saver's windows: one QtMain over each screen, kept there while screens
// change size, come and go.
class QtScreenCover : public QObject
{
    Q_OBJECT

public:
    // Covers the application's screens at once.
    explicit QtScreenCover(QObject *parent = nullptr);
    ~QtScreenCover() override;

    // In the order the screens were covered.
    const QList<QSharedPointer<QtMain>> &getWindows() const { return windows; }
    QtMain *windowOn(QScreen *screen) const;

private:
    void follow(QScreen *screen, QtMain *window);
    void cover(QScreen *screen);
    void uncover(QScreen *screen);

    QList<QScreen *> screens;
    QList<QSharedPointer<QtMain>> windows;
};

#endif // QTSCREENCOVER_H
