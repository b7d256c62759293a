#ifndef WINDOWWATCH_H
#define WINDOWWATCH_H

class QWidget;

// Closes a top-level window, as its close button would, once another program
// destroys its native window. Under X11 any client may destroy any window and
// Qt does not notice: the process would run on with no window at all. On
// Windows only a window's own thread can destroy it, so nothing is watched.
void closeWhenDestroyedFromOutside(QWidget *window);

#endif // WINDOWWATCH_H
