#ifndef DISCRENDERER_H
#define DISCRENDERER_H

#include "disckernel.h"

#include <QPainter>
#include <QPointF>
#include <QTransform>

#include <vector>

// Paints bubble discs straight into the pixels a painter paints on (a
// widget's backing image, at device pixels), clipped to what the painter may
// touch, with the pixel kernel instead of Qt's rasteriser and gradient.
// Where it cannot (another kind of device or pixel format, a rotating
// transform, a clip or opacity of the painter's own, a mode the kernel leaves
// to Qt) begin() says so and the caller paints through Qt.
class DiscRenderer
{
public:
    // Qt's colour table for a gradient from an opaque colour to white of the
    // given alpha, premultiplied, as its raster engine builds it.
    static void buildTable(QRgb inner, QRgb outer, quint32 *table);

    bool begin(QPainter *painter, QPainter::CompositionMode mode);
    void end() { active = false; }
    bool isActive() const { return active; }

    // A disc in the painter's logical coordinates; table as from buildTable.
    void paintDisc(const QPointF &center, double radius, const quint32 *table, bool opaque);

private:
    bool active = false;
    int mode = 0;
    DiscKernel::Target target{};
    QTransform toDevice;
    // Device pixel centres into the painter's coordinates, as Qt's raster
    // engine maps them for a brush.
    QTransform fromDevice;
    std::vector<DiscKernel::Rect> clip;
};

#endif // DISCRENDERER_H
