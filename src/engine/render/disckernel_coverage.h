// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef DISCKERNEL_COVERAGE_H
#define DISCKERNEL_COVERAGE_H

// The shape of a disc: which rows and pixels it touches, and how much of each
// pixel it covers, in 1/256 steps as Qt's rasteriser gives coverage. Part of
// the kernel's body: internal linkage, compiled once per instruction set.

#include "disckernel.h"
#include "disckernel_pixel.h"

#include <cmath>

namespace {

// Area of the unit square centred (vx, vy) from the centre that the disc of
// radius r covers. The circle is taken as its tangent at the point nearest the
// square's centre, less the sliver between tangent and arc (t^2 / 2r at t
// along the tangent); small discs are sampled instead. sixthOfCurvature is
// 1 / 6r.
double coveredArea(double vx, double vy, double r, double sixthOfCurvature)
{
    if (r < 2.0) {
        constexpr int n = 16;
        int inside = 0;
        for (int j = 0; j < n; ++j) {
            const double y = vy - 0.5 + (j + 0.5) / n;
            for (int i = 0; i < n; ++i) {
                const double x = vx - 0.5 + (i + 0.5) / n;
                inside += x * x + y * y <= r * r;
            }
        }
        return double(inside) / (n * n);
    }
    const double ax = vx < 0 ? -vx : vx;
    const double ay = vy < 0 ? -vy : vy;
    const double big = ax > ay ? ax : ay;
    const double small = ax > ay ? ay : ax;
    const double d = root(vx * vx + vy * vy);
    const double s = r - d;
    // The tangent along a row or column: its sliver spans the whole square.
    if (!(small > 1e-9 * d)) {
        const double u = s + 0.5;
        if (u <= 0)
            return 0;
        const double area =
            (u >= 1 ? 1 : u) - (s >= -0.5 && s <= 0.5 ? 0.25 * sixthOfCurvature : 0);
        return area < 0 ? 0 : area > 1 ? 1 : area;
    }
    // The normal's components are big / d and small / d. Every reciprocal
    // below comes from one division rather than one each: five divisions a
    // rim pixel were a sixth of a frame.
    const double w = 1 / (d * big * small);
    const double overD = w * big * small;
    const double overBig = w * d * small;
    const double overSmall = w * d * big;
    const double nBig = big * overD;
    const double nSmall = small * overD;
    const double u = s + (nBig + nSmall) / 2;
    if (u <= 0)
        return 0;
    // The square below the tangent: a triangle, a trapezoid or all but a
    // triangle; 1 / (2 nBig nSmall) is d^3 w / 2.
    const double corner = 0.5 * d * d * d * w;
    double area;
    if (u >= nBig + nSmall)
        area = 1;
    else if (u < nSmall)
        area = u * u * corner;
    else if (u <= nBig)
        area = (u - nSmall / 2) * d * overBig;
    else
        area = 1 - (nBig + nSmall - u) * (nBig + nSmall - u) * corner;

    // The tangent's stretch inside the square, as offsets t from its point
    // nearest the centre: |s nx - t ny| <= 1/2 and |s ny + t nx| <= 1/2.
    const double overX = (ax > ay ? overBig : overSmall) * (vx < 0 ? -d : d); // 1 / nx
    const double overY = (ax > ay ? overSmall : overBig) * (vy < 0 ? -d : d); // 1 / ny
    double lo = -1e300;
    double hi = 1e300;
    const auto within = [&](double c, double overK) {
        double t0 = (-0.5 - c) * overK;
        double t1 = (0.5 - c) * overK;
        if (t0 > t1) {
            const double swap = t0;
            t0 = t1;
            t1 = swap;
        }
        lo = lo > t0 ? lo : t0;
        hi = hi < t1 ? hi : t1;
    };
    within(s * vx * overD, -overY);
    within(s * vy * overD, overX);
    if (hi > lo)
        area -= (hi * hi * hi - lo * lo * lo) * sixthOfCurvature;
    return area < 0 ? 0 : area > 1 ? 1 : area;
}

// Qt's rasteriser truncates the covered area to 1/256 steps, 256 meaning 255.
inline u32 coverageOf(double area)
{
    const int c = int(area * 256);
    return u32(c > 255 ? 255 : c);
}

#if defined(__AVX2__)
// coverageOf(coveredArea()) of the four pixels x of rows vy from a disc's
// centre cx, for r >= 2: every case computed and then chosen by mask, each in
// coveredArea()'s own operations and order, so that every lane is bit for bit
// what it gives.
inline __m128i coverageOfFour(__m128i x, __m256d vy, double cx, double radius,
                              double sixthOfCurvature)
{
    const auto all = [](double v) { return _mm256_set1_pd(v); };
    const auto add = [](__m256d a, __m256d b) { return _mm256_add_pd(a, b); };
    const auto sub = [](__m256d a, __m256d b) { return _mm256_sub_pd(a, b); };
    const auto mul = [](__m256d a, __m256d b) { return _mm256_mul_pd(a, b); };
    const auto neg = [](__m256d a) { return _mm256_xor_pd(a, _mm256_set1_pd(-0.0)); };
    const auto less = [](__m256d a, __m256d b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); };
    const auto atMost = [](__m256d a, __m256d b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); };
    const auto greater = [](__m256d a, __m256d b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); };
    const auto atLeast = [](__m256d a, __m256d b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); };
    // c ? a : b, lane by lane.
    const auto choose = [](__m256d c, __m256d a, __m256d b) { return _mm256_blendv_pd(b, a, c); };
    const auto clamp = [&](__m256d area) {
        return choose(less(area, all(0)), all(0), choose(greater(area, all(1)), all(1), area));
    };

    const __m256d vx = sub(add(_mm256_cvtepi32_pd(x), all(0.5)), all(cx));
    const __m256d vxNegative = less(vx, all(0));
    const __m256d vyNegative = less(vy, all(0));
    const __m256d ax = choose(vxNegative, neg(vx), vx);
    const __m256d ay = choose(vyNegative, neg(vy), vy);
    const __m256d xBig = greater(ax, ay);
    const __m256d big = choose(xBig, ax, ay);
    const __m256d small = choose(xBig, ay, ax);
    const __m256d d = _mm256_sqrt_pd(add(mul(vx, vx), mul(vy, vy)));
    const __m256d s = sub(all(radius), d);

    // Along a row or column.
    const __m256d uAxis = add(s, all(0.5));
    const __m256d sliver = _mm256_and_pd(_mm256_and_pd(atLeast(s, all(-0.5)), atMost(s, all(0.5))),
                                         all(0.25 * sixthOfCurvature));
    const __m256d areaAxis =
        choose(atMost(uAxis, all(0)), all(0),
               clamp(sub(choose(atLeast(uAxis, all(1)), all(1), uAxis), sliver)));

    // Any other way.
    const __m256d w = _mm256_div_pd(all(1), mul(mul(d, big), small));
    const __m256d overD = mul(mul(w, big), small);
    const __m256d overBig = mul(mul(w, d), small);
    const __m256d overSmall = mul(mul(w, d), big);
    const __m256d nBig = mul(big, overD);
    const __m256d nSmall = mul(small, overD);
    const __m256d sum = add(nBig, nSmall);
    const __m256d u = add(s, mul(sum, all(0.5)));
    const __m256d corner = mul(mul(mul(mul(all(0.5), d), d), d), w);
    const __m256d rest = sub(sum, u);
    __m256d area =
        choose(atLeast(u, sum), all(1),
               choose(less(u, nSmall), mul(mul(u, u), corner),
                      choose(atMost(u, nBig), mul(mul(sub(u, mul(nSmall, all(0.5))), d), overBig),
                             sub(all(1), mul(mul(rest, rest), corner)))));
    const __m256d overX = mul(choose(xBig, overBig, overSmall), choose(vxNegative, neg(d), d));
    const __m256d overY = mul(choose(xBig, overSmall, overBig), choose(vyNegative, neg(d), d));
    __m256d lo = all(-1e300);
    __m256d hi = all(1e300);
    const auto within = [&](__m256d c, __m256d overK) {
        const __m256d t0 = mul(sub(all(-0.5), c), overK);
        const __m256d t1 = mul(sub(all(0.5), c), overK);
        lo = _mm256_max_pd(lo, _mm256_min_pd(t1, t0));
        hi = _mm256_min_pd(hi, _mm256_max_pd(t0, t1));
    };
    within(mul(mul(s, vx), overD), neg(overY));
    within(mul(mul(s, vy), overD), overX);
    const __m256d cut = mul(sub(mul(mul(hi, hi), hi), mul(mul(lo, lo), lo)), all(sixthOfCurvature));
    area = clamp(choose(greater(hi, lo), sub(area, cut), area));
    const __m256d areaOther = choose(atMost(u, all(0)), all(0), area);

    const __m256d chosen = choose(greater(small, mul(all(1e-9), d)), areaOther, areaAxis);
    return _mm_min_epi32(_mm256_cvttpd_epi32(mul(chosen, all(256))), _mm_set1_epi32(255));
}
#endif

