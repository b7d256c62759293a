// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef TESTCANVAS_H
#define TESTCANVAS_H

#include "qtbubble.h"
#include "qtbubbles.h"

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <random>

// A canvas whose clock the test sets, and which counts its paints.
class TestCanvas : public QtBubbles
{
public:
    explicit TestCanvas(QWidget *parent = nullptr) : QtBubbles(parent) {}

    qint64 now = 0;
    int paints = 0;

    // Paints one frame at canvas time ms into an image of the canvas's size and
    // returns it. A canvas without area gets a 1x1 frame for the clock to advance.
    QImage frameAt(qint64 ms, QRgb fill = 0)
    {
        now = ms;
        const QSize keep = size();
        if (keep.isEmpty())
            resize(1, 1);
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(fill);
        render(&image);
        if (keep.isEmpty())
            resize(keep);
        return image;
    }

protected:
    qint64 clockMs() const override { return now; }
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QtBubbles::paintEvent(event);
    }
};

// What QRandomGenerator(quint32) draws, computed from the standard library: the
// same Mersenne Twister seeded through a one-element seed sequence.
class ReferenceDraws
{
public:
    explicit ReferenceDraws(quint32 seed)
    {
        std::seed_seq seq{seed};
        engine.seed(seq);
    }

    quint32 next() { return quint32(engine()); }
    // floor(bound * g / 2^32)
    quint32 bounded(quint32 bound) { return quint32((quint64(bound) * next()) >> 32); }
    // Two outputs, the first in the low half; the top 53 bits over 2^53.
    double unit()
    {
        const quint64 low = next();
        const quint64 high = next();
        return double((low | (high << 32)) >> 11) / double(quint64(1) << 53);
    }
    int byte() { return int(next() >> 24); }

    struct Bubble
    {
        QPointF center;
        double rate;
        QColor inner;
    };
    // The six draws of one respawn: y, x, rate, blue, green, red.
    Bubble respawn(int width, int height)
    {
        Bubble b;
        const quint32 y = bounded(quint32(height));
        const quint32 x = bounded(quint32(width));
        b.center = QPointF(x, y);
        b.rate = (unit() * 100 * 0.01 + 1.0) * 0.04;
        const int blue = byte();
        const int green = byte();
        const int red = byte();
        b.inner = QColor(red, green, blue);
        return b;
    }

private:
    std::mt19937 engine;
};

#endif // TESTCANVAS_H
