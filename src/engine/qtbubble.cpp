// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtbubble.h"

#include "discrenderer.h"
#include "qtbubbles.h"

#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

QtBubble::QtBubble(bool contour, QRandomGenerator *random, QtBubbles *canvas)
    : QObject(canvas), random(random), canvas(canvas), contour(contour), center(0, 0),
      growthRate(0), birthMs(0)
{
    respawn();
}

QtBubble::~QtBubble() = default;

void QtBubble::respawn()
{
    // The unsigned overload maps a bound of 0 to 0 (an empty canvas) where the
    // int overload would assert.
    const quint32 y = random->bounded(quint32(qMax(0, canvas->height())));
    const quint32 x = random->bounded(quint32(qMax(0, canvas->width())));
    center = QPointF(x, y);
    growthRate = growthRateFor(random->bounded(100.0));
    birthMs = canvas->getElapsedMs();

    gradient.reset(new QRadialGradient(center, 0.0));
    const int blue = int(random->bounded(256u));
    const int green = int(random->bounded(256u));
    const int red = int(random->bounded(256u));
    gradient->setColorAt(0.0, QColor(red, green, blue, 255));
    gradient->setColorAt(1.0, QColor(255, 255, 255, contour ? 255 : 0));
    // Made at the first paint that needs it, so rebuilds stay cheap.
    colorTable.clear();
}

double QtBubble::growthRateFor(double percent)
{
    // The largest percentage below 100 rounds the sum up to 2.0, which would
    // give 0.08 itself: keep the rate below it.
    static const double belowMax = std::nextafter(0.08, 0.0);
    return qMin((percent * 0.01 + 1.0) * 0.04, belowMax);
}

void QtBubble::paint(QPainter *painter)
{
    const double r = radiusAt(canvas->getElapsedMs());
    gradient->setRadius(r);
    const double x = center.x();
    const double y = center.y();
    drawnBounds = boundsAt(canvas->getElapsedMs());

    if (DiscRenderer *renderer = canvas->getRenderer()) {
        if (colorTable.empty()) {
            const QGradientStops stops = gradient->stops();
            colorTable.resize(DiscKernel::tableSize);
            DiscRenderer::buildTable(stops.first().second.rgba(), stops.last().second.rgba(),
                                     colorTable.data());
        }
        // Both stops are opaque exactly when the rim is.
        renderer->paintDisc(center, r, colorTable.data(), contour);
    } else {
        painter->setBrush(QBrush(*gradient));
        painter->drawEllipse(QRectF(x - r, y - r, 2 * r, 2 * r));
    }

    // Strict tests: a disc that exactly touches an edge lives on.
    const double w = canvas->width();
    const double h = canvas->height();
    if (x - r < 0 || x + r > w || y - r < 0 || y + r > h)
        respawn();
}

QRect QtBubble::boundsAt(double elapsedMs) const
{
    // Antialiasing may touch the pixel beyond each side of the disc's box.
    // Clamping in double keeps radii far beyond the canvas out of int range.
    const double r = std::abs(radiusAt(elapsedMs));
    const double w = canvas->width();
    const double h = canvas->height();
    const int left = int(qBound(0.0, std::floor(center.x() - r) - 1, w));
    const int top = int(qBound(0.0, std::floor(center.y() - r) - 1, h));
    const int right = int(qBound(0.0, std::ceil(center.x() + r) + 1, w));
    const int bottom = int(qBound(0.0, std::ceil(center.y() + r) + 1, h));
    return QRect(left, top, right - left, bottom - top);
}
