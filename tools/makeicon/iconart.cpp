// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "iconart.h"

#include <QPainter>
#include <QRadialGradient>

#include <vector>

namespace {

struct Disc
{
    double x, y, r; // in units of the icon's side
    QRgb color;
};

// Back to front, as the saver paints its list. Small icons get fewer, larger
// discs so that they stay readable at 16 and 32 pixels.
const std::vector<Disc> largeArt = {
    {0.38, 0.40, 0.34, qRgb(40, 90, 220)},
    {0.68, 0.64, 0.30, qRgb(220, 50, 150)},
    {0.28, 0.76, 0.20, qRgb(20, 170, 150)},
    {0.76, 0.24, 0.19, qRgb(250, 150, 30)},
};
const std::vector<Disc> mediumArt = {
    {0.38, 0.40, 0.35, qRgb(40, 90, 220)},
    {0.68, 0.65, 0.31, qRgb(220, 50, 150)},
    {0.77, 0.23, 0.20, qRgb(250, 150, 30)},
};
const std::vector<Disc> smallArt = {
    {0.40, 0.40, 0.38, qRgb(40, 90, 220)},
    {0.66, 0.66, 0.32, qRgb(220, 50, 150)},
};

} // namespace

QImage renderIcon(int size)
{
    const std::vector<Disc> &art = size <= 32 ? smallArt : size <= 64 ? mediumArt : largeArt;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A faint dark edge keeps the white rims visible on a white desktop.
    p.setPen(QPen(QColor(0, 0, 0, 70), qMax(1.0, size / 128.0)));
    for (const Disc &d : art) {
        const QPointF c(d.x * size, d.y * size);
        const double r = d.r * size;
        QRadialGradient g(c, r);
        g.setColorAt(0.0, QColor(d.color));
        // Hold the colour a little before the fade, longer on small icons where
        // a disc would otherwise be nearly all rim.
        g.setColorAt(size <= 32 ? 0.4 : 0.2, QColor(d.color));
        g.setColorAt(1.0, Qt::white);
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
