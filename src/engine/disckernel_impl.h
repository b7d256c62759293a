// The kernel's body, compiled once per instruction set: each including file
// opens its own namespace around it. Everything here has internal linkage and
// calls no library templates, so no code built for one instruction set can
// stand in for another's at link time.
//
// The arithmetic is Qt 5's raster engine's for 32-bit premultiplied pixels:
// BYTE_MUL, INTERPOLATE_PIXEL_255, qt_div_255 and each mode's formula, with
// the coverage of a pixel as the span's constant alpha.

#include "disckernel.h"

#include <cmath>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

using u32 = uint32_t;

// Pixels of a span handled per pass through the gradient fetch.
constexpr int chunk = 256;
constexpr int tableSize = DiscKernel::tableSize;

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

inline u32 addSaturated(u32 d, u32 s)
{
    u32 result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const u32 sum = ((d >> shift) & 0xff) + ((s >> shift) & 0xff);
        result |= (sum > 255 ? 255u : sum) << shift;
    }
    return result;
}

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

// Porter-Duff modes and the raster operations that ignore the source. full()
// is the mode at coverage 255, partial() below it.

struct SourceOver
{
    static u32 full(u32 d, u32 s) { return s + byteMul(d, 255 - u32(alphaOf(s))); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        s = byteMul(s, ca);
        return s + byteMul(d, 255 - u32(alphaOf(s)));
    }
};

struct DestinationOver
{
    static u32 full(u32 d, u32 s) { return d + byteMul(s, 255 - u32(alphaOf(d))); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        return d + byteMul(byteMul(s, ca), 255 - u32(alphaOf(d)));
    }
};

struct Clear
{
    static u32 full(u32, u32) { return 0; }
    static u32 partial(u32 d, u32, u32 ca) { return byteMul(d, 255 - ca); }
};

struct Source
{
    static u32 full(u32, u32 s) { return s; }
    static u32 partial(u32 d, u32 s, u32 ca) { return interpolate255(s, ca, d, 255 - ca); }
};

struct Destination
{
    static u32 full(u32 d, u32) { return d; }
    static u32 partial(u32 d, u32, u32) { return d; }
};

struct SourceIn
{
    static u32 full(u32 d, u32 s) { return byteMul(s, u32(alphaOf(d))); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        return interpolate255(byteMul(s, ca), u32(alphaOf(d)), d, 255 - ca);
    }
};

struct DestinationIn
{
    static u32 full(u32 d, u32 s) { return byteMul(d, u32(alphaOf(s))); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        return byteMul(d, u32(div255(alphaOf(s) * int(ca))) + 255 - ca);
    }
};

struct SourceOut
{
    static u32 full(u32 d, u32 s) { return byteMul(s, 255 - u32(alphaOf(d))); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        return interpolate255(byteMul(s, ca), 255 - u32(alphaOf(d)), d, 255 - ca);
    }
};

struct DestinationOut
{
    static u32 full(u32 d, u32 s) { return byteMul(d, 255 - u32(alphaOf(s))); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        return byteMul(d, u32(div255((255 - alphaOf(s)) * int(ca))) + 255 - ca);
    }
};

struct SourceAtop
{
    static u32 full(u32 d, u32 s)
    {
        return interpolate255(s, u32(alphaOf(d)), d, 255 - u32(alphaOf(s)));
    }
    static u32 partial(u32 d, u32 s, u32 ca) { return full(d, byteMul(s, ca)); }
};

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

struct Xor
{
    static u32 full(u32 d, u32 s)
    {
        return interpolate255(s, 255 - u32(alphaOf(d)), d, 255 - u32(alphaOf(s)));
    }
    static u32 partial(u32 d, u32 s, u32 ca) { return full(d, byteMul(s, ca)); }
};

struct Plus
{
    static u32 full(u32 d, u32 s) { return addSaturated(d, s); }
    static u32 partial(u32 d, u32 s, u32 ca)
    {
        return interpolate255(addSaturated(d, s), ca, d, 255 - ca);
    }
};

