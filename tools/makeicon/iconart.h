#ifndef ICONART_H
#define ICONART_H

#include <QImage>

// Orbelune's bubbles drawn as a square icon image, straight (not
// premultiplied) ARGB32 on a transparent ground.
QImage renderIcon(int size);

#endif
