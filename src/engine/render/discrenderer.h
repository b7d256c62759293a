#ifndef DISCRENDERER_H
#define DISCRENDERER_H

#include "disckernel.h"

#include <QPainter>
#include <QPointF>
#include <QTransform>

#include <memory>
#include <vector>

class BandPool;

// Paints bubble discs straight into the pixels a painter paints on (a
// widget's backing image, at device pixels), clipped to what the painter may
// touch, with the pixel kernel instead of Qt's rasteriser and gradient.
// Where it cannot (another kind of device or pixel format, a rotating
// transform, a clip or opacity of the painter's own, a mode the kernel leaves
// to Qt) begin() says so and the caller paints through Qt.
//
// The discs of a frame are gathered until end(), which composites them on
// several threads when the frame is large enough: each thread takes bands of
// rows and paints every disc, in the order given, into its band, so the pixels
// are the same as from one thread.
class DiscRenderer
{
public:
    DiscRenderer();
    ~DiscRenderer();

    // Qt's colour table for a gradient from an opaque colour to white of the
    // given alpha, premultiplied, as its raster engine builds it.
    static void buildTable(QRgb inner, QRgb outer, quint32 *table);

    // backdrop: the premultiplied colour the caller filled the frame with
    // before the discs. Only a hint for speed: a pixel of another colour is
    // painted the same, only slower.
    bool begin(QPainter *painter, QPainter::CompositionMode mode, QRgb backdrop);
    // Paints the discs gathered since begin().
    void end();
    bool isActive() const { return active; }

    // A disc in the painter's logical coordinates; table as from buildTable,
    // copied, so the caller may change it before end().
    void paintDisc(const QPointF &center, double radius, const quint32 *table, bool opaque);

    // The most threads a frame uses (0, the default: as many as the processor
    // runs at once); tests and benchmarks compare counts.
    void setThreads(int threads) { maxThreads = threads; }
    // Threads that painted the last frame.
    int threadsUsed() const { return usedThreads; }

private:
    void paintBand(int top, int bottom) const;

    bool active = false;
    int mode = 0;
    DiscKernel::Target target{};
    QTransform toDevice;
    // Device pixel centres into the painter's coordinates, as Qt's raster
    // engine maps them for a brush.
    QTransform fromDevice;
    std::vector<DiscKernel::Rect> clip;
    // The frame's discs, each with its table at the same index in tables.
    std::vector<DiscKernel::Disc> discs;
    std::vector<quint32> tables;
    // Pixels of the discs' boxes within the clip: how much work there is to
    // share out.
    double work = 0;
    int maxThreads = 0;
    int usedThreads = 1;
    std::unique_ptr<BandPool> pool;
};

#endif // DISCRENDERER_H
