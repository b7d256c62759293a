// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// The kernel built for AVX2 (8 pixels per step: gradient indices, the
// blend tables' gathers, source-over and the loops GCC vectorises), chosen at
// run time on processors that have it. Compilers that are not asked for AVX2
// for this file build nothing here.

#include "disckernel.h"

#if defined(__AVX2__)
#include "disckernel_impl.h"
#endif

namespace DiscKernel {
namespace Avx2 {

#if defined(__AVX2__)
bool built()
{
    return true;
}

void paintDisc(const Target &target, const Rect &clip, const Disc &disc, Mode mode)
{
    paintDiscImpl(target, clip, disc, mode);
}

void fillBeneath(const Target &target, const Rect &clip, const Disc *discs, int count, Mode mode,
                 uint32_t colour)
{
    fillBeneathImpl(target, clip, discs, count, mode, colour);
}
#else
bool built()
{
    return false;
}

void paintDisc(const Target &, const Rect &, const Disc &, Mode)
{}

void fillBeneath(const Target &, const Rect &, const Disc *, int, Mode, uint32_t)
{}
#endif

} // namespace Avx2
} // namespace DiscKernel
