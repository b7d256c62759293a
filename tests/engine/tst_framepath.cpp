// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "compositionmodes.h"
#include "disckernel.h"
#include "qtbubble.h"
#include "qtbubbles.h"
#include "referenceframe.h"

#include "checks.h"
#include <QBackingStore>
#include <QPainter>

#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The canvas on a clock the test sets.
class ClockedCanvas : public QtBubbles
{
public:
    using QtBubbles::QtBubbles;
    qint64 now = 0;
    int paints = 0;

protected:
    qint64 clockMs() const override { return now; }
    void paintEvent(QPaintEvent *event) override
    {
        QtBubbles::paintEvent(event);
        ++paints;
    }
};

// Edge pixels of a channel difference larger than this, against Qt drawing the
// same frame with each circle as a polygon of 4096 sides. Qt rounds polygon
// vertices to 1/256 px and truncates coverage to 1/256 steps; the kernel takes
// the circle locally as its tangent with a curvature correction. Measured over
// these runs the two differ by at most 3 levels in a pixel of one disc's rim.
constexpr int edgeTolerance = 4;
constexpr double rareShare = 0.002;

// What lies at a pixel of the frame, in device pixels: how many discs reach it
// (to within a pixel of their rims) and whether it is within a pixel of a rim.
struct Layers
{
    std::vector<quint8> discs;
    std::vector<quint8> rims;
};

Layers layersOf(const QSize &size, const std::vector<ReferenceFrame::Disc> &discs, double scale)
{
    Layers layers;
    const size_t pixels = size_t(size.width()) * size_t(size.height());
    layers.discs.assign(pixels, 0);
    layers.rims.assign(pixels, 0);
    for (const ReferenceFrame::Disc &disc : discs) {
        const double cx = disc.center.x() * scale;
        const double cy = disc.center.y() * scale;
        const double r = std::abs(disc.radius) * scale;
        const double outer = r + 1;
        const double inner = r - 1;
        const int top = qMax(0, int(std::floor(cy - outer)));
        const int bottom = qMin(size.height(), int(std::ceil(cy + outer)) + 1);
        for (int y = top; y < bottom; ++y) {
            const double dy = std::abs(y + 0.5 - cy);
            if (dy >= outer)
                continue;
            const double reach = std::sqrt(outer * outer - dy * dy);
            const double hole = dy < inner ? std::sqrt(inner * inner - dy * dy) : 0;
            const size_t row = size_t(y) * size_t(size.width());
            const auto mark = [&](std::vector<quint8> &layer, double from, double to) {
                const int first = qMax(0, int(std::floor(from - 0.5)));
                const int last = qMin(size.width() - 1, int(std::ceil(to - 0.5)));
                for (int x = first; x <= last; ++x)
                    layer[row + size_t(x)] = quint8(qMin(255, layer[row + size_t(x)] + 1));
            };
            mark(layers.discs, cx - reach, cx + reach);
            if (hole > 0) {
                mark(layers.rims, cx - reach, cx - hole);
                mark(layers.rims, cx + hole, cx + reach);
            } else {
                mark(layers.rims, cx - reach, cx + reach);
            }
        }
    }
    return layers;
}

int channelDifference(QRgb a, QRgb b)
{
    return qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))));
}

// How far a pixel that one disc reaches may be from Qt's. The renderer's own
// colours are within a step of Qt's gradient (its table index differs from
// Qt's in rare pixels, where Qt's float recurrence starts elsewhere), its
// coverage within the edge tolerance of Qt's for a true circle; a mode's
// formula may widen a step of the source. Where a mode divides by a
// difference of source terms (colour dodge and burn) a step can become many:
// there the pixels beyond the limits are counted instead.
struct Limits
{
    int interior;
    int edge;
    bool counted;
};

Limits limitsFor(int mode)
{
    if (!DiscKernel::supports(mode))
        return {0, 0, false};
    switch (mode) {
    case QPainter::RasterOp_ClearDestination:
    case QPainter::RasterOp_SetDestination:
        return {0, edgeTolerance, false};
    case QPainter::CompositionMode_Overlay:
    case QPainter::CompositionMode_HardLight:
    case QPainter::CompositionMode_Difference:
        // Twice a source term.
        return {2, edgeTolerance, false};
    case QPainter::CompositionMode_ColorDodge:
    case QPainter::CompositionMode_ColorBurn:
        return {1, edgeTolerance, true};
    default:
        return {1, edgeTolerance, false};
    }
}

