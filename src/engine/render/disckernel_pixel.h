// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef DISCKERNEL_PIXEL_H
#define DISCKERNEL_PIXEL_H

// Pixel arithmetic of Qt 5's raster engine for 32-bit premultiplied ARGB
// (qrgb.h and qdrawhelper_p.h), one pixel at a time. Part of the kernel's
// body: internal linkage, compiled once per instruction set.

#include <cmath>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace {

using u32 = uint32_t;

// Whether this is the AVX2 build: where the builds differ, each takes its own
// branch of an if constexpr on it.
#if defined(__AVX2__)
constexpr bool avx2Build = true;
#else
constexpr bool avx2Build = false;
#endif

inline float rootf(float v)
{
#if defined(__GNUC__)
    return __builtin_sqrtf(v);
#else
    return std::sqrt(v);
#endif
}

inline double root(double v)
{
#if defined(__GNUC__)
    return __builtin_sqrt(v);
#else
    return std::sqrt(v);
#endif
}

// qt_div_255.
inline int div255(int x)
{
    return (x + (x >> 8) + 0x80) >> 8;
}

inline int alphaOf(u32 p)
{
    return int(p >> 24);
}

inline int redOf(u32 p)
{
    return int((p >> 16) & 0xff);
}

inline int greenOf(u32 p)
{
    return int((p >> 8) & 0xff);
}

inline int blueOf(u32 p)
{
    return int(p & 0xff);
}

inline u32 argb(int a, int r, int g, int b)
{
    return (u32(a & 0xff) << 24) | (u32(r & 0xff) << 16) | (u32(g & 0xff) << 8) | u32(b & 0xff);
}

// Each channel times a / 255, rounded as Qt's BYTE_MUL does.
inline u32 byteMul(u32 x, u32 a)
{
    uint64_t t = ((uint64_t(x) | (uint64_t(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return u32(t) | u32(t >> 24);
}

// (x * a + y * b) / 255 per channel, as Qt's INTERPOLATE_PIXEL_255.
inline u32 interpolate255(u32 x, u32 a, u32 y, u32 b)
{
    u32 t = (x & 0xff00ff) * a + (y & 0xff00ff) * b;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a + ((y >> 8) & 0xff00ff) * b;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// Qt's comp_func_Plus: each channel added, saturated at 255.
inline u32 addSaturated(u32 d, u32 s)
{
    u32 result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const u32 sum = ((d >> shift) & 0xff) + ((s >> shift) & 0xff);
        result |= (sum > 255 ? 255u : sum) << shift;
    }
    return result;
}

// The alpha of the separable blend modes: sa + da - sa da, with Qt's >> 8.
inline int mixAlpha(int da, int sa)
{
    return 255 - ((255 - sa) * (255 - da) >> 8);
}

inline int minOf(int a, int b)
{
    return a < b ? a : b;
}

inline int maxOf(int a, int b)
{
    return a > b ? a : b;
}

// Asks for pixels [p, p + n) to be brought into the cache.
inline void prefetch([[maybe_unused]] const u32 *p, [[maybe_unused]] int n)
{
#if defined(__SSE2__) || defined(_M_X64)
    const char *line = reinterpret_cast<const char *>(p);
    for (const char *end = line + std::ptrdiff_t(n) * 4; line < end; line += 64)
        _mm_prefetch(line, _MM_HINT_T0);
#endif
}

// Several pixels a step, each channel widened to 16 bits: BYTE_MUL's
// arithmetic is exact there (x a + (x a >> 8) + 0x80 stays below 65536).

#if defined(__SSE2__) || defined(_M_X64)
inline __m128i byteMul16(__m128i x, __m128i a)
{
    const __m128i t = _mm_mullo_epi16(x, a);
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

// Each pixel's alpha in all four of its channels.
inline __m128i alpha16(__m128i x)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xff), 0xff);
}
#endif

#if defined(__AVX2__)
inline __m256i byteMul16(__m256i x, __m256i a)
{
    const __m256i t = _mm256_mullo_epi16(x, a);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
}

inline __m256i alpha16(__m256i x)
{
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xff), 0xff);
}
#endif

} // namespace

#endif // DISCKERNEL_PIXEL_H
