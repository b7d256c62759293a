// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef DISCKERNEL_RADIAL_H
#define DISCKERNEL_RADIAL_H

// The paint of a disc: its radial gradient's colours along a row, fetched
// as Qt 5.15's raster engine fetches them. Part of the kernel's body: internal
// linkage, compiled once per instruction set.

#include "disckernel.h"
#include "disckernel_pixel.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace {

constexpr int tableSize = DiscKernel::tableSize;

// Pixels of a span fetched and composited per pass.
constexpr int chunk = 256;

// Qt's raster engine fetches a span's gradient colours at most this many
// pixels at a time, each fetch starting the recurrence below anew.
constexpr int fetchLength = 2048;

// The table indices of one row's span as Qt's radial gradient fetch
// (QRadialFetchSimd) computes them: the squared distance over the squared
// radius by forward differences, in double for the first four pixels of each
// fetch and then in float, four pixels a step; its root times 1023, rounded
// half up, padded into the table. The same operations in the same order give
// the same bits, so the colours are Qt's wherever the span starts where Qt's
// does. Pixels are asked for from left to right.
class RadialFetch
{
public:
    RadialFetch(const DiscKernel::Disc &g, int y, int64_t origin)
        : g(g), y(y), a(g.gradientRadius * g.gradientRadius), origin(origin)
    {
        start(origin);
    }

    // Indices of pixels [x, x + n).
    void indices(int *out, int64_t x, int n)
    {
        // Qt fills a gradient of no radius with its first colour.
        if (a <= 1e-12) {
            for (int i = 0; i < n; ++i)
                out[i] = 0;
            return;
        }
        const int64_t first = x;
        const int64_t end = x + n;
        while (x < end) {
            if (x - origin >= fetchLength)
                start(origin + (x - origin) / fetchLength * fetchLength);
            const int64_t limit = end < origin + fetchLength ? end : origin + fetchLength;
            const Lead lead = leadInto(out, first, x, limit);
            run(lead.out, lead.steps);
            if (!lead.done)
                trail(out, first, limit);
            x = limit;
        }
    }

    // indices() of two rows at once. Each row's recurrence waits on its own
    // additions; interleaved, one row's steps run while the other's wait.
    static void indicesOfTwo(RadialFetch &p, int *outP, int64_t xP, int nP, RadialFetch &q,
                             int *outQ, int64_t xQ, int nQ)
    {
        if (!p.inOneFetch(xP, nP) || !q.inOneFetch(xQ, nQ)) {
            p.indices(outP, xP, nP);
            q.indices(outQ, xQ, nQ);
            return;
        }
        const Lead leadP = p.leadInto(outP, xP, xP, xP + nP);
        const Lead leadQ = q.leadInto(outQ, xQ, xQ, xQ + nQ);
        int together = 0;
#if defined(__AVX2__)
        together = runTogether(p, leadP.out, q, leadQ.out,
                               leadP.steps < leadQ.steps ? leadP.steps : leadQ.steps);
#endif
        p.run(leadP.out + 4 * together, leadP.steps - together);
        q.run(leadQ.out + 4 * together, leadQ.steps - together);
        if (!leadP.done)
            p.trail(outP, xP, xP + nP);
        if (!leadQ.done)
            q.trail(outQ, xQ, xQ + nQ);
    }

private:
    static constexpr float top = float(tableSize - 1);

    // qt_fetch_radial_gradient_template for a focal point at the centre and a
    // transform without rotation, in its order of operations.
    void start(int64_t at)
    {
        origin = at;
        group = at;
        double rx = (0.0 * (y + 0.5) + g.dx) + g.m11 * (double(at) + 0.5);
        double ry = (g.m22 * (y + 0.5) + g.dy) + 0.0 * (double(at) + 0.5);
        rx -= g.gradientX;
        ry -= g.gradientY;
        double invA = 1 / (2 * a);
        const double deltaRx = g.m11;
        const double deltaRy = 0.0;
        const double rr = rx * rx + ry * ry;
        const double deltaRr = deltaRx * deltaRx + deltaRy * deltaRy;
        const double rxPlusRy = 2 * (rx * deltaRx + ry * deltaRy);
        const double deltaRxPlusRy = 2 * deltaRr;
        invA *= invA;
        double det = (0.0 - 4 * a * (0.0 - rr)) * invA;
        double deltaDet = (0.0 + 0.0 + 4 * a * (rxPlusRy + deltaRr)) * invA;
        const double deltaDeltaDet = (0.0 + 4 * a * deltaRxPlusRy) * invA;
        for (int i = 0; i < 4; ++i) {
            lanes[i] = float(det);
            steps[i] = float(4 * deltaDet);
            det += deltaDet;
            deltaDet += deltaDeltaDet;
        }
        step16 = float(16 * deltaDeltaDet);
        step6 = float(6 * deltaDeltaDet);
    }

