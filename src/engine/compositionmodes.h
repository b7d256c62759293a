// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef COMPOSITIONMODES_H
#define COMPOSITIONMODES_H

// The painter's composition modes by value, made from compositionmodes.def
// and free of Qt, so that any part of the build, or a generator of option
// lists, can use them.
namespace CompositionModes {

// What bubbles show on an opaque background.
enum class Shows { Always, WithoutRims, Never };

// Whether the dialog's box offers a mode, or only the file and the command
// line do.
enum class Offer { Offered, FileOnly };

struct Row
{
    int value;
    // Qt's enumerator without its "CompositionMode_" or "RasterOp_" prefix.
    const char *name;
    // Painted by the disc kernel rather than by Qt's raster engine.
    bool kernel;
    Shows shows;
    Offer offer;
};

inline constexpr Row table[] = {
#define MODE(value, qtPrefix, name, painter, shows, offered)                                       \
    {value, #name, painter, Shows::shows, Offer::offered},
#include "compositionmodes.def"
};

// Values 0 to last name a mode, in the order of QPainter::CompositionMode.
constexpr int count = int(sizeof(table) / sizeof(table[0]));
constexpr int last = count - 1;
constexpr int sourceOver = 0;

constexpr bool listedInOrder()
{
    for (int i = 0; i < count; ++i)
        if (table[i].value != i)
            return false;
    return true;
}
static_assert(listedInOrder(), "compositionmodes.def lists every mode once, by value from 0");

// The highest mode the dialog's box offers: the offered modes come first.
constexpr int lastOffered()
{
    int lastOne = -1;
    for (int i = 0; i < count; ++i)
        if (table[i].offer == Offer::Offered)
            lastOne = i;
    for (int i = 0; i < lastOne; ++i)
        if (table[i].offer != Offer::Offered)
            return -1;
    return lastOne;
}
static_assert(lastOffered() >= sourceOver,
              "compositionmodes.def: the offered modes come first, from 0, as the box counts");

constexpr bool exists(int mode)
{
    return mode >= 0 && mode <= last;
}

// The mode a value paints in: one that names no mode paints as source over,
// so an unusable setting still shows its bubbles.
constexpr int painted(int mode)
{
    return exists(mode) ? mode : sourceOver;
}

// Whether the disc kernel paints the mode (false for a value that names none).
constexpr bool kernelPaints(int mode)
{
    return exists(mode) && table[mode].kernel;
}

// Qt's enumerator without its "CompositionMode_" or "RasterOp_" prefix, such
// as "Multiply" for 13 or "SourceOrDestination" for 24; null for a value that
// names no mode.
constexpr const char *name(int mode)
{
    return exists(mode) ? table[mode].name : nullptr;
}

} // namespace CompositionModes

#endif // COMPOSITIONMODES_H
