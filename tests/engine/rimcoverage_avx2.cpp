// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// The rim's coverage four pixels at a time, as the AVX2 kernel computes it,
// against the one-pixel form, row by row over random discs. Built with AVX2
// on its own: nothing here may run before the caller has checked the
// processor.

#include "rimcoverage_avx2.h"

#include "disckernel_coverage.h"

#include <cstdio>

namespace {

constexpr int width = 640;

// xorshift64: no library template, so no code built for AVX2 is shared.
struct Random
{
    uint64_t state;
    double next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return double(state >> 11) / double(uint64_t(1) << 53);
    }
};

// Whether the row's first covered pixel and its rim's coverage are the
// one-pixel form's; if not, says where.
bool rowAgrees(const DiscKernel::Disc &disc, const RowCoverage &row, int y, char *difference,
               int size)
{
    const double vy = y + 0.5 - disc.cy;
    const double sixth = 1 / (6 * disc.radius);
    const auto one = [&](int x) {
        return x >= row.wholeFirst && x < row.wholeEnd
                   ? 255u
                   : coverageOf(coveredArea(x + 0.5 - disc.cx, vy, disc.radius, sixth));
    };
    int spanFirst = row.touchedFirst;
    while (spanFirst < row.touchedEnd && one(spanFirst) == 0)
        ++spanFirst;
    const bool whole = row.wholeFirst < row.wholeEnd;
    const int n0 = (whole ? row.wholeFirst : row.touchedEnd) - row.touchedFirst;
    const int x1 = whole ? row.wholeEnd : row.touchedEnd;
    const int n1 = row.touchedEnd - x1;
    u32 rim[2 * width];
    row.rim(rim, row.touchedFirst, n0, x1, n1);
    int wrong = spanFirst != row.spanFirst ? row.spanFirst : -1;
    for (int i = 0; i < n0 + n1 && wrong < 0; ++i) {
        const int x = i < n0 ? row.touchedFirst + i : x1 + i - n0;
        if (rim[i] != one(x))
            wrong = x;
    }
    if (wrong < 0)
        return true;
    std::snprintf(difference, size_t(size),
                  "disc (%.17g, %.17g) r %.17g, row %d, pixel %d (span from %d, not %d)", disc.cx,
                  disc.cy, disc.radius, y, wrong, row.spanFirst, spanFirst);
    return false;
}

} // namespace

bool rimCoverageAgrees(int discs, char *difference, int size)
{
    Random random{0x9e3779b97f4a7c15ull};
    for (int k = 0; k < discs; ++k) {
        DiscKernel::Disc disc{};
        // Across both edges of the image; small radii near the sampled ones;
        // centres on a pixel's centre, whose rims meet the axes.
        disc.cx = -400 + 1400 * random.next();
        disc.cy = 100 + random.next();
        disc.radius = k % 3 == 0 ? 2 + 6 * random.next() : 2 + 298 * random.next();
        if (k % 4 == 0)
            disc.cx = std::floor(disc.cx) + 0.5;
        const int top = int(disc.cy - disc.radius) - 1;
        const int bottom = int(disc.cy + disc.radius) + 2;
        for (int y = top; y < bottom; y += RowCoverage::blockRows) {
            // Rows one by one, and rows together as the kernel takes them.
            RowCoverage block[RowCoverage::blockRows];
            const int n = bottom - y < RowCoverage::blockRows ? bottom - y : RowCoverage::blockRows;
            RowCoverage::coverRows(block, disc, y, n, width);
            for (int j = 0; j < 2 * n; ++j) {
                const int at = y + j % n;
                const RowCoverage row = j < n ? block[j] : RowCoverage(disc, at, width);
                if (!rowAgrees(disc, row, at, difference, size))
                    return false;
            }
        }
    }
    return true;
}
