// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// The kernel's body, included at file scope by each instruction set's file
// (disckernel_sse2.cpp, disckernel_avx2.cpp), whose entry points call
// paintDiscImpl. Everything here and in the headers it includes is in an
// unnamed namespace and calls no library templates, so no code built for one
// instruction set can stand in for another's at link time.
//
// Three stages meet in one loop over a row's pixels, two rows at a time: the
// disc's coverage of each pixel (disckernel_coverage.h), its gradient's
// colours (disckernel_radial.h) and the mode's operator
// (disckernel_operators.h), as Qt 5's raster engine composites a span with
// the coverage as its constant alpha.

#include "disckernel.h"
#include "disckernel_coverage.h"
#include "disckernel_operators.h"
#include "disckernel_pixel.h"
#include "disckernel_radial.h"

#include <type_traits>

namespace {

using DiscKernel::Mode;

// The separable modes with a table for opaque pixels.
template <class Op> constexpr bool hasOpaqueTable = false;
template <class Channel> constexpr bool hasOpaqueTable<Separable<Channel>> = isTabled<Channel>;

// The separable modes whose formula is worth calling with constant alphas
// over an opaque background.
template <class Op> constexpr bool foldsAlphas = false;
template <class Channel>
constexpr bool foldsAlphas<Separable<Channel>> = channelFoldsAlphas<Channel>;

// Whether every pixel of a run below, and above, is opaque.
struct Opacity
{
    bool below;
    bool above;
};

inline Opacity opacityOf(const u32 *dest, const u32 *src, int n)
{
    u32 below = 0xffffffffu;
    u32 above = 0xffffffffu;
    for (int i = 0; i < n; ++i) {
        below &= dest[i];
        above &= src[i];
    }
    return {below >= 0xff000000u, above >= 0xff000000u};
}

// A run of whole pixels of a mode with tables: over an opaque background by
// table, which is quicker than the vector divisions.
template <class Op> void compositeTabledRun(u32 *__restrict dest, const u32 *__restrict src, int n)
{
    const Opacity opaque = opacityOf(dest, src, n);
    if (!opaque.below) {
        if constexpr (avx2Build) {
            // Eight a step without division.
            for (int i = 0; i < n; ++i)
                dest[i] = Op::fullLanes(dest[i], src[i]);
        } else {
            // Pixel by pixel, the opaque pairs among them by table.
            const uint8_t *table = opaqueTable<typename Op::ChannelOp>();
            for (int i = 0; i < n; ++i)
                dest[i] = Op::fullWith(table, dest[i], src[i]);
        }
        return;
    }
    if (!opaque.above) {
        Op::translucentRun(translucentTable<typename Op::ChannelOp>(), dest, src, n);
        return;
    }
    const uint8_t *table = opaqueTable<typename Op::ChannelOp>();
    int i = 0;
    if constexpr (avx2Build)
        i = Op::opaqueRun(table, dest, src, n);
    for (; i < n; ++i)
        dest[i] = Op::fullWith(table, dest[i], src[i]);
}

// A run of pixels of whole coverage.
template <class Op> void compositeRun(u32 *__restrict dest, const u32 *__restrict src, int n)
{
    if constexpr (hasRun<Op>) {
        Op::run(dest, src, n);
    } else if constexpr (hasOpaqueTable<Op>) {
        compositeTabledRun<Op>(dest, src, n);
    } else {
        if constexpr (foldsAlphas<Op>) {
            // Over an opaque background, the formula with constant alphas.
            const Opacity opaque = opacityOf(dest, src, n);
            if (opaque.below && opaque.above) {
                for (int i = 0; i < n; ++i)
                    dest[i] = Op::fullOpaque(dest[i], src[i]);
                return;
            }
            if (opaque.below) {
                for (int i = 0; i < n; ++i)
                    dest[i] = Op::fullOverOpaque(dest[i], src[i]);
                return;
            }
        }
        for (int i = 0; i < n; ++i)
            dest[i] = Op::full(dest[i], src[i]);
    }
}

// The operators worth a backdrop table: all that read the source, but for
// Source, which only copies it.
template <class Op> constexpr bool usesBackdrop = readsSource<Op>;
template <> constexpr bool usesBackdrop<Source> = false;

// A disc's colours composited once over the target's backdrop, so that a step
// of pixels all of the backdrop's colour takes one lookup a pixel instead of
// the operator.
struct BackdropTable
{
    u32 colour;
    u32 values[DiscKernel::tableSize];