struct ClearDestination
{
    static u32 full(u32, u32) { return 0xff000000u; }
    static u32 partial(u32 d, u32, u32 ca) { return (ca << 24) + byteMul(d, 255 - ca); }
};

struct SetDestination
{
    static u32 full(u32, u32) { return 0xffffffffu; }
    static u32 partial(u32 d, u32, u32 ca) { return ca * 0x01010101u + byteMul(d, 255 - ca); }
};

// A formula's result for every pair of channels of an opaque source over an
// opaque destination, the usual case (rims on, an opaque background): one
// lookup instead of the divisions of the dearest modes. Built at first use.
template <class Channel> struct OpaqueTable
{
    uint8_t values[256 * 256];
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

// The separable blend modes: one formula per colour channel (d and s the
// destination's and source's premultiplied channel), alpha mixed alike.
template <class Channel> struct Separable
{
    static u32 full(u32 d, u32 s)
    {
        return fullWith(Channel::tabled ? opaqueTable<Channel>() : nullptr, d, s);
    }
    // The table, when the mode has one, fetched once for a run of pixels.
    static u32 fullWith(const uint8_t *table, u32 d, u32 s)
    {
        if (Channel::tabled && (d & s) >= 0xff000000u) {
            const auto at = [&](int shift) {
                return u32(table[((s >> shift) & 0xff) << 8 | ((d >> shift) & 0xff)]) << shift;
            };
            return 0xff000000u | at(16) | at(8) | at(0);
        }
        const int da = alphaOf(d);
        const int sa = alphaOf(s);
        return argb(mixAlpha(da, sa), Channel::op(redOf(d), redOf(s), da, sa),
                    Channel::op(greenOf(d), greenOf(s), da, sa),
                    Channel::op(blueOf(d), blueOf(s), da, sa));
    }
    static u32 partial(u32 d, u32 s, u32 ca) { return interpolate255(full(d, s), ca, d, 255 - ca); }
};

struct MultiplyOp
{
    static constexpr bool tabled = false;
    static int op(int d, int s, int da, int sa)
    {
        return div255(s * d + s * (255 - da) + d * (255 - sa));
    }
};

struct ScreenOp
{
    static constexpr bool tabled = false;
    static int op(int d, int s, int, int) { return 255 - (((255 - d) * (255 - s)) >> 8); }
};

struct OverlayOp
{
    static constexpr bool tabled = false;
    static int op(int d, int s, int da, int sa)
    {
        const int temp = s * (255 - da) + d * (255 - sa);
        if (2 * d < da)
            return div255(2 * s * d + temp);
        return div255(sa * da - 2 * (da - d) * (sa - s) + temp);
    }
};

struct DarkenOp
{
    static constexpr bool tabled = false;
    static int op(int d, int s, int da, int sa)
    {
        return div255(minOf(s * da, d * sa) + s * (255 - da) + d * (255 - sa));
    }
};

struct LightenOp
{
    static constexpr bool tabled = false;
    static int op(int d, int s, int da, int sa)
    {
        return div255(maxOf(s * da, d * sa) + s * (255 - da) + d * (255 - sa));
    }
};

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
};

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
};

struct HardLightOp
{
    static constexpr bool tabled = false;
    static int op(int d, int s, int da, int sa)
    {
        const int temp = s * (255 - da) + d * (255 - sa);
        if (2 * s < sa)
            return div255(2 * s * d + temp);
        return div255(sa * da - 2 * (da - d) * (sa - s) + temp);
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
            return (d * sa * 255 +
                    da * (s2 - sa) * ((((16 * dNp - 12 * 255) * dNp + 3 * 65025) * dNp) / 65025) +
                    temp) /
                   65025;
        const int rootTerm =
            dNp >= 0 && dNp < 256 ? rootOf255Times.values[dNp] : int(root(double(dNp * 255)));
        return (d * sa * 255 + da * (s2 - sa) * (rootTerm - dNp) + temp) / 65025;
    }
};

