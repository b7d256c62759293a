// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "referenceframe.h"

#include "qtbubbles.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {
// Sides of the polygon that stands for a circle: at radius 6000 its edges stray
// from the circle by less than 0.002 px.
constexpr int circleSides = 4096;

// The last vertex stops one step short of the first, as drawPolygon closes the outline itself.
QPolygonF circle(const QPointF &center, double r)
{
    QPolygonF polygon;
    polygon.reserve(circleSides);
    for (int i = 0; i < circleSides; ++i) {
        const double angle = 2 * M_PI * i / circleSides;
        polygon << center + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return polygon;
}
} // namespace

ReferenceFrame::ReferenceFrame(quint32 seed, const QSize &size, int count, bool contour)
    : random(seed), size(size), contour(contour)
{
    rebuild(size, count, contour);
}

// The generator is not seeded again, so a second rebuild continues its sequence and gives
// different bubbles. Births take the clock of the last paint.
void ReferenceFrame::rebuild(const QSize &newSize, int count, bool newContour)
{
    size = newSize;
    contour = newContour;
    bubbles.clear();
    for (int i = 0; i < qMin(count, QtBubbles::maxBubbles); ++i) {
        bubbles.emplace_back();
        respawn(bubbles.back());
    }
}

// The order of the random draws is part of the scene: y before x, then rate, blue, green, red.
// Swapping two of them changes what a given seed produces.
void ReferenceFrame::respawn(Bubble &bubble)
{
    const quint32 y = random.bounded(quint32(qMax(0, size.height())));
    const quint32 x = random.bounded(quint32(qMax(0, size.width())));
    bubble.center = QPointF(x, y);
    // Pixels of radius per ms, from 0.04 up to 0.08: a 25 ms frame adds 1 to 2 px.
    bubble.growthRate = (random.bounded(100.0) * 0.01 + 1.0) * 0.04;
    bubble.birthMs = elapsed;
    bubble.gradient = QRadialGradient(bubble.center, 0.0);
    const int blue = int(random.bounded(256u));
    const int green = int(random.bounded(256u));
    const int red = int(random.bounded(256u));
    bubble.gradient.setColorAt(0.0, QColor(red, green, blue, 255));
    bubble.gradient.setColorAt(1.0, QColor(255, 255, 255, contour ? 255 : 0));
}

void ReferenceFrame::paint(QPainter &painter, qint64 clockMs)
{
    // Set before the loop, because respawn stamps it as the birth time.
    elapsed = double(clockMs);
    painter.fillRect(0, 0, size.width(), size.height(), color);
    const bool known = mode >= 0 && mode <= QPainter::RasterOp_NotDestination;
    painter.setCompositionMode(known ? QPainter::CompositionMode(mode)
                                     : QPainter::CompositionMode_SourceOver);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double w = size.width();
    const double h = size.height();
    painted.clear();
    for (Bubble &bubble : bubbles) {
        const double r = (elapsed - bubble.birthMs) * bubble.growthRate;
        // Respawn leaves the gradient's radius at 0, so it has to follow r in each frame.
        bubble.gradient.setRadius(r);
        painter.setBrush(QBrush(bubble.gradient));
        const double x = bubble.center.x();
        const double y = bubble.center.y();
        if (outline == Outline::Ellipse)
            painter.drawEllipse(QRectF(x - r, y - r, 2 * r, 2 * r));
        else if (r > 0)
            painter.drawPolygon(circle(bubble.center, r));
        // Recorded before the edge test, since respawn overwrites the centre just drawn.
        painted.push_back({bubble.center, r});
        // Touching an edge is still allowed: with x = 10, r = 10 stays and r = 10.5 respawns. The
        // oversized disc has already been drawn; its successor first shows in the next frame.
        if (x - r < 0 || x + r > w || y - r < 0 || y + r > h)
            respawn(bubble);
    }
}
