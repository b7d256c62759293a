// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef ICONART_H
#define ICONART_H

#include <QImage>

// Orbelune's bubbles drawn as a square icon image, straight (not
// premultiplied) ARGB32 on a transparent ground.
QImage renderIcon(int size);

#endif