struct DifferenceOp
{
    static constexpr bool tabled = false;
    static int op(int d, int s, int da, int sa)
    {
        return s + d - div255(2 * minOf(s * da, d * sa));
    }
};

struct ExclusionOp
{
    static constexpr bool tabled = false;
    static int op(int d, int s, int, int) { return d + s - ((d * s) >> 7); }
};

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
            while (group + 4 <= x)
                advance();
            const int64_t limit = end < origin + fetchLength ? end : origin + fetchLength;
            // A step that begins before x, one that ends past limit, and the
            // whole steps between them.
            if (group < x) {
                partial(out, first, x, limit);
                if (group + 4 > limit) {
                    x = limit;
                    continue;
                }
                advance();
            }
            if (group + 4 <= limit)
                run(out + (group - first), int((limit - group) / 4));
            if (group < limit)
                partial(out, first, group, limit);
            x = limit;
        }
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
#if defined(__SSE2__) || defined(_M_X64)
        const __m128 zero = _mm_setzero_ps();
        const __m128 half = _mm_set1_ps(0.5f);
        const __m128 last = _mm_set1_ps(top);
        const __m128 delta6 = _mm_set1_ps(step6);
        const __m128 delta16 = _mm_set1_ps(step16);
        __m128 det = _mm_loadu_ps(lanes);
        __m128 delta = _mm_loadu_ps(steps);
        for (int k = 0; k < steps4; ++k) {
            const __m128 index =
                _mm_add_ps(_mm_mul_ps(_mm_sqrt_ps(_mm_max_ps(zero, det)), last), half);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 4 * k),
                             _mm_cvttps_epi32(_mm_min_ps(last, _mm_max_ps(zero, index))));
            det = _mm_add_ps(_mm_add_ps(det, delta), delta6);
            delta = _mm_add_ps(delta, delta16);
        }
        _mm_storeu_ps(lanes, det);
        _mm_storeu_ps(steps, delta);
        group += 4 * int64_t(steps4);
#else
        for (int k = 0; k < steps4; ++k) {
            compute(out + 4 * k);
            advance();
        }
#endif
    }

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

// Area of the unit square centred (vx, vy) from the centre that the disc of
// radius r covers. The circle is taken as its tangent at the point nearest the
// square's centre, less the sliver between tangent and arc (t^2 / 2r at t
// along the tangent); small discs are sampled instead.
double coveredArea(double vx, double vy, double r)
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
    const double d = root(vx * vx + vy * vy);
    const double nx = vx / d;
    const double ny = vy / d;
    const double s = r - d;
    const double a = nx < 0 ? -nx : nx;
    const double b = ny < 0 ? -ny : ny;
    const double big = a > b ? a : b;
    const double small = a > b ? b : a;
    const double u = s + (big + small) / 2;
    double area;
    if (u <= 0)
        return 0;
    if (u >= big + small)
        area = 1;
    else if (small < 1e-9)
        area = u / big;
    else if (u < small)
        area = u * u / (2 * big * small);
    else if (u <= big)
        area = (u - small / 2) / big;
    else
        area = 1 - (big + small - u) * (big + small - u) / (2 * big * small);

    // The tangent's stretch inside the square, as offsets t from its point
    // nearest the centre: |s nx - t ny| <= 1/2 and |s ny + t nx| <= 1/2.
    double lo = -1e300;
    double hi = 1e300;
    const auto within = [&](double c, double k) {
        if (k > -1e-12 && k < 1e-12) {
            if (c < -0.5 || c > 0.5)
                hi = lo - 1;
            return;
        }
        double t0 = (-0.5 - c) / k;
        double t1 = (0.5 - c) / k;
        if (t0 > t1) {
            const double swap = t0;
            t0 = t1;
            t1 = swap;
        }
        lo = lo > t0 ? lo : t0;
        hi = hi < t1 ? hi : t1;
    };
    within(s * nx, -ny);
    within(s * ny, nx);
    if (hi > lo)
        area -= (hi * hi * hi - lo * lo * lo) / (6 * r);
    return area < 0 ? 0 : area > 1 ? 1 : area;
}

