#include "windowwatch.h"

// Another process can ask a window to close (a close event), never destroy it.
void closeWhenDestroyedFromOutside(QWidget *)
{}
