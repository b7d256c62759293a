// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef DISCKERNEL_H
#define DISCKERNEL_H

// The pixel kernel of the disc renderer: one antialiased disc with a two-stop
// radial gradient, composited in one pass per scanline span. No Qt types: the
// arithmetic is that of Qt's raster engine, written out so that it can be
// compiled for speed on its own.

#include <cstddef>
#include <cstdint>

namespace DiscKernel {

// Qt's colour table for a gradient: 1024 premultiplied ARGB entries.
constexpr int tableSize = 1024;

// 32-bit premultiplied pixels (QImage::Format_ARGB32_Premultiplied, or
// Format_RGB32, which Qt composites the same way).
struct Target
{
    uint32_t *pixels;
    std::ptrdiff_t stride; // in pixels
    int width;
    int height;
    // The colour the target was filled with under the discs, if any: a large
    // disc composites its colours over it once, and then takes each pixel
    // still of that colour from those results. Only a hint, for speed.
    uint32_t backdrop = 0;
};

// Half-open pixel rectangle: x0 <= x < x1, y0 <= y < y1.
struct Rect
{
    int x0;
    int y0;
    int x1;
    int y1;
};

// A disc: its outline in device pixels, and its gradient as Qt's raster
// engine sees it. A device pixel centre (x, y) lies at (m11 x + dx, m22 y + dy)
// in the gradient's space, where the gradient runs from its centre out to its
// radius.
struct Disc
{
    double cx;
    double cy;
    double radius;
    double m11;
    double m22;
    double dx;
    double dy;
    double gradientX;
    double gradientY;
    double gradientRadius;
    const uint32_t *table;
    // Every table entry opaque: Qt then composites source-over as source.
    bool opaque;
};

// The painter's composition modes by their values in QPainter::CompositionMode,
// from compositionmodes.def (checked against Qt in discrenderer.cpp).
enum class Mode : int {
#define MODE(value, qtPrefix, name, painter, shows, offered) name = value,
#include "compositionmodes.def"
};

// The modes the kernel paints like Qt: those compositionmodes.def marks
// KERNEL.
bool supports(int mode);

// Composites the disc onto the target, inside clip (which must lie inside the
// target), in a supported mode.
void paintDisc(const Target &target, const Rect &clip, const Disc &disc, Mode mode);

// Fills clip (inside the target) with colour, but for the pixels that one of
// the discs covers whole and gives a value of its own whatever lay there
// (in Source, Clear, the two constant raster operations, and source-over of
// an opaque disc): they are left as they are, for those discs, painted next
// in mode over the same clip, to paint. The pixels come out as if the whole
// clip had been filled first.
void fillBeneath(const Target &target, const Rect &clip, const Disc *discs, int count, Mode mode,
                 uint32_t colour);

// Which instruction set paintDisc and fillBeneath run with: "avx2" or "sse2" (or "generic"
// off x86).
const char *variant();

// Tests and benchmarks pin a variant: false if this processor lacks it.
bool useVariant(const char *name);

} // namespace DiscKernel

#endif // DISCKERNEL_H