    template <class Op> void build(u32 backdrop, const u32 *table)
    {
        colour = backdrop;
        for (u32 &value : values)
            value = backdrop;
        compositeRun<Op>(values, table, DiscKernel::tableSize);
    }
};

// Below this many of a disc's pixels in the clip, the table costs more than it
// saves: building it composites 1024 pixels.
constexpr int backdropMinPixels = 4096;

// The pixels checked for the backdrop together.
#if defined(__AVX2__)
constexpr int backdropStep = 8;
#else
constexpr int backdropStep = 4;
#endif

inline bool isBackdrop(const u32 *p, u32 colour)
{
#if defined(__AVX2__)
    const __m256i equal = _mm256_cmpeq_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)), _mm256_set1_epi32(int(colour)));
    return _mm256_movemask_epi8(equal) == -1;
#elif defined(__SSE2__) || defined(_M_X64)
    const __m128i equal = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)),
                                          _mm_set1_epi32(int(colour)));
    return _mm_movemask_epi8(equal) == 0xffff;
#else
    for (int i = 0; i < backdropStep; ++i)
        if (p[i] != colour)
            return false;
    return true;
#endif
}

// The gradient's colours at the given indices, for the operators that read
// them.
template <class Op>
[[gnu::always_inline]] inline void fetchColours(const u32 *table, const int *index, u32 *src, int n)
{
    if constexpr (readsSource<Op>)
        lookUp(table, index, src, n);
}

// Pixels of whole coverage by the operator, their colours fetched first.
template <class Op>
[[gnu::always_inline]] inline void compositeFetched(u32 *__restrict dest, u32 *__restrict src,
                                                    const int *index, const u32 *table, int n)
{
    // Source only copies: its colours go straight to the destination.
    if constexpr (std::is_same_v<Op, Source>) {
        lookUp(table, index, dest, n);
        return;
    }
    fetchColours<Op>(table, index, src, n);
    compositeRun<Op>(dest, src, n);
}

// A run of pixels of whole coverage, with the gradient's indices of its
// colours: steps of backdrop pixels by the backdrop table, if there is one,
// the others by the operator.
template <class Op>
void compositeWhole(u32 *__restrict dest, u32 *__restrict src, const int *index, const u32 *table,
                    int n, const BackdropTable *backdrop)
{
    int done = 0;
    if constexpr (usesBackdrop<Op>) {
        for (int i = 0; backdrop && i + backdropStep <= n; i += backdropStep) {
            if (!isBackdrop(dest + i, backdrop->colour))
                continue;
            if (done < i)
                compositeFetched<Op>(dest + done, src + done, index + done, table, i - done);
            lookUp(backdrop->values, index + i, dest + i, backdropStep);
            done = i + backdropStep;
        }
    }
    compositeFetched<Op>(dest + done, src + done, index + done, table, n - done);
}

// One pixel on the disc's rim.
template <class Op> void compositeEdge(u32 &dest, u32 src, u32 ca)
{
    if (ca == 255)
        dest = Op::full(dest, src);
    else if (ca != 0)
        dest = Op::partial(dest, src, ca);
}

// One row of the disc within the clip: its coverage, the pixels to paint
// and its gradient's recurrence.
struct RowPass
{
    RowPass(const DiscKernel::Target &target, const DiscKernel::Rect &clip,
            const DiscKernel::Disc &disc, int y, const RowCoverage &coverage)
        : coverage(coverage), first(maxOf(coverage.spanFirst, clip.x0)),
          end(minOf(coverage.touchedEnd, clip.x1)),
          row(target.pixels + std::ptrdiff_t(y) * target.stride),
          // The gradient's recurrence starts where Qt's span does, whatever
          // the clip.
          fetch(disc, y, coverage.spanFirst)
    {}

    // The length of the k-th chunk of the row's pixels, from first + k chunk.
    int chunkLength(int k) const
    {
        const int left = end - (first + k * chunk);
        return left <= 0 ? 0 : left < chunk ? left : chunk;
    }