    // Pixels [x, x + n) lie within the current fetch.
    bool inOneFetch(int64_t x, int n) const
    {
        return a > 1e-12 && x >= origin && x + n - origin <= fetchLength;
    }

    // The whole steps that pixels [x, limit) of one fetch take, once the step
    // that holds x is done; done when that step reaches limit.
    struct Lead
    {
        int *out;
        int steps;
        bool done;
    };

    Lead leadInto(int *out, int64_t base, int64_t x, int64_t limit)
    {
        while (group + 4 <= x)
            advance();
        if (group < x) {
            partial(out, base, x, limit);
            if (group + 4 > limit)
                return {out, 0, true};
            advance();
        }
        return {out + (group - base), group < limit ? int((limit - group) / 4) : 0, false};
    }

    // The step that ends past limit, after the whole steps.
    void trail(int *out, int64_t base, int64_t limit)
    {
        if (group < limit)
            partial(out, base, group, limit);
    }

    // The current step's indices of pixels [from, to), into out[pixel - base].
    void partial(int *out, int64_t base, int64_t from, int64_t to) const
    {
        int index[4];
        compute(index);
        for (int i = 0; i < 4; ++i) {
            const int64_t at = group + i;
            if (at >= from && at < to)
                out[at - base] = index[i];
        }
    }

    void compute(int *out) const
    {
        for (int i = 0; i < 4; ++i) {
            float t = rootf(lanes[i] > 0.0f ? lanes[i] : 0.0f) * top + 0.5f;
            t = t > 0.0f ? t : 0.0f;
            out[i] = int(t < top ? t : top);
        }
    }

    // Steps of four pixels, as QRadialFetchSimd takes them.
    void run(int *out, int steps4)
    {
        int k = 0;
#if defined(__AVX2__)
        k = runInPairs(out, steps4);
#endif
#if defined(__SSE2__) || defined(_M_X64)
        const __m128 zero = _mm_setzero_ps();
        const __m128 half = _mm_set1_ps(0.5f);
        const __m128 last = _mm_set1_ps(top);
        const __m128 delta6 = _mm_set1_ps(step6);
        const __m128 delta16 = _mm_set1_ps(step16);
        __m128 det = _mm_loadu_ps(lanes);
        __m128 delta = _mm_loadu_ps(steps);
        for (; k < steps4; ++k) {
            const __m128 index =
                _mm_add_ps(_mm_mul_ps(_mm_sqrt_ps(_mm_max_ps(zero, det)), last), half);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 4 * k),
                             _mm_cvttps_epi32(_mm_min_ps(last, _mm_max_ps(zero, index))));
            det = _mm_add_ps(_mm_add_ps(det, delta), delta6);
            delta = _mm_add_ps(delta, delta16);
            group += 4;
        }
        _mm_storeu_ps(lanes, det);
        _mm_storeu_ps(steps, delta);
#else
        for (; k < steps4; ++k) {
            compute(out + 4 * k);
            advance();
        }
#endif
    }

