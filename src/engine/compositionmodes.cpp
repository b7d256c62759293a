/*
 * Turns a composition mode's number into its name by direct lookup in a fixed array of strings.
 */
#include "compositionmodes.h"

namespace CompositionModes {

const char *name(int mode)
{
    // A string's position is its mode's value, so inserting or moving one renames others. Fewer
    // strings than count would leave null pointers at the end; more would not compile.
    static const char *const names[count] = {
        "SourceOver",
        "DestinationOver",
        "Clear",
        "Source",
        "Destination",
        "SourceIn",
        "DestinationIn",
        "SourceOut",
        "DestinationOut",
        "SourceAtop",
        "DestinationAtop",
        "Xor",
        "Plus",
        "Multiply",
        "Screen",
        "Overlay",
        "Darken",
        "Lighten",
        "ColorDodge",
        "ColorBurn",
        "HardLight",
        "SoftLight",
        "Difference",
        "Exclusion",
        "SourceOrDestination",
        "SourceAndDestination",
        "SourceXorDestination",
        "NotSourceAndNotDestination",
        "NotSourceOrNotDestination",
        "NotSourceXorDestination",
        "NotSource",
        "NotSourceAndDestination",
        "SourceAndNotDestination",
        "NotSourceOrDestination",
        "SourceOrNotDestination",
        "ClearDestination",
        "SetDestination",
        "NotDestination",
    };
    // Both bounds are checked before indexing: 22 gives "Difference", -1 gives null.
    return mode >= 0 && mode < count ? names[mode] : nullptr;
}

} // namespace CompositionModes
