// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef DISCKERNEL_OPERATORS_H
#define DISCKERNEL_OPERATORS_H

// The composition operators, one per mode the kernel paints, as Qt 5 writes
// them in qcompositionfunctions.cpp. Part of the kernel's body: internal
// linkage, compiled once per instruction set.
//
// An operator is a struct of static members, named in the KERNEL column of
// compositionmodes.def. d and s are premultiplied ARGB pixels, destination
// and source.
//   full(d, s)             Required: a pixel of whole coverage.
//   partial(d, s, ca)      Required: a pixel of coverage ca, 0 < ca < 255,
//                          Qt's const_alpha.
// Optional, each only for speed, each found by its name:
//   readsSource = false    It never reads the source: no gradient is fetched
//                          and no backdrop table built.
//   run(dest, src, n)      A run of whole pixels several a step, the same as
//                          full() pixel by pixel (tst_disckernel checks it).
//
// A separable blend mode is Separable<Channel>, which makes all of that from
// one channel's formula, where Channel has
//   op(d, s, da, sa)       Required: one colour channel from the channels and
//                          alphas of destination and source (ints 0 to 255).
//   tabled = true          Optional, for the formulas that divide: opaque
//                          pairs by a 64 KB table of op(), translucent
//                          sources over opaque pixels by an 8.4 MB one, other
//                          pixels in the AVX2 build by opLanes(). Needs
//   opLanes(d, s, da, sa)  op() without branches or integer division, so
//                          that its loops vectorise; and may have
//   opOverOpaque(d, s, sa) op() over an opaque destination, to build the
//                          8.4 MB table with.
//   foldsAlphas = false    Optional: no form of op() with constant alphas over
//                          an opaque background, for a formula that reads no
//                          alpha (the check for opaque runs costs more).
// tst_disckernel checks opLanes() and opOverOpaque() against op().
//
// Two operators paint by functions of their own (paintFunction in
// disckernel_impl.h): SourceOver, as Source where the gradient is opaque, as
// Qt does, and Destination, which paints nothing.
//
// Each instruction set's build takes its own path where they differ, chosen
// by avx2Build (disckernel_pixel.h), never by falling through.

#include "disckernel_pixel.h"