#if defined(__AVX2__)
    // Eight lanes' indices: the root times 1023, rounded half up, padded.
    static __m256i indicesOf(__m256 det)
    {
        const __m256 zero = _mm256_setzero_ps();
        const __m256 last = _mm256_set1_ps(top);
        const __m256 index = _mm256_add_ps(
            _mm256_mul_ps(_mm256_sqrt_ps(_mm256_max_ps(zero, det)), last), _mm256_set1_ps(0.5f));
        return _mm256_cvttps_epi32(_mm256_min_ps(last, _mm256_max_ps(zero, index)));
    }

    static __m256 both(__m128 lower, __m128 upper)
    {
        return _mm256_insertf128_ps(_mm256_castps128_ps256(lower), upper, 1);
    }

    // Two steps of four at once: the upper half one step ahead, each half
    // advanced twice per pass, so every lane sees the same float operations
    // in the same order as four at a time. Returns the steps taken.
    int runInPairs(int *out, int steps4)
    {
        if (steps4 < 2)
            return 0;
        const __m256 delta6 = _mm256_set1_ps(step6);
        const __m256 delta16 = _mm256_set1_ps(step16);
        const __m128 det0 = _mm_loadu_ps(lanes);
        const __m128 delta0 = _mm_loadu_ps(steps);
        const __m128 det1 = _mm_add_ps(_mm_add_ps(det0, delta0), _mm_set1_ps(step6));
        const __m128 delta1 = _mm_add_ps(delta0, _mm_set1_ps(step16));
        __m256 det = both(det0, det1);
        __m256 delta = both(delta0, delta1);
        int k = 0;
        for (; k + 2 <= steps4; k += 2) {
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + 4 * k), indicesOf(det));
            det = _mm256_add_ps(_mm256_add_ps(det, delta), delta6);
            delta = _mm256_add_ps(delta, delta16);
            det = _mm256_add_ps(_mm256_add_ps(det, delta), delta6);
            delta = _mm256_add_ps(delta, delta16);
        }
        _mm_storeu_ps(lanes, _mm256_castps256_ps128(det));
        _mm_storeu_ps(steps, _mm256_castps256_ps128(delta));
        group += 4 * int64_t(k);
        return k;
    }

    // Steps of p and q at once, p's in the lower half of each register and
    // q's in the upper: the same operations on each lane as run(). Returns
    // the steps taken, each row's.
    static int runTogether(RadialFetch &p, int *outP, RadialFetch &q, int *outQ, int steps4)
    {
        const __m256 delta6 = both(_mm_set1_ps(p.step6), _mm_set1_ps(q.step6));
        const __m256 delta16 = both(_mm_set1_ps(p.step16), _mm_set1_ps(q.step16));
        __m256 det = both(_mm_loadu_ps(p.lanes), _mm_loadu_ps(q.lanes));
        __m256 delta = both(_mm_loadu_ps(p.steps), _mm_loadu_ps(q.steps));
        for (int k = 0; k < steps4; ++k) {
            const __m256i indices = indicesOf(det);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(outP + 4 * k),
                             _mm256_castsi256_si128(indices));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(outQ + 4 * k),
                             _mm256_extracti128_si256(indices, 1));
            det = _mm256_add_ps(_mm256_add_ps(det, delta), delta6);
            delta = _mm256_add_ps(delta, delta16);
        }
        _mm_storeu_ps(p.lanes, _mm256_castps256_ps128(det));
        _mm_storeu_ps(q.lanes, _mm256_extractf128_ps(det, 1));
        _mm_storeu_ps(p.steps, _mm256_castps256_ps128(delta));
        _mm_storeu_ps(q.steps, _mm256_extractf128_ps(delta, 1));
        p.group += 4 * int64_t(steps4);
        q.group += 4 * int64_t(steps4);
        return steps4;
    }
#endif

    void advance()
    {
        for (int i = 0; i < 4; ++i) {
            lanes[i] = (lanes[i] + steps[i]) + step6;
            steps[i] = steps[i] + step16;
        }
        group += 4;
    }

    const DiscKernel::Disc &g;
    const int y;
    const double a;
    int64_t origin;
    int64_t group = 0; // the pixel of the first lane
    float lanes[4];
    float steps[4];
    float step6 = 0;
    float step16 = 0;
};

// The table's colours at n indices. Four loads a step, not a vector gather:
// the table is 4 KB, in the nearest cache, and here eight loads took less
// time than a gather of eight, or the same (docs/performance.md's history).
[[gnu::always_inline]] inline void lookUp(const u32 *table, const int *index, u32 *out, int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const u32 c0 = table[index[i]];
        const u32 c1 = table[index[i + 1]];
        const u32 c2 = table[index[i + 2]];
        const u32 c3 = table[index[i + 3]];
        out[i] = c0;
        out[i + 1] = c1;
        out[i + 2] = c2;
        out[i + 3] = c3;
    }
    for (; i < n; ++i)
        out[i] = table[index[i]];
}

} // namespace

#endif // DISCKERNEL_RADIAL_H
