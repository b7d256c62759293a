// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "modevisibility.h"

#include "compositionmodes.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <cstdlib>

namespace {

constexpr int side = 24;
constexpr int maxUnseenStep = 2;

bool differsVisibly(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > maxUnseenStep ||
           std::abs(qGreen(a) - qGreen(b)) > maxUnseenStep ||
           std::abs(qBlue(a) - qBlue(b)) > maxUnseenStep;
}

} // namespace

namespace ModeVisibility {

bool showsBubbles(int mode, const QColor &background, bool contour)
{
    // The corners of the colour cube and a middle grey: a mode that hides all
    // of them, each fading to white, hides any random bubble colour.
    static const QRgb discColours[] = {0x000000, 0xff0000, 0x00ff00, 0x0000ff, 0xffff00,
                                       0xff00ff, 0x00ffff, 0xffffff, 0x808080};
    // What a window shows: opaque pixels, as in the screen's backing store.
    const QRgb ground = background.rgb() | 0xff000000u;
    const QPointF centre(side / 2.0, side / 2.0);
    // As on the canvas.
    mode = CompositionModes::painted(mode);
    for (QRgb colour : discColours) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(ground);
        QRadialGradient gradient(centre, side / 2.0 - 1);
        gradient.setColorAt(0.0, QColor(colour));
        gradient.setColorAt(1.0, QColor(255, 255, 255, contour ? 255 : 0));
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode(mode));
        painter.setPen(Qt::NoPen);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(gradient);
        painter.drawEllipse(centre, side / 2.0 - 1, side / 2.0 - 1);
        painter.end();
        for (int y = 0; y < side; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < side; ++x)
                if (differsVisibly(row[x], ground))
                    return true;
        }
    }
    return false;
}

bool showsOnSomeBackground(int mode, bool contour)
{
    static const QRgb backgrounds[] = {0x000000, 0x808080, 0xffffff, 0xff0000,
                                       0x00ff00, 0x0000ff, 0x123456};
    for (QRgb ground : backgrounds)
        if (showsBubbles(mode, QColor(ground), contour))
            return true;
    return false;
}

} // namespace ModeVisibility