// Qt's rasteriser truncates the covered area to 1/256 steps, 256 meaning 255.
inline u32 coverageOf(double area)
{
    const int c = int(area * 256);
    return u32(c > 255 ? 255 : c);
}

template <class Op> void compositeRun(u32 *__restrict dest, const u32 *__restrict src, int n)
{
    for (int i = 0; i < n; ++i)
        dest[i] = Op::full(dest[i], src[i]);
}

template <class Channel>
void compositeRunTabled(u32 *__restrict dest, const u32 *__restrict src, int n)
{
    const uint8_t *table = opaqueTable<Channel>();
    for (int i = 0; i < n; ++i)
        dest[i] = Separable<Channel>::fullWith(table, dest[i], src[i]);
}

// The whole-coverage run of a span: chosen by overloading on the mode.
template <class Op> void composite(const Op *, u32 *dest, const u32 *src, int n)
{
    compositeRun<Op>(dest, src, n);
}

template <class Channel>
void composite(const Separable<Channel> *, u32 *dest, const u32 *src, int n)
{
    if (Channel::tabled)
        compositeRunTabled<Channel>(dest, src, n);
    else
        compositeRun<Separable<Channel>>(dest, src, n);
}

inline int clampTo(double v, int lo, int hi)
{
    return v <= lo ? lo : v >= hi ? hi : int(v);
}

template <class Op>
void paintWith(const DiscKernel::Target &target, const DiscKernel::Rect &clip,
               const DiscKernel::Disc &disc)
{
    const double cx = disc.cx;
    const double cy = disc.cy;
    const double r = disc.radius;
    const double r2 = r * r;
    const int rowFirst = clampTo(std::floor(cy - r), clip.y0, clip.y1);
    const int rowEnd = clampTo(std::ceil(cy + r), clip.y0, clip.y1);
    int index[chunk];
    u32 src[chunk];
    for (int y = rowFirst; y < rowEnd; ++y) {
        const double top = y - cy;
        const double bottom = top + 1;
        if (top >= r || bottom <= -r)
            continue;
        const double nearDy = top > 0 ? top : bottom < 0 ? -bottom : 0;
        const double farDy = -top > bottom ? -top : bottom;
        const double outer = root(r2 - nearDy * nearDy);
        // Pixels inside the outer reach are touched; those inside the inner
        // one (where the row's far edge meets the circle) are covered whole.
        const int width = target.width;
        const int touchedFirst = clampTo(std::floor(cx - outer), 0, width);
        const int touchedEnd = clampTo(std::ceil(cx + outer), 0, width);
        int wholeFirst = touchedEnd;
        int wholeEnd = touchedEnd;
        if (farDy < r) {
            const double inner = root(r2 - farDy * farDy);
            const double first = std::ceil(cx - inner);
            const double end = std::floor(cx + inner);
            if (end > first) {
                wholeFirst = clampTo(first, 0, width);
                wholeEnd = clampTo(end, 0, width);
            }
        }
        const double vy = y + 0.5 - cy;
        const auto coverage = [&](int x) {
            return x >= wholeFirst && x < wholeEnd ? 255u
                                                   : coverageOf(coveredArea(x + 0.5 - cx, vy, r));
        };
        // Qt's span for the row starts at its first pixel of any coverage
        // within the image, and the gradient's recurrence with it.
        int spanFirst = touchedFirst;
        while (spanFirst < touchedEnd && coverage(spanFirst) == 0)
            ++spanFirst;
        const int first = spanFirst > clip.x0 ? spanFirst : clip.x0;
        const int end = touchedEnd < clip.x1 ? touchedEnd : clip.x1;
        u32 *row = target.pixels + std::ptrdiff_t(y) * target.stride;
        RadialFetch fetch(disc, y, spanFirst);
        const auto edge = [&](int at, u32 s) {
            const u32 ca = coverage(at);
            if (ca == 255)
                row[at] = Op::full(row[at], s);
            else if (ca != 0)
                row[at] = Op::partial(row[at], s, ca);
        };
        for (int x = first; x < end; x += chunk) {
            const int n = end - x < chunk ? end - x : chunk;
            fetch.indices(index, x, n);
            for (int i = 0; i < n; ++i)
                src[i] = disc.table[index[i]];
            const int runFirst = wholeFirst > x ? (wholeFirst < x + n ? wholeFirst : x + n) : x;
            const int runEnd =
                wholeEnd < x + n ? (wholeEnd > runFirst ? wholeEnd : runFirst) : x + n;
            for (int at = x; at < runFirst; ++at)
                edge(at, src[at - x]);
            composite(static_cast<const Op *>(nullptr), row + runFirst, src + (runFirst - x),
                      runEnd - runFirst);
            for (int at = runEnd; at < x + n; ++at)
                edge(at, src[at - x]);
        }
    }
}

