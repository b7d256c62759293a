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
    RowCoverage(const DiscKernel::Disc &disc, int y, int width)
        : cx(disc.cx), r(disc.radius), sixthOfCurvature(1 / (6 * disc.radius)),
          vy(y + 0.5 - disc.cy)
    {
        const double top = y - disc.cy;
        const double bottom = top + 1;
        if (top >= r || bottom <= -r)
            return;
        const double r2 = r * r;
        const double nearDy = top > 0 ? top : bottom < 0 ? -bottom : 0;
        const double farDy = -top > bottom ? -top : bottom;
        // Pixels inside the outer reach are touched; those inside the inner
        // one (where the row's far edge meets the circle) are covered whole.
        const double outer = root(r2 - nearDy * nearDy);
        touchedFirst = clampTo(std::floor(cx - outer), 0, width);
        touchedEnd = clampTo(std::ceil(cx + outer), 0, width);
        wholeFirst = touchedEnd;
        wholeEnd = touchedEnd;
        if (farDy < r) {
            const double inner = root(r2 - farDy * farDy);
            const double first = std::ceil(cx - inner);
            const double end = std::floor(cx + inner);
            if (end > first) {
                wholeFirst = clampTo(first, 0, width);
                wholeEnd = clampTo(end, 0, width);
            }
        }
        // The first pixel of any coverage: its coverage is kept, since the
        // row composites that pixel first.
        spanFirst = touchedFirst;
        while (spanFirst < touchedEnd && (spanFirstCoverage = computedAt(spanFirst)) == 0)
            ++spanFirst;
    }

    u32 at(int x) const { return x == spanFirst ? spanFirstCoverage : computedAt(x); }

    int touchedFirst = 0;
    int touchedEnd = 0;
    int wholeFirst = 0;
    int wholeEnd = 0;
    // Qt's span for the row starts at its first pixel of any coverage.
    int spanFirst = 0;

private:
    u32 computedAt(int x) const
    {
        return x >= wholeFirst && x < wholeEnd
                   ? 255u
                   : coverageOf(coveredArea(x + 0.5 - cx, vy, r, sixthOfCurvature));
    }

    u32 spanFirstCoverage = 0;
    double cx;
    double r;
    double sixthOfCurvature;
    double vy;
};

} // namespace

#endif // DISCKERNEL_COVERAGE_H
