#include "visibilitywatch.h"

// Window systems that tell nothing of who sees a window (offscreen, Wayland
// through Qt 5): the canvas draws on.
void watchNoVisibility(VisibilityWatch *, QtBubbles *)
{}