struct Difference
{
    int outside = 0;  // no disc there: the background
    int interior = 0; // inside one disc, away from its rim
    int edge = 0;     // on one disc's rim
    QPoint where;
    qint64 single = 0; // pixels that one disc reaches
    qint64 strays = 0; // of those, beyond the limits
    // Where discs overlap, the lower ones' differences are composited again.
    qint64 overlapping = 0;
    qint64 widened = 0;
    int overlap = 0;
};

Difference compare(const QImage &shown, const QImage &expected, const Layers &layers,
                   const Limits &limits)
{
    Difference result;
    for (int y = 0; y < shown.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            const size_t at = size_t(y) * size_t(shown.width()) + size_t(x);
            const int discs = layers.discs[at];
            const int d = channelDifference(pa[x], pb[x]);
            if (discs > 1) {
                ++result.overlapping;
                result.widened += d > limits.edge;
                result.overlap = qMax(result.overlap, d);
                continue;
            }
            const bool rim = layers.rims[at];
            if (discs == 1) {
                ++result.single;
                if (d > (rim ? limits.edge : limits.interior)) {
                    ++result.strays;
                    if (limits.counted)
                        continue;
                }
            }
            int &worst = discs == 0 ? result.outside : rim ? result.edge : result.interior;
            if (d > worst) {
                worst = d;
                result.where = QPoint(x, y);
            }
        }
    }
    return result;
}

// A canvas (top-level or inside a parent at an offset) driven frame by frame
// beside the reference, both on the same seed and clock.
struct Run
{
    QWidget *window;
    ClockedCanvas *canvas;
    ReferenceFrame reference;
    QPoint offset;
    // Over the whole run: pixels one disc reaches and those beyond the limits
    // (counted modes), pixels where discs overlap and those widened there.
    qint64 single = 0;
    qint64 strays = 0;
    qint64 overlapping = 0;
    qint64 widened = 0;

    Run(QWidget *window, ClockedCanvas *canvas, const QSize &size, int count, bool contour,
        quint32 seed)
        : window(window), canvas(canvas), reference(seed, size, count, contour),
          offset(canvas->mapTo(window, QPoint(0, 0)))
    {
        canvas->getRandom()->seed(seed);
        canvas->rebuildBubbles();
    }

    void setMode(int mode) { canvas->mode = reference.mode = mode; }

    // One timer tick at tickMs and the paint it asks for at paintMs, with
    // whatever happens in between; then the same frame from the reference.
    // Returns false (with a message) where they differ beyond what the
    // renderer allows; a late paint is not compared.
    bool frame(qint64 tickMs, qint64 paintMs, bool late, QString *message,
               const std::function<void()> &between = {})
    {
        const int paintsBefore = canvas->paints;
        canvas->now = tickMs;
        QTimerEvent tick(1);
        QCoreApplication::sendEvent(canvas, &tick);
        canvas->now = paintMs;
        if (between)
            between();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const qint64 now = paintMs;
        // Counted, not read from the canvas's time: the clock may repeat.
        if (canvas->paints == paintsBefore) {
            // After a frame heavy enough (a slow machine, a sanitizer build,
            // a device pixel ratio of 2) the canvas waits for an idle turn of
            // the event loop.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        }
        if (canvas->paints == paintsBefore) {
            *message = "no frame painted";
            return false;
        }
        if (canvas->getElapsedMs() != double(now)) {
            *message = "canvas time not advanced";
            return false;
        }

        QPaintDevice *device = window->backingStore()->paintDevice();
        if (device->devType() != QInternal::Image) {
            *message = "backing store is no image";
            return false;
        }
        const qreal dpr = canvas->devicePixelRatioF();
        const QRect deviceRect(offset * dpr, canvas->size() * dpr);
        const QImage shown = static_cast<QImage *>(device)->copy(deviceRect);

        const int mode = CompositionModes::painted(reference.mode);
        reference.outline = DiscKernel::supports(mode) ? ReferenceFrame::Outline::Circle
                                                       : ReferenceFrame::Outline::Ellipse;
        QImage expected(shown.size(), shown.format());
        expected.setDevicePixelRatio(dpr);
        // What Qt paints beneath a widget that is not opaque.
        expected.fill(canvas->palette().color(canvas->backgroundRole()));
        QPainter painter(&expected);
        reference.paint(painter, now);
        painter.end();
        if (late)
            return true;

        const Limits limits = limitsFor(mode);
        const Difference diff =
            compare(shown, expected, layersOf(shown.size(), reference.paintedDiscs(), dpr), limits);
        overlapping += diff.overlapping;
        widened += diff.widened;
        if (limits.counted) {
            single += diff.single;
            strays += diff.strays;
        }
        // On Qt's path overlaps match too, bit for bit.
        const bool overlapsMatch = DiscKernel::supports(mode) || diff.overlap == 0;
        if (diff.outside == 0 && diff.interior <= limits.interior && diff.edge <= limits.edge &&
            overlapsMatch)
            return true;
        *message = QString("mode %1 at %2 ms: background off by %3, interior by %4, edge by %5, "
                           "overlap by %8, at (%6, %7)")
                       .arg(mode)
                       .arg(now)
                       .arg(diff.outside)
                       .arg(diff.interior)
                       .arg(diff.edge)
                       .arg(diff.where.x())
                       .arg(diff.where.y())
                       .arg(diff.overlap);
        return false;
    }

    // Differences beyond the limits stay rare: measured, at most 0.08 % of the
    // pixels where discs overlap and 0.002 % of one disc's pixels in colour
    // dodge and burn.
    bool raresOnly(QString *message) const
    {
        const auto share = [](qint64 part, qint64 whole) {
            return whole > 0 ? double(part) / double(whole) : 0.0;
        };
        if (share(strays, single) <= rareShare && share(widened, overlapping) <= rareShare)
            return true;
        *message = QString("%1 of %2 pixels of one disc and %3 of %4 overlapping ones off")
                       .arg(strays)
                       .arg(single)
                       .arg(widened)
                       .arg(overlapping);
        return false;
    }
};

// Frames 25 ms apart with a stall of stallMs in the middle of every
// stallEvery, each compared as it is painted; then the rare differences.
bool verifyRegularFrames(Run &run, int frames, int stallEvery, qint64 stallMs)
{
    return passes([&] {
        qint64 now = 0;
        for (int frame = 0; frame < frames; ++frame) {
            now += frame % stallEvery == stallEvery / 2 ? stallMs : 25;
            QString message;
            QVERIFY2(run.frame(now, now, false, &message),
                     qPrintable(QString("frame %1: %2").arg(frame).arg(message)));
        }
        QString message;
        QVERIFY2(run.raresOnly(&message), qPrintable(message));
    });
}

void showCanvas(QWidget *window, const QSize &size)
{
    window->setWindowFlags(Qt::FramelessWindowHint);
    window->resize(size);
    window->show();
}

} // namespace