namespace {

// The contract's parts, found by name.
template <class Op, class = void> constexpr bool hasFull = false;
template <class Op> constexpr bool hasFull<Op, decltype(void(&Op::full))> = true;
template <class Op, class = void> constexpr bool hasPartial = false;
template <class Op> constexpr bool hasPartial<Op, decltype(void(&Op::partial))> = true;
template <class Op, class = void> constexpr bool hasRun = false;
template <class Op> constexpr bool hasRun<Op, decltype(void(&Op::run))> = true;
template <class Op, class = void> constexpr bool readsSource = true;
template <class Op>
constexpr bool readsSource<Op, decltype(void(Op::readsSource))> = Op::readsSource;

template <class Channel, class = void> constexpr bool hasOp = false;
template <class Channel> constexpr bool hasOp<Channel, decltype(void(&Channel::op))> = true;
template <class Channel, class = void> constexpr bool isTabled = false;
template <class Channel>
constexpr bool isTabled<Channel, decltype(void(Channel::tabled))> = Channel::tabled;
template <class Channel, class = void> constexpr bool hasOpLanes = false;
template <class Channel>
constexpr bool hasOpLanes<Channel, decltype(void(&Channel::opLanes))> = true;
template <class Channel, class = void> constexpr bool hasOpOverOpaque = false;
template <class Channel>
constexpr bool hasOpOverOpaque<Channel, decltype(void(&Channel::opOverOpaque))> = true;
template <class Channel, class = void> constexpr bool channelFoldsAlphas = true;
template <class Channel>
constexpr bool channelFoldsAlphas<Channel, decltype(void(Channel::foldsAlphas))> =
    Channel::foldsAlphas;

// An operator that breaks the contract fails the build here, saying what it
// lacks.
template <class Op> constexpr bool meetsContract()
{
    static_assert(hasFull<Op>, "an operator needs static u32 full(u32 d, u32 s), for a pixel of "
                               "whole coverage");
    static_assert(hasPartial<Op>, "an operator needs static u32 partial(u32 d, u32 s, u32 ca), "
                                  "for a pixel of coverage ca below 255");
    return true;
}

template <class Channel> constexpr bool channelMeetsContract()
{
    static_assert(hasOp<Channel>, "a separable mode's channel needs static int op(int d, int s, "
                                  "int da, int sa)");
    static_assert(!isTabled<Channel> || hasOpLanes<Channel>,
                  "a tabled channel needs static int opLanes(int d, int s, int da, int sa): "
                  "op() without branches or integer division");
    static_assert(!hasOpOverOpaque<Channel> || isTabled<Channel>,
                  "opOverOpaque() only builds the table of a tabled channel: set tabled = true");
    return true;
}

// Porter-Duff operators and the raster operations that ignore the source.

// The Porter-Duff operators of the form [y +] BYTE_MUL(x, alpha(y)) or
// BYTE_MUL(x, 255 - alpha(y)), x and y the source and destination one way
// round or the other, over a run several pixels a step. Returns how many
// pixels it did; the caller does the rest one by one.
template <bool xIsSource, bool complement, bool addY>
int alphaMulRun([[maybe_unused]] u32 *__restrict dest, [[maybe_unused]] const u32 *__restrict src,
                [[maybe_unused]] int n)
{
    int i = 0;
#if defined(__AVX2__)
    const __m256i zero = _mm256_setzero_si256();
    const __m256i all = _mm256_set1_epi16(255);
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(dest + i));
        const __m256i x = xIsSource ? s : d;
        const __m256i y = xIsSource ? d : s;
        __m256i lowAlpha = alpha16(_mm256_unpacklo_epi8(y, zero));
        __m256i highAlpha = alpha16(_mm256_unpackhi_epi8(y, zero));
        if constexpr (complement) {
            lowAlpha = _mm256_sub_epi16(all, lowAlpha);
            highAlpha = _mm256_sub_epi16(all, highAlpha);
        }
        __m256i result = _mm256_packus_epi16(byteMul16(_mm256_unpacklo_epi8(x, zero), lowAlpha),
                                             byteMul16(_mm256_unpackhi_epi8(x, zero), highAlpha));
        if constexpr (addY)
            result = _mm256_add_epi32(y, result);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dest + i), result);
    }
#endif
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i zero4 = _mm_setzero_si128();
    const __m128i all4 = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(dest + i));
        const __m128i x = xIsSource ? s : d;
        const __m128i y = xIsSource ? d : s;
        __m128i lowAlpha = alpha16(_mm_unpacklo_epi8(y, zero4));
        __m128i highAlpha = alpha16(_mm_unpackhi_epi8(y, zero4));
        if constexpr (complement) {
            lowAlpha = _mm_sub_epi16(all4, lowAlpha);
            highAlpha = _mm_sub_epi16(all4, highAlpha);
        }
        __m128i result = _mm_packus_epi16(byteMul16(_mm_unpacklo_epi8(x, zero4), lowAlpha),
                                          byteMul16(_mm_unpackhi_epi8(x, zero4), highAlpha));
        if constexpr (addY)
            result = _mm_add_epi32(y, result);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dest + i), result);
    }
#endif
    return i;
}

// comp_func_SourceOver.
struct SourceOver
{
    static u32 full(u32 d, u32 s) { return s + byteMul(d, 255 - u32(alphaOf(s))); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        s = byteMul(s, ca);
        return s + byteMul(d, 255 - u32(alphaOf(s)));
    }
    static void run(u32 *__restrict dest, const u32 *__restrict src, int n)
    {
        for (int i = alphaMulRun<false, true, true>(dest, src, n); i < n; ++i)
            dest[i] = full(dest[i], src[i]);
    }
};