    // Composites pixels [x, x + n), of the gradient's colours at index in
    // table, through the buffer src. Out of line, so that the operators are
    // inlined into its loops, where they vectorise, rather than into each of
    // its callers.
    template <class Op>
    [[gnu::noinline]] void composite(u32 *src, const int *index, const u32 *table, int x, int n,
                                     const BackdropTable *backdrop)
    {
        const int runFirst = clampTo(coverage.wholeFirst, x, x + n);
        const int runEnd = clampTo(coverage.wholeEnd, runFirst, x + n);
        const int lead = runFirst - x;
        const int tail = runEnd - x;
        u32 rim[chunk];
        coverage.rim(rim, x, lead, runEnd, x + n - runEnd);
        fetchColours<Op>(table, index, src, lead);
        for (int at = x; at < runFirst; ++at)
            compositeEdge<Op>(row[at], src[at - x], rim[at - x]);
        compositeWhole<Op>(row + runFirst, src + lead, index + lead, table, runEnd - runFirst,
                           backdrop);
        fetchColours<Op>(table, index + tail, src + tail, n - tail);
        for (int at = runEnd; at < x + n; ++at)
            compositeEdge<Op>(row[at], src[at - x], rim[lead + at - runEnd]);
    }

    const RowCoverage &coverage;
    const int first;
    int end;
    u32 *const row;
    RadialFetch fetch;
};

// Rows two at a time, chunk by chunk, their gradients' indices computed
// together.
template <class Op>
void paintWith(const DiscKernel::Target &target, const DiscKernel::Rect &clip,
               const DiscKernel::Disc &disc)
{
    static_assert(meetsContract<Op>());
    int index[2][chunk];
    u32 src[2][chunk] = {};
    RowCoverage covered[RowCoverage::blockRows];
    const Rows rows = rowsOf(disc, clip);
    BackdropTable backdropTable;
    const BackdropTable *backdrop = nullptr;
    if constexpr (usesBackdrop<Op>) {
        const double across = 2 * disc.radius + 2;
        const double width = across < clip.x1 - clip.x0 ? across : clip.x1 - clip.x0;
        if ((rows.end - rows.first) * width >= backdropMinPixels) {
            backdropTable.build<Op>(target.backdrop, disc.table);
            backdrop = &backdropTable;
        }
    }
    for (int y = rows.first; y < rows.end; y += 2) {
        const int inBlock = (y - rows.first) % RowCoverage::blockRows;
        if (inBlock == 0)
            RowCoverage::coverRows(covered, disc, y, minOf(RowCoverage::blockRows, rows.end - y),
                                   target.width);
        const bool two = y + 1 < rows.end;
        RowPass upper(target, clip, disc, y, covered[inBlock]);
        RowPass lower(target, clip, disc, two ? y + 1 : y, covered[two ? inBlock + 1 : inBlock]);
        if (!two)
            lower.end = lower.first;
        // The next two rows, on their way from memory while these are
        // composited: the frame is larger than the caches nearest the core.
        for (int ahead = y + 2; ahead < y + 4 && ahead < rows.end; ++ahead)
            prefetch(target.pixels + std::ptrdiff_t(ahead) * target.stride + upper.first,
                     upper.end - upper.first);
        for (int k = 0;; ++k) {
            const int x[2] = {upper.first + k * chunk, lower.first + k * chunk};
            const int n[2] = {upper.chunkLength(k), lower.chunkLength(k)};
            if (n[0] == 0 && n[1] == 0)
                break;
            if constexpr (readsSource<Op>) {
                if (n[0] > 0 && n[1] > 0)
                    RadialFetch::indicesOfTwo(upper.fetch, index[0], x[0], n[0], lower.fetch,
                                              index[1], x[1], n[1]);
                else if (n[0] > 0)
                    upper.fetch.indices(index[0], x[0], n[0]);
                else
                    lower.fetch.indices(index[1], x[1], n[1]);
            }
            upper.composite<Op>(src[0], index[0], disc.table, x[0], n[0], backdrop);
            lower.composite<Op>(src[1], index[1], disc.table, x[1], n[1], backdrop);
        }
    }
}

using PaintFunction = void (*)(const DiscKernel::Target &, const DiscKernel::Rect &,
                               const DiscKernel::Disc &);

// An opaque gradient makes Qt composite source-over as source.
void paintSourceOver(const DiscKernel::Target &target, const DiscKernel::Rect &clip,
                     const DiscKernel::Disc &disc)
{
    if (disc.opaque)
        paintWith<Source>(target, clip, disc);
    else
        paintWith<SourceOver>(target, clip, disc);
}

