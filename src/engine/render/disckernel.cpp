// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "disckernel.h"

#include <cstring>

namespace DiscKernel {

namespace Baseline {
bool supports(int mode);
void paintDisc(const Target &target, const Rect &clip, const Disc &disc, Mode mode);
void fillBeneath(const Target &target, const Rect &clip, const Disc *discs, int count, Mode mode,
                 uint32_t colour);
} // namespace Baseline

namespace Avx2 {
bool built();
void paintDisc(const Target &target, const Rect &clip, const Disc &disc, Mode mode);
void fillBeneath(const Target &target, const Rect &clip, const Disc *discs, int count, Mode mode,
                 uint32_t colour);
} // namespace Avx2

namespace {

using PaintFunction = void (*)(const Target &, const Rect &, const Disc &, Mode);
using FillFunction = void (*)(const Target &, const Rect &, const Disc *, int, Mode, uint32_t);

// Both halves must hold: where the AVX2 file was built without AVX2, built() is false and its
// paintDisc is an empty stub, so choosing it would leave discs unpainted.
bool hasAvx2()
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    return Avx2::built() && __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// Both functions come from one instruction set and are replaced together, so fillBeneath skips
// just the pixels that its own paintDisc will overwrite.
struct Choice
{
    PaintFunction paint;
    FillFunction fill;
    const char *name;
};

const char *baselineName()
{
#if defined(__x86_64__) || defined(_M_X64) || defined(__i386__) || defined(_M_IX86)
    return "sse2";
#else
    return "generic";
#endif
}

Choice best()
{
    if (hasAvx2())
        return {Avx2::paintDisc, Avx2::fillBeneath, "avx2"};
    return {Baseline::paintDisc, Baseline::fillBeneath, baselineName()};
}

Choice &current()
{
    // The processor is queried once, on the first call; the reference lets useVariant replace the
    // choice later.
    static Choice choice = best();
    return choice;
}

} // namespace

bool supports(int mode)
{
    // No variant is consulted, as the modes come from compositionmodes.def, not from the
    // instruction set.
    return Baseline::supports(mode);
}

void paintDisc(const Target &target, const Rect &clip, const Disc &disc, Mode mode)
{
    current().paint(target, clip, disc, mode);
}

void fillBeneath(const Target &target, const Rect &clip, const Disc *discs, int count, Mode mode,
                 uint32_t colour)
{
    // A clip without height needs no test here: the kernel's row loop then runs zero times.
    if (clip.x0 < clip.x1)
        current().fill(target, clip, discs, count, mode, colour);
}

const char *variant()
{
    return current().name;
}

// Call it while no other thread paints, as the assignment takes no lock. An unmatched name, such
// as "generic" on x86, leaves the current choice in place.
bool useVariant(const char *name)
{
    if (std::strcmp(name, "avx2") == 0 && hasAvx2()) {
        current() = {Avx2::paintDisc, Avx2::fillBeneath, "avx2"};
        return true;
    }
    if (std::strcmp(name, baselineName()) == 0) {
        current() = {Baseline::paintDisc, Baseline::fillBeneath, baselineName()};
        return true;
    }
    return false;
}

} // namespace DiscKernel
