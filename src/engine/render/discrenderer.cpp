// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "discrenderer.h"

#include "bandpool.h"

#include <QImage>
#include <QPaintEngine>
#include <QRgba64>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

// The kernel's modes, and every line of compositionmodes.def, carry the
// painter's values.
#define MODE(value, qtPrefix, name, painter, shows, offered)                                       \
    static_assert(int(DiscKernel::Mode::name) == value && int(QPainter::qtPrefix##name) == value,  \
                  "compositionmodes.def: " #name " is not Qt's " #qtPrefix #name);
#include "compositionmodes.def"

// Below these a thread costs more to wake than it saves: a band of a few rows,
// or a share of the frame's disc pixels that paints in a tenth of a
// millisecond or so.
constexpr int minBandRows = 8;
constexpr double minPixelsPerThread = 65536;
// A frame of fewer disc pixels paints in about 2 ms on one core: there the
// hand-over (waking a thread, waiting for it) costs more processor time than
// the frame's wall time gains, and the saver's defaults stay below it.
constexpr double minPixelsToShare = 1 << 20;
// Bands per thread, so that a thread whose bands hold few discs takes more.
constexpr int bandsPerThread = 4;

} // namespace

DiscRenderer::DiscRenderer() = default;

DiscRenderer::~DiscRenderer() = default;

void DiscRenderer::buildTable(QRgb inner, QRgb outer, quint32 *table)
{
    // Two stops interpolated in premultiplied 16-bit colour with 16 bits of
    // fraction, then rounded to 8 bits: QGradientCache's recipe.
    constexpr int size = DiscKernel::tableSize;
    const QRgba64 first = qPremultiply(QRgba64::fromArgb32(inner));
    const QRgba64 last = qPremultiply(QRgba64::fromArgb32(outer));
    table[0] = first.toArgb32();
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
        table[i] = qRgba64(channel[0] >> 16, channel[1] >> 16, channel[2] >> 16, channel[3] >> 16)
                       .toArgb32();
    }
    table[size - 1] = last.toArgb32();
}

bool DiscRenderer::begin(QPainter *painter, QPainter::CompositionMode compositionMode,
                         QRgb backdrop)
{
    active = false;
    if (!DiscKernel::supports(compositionMode) || !painter->isActive() || painter->hasClipping() ||
        painter->opacity() != 1.0)
        return false;
    QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return false;
    // The engine paints on this image; so do we, through the same pixels.
    QImage *image = static_cast<QImage *>(engine->paintDevice());
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform &transform = painter->deviceTransform();
    if (transform.type() > QTransform::TxScale || transform.m11() != transform.m22() ||
        !(transform.m11() > 0))
        return false;

    mode = compositionMode;
    toDevice = transform;
    // QSpanData::setupMatrix nudges the brush by 1/65536 px before inverting.
    fromDevice = (QTransform::fromTranslate(1.0 / 65536, 1.0 / 65536) * transform).inverted();
    target = {reinterpret_cast<uint32_t *>(const_cast<uchar *>(image->constBits())),
              image->bytesPerLine() / 4, image->width(), image->height(), backdrop};
    targetFormat = image->format();
    // An empty system clip means none: the whole image may be painted.
    const QRegion system = engine->systemClip();
    const QRegion area = system.isEmpty() ? QRegion(image->rect()) : system & image->rect();
    clip.clear();
    for (const QRect &r : area)
        clip.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    discs.clear();
    tables.clear();
    work = 0;
    filling = false;
    active = true;
    return true;
}

bool DiscRenderer::fillFirst(const QRect &area, const QColor &colour)
{
    if (!active || !fillsFirst)
        return false;
    // Qt rounds the device edges of a filled rectangle; on the pixel grid
    // there is nothing to round.
    const QRectF mapped = toDevice.mapRect(QRectF(area));
    const double edges[] = {mapped.left(), mapped.top(), mapped.right(), mapped.bottom()};
    for (const double edge : edges)
        if (!(std::abs(edge) < 1 << 30) || edge != std::floor(edge))
            return false;
    if (colour != probedColour || targetFormat != probedFormat) {
        // Qt's own fill of a black and a white pixel: one value for both, or
        // the colour lets what lies beneath show.
        QImage probe(2, 1, targetFormat);
        probe.setPixel(0, 0, 0u);
        probe.setPixel(1, 0, 0xffffffffu);
        QPainter(&probe).fillRect(probe.rect(), colour);
        const quint32 *pixels = reinterpret_cast<const quint32 *>(probe.constBits());
        probedColour = colour;
        probedFormat = targetFormat;
        probedCovers = pixels[0] == pixels[1];
        probedValue = pixels[0];
    }
    if (!probedCovers)
        return false;
    const QRect device =
        QRect(QPoint(int(edges[0]), int(edges[1])), QPoint(int(edges[2]) - 1, int(edges[3]) - 1)) &
        QRect(0, 0, target.width, target.height);
    fillArea = {device.left(), device.top(), device.right() + 1, device.bottom() + 1};
    fillValue = probedValue;
    filling = !device.isEmpty();
    return true;
}