// comp_func_DestinationOver.
struct DestinationOver
{
    static u32 full(u32 d, u32 s) { return d + byteMul(s, 255 - u32(alphaOf(d))); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        return d + byteMul(byteMul(s, ca), 255 - u32(alphaOf(d)));
    }
    static void run(u32 *__restrict dest, const u32 *__restrict src, int n)
    {
        for (int i = alphaMulRun<true, true, true>(dest, src, n); i < n; ++i)
            dest[i] = full(dest[i], src[i]);
    }
};

// comp_func_Clear.
struct Clear
{
    static constexpr bool readsSource = false;
    static u32 full(u32, u32) { return 0; }
    static u32 partial(u32 d, u32, u32 ca) { return byteMul(d, 255 - ca); }
};

// comp_func_Source.
struct Source
{
    static u32 full(u32, u32 s) { return s; }
    static u32 partial(u32 d, u32 s, u32 ca) { return interpolate255(s, ca, d, 255 - ca); }
};

// comp_func_Destination leaves every pixel as it is: the kernel paints
// nothing (disckernel_impl.h's paintFunction).
struct Destination
{
};

// comp_func_SourceIn.
struct SourceIn
{
    static u32 full(u32 d, u32 s) { return byteMul(s, u32(alphaOf(d))); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        return interpolate255(byteMul(s, ca), u32(alphaOf(d)), d, 255 - ca);
    }
    static void run(u32 *__restrict dest, const u32 *__restrict src, int n)
    {
        for (int i = alphaMulRun<true, false, false>(dest, src, n); i < n; ++i)
            dest[i] = full(dest[i], src[i]);
    }
};

// comp_func_DestinationIn.
struct DestinationIn
{
    static u32 full(u32 d, u32 s) { return byteMul(d, u32(alphaOf(s))); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        return byteMul(d, u32(div255(alphaOf(s) * int(ca))) + 255 - ca);
    }
    static void run(u32 *__restrict dest, const u32 *__restrict src, int n)
    {
        for (int i = alphaMulRun<false, false, false>(dest, src, n); i < n; ++i)
            dest[i] = full(dest[i], src[i]);
    }
};

// comp_func_SourceOut.
struct SourceOut
{
    static u32 full(u32 d, u32 s) { return byteMul(s, 255 - u32(alphaOf(d))); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        return interpolate255(byteMul(s, ca), 255 - u32(alphaOf(d)), d, 255 - ca);
    }
    static void run(u32 *__restrict dest, const u32 *__restrict src, int n)
    {
        for (int i = alphaMulRun<true, true, false>(dest, src, n); i < n; ++i)
            dest[i] = full(dest[i], src[i]);
    }
};

// comp_func_DestinationOut.
struct DestinationOut
{
    static u32 full(u32 d, u32 s) { return byteMul(d, 255 - u32(alphaOf(s))); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        return byteMul(d, u32(div255((255 - alphaOf(s)) * int(ca))) + 255 - ca);
    }
    static void run(u32 *__restrict dest, const u32 *__restrict src, int n)
    {
        for (int i = alphaMulRun<false, true, false>(dest, src, n); i < n; ++i)
            dest[i] = full(dest[i], src[i]);
    }
};

// comp_func_SourceAtop.
struct SourceAtop
{
    static u32 full(u32 d, u32 s)
    {
        return interpolate255(s, u32(alphaOf(d)), d, 255 - u32(alphaOf(s)));
    }
    static u32 partial(u32 d, u32 s, u32 ca) { return full(d, byteMul(s, ca)); }
};

// comp_func_DestinationAtop.
struct DestinationAtop
{
    static u32 full(u32 d, u32 s)
    {
        return interpolate255(s, 255 - u32(alphaOf(d)), d, u32(alphaOf(s)));
    }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        s = byteMul(s, ca);
        return interpolate255(s, 255 - u32(alphaOf(d)), d, u32(alphaOf(s)) + 255 - ca);
    }
};