inline int clampTo(double v, int lo, int hi)
{
    return v <= lo ? lo : v >= hi ? hi : int(v);
}

// The rows [first, end) of the clip that the disc may touch.
struct Rows
{
    int first;
    int end;
};

inline Rows rowsOf(const DiscKernel::Disc &disc, const DiscKernel::Rect &clip)
{
    return {clampTo(std::floor(disc.cy - disc.radius), clip.y0, clip.y1),
            clampTo(std::ceil(disc.cy + disc.radius), clip.y0, clip.y1)};
}

// One row of the disc within an image of the given width: the pixels it
// touches, those it covers whole, and the coverage of any pixel.
class RowCoverage
{
public:
    // Rows computed together, and the most rim pixels a row keeps.
    static constexpr int blockRows = 8;
    static constexpr int keptPixels = 16;

    RowCoverage() = default;

    RowCoverage(const DiscKernel::Disc &disc, int y, int width)
    {
        measure(disc, y, width);
        findSpanFirst();
    }

    // Rows [y, y + n) of the disc, n at most blockRows. Each rim pixel is a
    // long chain of dependent operations; one row's few pixels, computed
    // where the row is composited, held the row up. Several rows' pixels
    // together keep the chains side by side, four pixels to a vector.
    static void coverRows(RowCoverage *rows, const DiscKernel::Disc &disc, int y, int n, int width)
    {
#if defined(__AVX2__)
        if (disc.radius >= 2) {
            constexpr int most = blockRows * keptPixels + 3;
            int xs[most];
            double vys[most];
            u32 found[most];
            int m = 0;
            for (int k = 0; k < n; ++k) {
                RowCoverage &row = rows[k];
                row.measure(disc, y + k, width);
                const int count = row.leftCount() + row.rightCount();
                if (count > keptPixels) {
                    row.findSpanFirst();
                    continue;
                }
                row.keptCount = count;
                for (int i = 0; i < count; ++i) {
                    xs[m + i] = i < row.leftCount() ? row.touchedFirst + i
                                                    : row.wholeEnd + i - row.leftCount();
                    vys[m + i] = row.vy;
                }
                m += count;
            }
            for (int i = m; i % 4 != 0; ++i) {
                xs[i] = 0;
                vys[i] = 0;
            }
            const double sixth = rows[0].sixthOfCurvature;
            for (int i = 0; i < m; i += 4)
                _mm_storeu_si128(
                    reinterpret_cast<__m128i *>(found + i),
                    coverageOfFour(_mm_loadu_si128(reinterpret_cast<const __m128i *>(xs + i)),
                                   _mm256_loadu_pd(vys + i), disc.cx, disc.radius, sixth));
            m = 0;
            for (int k = 0; k < n; ++k) {
                RowCoverage &row = rows[k];
                if (row.keptCount < 0)
                    continue;
                for (int i = 0; i < row.keptCount; ++i)
                    row.kept[i] = found[m + i];
                m += row.keptCount;
                // The first pixel of any coverage, else the first one
                // covered whole, if any.
                row.spanFirst = row.touchedFirst;
                while (row.spanFirst < row.leftEnd() &&
                       row.kept[row.spanFirst - row.touchedFirst] == 0)
                    ++row.spanFirst;
            }
            return;
        }
#endif
        for (int k = 0; k < n; ++k)
            rows[k] = RowCoverage(disc, y + k, width);
    }

