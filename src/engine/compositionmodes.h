#ifndef COMPOSITIONMODES_H
#define COMPOSITIONMODES_H

// Names of the painter's composition modes by value, free of Qt so that any
// part of the build, or a generator of option lists, can use them.
namespace CompositionModes {

// Values 0 to 37 name a mode, in the order of QPainter::CompositionMode.
constexpr int count = 38;

// Qt's enumerator without its "CompositionMode_" or "RasterOp_" prefix, such
// as "Multiply" for 13 or "SourceOrDestination" for 24; null for a value that
// names no mode.
const char *name(int mode);

} // namespace CompositionModes

#endif // COMPOSITIONMODES_H
