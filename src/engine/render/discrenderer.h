// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef DISCRENDERER_H
#define DISCRENDERER_H

#include "disckernel.h"

#include <QColor>
#include <QImage>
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
    // Takes over the fill of area (the painter's logical coordinates) with
    // colour that the caller would make before its first disc: done at end(),
    // band by band, but not beneath the pixels a disc covers whole and paints
    // over whatever lies there. False where that could change a pixel (a
    // colour through which the pixels beneath show, an area off the device's
    // pixel grid): the caller fills then, as before.
    bool fillFirst(const QRect &area, const QColor &colour);
    // Paints the discs gathered since begin(), after the fill if it took one.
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
    // Whether fillFirst may take fills (the default); tests compare both ways.
    void setFillsFirst(bool on) { fillsFirst = on; }

private:
    void paintBand(int top, int bottom) const;

    bool active = false;
    int mode = 0;
    DiscKernel::Target target{};
    QImage::Format targetFormat = QImage::Format_Invalid;
    QTransform toDevice;
    // Device pixel centres into the painter's coordinates, as Qt's raster
    // engine maps them for a brush.
    QTransform fromDevice;
    std::vector<DiscKernel::Rect> clip;
    // The frame's discs, each with its table at the same index in tables.
    std::vector<DiscKernel::Disc> discs;
    std::vector<quint32> tables;
    // The fill taken by fillFirst, in device pixels, and its pixel value.
    bool filling = false;
    bool fillsFirst = true;
    DiscKernel::Rect fillArea{};
    quint32 fillValue = 0;
    // The last colour fillFirst asked Qt about, in a format: whether its fill
    // leaves one value whatever lay beneath, and which.
    QColor probedColour;
    QImage::Format probedFormat = QImage::Format_Invalid;
    bool probedCovers = false;
    quint32 probedValue = 0;
    // Pixels of the discs' boxes within the clip: how much work there is to
    // share out.
    double work = 0;
    int maxThreads = 0;
    int usedThreads = 1;
    std::unique_ptr<BandPool> pool;
};

#endif // DISCRENDERER_H