// The canvas paints, frame after frame, what Qt paints drawing each bubble
// with its own radial gradient, whole background first, nothing kept: in the
// modes it paints itself within one step inside the discs and within the edge
// tolerance on their rims (against a true circle), in the modes it leaves to
// Qt bit for bit.
class TestFramePath : public QObject
{
    Q_OBJECT

private slots:
    void longRunMatchesStraightforwardFrames_data();
    void longRunMatchesStraightforwardFrames();
    void everyModeMatches_data();
    void everyModeMatches();
    void canvasInsideParentAtOffset_data();
    void canvasInsideParentAtOffset();
    void rendererFillChangesNoPixel_data();
    void rendererFillChangesNoPixel();
};

void TestFramePath::longRunMatchesStraightforwardFrames_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("contour");
    QTest::addColumn<QColor>("color");

    QTest::newRow("source-over, rim") << QSize(320, 240) << 5 << 0 << true << QColor(Qt::darkGray);
    QTest::newRow("plus, no rim, many")
        << QSize(400, 300) << 60 << 12 << false << QColor(Qt::black);
    QTest::newRow("multiply, rim, wide")
        << QSize(640, 200) << 8 << 13 << true << QColor(40, 90, 160);
    QTest::newRow("difference, no rim")
        << QSize(300, 420) << 12 << 22 << false << QColor(Qt::white);
    QTest::newRow("xor raster op") << QSize(256, 192) << 6 << 26 << true << QColor(Qt::darkGray);
    QTest::newRow("screen, odd size") << QSize(201, 133) << 7 << 14 << true << QColor(Qt::darkGray);
    QTest::newRow("source-atop, no rim")
        << QSize(220, 160) << 6 << 9 << false << QColor(Qt::darkGray);
    QTest::newRow("colour dodge") << QSize(240, 160) << 6 << 18 << true << QColor(90, 60, 30);
    QTest::newRow("unknown mode falls back")
        << QSize(200, 150) << 5 << 99 << false << QColor(Qt::darkGray);
    QTest::newRow("translucent background")
        << QSize(240, 180) << 5 << 0 << true << QColor(255, 0, 0, 100);
    // Every centre on an edge or in a corner, discs soon far larger than the
    // canvas.
    QTest::newRow("one row") << QSize(300, 1) << 6 << 13 << true << QColor(Qt::darkGray);
    QTest::newRow("one column") << QSize(1, 200) << 6 << 0 << false << QColor(Qt::darkGray);
    QTest::newRow("three by two") << QSize(3, 2) << 4 << 22 << true << QColor(Qt::darkGray);
}