void paintNothing(const DiscKernel::Target &, const DiscKernel::Rect &, const DiscKernel::Disc &)
{}

// A mode's paint function by its operator: paintWith, but for the two
// operators that paint otherwise.
template <class Op> constexpr PaintFunction paintFunction = paintWith<Op>;
template <> constexpr PaintFunction paintFunction<SourceOver> = paintSourceOver;
template <> constexpr PaintFunction paintFunction<Destination> = paintNothing;

// Each mode's paint function by the mode's value, from compositionmodes.def;
// null for the modes left to Qt's path.
constexpr PaintFunction paintTable[] = {
#define KERNEL(op) paintFunction<op>
#define QT_PATH nullptr
#define MODE(value, qtPrefix, name, painter, shows, offered) painter,
#include "compositionmodes.def"
};

constexpr int modeCount = int(sizeof(paintTable) / sizeof(paintTable[0]));

inline bool supportsMode(int mode)
{
    return mode >= 0 && mode < modeCount && paintTable[mode] != nullptr;
}

void paintDiscImpl(const DiscKernel::Target &target, const DiscKernel::Rect &clip,
                   const DiscKernel::Disc &disc, Mode mode)
{
    if (!(disc.radius > 0) || clip.x0 >= clip.x1 || clip.y0 >= clip.y1 || !supportsMode(int(mode)))
        return;
    paintTable[int(mode)](target, clip, disc);
}

// The operators whose whole coverage gives a pixel a value of their own,
// whatever lay beneath.
template <class Op> constexpr bool overwrites = false;
template <> constexpr bool overwrites<Source> = true;
template <> constexpr bool overwrites<Clear> = true;
template <> constexpr bool overwrites<ClearDestination> = true;
template <> constexpr bool overwrites<SetDestination> = true;

constexpr bool overwriteTable[] = {
#define KERNEL(op) overwrites<op>
#define QT_PATH false
#define MODE(value, qtPrefix, name, painter, shows, offered) painter,
#include "compositionmodes.def"
};

inline bool overwritesWholeImpl(Mode mode, const DiscKernel::Disc &disc)
{
    // Source-over of an opaque disc is Source (paintSourceOver).
    if (mode == Mode::SourceOver)
        return disc.opaque;
    return int(mode) >= 0 && int(mode) < modeCount && overwriteTable[int(mode)];
}

// Fills the clip with colour but for the pixels that one of the discs,
// painted next in mode over the same clip, covers whole and overwrites.
void fillBeneathImpl(const DiscKernel::Target &target, const DiscKernel::Rect &clip,
                     const DiscKernel::Disc *discs, int count, Mode mode, u32 colour)
{
    // A row crossing more discs fills beneath the others too: only slower.
    constexpr int mostSpans = 64;
    int first[mostSpans];
    int end[mostSpans];
    const auto fill = [&](u32 *row, int from, int to) {
        for (int x = from; x < to; ++x)
            row[x] = colour;
    };
    for (int y = clip.y0; y < clip.y1; ++y) {
        u32 *row = target.pixels + std::ptrdiff_t(y) * target.stride;
        // The stretches left unfilled, by where they start.
        int n = 0;
        for (int i = 0; i < count && n < mostSpans; ++i) {
            const DiscKernel::Disc &disc = discs[i];
            if (!(y + 1 > disc.cy - disc.radius && y < disc.cy + disc.radius) ||
                !overwritesWholeImpl(mode, disc))
                continue;
            const RowCoverage::Whole whole = RowCoverage::wholeOf(disc, y, target.width);
            const int from = maxOf(whole.first, clip.x0);
            const int to = minOf(whole.end, clip.x1);
            if (!whole.found || from >= to)
                continue;
            int k = n++;
            for (; k > 0 && first[k - 1] > from; --k) {
                first[k] = first[k - 1];
                end[k] = end[k - 1];
            }
            first[k] = from;
            end[k] = to;
        }
        int x = clip.x0;
        for (int k = 0; k < n; ++k) {
            fill(row, x, first[k]);
            x = maxOf(x, end[k]);
        }
        fill(row, x, clip.x1);
    }
}

} // namespace
