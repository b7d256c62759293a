// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef REFERENCEFRAME_H
#define REFERENCEFRAME_H

#include <QColor>
#include <QPointF>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QSize>

#include <vector>

class QPainter;

// The frame painted the straightforward way, kept apart from the canvas on
// purpose: the whole background, then every bubble as an antialiased ellipse
// with its own radial gradient, nothing cached between frames. Benchmarks read
// every figure as a ratio to it; the frame-path test checks the canvas against it.
class ReferenceFrame
{
public:
    ReferenceFrame(quint32 seed, const QSize &size, int count, bool contour);

    QColor color = Qt::darkGray;
    int mode = 0;
    // Qt draws an ellipse as four Bezier curves, which stray from the circle
    // by up to about 0.12 px at radius 450; a polygon of many sides does not.
    enum class Outline { Ellipse, Circle };
    Outline outline = Outline::Ellipse;

    struct Disc
    {
        QPointF center;
        double radius;
    };

    // Replaces every bubble, as the canvas does after a resize, a show or a
    // change of the rim.
    void rebuild(const QSize &size, int count, bool contour);
    // One frame at the given canvas time; bubbles that reach past an edge
    // respawn after being drawn.
    void paint(QPainter &painter, qint64 clockMs);

    double elapsedMs() const { return elapsed; }
    // The discs of the latest frame, in paint order.
    const std::vector<Disc> &paintedDiscs() const { return painted; }

private:
    struct Bubble
    {
        QPointF center;
        double growthRate = 0;
        double birthMs = 0;
        QRadialGradient gradient;
    };
    void respawn(Bubble &bubble);

    QRandomGenerator random;
    QSize size;
    bool contour;
    double elapsed = 0;
    std::vector<Bubble> bubbles;
    std::vector<Disc> painted;
};

#endif // REFERENCEFRAME_H