void TestFramePath::longRunMatchesStraightforwardFrames()
{
    QFETCH(QSize, size);
    QFETCH(int, count);
    QFETCH(int, mode);
    QFETCH(bool, contour);
    QFETCH(QColor, color);

    ClockedCanvas canvas;
    canvas.count = count;
    canvas.contour = contour;
    canvas.color = color;
    showCanvas(&canvas, size);
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    Run run(&canvas, &canvas, size, count, contour, 4711);
    run.setMode(mode);
    run.reference.color = color;

    // Mostly regular frames, with repeated clock samples and stalls mixed in; one
    // stall grows every disc far past the canvas.
    qint64 now = 0;
    for (int frame = 0; frame < 400; ++frame) {
        now += frame == 390 ? 100000 : frame % 7 == 3 ? 0 : frame % 53 == 0 ? 700 : 25;
        // Settings change between frames, as the dialog changes them.
        if (frame == 100) {
            canvas.color = run.reference.color = QColor(10, 200, 90);
        } else if (frame == 180) {
            run.setMode(mode == 0 ? 13 : 0);
        } else if (frame == 260) {
            contour = !contour;
            canvas.setContour(contour);
            run.reference.rebuild(size, count, contour);
        } else if (frame == 330) {
            size = QSize(size.height(), size.width());
            canvas.resize(size);
            run.reference.rebuild(size, count, contour);
        }
        // Now and then the paint comes long after the timer asked for it, or
        // the colour changes in between: that frame may lag outside the region
        // asked for, the next must not.
        const qint64 tick = now;
        if (frame % 61 == 30)
            now += 300;
        const bool late = frame % 61 == 30 || frame == 140;
        QString message;
        QVERIFY2(run.frame(tick, now, late, &message,
                           [&] {
                               if (frame == 140)
                                   canvas.color = run.reference.color = QColor(250, 220, 0);
                           }),
                 qPrintable(QString("frame %1: %2").arg(frame).arg(message)));
    }
    QString message;
    QVERIFY2(run.raresOnly(&message), qPrintable(message));
}

void TestFramePath::everyModeMatches_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("contour");
    QTest::addColumn<QColor>("color");
    for (int mode = 0; mode <= CompositionModes::last; ++mode) {
        // Rims on and off, on opaque and translucent backgrounds, by turns.
        const bool contour = mode % 2 == 0;
        const QColor color = mode % 3 == 0   ? QColor(Qt::darkGray)
                             : mode % 3 == 1 ? QColor(30, 140, 200)
                                             : QColor(200, 40, 90, 160);
        QTest::addRow("%s", CompositionModes::name(mode)) << mode << contour << color;
    }
    // The modes that look opaque pixels up in a table, with the other rims on
    // an opaque background too.
    for (int mode : {QPainter::CompositionMode_ColorDodge, QPainter::CompositionMode_ColorBurn,
                     QPainter::CompositionMode_SoftLight})
        QTest::addRow("%s, other rims", CompositionModes::name(mode))
            << mode << (mode % 2 != 0) << QColor(120, 200, 60);
}

void TestFramePath::everyModeMatches()
{
    QFETCH(int, mode);
    QFETCH(bool, contour);
    QFETCH(QColor, color);
    const QSize size(180, 130);
    const int count = 9;

    ClockedCanvas canvas;
    canvas.count = count;
    canvas.contour = contour;
    canvas.color = color;
    showCanvas(&canvas, size);
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    Run run(&canvas, &canvas, size, count, contour, quint32(1000 + mode));
    run.setMode(mode);
    run.reference.color = color;

    QVERIFY(verifyRegularFrames(run, 150, 11, 400));
}

void TestFramePath::canvasInsideParentAtOffset_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("contour");
    QTest::newRow("source-over") << 0 << true;
    QTest::newRow("multiply, no rim") << 13 << false;
    QTest::newRow("xor raster op") << 26 << true;
}

// The settings dialog's preview: a canvas painted into its window's backing
// image at an offset.
void TestFramePath::canvasInsideParentAtOffset()
{
    QFETCH(int, mode);
    QFETCH(bool, contour);
    const QSize size(210, 150);
    const int count = 7;

    QWidget window;
    auto *canvas = new ClockedCanvas(&window);
    canvas->count = count;
    canvas->contour = contour;
    canvas->setGeometry(QRect(QPoint(37, 23), size));
    showCanvas(&window, QSize(300, 220));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Run run(&window, canvas, size, count, contour, 99);
    run.setMode(mode);

    QVERIFY(verifyRegularFrames(run, 120, 13, 500));
}

