// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// The kernel at the baseline x86-64 level (SSE2), which every Windows and
// Linux desktop has; also the build for other processors.

#include "disckernel_impl.h"

namespace DiscKernel {
namespace Baseline {

bool supports(int mode)
{
    return supportsMode(mode);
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

} // namespace Baseline
} // namespace DiscKernel
