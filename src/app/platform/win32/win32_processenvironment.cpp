// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "processenvironment.h"

// Windows has no session bus and no runtime folder for Qt to make.
void ProcessEnvironment::leaveNothingBehind()
{}

void ProcessEnvironment::removeWhatWasMade()
{}