// comp_func_XOR.
struct Xor
{
    static u32 full(u32 d, u32 s)
    {
        return interpolate255(s, 255 - u32(alphaOf(d)), d, 255 - u32(alphaOf(s)));
    }
    static u32 partial(u32 d, u32 s, u32 ca) { return full(d, byteMul(s, ca)); }
};

// comp_func_Plus.
struct Plus
{
    static u32 full(u32 d, u32 s) { return addSaturated(d, s); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        return interpolate255(addSaturated(d, s), ca, d, 255 - ca);
    }
};

// rasterop_ClearDestination, with Qt's rasteriser's coverage as const_alpha.
struct ClearDestination
{
    static constexpr bool readsSource = false;
    static u32 full(u32, u32) { return 0xff000000u; }
    static u32 partial(u32 d, u32, u32 ca) { return (ca << 24) + byteMul(d, 255 - ca); }
};

// rasterop_SetDestination, likewise.
struct SetDestination
{
    static constexpr bool readsSource = false;
    static u32 full(u32, u32) { return 0xffffffffu; }
    static u32 partial(u32 d, u32, u32 ca) { return ca * 0x01010101u + byteMul(d, 255 - ca); }
};

// The separable blend modes: op(d, s, da, sa) gives one colour channel from
// the destination's and source's premultiplied channel and alphas.

// multiply_op.
struct MultiplyOp
{
    static int op(int d, int s, int da, int sa)
    {
        return div255(s * d + s * (255 - da) + d * (255 - sa));
    }
};

// comp_func_Screen's channel, with its >> 8.
struct ScreenOp
{
    static int op(int d, int s, int, int) { return 255 - (((255 - d) * (255 - s)) >> 8); }
};

// overlay_op.
struct OverlayOp
{
    static int op(int d, int s, int da, int sa)
    {
        const int temp = s * (255 - da) + d * (255 - sa);
        // One division for either branch.
        return div255((2 * d < da ? 2 * s * d : sa * da - 2 * (da - d) * (sa - s)) + temp);
    }
};

// darken_op.
struct DarkenOp
{
    static int op(int d, int s, int da, int sa)
    {
        return div255(minOf(s * da, d * sa) + s * (255 - da) + d * (255 - sa));
    }
};

// lighten_op.
struct LightenOp
{
    static int op(int d, int s, int da, int sa)
    {
        return div255(maxOf(s * da, d * sa) + s * (255 - da) + d * (255 - sa));
    }
};

// The functions of the branch-free forms are always inlined: the loops that
// call them vectorise only with them inside, and the compiler's own choice
// changes with the size of everything else in the file.

// a where c holds, otherwise b, without a branch: loops of it vectorise.
[[gnu::always_inline]] inline int select(bool c, int a, int b)
{
    const int mask = -int(c);
    return (a & mask) | (b & ~mask);
}

// n / d for 0 <= n < 2^24 and d > 0, without an integer division: the float
// quotient is within one of the integer one, which the remainder corrects.
[[gnu::always_inline]] inline int quotient(int n, int d)
{
    const int q = int(float(n) / float(d));
    const int r = n - q * d;
    return q - int(r < 0) + int(r >= d);
}

// n / D for 0 <= n < 2^24 as quotient() gives it, by a multiplication with
// the float reciprocal instead of a division: still within one of the
// integer quotient before the correction.
template <int D> [[gnu::always_inline]] inline int quotientBy(int n)
{
    const int q = int(float(n) * (1.0f / float(D)));
    const int r = n - q * D;
    return q - int(r < 0) + int(r >= D);
}

