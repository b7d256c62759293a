// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef RIMCOVERAGE_AVX2_H
#define RIMCOVERAGE_AVX2_H

// Whether the AVX2 coverage of the rim and of a row's first covered pixel is
// the one-pixel form's, bit for bit, over rows of the given number of random
// discs; if not, says where into difference. Only for processors with AVX2.
bool rimCoverageAgrees(int discs, char *difference, int size);

#endif // RIMCOVERAGE_AVX2_H