void TestFramePath::rendererFillChangesNoPixel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("contour");
    QTest::addColumn<QColor>("color");
    const QColor grey(Qt::darkGray);
    QTest::newRow("source-over, rims") << 0 << true << grey;
    QTest::newRow("source-over, no rims") << 0 << false << grey;
    QTest::newRow("source, no rims") << 3 << false << QColor(30, 140, 200);
    QTest::newRow("clear, rims") << 2 << true << grey;
    QTest::newRow("multiply, rims") << 13 << true << grey;
    QTest::newRow("source-over, translucent background") << 0 << true << QColor(200, 40, 90, 160);
    QTest::newRow("source-over, no colour") << 0 << true << QColor();
}

// The canvas whose renderer lays the background, not beneath the pixels its
// discs paint whole, shows frame after frame what the canvas whose whole
// changed region Qt fills first shows, bit for bit: over the frames before
// in the backing store, through respawns (a stall takes discs past the
// edges), late paints and settings changed between frames.
void TestFramePath::rendererFillChangesNoPixel()
{
    QFETCH(int, mode);
    QFETCH(bool, contour);
    QFETCH(QColor, color);
    // Only the test's ticks: a frame timer of the canvas's own would paint
    // one canvas once more.
    class DrivenCanvas : public ClockedCanvas
    {
    public:
        bool ticking = false;
        void tick()
        {
            ticking = true;
            QTimerEvent event(1);
            QCoreApplication::sendEvent(this, &event);
            ticking = false;
        }

    protected:
        void timerEvent(QTimerEvent *event) override
        {
            if (ticking)
                ClockedCanvas::timerEvent(event);
        }
    };
    const QSize size(230, 170);
    const int count = 9;
    DrivenCanvas laid;
    DrivenCanvas filled;
    filled.setRendererFills(false);
    for (DrivenCanvas *canvas : {&laid, &filled}) {
        canvas->count = count;
        canvas->contour = contour;
        canvas->color = color;
        canvas->mode = mode;
        showCanvas(canvas, size);
        QVERIFY(QTest::qWaitForWindowExposed(canvas));
        canvas->getRandom()->seed(77);
        canvas->rebuildBubbles();
    }
    const int laidBefore = laid.paints;
    const int filledBefore = filled.paints;
    int turnsTaken = 0;
    qint64 now = 0;
    for (int frame = 0; frame < 300; ++frame) {
        now += frame % 41 == 20 ? 900 : frame % 7 == 3 ? 0 : 25;
        if (frame == 150) {
            for (DrivenCanvas *canvas : {&laid, &filled})
                canvas->mode = mode == 0 ? 3 : 0;
        }
        const bool late = frame % 37 == 18;
        for (DrivenCanvas *canvas : {&laid, &filled}) {
            canvas->now = now;
            canvas->tick();
            if (late)
                canvas->now = now + 300;
        }
        if (late)
            now += 300;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        // After a heavy frame (a sanitizer build, a loaded machine) the
        // canvases take turns with the event loop: one of them then asks for
        // its frame at another time than the other, and that frame may lag
        // outside its region as any late one may. It is not compared.
        const bool turns =
            laid.paints - laidBefore <= frame || filled.paints - filledBefore <= frame;
        for (int turn = 0; turn < 4 && (laid.paints - laidBefore <= frame ||
                                        filled.paints - filledBefore <= frame);
             ++turn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        }
        QCOMPARE(laid.paints - laidBefore, frame + 1);
        QCOMPARE(filled.paints - filledBefore, frame + 1);
        if (turns) {
            ++turnsTaken;
            continue;
        }
        QPaintDevice *shown = laid.backingStore()->paintDevice();
        QPaintDevice *expected = filled.backingStore()->paintDevice();
        QCOMPARE(shown->devType(), int(QInternal::Image));
        QCOMPARE(expected->devType(), int(QInternal::Image));
        if (*static_cast<QImage *>(shown) != *static_cast<QImage *>(expected))
            QFAIL(qPrintable(QString("frame %1 differs").arg(frame)));
    }
    // A normal build compares nearly every frame; a sanitizer build on a
    // loaded machine may take most in turns, but never all.
    QVERIFY2(turnsTaken < 300, "every frame was taken in turns: nothing compared");
}

QTEST_MAIN(TestFramePath)
#include "tst_framepath.moc"