void DiscRenderer::paintDisc(const QPointF &center, double radius, const quint32 *table,
                             bool opaque)
{
    const double scale = toDevice.m11();
    const QPointF deviceCenter = toDevice.map(center);
    const DiscKernel::Disc disc{deviceCenter.x(), deviceCenter.y(), scale * std::abs(radius),
                                fromDevice.m11(), fromDevice.m22(), fromDevice.dx(),
                                fromDevice.dy(),  center.x(),       center.y(),
                                radius,           nullptr,          opaque};
    if (!(disc.radius > 0))
        return;
    const double left = disc.cx - disc.radius;
    const double right = disc.cx + disc.radius;
    const double top = disc.cy - disc.radius;
    const double bottom = disc.cy + disc.radius;
    double reached = 0;
    for (const DiscKernel::Rect &r : clip) {
        const double w = std::min(right, double(r.x1)) - std::max(left, double(r.x0));
        const double h = std::min(bottom, double(r.y1)) - std::max(top, double(r.y0));
        if (w > 0 && h > 0)
            reached += w * h;
    }
    if (reached == 0)
        return;
    work += reached;
    discs.push_back(disc);
    tables.insert(tables.end(), table, table + DiscKernel::tableSize);
}

void DiscRenderer::end()
{
    if (!active)
        return;
    active = false;
    usedThreads = 1;
    if ((discs.empty() && !filling) || clip.empty())
        return;
    // The tables have their final addresses only now.
    for (size_t i = 0; i < discs.size(); ++i)
        discs[i].table = tables.data() + i * DiscKernel::tableSize;

    int top = target.height;
    int bottom = 0;
    for (const DiscKernel::Rect &r : clip) {
        top = std::min(top, r.y0);
        bottom = std::max(bottom, r.y1);
    }
    const int rows = bottom - top;
    // The colour beneath the discs: the fill's, if taken, else the caller's.
    if (filling)
        target.backdrop = fillValue;
    static const int processors = std::max(1, QThread::idealThreadCount());
    const int allowed = maxThreads > 0 ? maxThreads : processors;
    const int threads =
        work < minPixelsToShare
            ? 1
            : std::max(1, std::min({allowed, rows / minBandRows, int(work / minPixelsPerThread)}));
    if (threads == 1) {
        paintBand(top, bottom);
    } else {
        if (!pool)
            pool.reset(new BandPool);
        const int bands = std::min(threads * bandsPerThread, rows / minBandRows);
        usedThreads = pool->run(bands, threads, [&](int band) {
            paintBand(top + int(qint64(rows) * band / bands),
                      top + int(qint64(rows) * (band + 1) / bands));
        });
    }
    discs.clear();
    tables.clear();
    filling = false;
}

void DiscRenderer::paintBand(int top, int bottom) const
{
    for (const DiscKernel::Rect &r : clip) {
        if (!filling)
            break;
        const DiscKernel::Rect cut{std::max(r.x0, fillArea.x0), std::max({r.y0, top, fillArea.y0}),
                                   std::min(r.x1, fillArea.x1),
                                   std::min({r.y1, bottom, fillArea.y1})};
        if (cut.x0 < cut.x1 && cut.y0 < cut.y1)
            DiscKernel::fillBeneath(target, cut, discs.data(), int(discs.size()),
                                    DiscKernel::Mode(mode), fillValue);
    }
    for (const DiscKernel::Disc &disc : discs) {
        const double left = disc.cx - disc.radius;
        const double right = disc.cx + disc.radius;
        const double upper = std::max(disc.cy - disc.radius, double(top));
        const double lower = std::min(disc.cy + disc.radius, double(bottom));
        if (upper >= lower)
            continue;
        // Only the clip's rectangles the disc reaches, cut to the band.
        for (const DiscKernel::Rect &r : clip) {
            const DiscKernel::Rect cut{r.x0, std::max(r.y0, top), r.x1, std::min(r.y1, bottom)};
            if (cut.y0 >= cut.y1 || cut.x1 <= left || cut.x0 >= right || cut.y1 <= upper ||
                cut.y0 >= lower)
                continue;
            DiscKernel::paintDisc(target, cut, disc, DiscKernel::Mode(mode));
        }
    }
}