    // The coverage of pixels [x0, x0 + n0) into out, then of [x1, x1 + n1)
    // after them; none of them covered whole.
    void rim(u32 *out, int x0, int n0, int x1, int n1) const
    {
#if defined(__AVX2__)
        if (keptCount < 0 && r >= 2) {
            fill(out, x0, n0, x1, n1);
            return;
        }
#endif
        for (int i = 0; i < n0; ++i)
            out[i] = at(x0 + i);
        for (int i = 0; i < n1; ++i)
            out[n0 + i] = at(x1 + i);
    }

    // The pixels of row y that the disc covers whole, [first, end) within an
    // image of the given width (found: the circle has such pixels in the
    // row, though maybe none within the image): those inside the reach
    // where the row's far edge meets the circle.
    struct Whole
    {
        bool found;
        int first;
        int end;
    };
    static Whole wholeOf(const DiscKernel::Disc &disc, int y, int width)
    {
        const double r = disc.radius;
        const double top = y - disc.cy;
        const double bottom = top + 1;
        const double farDy = -top > bottom ? -top : bottom;
        if (!(farDy < r))
            return {false, 0, 0};
        const double r2 = r * r;
        const double inner = root(r2 - farDy * farDy);
        const double first = std::ceil(disc.cx - inner);
        const double end = std::floor(disc.cx + inner);
        if (!(end > first))
            return {false, 0, 0};
        return {true, clampTo(first, 0, width), clampTo(end, 0, width)};
    }