// color_dodge_op.
struct ColorDodgeOp
{
    static constexpr bool tabled = true;
    static int op(int d, int s, int da, int sa)
    {
        const int saDa = sa * da;
        const int dSa = d * sa;
        const int sDa = s * da;
        const int temp = s * (255 - da) + d * (255 - sa);
        if (sDa + dSa > saDa)
            return div255(saDa + temp);
        if (s == sa || sa == 0)
            return div255(temp);
        return div255(255 * dSa / (255 - 255 * s / sa) + temp);
    }
    // op() without branches or integer division, for loops that vectorise.
    [[gnu::always_inline]] static int opLanes(int d, int s, int da, int sa)
    {
        const int saDa = sa * da;
        const int dSa = d * sa;
        const int sDa = s * da;
        const int temp = s * (255 - da) + d * (255 - sa);
        const int ratio = quotient(255 * s, select(sa == 0, 1, sa));
        const int divisor = select(255 - ratio > 0, 255 - ratio, 1);
        // The three branches differ only in the term added to temp.
        const int dodged = quotient(255 * dSa, divisor);
        return div255(select(sDa + dSa > saDa, saDa, select(s == sa || sa == 0, 0, dodged)) + temp);
    }
};

// color_burn_op.
struct ColorBurnOp
{
    static constexpr bool tabled = true;
    static int op(int d, int s, int da, int sa)
    {
        const int sDa = s * da;
        const int dSa = d * sa;
        const int saDa = sa * da;
        const int temp = s * (255 - da) + d * (255 - sa);
        if (sDa + dSa < saDa)
            return div255(temp);
        if (s == 0)
            return div255(dSa + temp);
        return div255(sa * (sDa + dSa - saDa) / s + temp);
    }
    // op() without branches or integer division, for loops that vectorise.
    [[gnu::always_inline]] static int opLanes(int d, int s, int da, int sa)
    {
        const int sDa = s * da;
        const int dSa = d * sa;
        const int saDa = sa * da;
        const int temp = s * (255 - da) + d * (255 - sa);
        const int excess = sDa + dSa - saDa;
        const int burnt = quotient(sa * select(excess > 0, excess, 0), select(s == 0, 1, s));
        // The three branches differ only in the term added to temp.
        return div255(select(excess < 0, 0, select(s == 0, dSa, burnt)) + temp);
    }
};

// hardlight_op.
struct HardLightOp
{
    static int op(int d, int s, int da, int sa)
    {
        const int temp = s * (255 - da) + d * (255 - sa);
        // One division for either branch.
        return div255((2 * s < sa ? 2 * s * d : sa * da - 2 * (da - d) * (sa - s)) + temp);
    }
};

