#ifndef COMPOSITIONMODES_H
#define COMPOSITIONMODES_H

// Names of the painter's composition modes by value, free of Qt so that any
// part of the build, or a generator of option lists, can use them.
namespace CompositionModes {

// Values 0 to last name a mode, in the order of QPainter::CompositionMode;
// the last is RasterOp_NotDestination.
constexpr int last = 37;
constexpr int count = last + 1;
constexpr int sourceOver = 0;

// The mode a value paints in: one that names no mode paints as source over,
// so an unusable setting still shows its bubbles.
constexpr int painted(int mode)
{
    return mode >= 0 && mode <= last ? mode : sourceOver;
}

// Qt's enumerator without its "CompositionMode_" or "RasterOp_" prefix, such
// as "Multiply" for 13 or "SourceOrDestination" for 24; null for a value that
// names no mode.
const char *name(int mode);

} // namespace CompositionModes

#endif // COMPOSITIONMODES_H