    int touchedFirst = 0;
    int touchedEnd = 0;
    int wholeFirst = 0;
    int wholeEnd = 0;
    // Qt's span for the row starts at its first pixel of any coverage.
    int spanFirst = 0;

private:
    void measure(const DiscKernel::Disc &disc, int y, int width)
    {
        *this = RowCoverage();
        cx = disc.cx;
        r = disc.radius;
        sixthOfCurvature = 1 / (6 * disc.radius);
        vy = y + 0.5 - disc.cy;
        const double top = y - disc.cy;
        const double bottom = top + 1;
        if (top >= r || bottom <= -r)
            return;
        const double r2 = r * r;
        const double nearDy = top > 0 ? top : bottom < 0 ? -bottom : 0;
        // Pixels inside the outer reach are touched; those inside the inner
        // one (wholeOf) are covered whole.
        const double outer = root(r2 - nearDy * nearDy);
        touchedFirst = clampTo(std::floor(cx - outer), 0, width);
        touchedEnd = clampTo(std::ceil(cx + outer), 0, width);
        wholeFirst = touchedEnd;
        wholeEnd = touchedEnd;
        const Whole whole = wholeOf(disc, y, width);
        if (whole.found) {
            wholeFirst = whole.first;
            wholeEnd = whole.end;
        }
    }

    // The rim left of the pixels covered whole, or the whole row if the clamp
    // to the image leaves none of those; and the rim right of them.
    int leftEnd() const
    {
        return wholeFirst < wholeEnd ? wholeFirst : touchedEnd;
    }
    int leftCount() const
    {
        return leftEnd() - touchedFirst;
    }
    int rightCount() const
    {
        return wholeFirst < wholeEnd ? touchedEnd - wholeEnd : 0;
    }

    // The first pixel of any coverage; the one-pixel form keeps its coverage.
    void findSpanFirst()
    {
        spanFirst = touchedFirst;
#if defined(__AVX2__)
        if (r >= 2) {
            // Four at a time, up to the first pixel covered whole, if any.
            const int last = leftEnd();
            for (; spanFirst < last; spanFirst += 4) {
                u32 c[4];
                fill(c, spanFirst, 4, 0, 0);
                for (int k = 0; k < 4 && spanFirst + k < last; ++k) {
                    if (c[k] != 0) {
                        spanFirst += k;
                        return;
                    }
                }
            }
            spanFirst = last;
            return;
        }
#endif
        while (spanFirst < touchedEnd && (spanFirstCoverage = computedAt(spanFirst)) == 0)
            ++spanFirst;
    }

    u32 at(int x) const
    {
        if (keptCount >= 0)
            return x < leftEnd() ? kept[x - touchedFirst] : kept[leftCount() + x - wholeEnd];
        return x == spanFirst ? spanFirstCoverage : computedAt(x);
    }

#if defined(__AVX2__)
    // rim() four pixels a step; the last step's spare lanes are computed and
    // dropped.
    void fill(u32 *out, int x0, int n0, int x1, int n1) const
    {
        const int n = n0 + n1;
        const __m256d vys = _mm256_set1_pd(vy);
        const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
        for (int i = 0; i < n; i += 4) {
            // Lane k is pixel x0 + k of the first stretch, or x1 + k - n0 of
            // the second.
            const __m128i k = _mm_add_epi32(_mm_set1_epi32(i), lanes);
            const __m128i inFirst = _mm_cmpgt_epi32(_mm_set1_epi32(n0), k);
            const __m128i x = _mm_add_epi32(
                k, _mm_blendv_epi8(_mm_set1_epi32(x1 - n0), _mm_set1_epi32(x0), inFirst));
            const __m128i c = coverageOfFour(x, vys, cx, r, sixthOfCurvature);
            if (i + 4 <= n) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), c);
            } else {
                u32 last[4];
                _mm_storeu_si128(reinterpret_cast<__m128i *>(last), c);
                for (int j = 0; j < n - i; ++j)
                    out[i + j] = last[j];
            }
        }
    }
#endif

    u32 computedAt(int x) const
    {
        return x >= wholeFirst && x < wholeEnd
                   ? 255u
                   : coverageOf(coveredArea(x + 0.5 - cx, vy, r, sixthOfCurvature));
    }

    // For the one-pixel form, which composites the span's first pixel first.
    u32 spanFirstCoverage = 0;
    // The rim's coverage, its left stretch then its right, where computed
    // ahead; -1 where not.
    int keptCount = -1;
    u32 kept[keptPixels] = {};
    double cx = 0;
    double r = 0;
    double sixthOfCurvature = 0;
    double vy = 0;
};

} // namespace

#endif // DISCKERNEL_COVERAGE_H
