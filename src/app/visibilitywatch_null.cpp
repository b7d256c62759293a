#include "visibilitywatch.h"

// Window systems that tell nothing of who sees a window (offscreen): the
// canvas draws on.
void watchNoVisibility(VisibilityWatch *, QtBubbles *)
{}
