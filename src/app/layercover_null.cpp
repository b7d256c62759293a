// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "layercover.h"

// Windows has no Wayland compositor: every saver window is full screen.
bool LayerCover::reachable(bool)
{
    return false;
}

void LayerCover::useLayerSurfaces()
{}

bool LayerCover::active()
{
    return false;
}

bool LayerCover::layerSurfaces()
{
    return false;
}

void LayerCover::makeCover(QWindow *, QScreen *)
{}