// floor(sqrt(n)) for n up to 255 * 255, which is what int(sqrt(double(n)))
// gives there: the root of an integer that is no square lies far from the
// next integer.
constexpr int integerRoot(int n)
{
    int r = 0;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

struct RootTable
{
    int values[256];
    constexpr RootTable() : values()
    {
        for (int i = 0; i < 256; ++i)
            values[i] = integerRoot(i * 255);
    }
};

constexpr RootTable rootOf255Times{};

// Soft light's cubic on a dark destination, of its normalised channel.
constexpr int softLightCubic(int dNp)
{
    return (((16 * dNp - 12 * 255) * dNp + 3 * 65025) * dNp) / 65025;
}

// Soft light's factor on a lighter source over an opaque destination, by the
// destination's channel: the cubic where 4 d <= 255, otherwise the root term.
struct SoftLightFactors
{
    int values[256];
    constexpr SoftLightFactors() : values()
    {
        for (int d = 0; d < 256; ++d)
            values[d] = 4 * d <= 255 ? softLightCubic(d) : rootOf255Times.values[d] - d;
    }
};

constexpr SoftLightFactors softLightFactors{};

// soft_light_op.
struct SoftLightOp
{
    static constexpr bool tabled = true;
    static int op(int d, int s, int da, int sa)
    {
        const int s2 = s << 1;
        // An opaque destination, the usual case, needs no division here.
        const int dNp = da == 255 ? d : da != 0 ? (255 * d) / da : 0;
        const int temp = (s * (255 - da) + d * (255 - sa)) * 255;
        if (s2 < sa)
            return (d * (sa * 255 + (s2 - sa) * (255 - dNp)) + temp) / 65025;
        if (4 * d <= da)
            return (d * sa * 255 + da * (s2 - sa) * softLightCubic(dNp) + temp) / 65025;
        const int rootTerm =
            dNp >= 0 && dNp < 256 ? rootOf255Times.values[dNp] : int(root(double(dNp * 255)));
        return (d * sa * 255 + da * (s2 - sa) * (rootTerm - dNp) + temp) / 65025;
    }
    // op() without branches or integer division by a variable, for loops that
    // vectorise; valid for channels no greater than their alpha.
    [[gnu::always_inline]] static int opLanes(int d, int s, int da, int sa)
    {
        const int s2 = s << 1;
        // At most 255 for a premultiplied pixel; bounded for any other, so
        // that no lane's unchosen branch overflows.
        const int quotientDNp = quotient(255 * d, select(da == 0, 1, da));
        const int dNp = select(da == 0, 0, select(quotientDNp > 255, 255, quotientDNp));
        const int temp = (s * (255 - da) + d * (255 - sa)) * 255;
        // The float root of an integer up to 255 * 255 floors to the integer
        // root, as the table does.
        const int rootTerm = int(rootf(float(dNp * 255)));
        const int cubic = softLightCubic(dNp);
        // The two lighter branches differ in one factor, and all three end
        // in the same division: choose before dividing.
        const int factor = select(4 * d <= da, cubic, rootTerm - dNp);
        const int dark = d * (sa * 255 + (s2 - sa) * (255 - dNp)) + temp;
        const int light = d * sa * 255 + da * (s2 - sa) * factor + temp;
        return select(s2 < sa, dark, light) / 65025;
    }
    // op() over an opaque destination, the usual case: dNp is d and the
    // terms in d * sa and temp add up to 65025 d, so the result is d moved
    // by a small correction, either way a quotient of non-negative numbers.
    [[gnu::always_inline]] static int opOverOpaque(int d, int s, int sa)
    {
        const int s2 = s << 1;
        const bool darker = s2 < sa;
        const int k = select(darker, sa - s2, s2 - sa);
        // ceil(d k (255 - d) / 65025), below 2^24 before the division.
        const int down = quotientBy<65025>(d * k * (255 - d) + 65024);
        // k f / 255 with k f below 2^15, where (x + 1) 257 >> 16 is exact.
        const int up = ((k * softLightFactors.values[d] + 1) * 257) >> 16;
        return select(darker, d - down, d + up);
    }
};

// difference_op.
struct DifferenceOp
{
    static int op(int d, int s, int da, int sa)
    {
        return s + d - div255(2 * minOf(s * da, d * sa));
    }
};

// comp_func_Exclusion's channel, with its >> 7.
struct ExclusionOp
{
    // It reads no alpha: the check for opaque runs costs the baseline build
    // more than folding saves.
    static constexpr bool foldsAlphas = false;
    static int op(int d, int s, int, int) { return d + s - ((d * s) >> 7); }
};

// A formula's result for every pair of channels of an opaque source over an
// opaque destination, the usual case (rims on, an opaque background): one
// lookup instead of the divisions of the dearest modes. Built at first use.
template <class Channel> struct OpaqueTable
{
    // Three bytes more: a vector gather reads four bytes from any entry.
    uint8_t values[256 * 256 + 3] = {};
    OpaqueTable()
    {
        for (int s = 0; s < 256; ++s)
            for (int d = 0; d < 256; ++d)
                values[s * 256 + d] = uint8_t(Channel::op(d, s, 255, 255));
    }
};

template <class Channel> const uint8_t *opaqueTable()
{
    static const OpaqueTable<Channel> table;
    return table.values;
}

// A channel formula over an opaque destination, by its branch-free form.
template <class Channel> [[gnu::always_inline]] inline int opOverOpaqueLanes(int d, int s, int sa)
{
    if constexpr (hasOpOverOpaque<Channel>)
        return Channel::opOverOpaque(d, s, sa);
    else
        return Channel::opLanes(d, s, 255, sa);
}

// A formula's result for every translucent source channel over an opaque
// destination, the usual case without rims: a lookup instead of a long run
// of vector arithmetic. A premultiplied channel s is no greater than its
// alpha sa, so the pairs (sa, s) number 256 * 257 / 2, each with a row of
// 256 destination channels d. Pixels over the plain background come from
// the disc's backdrop table instead; those left lie over other discs, where
// d changes slowly along a row, so neighbours share rows and cache lines.
// 8.4 MB in all; a channel greater than its alpha still reads inside the
// table. Built at first use, in some 50 ms here, much of it the first touch
// of its pages: the formula vectorises along each row.
template <class Channel> struct TranslucentTable
{
    static constexpr int pairs = 256 * 257 / 2;
    static constexpr int size = pairs * 256;
    static constexpr int at(int d, int sa, int s) { return ((sa * (sa + 1) >> 1) + s) << 8 | d; }

    // Three bytes more: a vector gather reads four bytes from any entry.
    // Not zeroed first: every entry is written, and the object is static, so
    // the padding is zero already.
    uint8_t values[size + 3];
    TranslucentTable()
    {
        for (int sa = 0; sa < 256; ++sa)
            for (int s = 0; s <= sa; ++s) {
                uint8_t *row = values + at(0, sa, s);
                for (int d = 0; d < 256; ++d)
                    row[d] = uint8_t(opOverOpaqueLanes<Channel>(d, s, sa));
            }
    }
};

template <class Channel> const uint8_t *translucentTable()
{
    static const TranslucentTable<Channel> table;
    return table.values;
}

#if defined(__AVX2__)
// Eight opaque pixels from a byte table: each channel's byte gathered from
// its entry (a four-byte read, so tables are padded by three bytes).
inline __m256i opaqueFromTable(const uint8_t *table, __m256i red, __m256i green, __m256i blue)
{
    const __m256i byte = _mm256_set1_epi32(0xff);
    const int *entries = reinterpret_cast<const int *>(table);
    const __m256i r = _mm256_and_si256(_mm256_i32gather_epi32(entries, red, 1), byte);
    const __m256i g = _mm256_and_si256(_mm256_i32gather_epi32(entries, green, 1), byte);
    const __m256i b = _mm256_and_si256(_mm256_i32gather_epi32(entries, blue, 1), byte);
    return _mm256_or_si256(
        _mm256_or_si256(_mm256_set1_epi32(int(0xff000000u)), _mm256_slli_epi32(r, 16)),
        _mm256_or_si256(_mm256_slli_epi32(g, 8), b));
}
#endif

// A separable blend mode as an operator: the channel formula on red, green
// and blue, the alphas mixed alike; Qt's comp_func_<mode>_impl.
template <class Channel> struct Separable
{
    static_assert(channelMeetsContract<Channel>());
    using ChannelOp = Channel;
    static constexpr bool tabled = isTabled<Channel>;

    static u32 full(u32 d, u32 s)
    {
        if constexpr (tabled)
            return fullWith(opaqueTable<Channel>(), d, s);
        else
            return fullWith(nullptr, d, s);
    }
    // The table, when the mode has one, fetched once for a run of pixels.
    static u32 fullWith([[maybe_unused]] const uint8_t *table, u32 d, u32 s)
    {
        if constexpr (tabled) {
            if ((d & s) >= 0xff000000u) {
                const auto at = [&](int shift) {
                    return u32(table[((s >> shift) & 0xff) << 8 | ((d >> shift) & 0xff)]) << shift;
                };
                return 0xff000000u | at(16) | at(8) | at(0);
            }
        }
        const int da = alphaOf(d);
        const int sa = alphaOf(s);
        return argb(mixAlpha(da, sa), Channel::op(redOf(d), redOf(s), da, sa),
                    Channel::op(greenOf(d), greenOf(s), da, sa),
                    Channel::op(blueOf(d), blueOf(s), da, sa));
    }
    static u32 partial(u32 d, u32 s, u32 ca) { return interpolate255(full(d, s), ca, d, 255 - ca); }
#if defined(__AVX2__)
    // fullWith() over a run of opaque sources on opaque destinations, eight
    // pixels a step. Returns how many pixels it did.
    static int opaqueRun(const uint8_t *table, u32 *__restrict dest, const u32 *__restrict src,
                         int n)
    {
        const __m256i byte = _mm256_set1_epi32(0xff);
        const __m256i high = _mm256_set1_epi32(0xff00);
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + i));
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(dest + i));
            // Entry s << 8 | d of each channel.
            const __m256i red = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(s, 8), high),
                                                _mm256_and_si256(_mm256_srli_epi32(d, 16), byte));
            const __m256i green = _mm256_or_si256(_mm256_and_si256(s, high),
                                                  _mm256_and_si256(_mm256_srli_epi32(d, 8), byte));
            const __m256i blue = _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi32(s, 8), high),
                                                 _mm256_and_si256(d, byte));
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(dest + i),
                                opaqueFromTable(table, red, green, blue));
        }
        return i;
    }
