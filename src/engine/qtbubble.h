// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef QTBUBBLE_H
#define QTBUBBLE_H

#include <QObject>
#include <QPainter>
#include <QPointF>
#include <QRadialGradient>
#include <QRect>
#include <QScopedPointer>

#include <vector>

class QRandomGenerator;
class QtBubbles;

// One disc on a canvas: fixed centre, radius growing with canvas time,
// reborn elsewhere as soon as it reaches past an edge.
class QtBubble : public QObject
{
    Q_OBJECT

public:
    QtBubble(bool contour, QRandomGenerator *random, QtBubbles *canvas);
    ~QtBubble() override;

    void paint(QPainter *painter);
    void respawn();

    // Radius growth in pixels per millisecond for a percentage in [0, 100).
    static double growthRateFor(double percent);

    QPointF getCenter() const { return center; }
    double getGrowthRate() const { return growthRate; }
    double getBirthMs() const { return birthMs; }
    const QRadialGradient *getGradient() const { return gradient.data(); }
    double radiusAt(double elapsedMs) const { return (elapsedMs - birthMs) * growthRate; }
    // Pixels the disc may touch at the given canvas time, within the canvas.
    QRect boundsAt(double elapsedMs) const;
    // Pixels touched by the latest paint; empty before the first.
    QRect getDrawnBounds() const { return drawnBounds; }

private:
    QRandomGenerator *random;
    QtBubbles *canvas;
    bool contour;
    QPointF center;
    double growthRate;
    double birthMs;
    QScopedPointer<QRadialGradient> gradient;
    QRect drawnBounds;
    // Qt's colour table for the gradient, for the canvas's own renderer; made
    // at the first paint that needs it, so rebuilds stay cheap.
    std::vector<quint32> colorTable;
};

#endif // QTBUBBLE_H