inline bool supportsMode(int mode)
{
    return (mode >= 0 && mode <= 23) || mode == 35 || mode == 36;
}

void paintDiscImpl(const DiscKernel::Target &target, const DiscKernel::Rect &clip,
                   const DiscKernel::Disc &disc, int mode)
{
    if (!(disc.radius > 0) || clip.x0 >= clip.x1 || clip.y0 >= clip.y1)
        return;
    switch (mode) {
    case 0:
        // An opaque gradient makes Qt composite source-over as source.
        if (disc.opaque)
            return paintWith<Source>(target, clip, disc);
        return paintWith<SourceOver>(target, clip, disc);
    case 1:
        return paintWith<DestinationOver>(target, clip, disc);
    case 2:
        return paintWith<Clear>(target, clip, disc);
    case 3:
        return paintWith<Source>(target, clip, disc);
    case 4:
        return;
    case 5:
        return paintWith<SourceIn>(target, clip, disc);
    case 6:
        return paintWith<DestinationIn>(target, clip, disc);
    case 7:
        return paintWith<SourceOut>(target, clip, disc);
    case 8:
        return paintWith<DestinationOut>(target, clip, disc);
    case 9:
        return paintWith<SourceAtop>(target, clip, disc);
    case 10:
        return paintWith<DestinationAtop>(target, clip, disc);
    case 11:
        return paintWith<Xor>(target, clip, disc);
    case 12:
        return paintWith<Plus>(target, clip, disc);
    case 13:
        return paintWith<Separable<MultiplyOp>>(target, clip, disc);
    case 14:
        return paintWith<Separable<ScreenOp>>(target, clip, disc);
    case 15:
        return paintWith<Separable<OverlayOp>>(target, clip, disc);
    case 16:
        return paintWith<Separable<DarkenOp>>(target, clip, disc);
    case 17:
        return paintWith<Separable<LightenOp>>(target, clip, disc);
    case 18:
        return paintWith<Separable<ColorDodgeOp>>(target, clip, disc);
    case 19:
        return paintWith<Separable<ColorBurnOp>>(target, clip, disc);
    case 20:
        return paintWith<Separable<HardLightOp>>(target, clip, disc);
    case 21:
        return paintWith<Separable<SoftLightOp>>(target, clip, disc);
    case 22:
        return paintWith<Separable<DifferenceOp>>(target, clip, disc);
    case 23:
        return paintWith<Separable<ExclusionOp>>(target, clip, disc);
    case 35:
        return paintWith<ClearDestination>(target, clip, disc);
    case 36:
        return paintWith<SetDestination>(target, clip, disc);
    default:
        return;
    }
}

} // namespace