#endif
    // fullWith() over a run of translucent sources on opaque destinations,
    // each channel looked up in translucentTable(), in the AVX2 build eight
    // pixels a step.
    static void translucentRun(const uint8_t *table, u32 *__restrict dest,
                               const u32 *__restrict src, int n)
    {
        using Table = TranslucentTable<Channel>;
        int i = 0;
#if defined(__AVX2__)
        const __m256i byte = _mm256_set1_epi32(0xff);
        for (; i + 8 <= n; i += 8) {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + i));
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(dest + i));
            // Table::at(d, sa, s) of each channel.
            const __m256i sa = _mm256_srli_epi32(s, 24);
            const __m256i row = _mm256_srli_epi32(
                _mm256_mullo_epi32(sa, _mm256_add_epi32(sa, _mm256_set1_epi32(1))), 1);
            const auto entry = [&](int shift) {
                const __m256i dc = _mm256_and_si256(_mm256_srli_epi32(d, shift), byte);
                const __m256i sc = _mm256_and_si256(_mm256_srli_epi32(s, shift), byte);
                return _mm256_or_si256(_mm256_slli_epi32(_mm256_add_epi32(row, sc), 8), dc);
            };
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(dest + i),
                                opaqueFromTable(table, entry(16), entry(8), entry(0)));
        }
