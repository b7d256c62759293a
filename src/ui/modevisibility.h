// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef MODEVISIBILITY_H
#define MODEVISIBILITY_H

#include <QColor>

// Whether bubbles drawn in a composition mode can be seen at all: a few test
// discs of very different colours, each painted the way a bubble paints its
// gradient (its colour to a white rim, opaque with contouring, transparent
// without), are laid on the background and compared with it.
namespace ModeVisibility {

// False when no test disc changes any pixel of the opaque background by more
// than two levels in a channel.
bool showsBubbles(int mode, const QColor &background, bool contour);

// False when the mode hides the bubbles on every one of a range of opaque
// backgrounds, from black to white and the saturated primaries.
bool showsOnSomeBackground(int mode, bool contour);

} // namespace ModeVisibility

#endif // MODEVISIBILITY_H
