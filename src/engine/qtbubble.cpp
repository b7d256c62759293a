#include "qtbubble.h"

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
    const QRectF disc(x - r, y - r, 2 * r, 2 * r);
    drawnBounds = boundsAt(canvas->getElapsedMs());

    if (r > 0 && !drawnBounds.isEmpty() && ownFill(painter->compositionMode())) {
        // The disc's box filled with the gradient, laid on pixel for pixel; Qt
        // still rasterises, clips and composites the ellipse.
        const QRect &box = drawnBounds;
        if (colorTable.empty())
            buildColorTable();
        // One more row's worth holds the quadrant row.
        quint32 *pixels = canvas->spriteBuffer(box.width() * (box.height() + 1));
        fillSprite(pixels, box, r);
        const QImage sprite(reinterpret_cast<const uchar *>(pixels), box.width(), box.height(),
                            box.width() * 4, QImage::Format_RGB32);
        QBrush brush(sprite);
        brush.setTransform(QTransform::fromTranslate(box.left(), box.top()));
        painter->setBrush(brush);
        painter->drawEllipse(disc);
        // The sprite's pixels are reused by the next bubble.
        painter->setBrush(Qt::NoBrush);
    } else {
        painter->setBrush(QBrush(*gradient));
        painter->drawEllipse(disc);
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

bool QtBubble::ownFill(QPainter::CompositionMode mode) const
{
    // Only where an opaque disc covers what lies beneath does a step of one in
    // the gradient stay a step of one on screen; blending modes would add up
    // the steps of overlapping discs.
    return contour && (mode == QPainter::CompositionMode_SourceOver ||
                       mode == QPainter::CompositionMode_Source);
}

void QtBubble::buildColorTable()
{
    // The table Qt's raster engine makes for two stops: 1024 entries
    // interpolated in premultiplied 16-bit colour, rounded to 8 bits.
    constexpr int size = 1024;
    const QGradientStops stops = gradient->stops();
    const QRgba64 first = qPremultiply(stops.first().second.rgba64());
    const QRgba64 last = qPremultiply(stops.last().second.rgba64());
    colorTable.resize(size);
    colorTable[0] = first.toArgb32();
    quint32 channel[4] = {quint32(first.red()) << 16, quint32(first.green()) << 16,
                          quint32(first.blue()) << 16, quint32(first.alpha()) << 16};
    const quint32 target[4] = {quint32(last.red()) << 16, quint32(last.green()) << 16,
                               quint32(last.blue()) << 16, quint32(last.alpha()) << 16};
    qint32 delta[4];
    for (int c = 0; c < 4; ++c) {
        delta[c] = qRound((double(target[c]) - double(channel[c])) / (size - 1));
        channel[c] += 1 << 15;
    }
    for (int i = 1; i < size - 1; ++i) {
        for (int c = 0; c < 4; ++c)
            channel[c] += quint32(delta[c]);
        colorTable[i] =
            qRgba64(channel[0] >> 16, channel[1] >> 16, channel[2] >> 16, channel[3] >> 16)
                .toArgb32();
    }
    colorTable[size - 1] = last.toArgb32();
}

void QtBubble::fillSprite(quint32 *pixels, const QRect &box, double r) const
{
    // Pixel centres lie half a pixel off the whole-numbered centre, so the
    // quadrants mirror each other: rows below the centre repeat those above,
    // and each row is one half-row read forwards and backwards. Along a
    // half-row the table index only grows: a root is taken only where the
    // squared distance passes the next step, which for large discs is rare.
    // Like Qt's pad spread, the index stops at 1022.
    constexpr int lastIndex = 1022;
    const double scale = (lastIndex + 0.5) / r;
    const auto indexAt = [scale](double d2) {
        return int(std::min(std::sqrt(d2) * scale + 0.5, lastIndex + 0.5));
    };
    const auto stepAt = [scale](int index) {
        const double d = (index + 0.5) / scale;
        return d * d;
    };
    const int cx = int(center.x());
    const int cy = int(center.y());
    const int width = box.width();
    const int rightColumns = box.right() - cx + 1;
    const int leftColumns = cx - box.left();
    const int columns = qMax(rightColumns, leftColumns);
    quint32 *half = pixels + width * box.height();
    const quint32 *table = colorTable.data();

    for (int y = box.top(); y <= box.bottom(); ++y) {
        quint32 *row = pixels + (y - box.top()) * width;
        const int twin = 2 * cy - 1 - y;
        if (y >= cy && twin >= box.top()) {
            std::copy_n(pixels + (twin - box.top()) * width, width, row);
            continue;
        }
        const double dy = (y >= cy ? y - cy : twin - cy) + 0.5;
        // Past the disc's edge (and its antialiased fringe) Qt reads nothing.
        const double reach = (r + 2) * (r + 2) - (dy - 0.5) * (dy - 0.5);
        const int used = reach > 0 ? int(std::min(double(columns), std::sqrt(reach) + 2)) : 0;
        double d2 = 0.25 + dy * dy;
        int index = indexAt(d2);
        double next = stepAt(index);
        for (int k = 0; k < used; ++k) {
            if (d2 >= next && index < lastIndex) {
                index = indexAt(d2);
                next = stepAt(index);
            }
            half[k] = table[index];
            d2 += 2.0 * k + 2.0;
        }
        quint32 *centre = row + leftColumns;
        std::copy_n(half, qMin(rightColumns, used), centre);
        for (int k = 0; k < qMin(leftColumns, used); ++k)
            centre[-1 - k] = half[k];
    }
}