#endif
        for (; i < n; ++i) {
            const u32 d = dest[i];
            const u32 s = src[i];
            const int sa = alphaOf(s);
            const auto at = [&](int shift) {
                return u32(table[Table::at((d >> shift) & 0xff, sa, (s >> shift) & 0xff)]) << shift;
            };
            dest[i] = 0xff000000u | at(16) | at(8) | at(0);
        }
    }
    // full() of a formula without a table over an opaque destination, the
    // usual case: with its alpha a constant the formula folds, and with the
    // source's too, most of it.
    [[gnu::always_inline]] static u32 fullOverOpaque(u32 d, u32 s)
    {
        const int sa = alphaOf(s);
        return argb(255, Channel::op(redOf(d), redOf(s), 255, sa),
                    Channel::op(greenOf(d), greenOf(s), 255, sa),
                    Channel::op(blueOf(d), blueOf(s), 255, sa));
    }
    [[gnu::always_inline]] static u32 fullOpaque(u32 d, u32 s)
    {
        return argb(255, Channel::op(redOf(d), redOf(s), 255, 255),
                    Channel::op(greenOf(d), greenOf(s), 255, 255),
                    Channel::op(blueOf(d), blueOf(s), 255, 255));
    }
    // full() by the channel's opLanes(), where it has one.
    [[gnu::always_inline]] static u32 fullLanes(u32 d, u32 s)
    {
        const int da = alphaOf(d);
        const int sa = alphaOf(s);
        return argb(mixAlpha(da, sa), Channel::opLanes(redOf(d), redOf(s), da, sa),
                    Channel::opLanes(greenOf(d), greenOf(s), da, sa),
                    Channel::opLanes(blueOf(d), blueOf(s), da, sa));
    }
};

} // namespace

#endif // DISCKERNEL_OPERATORS_H
