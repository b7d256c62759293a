// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "visibilitywatch.h"

// Window systems that tell nothing of who sees a window (offscreen): the
// canvas draws on.
void watchNoVisibility(VisibilityWatch *, QtBubbles *)
{}
