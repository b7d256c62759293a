// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// Frame cost of the canvas beside two references in the same run: the floor (a
// frame that only fills the background) and the straightforward paint path.
// Every frame goes through the widget machinery as on screen: a timer event,
// then the update request that Qt merges into one paint.

#include "disckernel.h"
#include "discrenderer.h"
#include "qtbubble.h"
#include "qtbubbles.h"
#include "referenceframe.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QTimerEvent>

#include <benchmark/benchmark.h>
#if defined(ORBELUNE_CAIRO)
#include <cairo.h>
#endif

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr quint32 seed = 20240611;
constexpr qint64 framePeriodMs = 25;
// Long steps reach the steady-state mix of radii without painting every frame.
constexpr qint64 warmUpStepMs = 400;
constexpr int warmUpSteps = 100;

class BenchCanvas : public QtBubbles
{
public:
    qint64 now = 0;

protected:
    qint64 clockMs() const override { return now; }
};

class ReferenceWidget : public QWidget
{
public:
    ReferenceWidget(const QSize &size, int count, bool contour) : frame(seed, size, count, contour)
    {}
    ReferenceFrame frame;
    qint64 now = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        frame.paint(painter, now);
    }
};

// The floor: a widget that only fills itself, once per frame.
class FillWidget : public QWidget
{
public:
    FillWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::darkGray); }
};

struct DiscShape
{
    double cx;
    double cy;
    double r;
};

// The floor of a scene: one fill of the screen and one read and write of
// every pixel its discs cover, the least any renderer must do for the frame.
class DiscFloorWidget : public QWidget
{
public:
    explicit DiscFloorWidget(std::vector<DiscShape> discs) : discs(std::move(discs))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkGray);
        QPaintEngine *engine = painter.paintEngine();
        if (!engine || !engine->paintDevice() ||
            engine->paintDevice()->devType() != QInternal::Image)
            return;
        QImage *image = static_cast<QImage *>(engine->paintDevice());
        const int width = image->width();
        const int height = image->height();
        for (const DiscShape &disc : discs) {
            const int top = qMax(0, int(std::floor(disc.cy - disc.r)));
            const int bottom = qMin(height, int(std::ceil(disc.cy + disc.r)));
            for (int y = top; y < bottom; ++y) {
                const double dy = y + 0.5 - disc.cy;
                const double half = std::sqrt(qMax(0.0, disc.r * disc.r - dy * dy));
                const int first = qMax(0, int(std::floor(disc.cx - half)));
                const int end = qMin(width, int(std::ceil(disc.cx + half)));
                quint32 *row = reinterpret_cast<quint32 *>(image->scanLine(y));
                for (int x = first; x < end; ++x)
                    row[x] ^= 0x00010101u;
            }
        }
    }

private:
    std::vector<DiscShape> discs;
};

void showAt(QWidget &widget, const QSize &size)
{
    widget.setWindowFlags(Qt::FramelessWindowHint);
    widget.setGeometry(QRect(QPoint(0, 0), size));
    widget.show();
    QCoreApplication::processEvents();
}

void deliverUpdate()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void timerTick(QWidget &widget)
{
    QTimerEvent tick(1);
    QCoreApplication::sendEvent(&widget, &tick);
    deliverUpdate();
    // After a heavy frame the canvas waits for an idle turn of the event loop
    // before its next one: give it that turn, and paint what it asked for.
    QCoreApplication::processEvents();
    deliverUpdate();
}

std::unique_ptr<BenchCanvas> makeCanvas(const QSize &size, int count, int mode, bool contour,
                                        quint32 withSeed = seed)
{
    auto canvas = std::make_unique<BenchCanvas>();
    canvas->count = count;
    canvas->mode = mode;
    canvas->contour = contour;
    canvas->color = Qt::darkGray;
    showAt(*canvas, size);
    canvas->getRandom()->seed(withSeed);
    canvas->rebuildBubbles();
    return canvas;
}

void warmUp(BenchCanvas &canvas)
{
    // Frames clipped to one pixel cost little in Qt's gradient path, whose
    // bubbles move exactly like those of the canvas's own fill.
    const int mode = canvas.mode;
    canvas.mode = QPainter::CompositionMode_Multiply;
    for (int i = 0; i < warmUpSteps; ++i) {
        canvas.now += warmUpStepMs;
        canvas.repaint(0, 0, 1, 1);
    }
    canvas.mode = mode;
    canvas.update();
    deliverUpdate();
}

void warmUp(ReferenceWidget &widget)
{
    for (int i = 0; i < warmUpSteps; ++i) {
        widget.now += warmUpStepMs;
        widget.repaint(0, 0, 1, 1);
    }
}

void setPixels(benchmark::State &state, const QSize &size)
{
    state.counters["Mpx"] = size.width() * size.height() / 1e6;
}

std::vector<DiscShape> discsOf(const BenchCanvas &canvas)
{
    std::vector<DiscShape> discs;
    for (const auto &bubble : canvas.getBubbles()) {
        const double r = bubble->radiusAt(canvas.getElapsedMs());
        if (r > 0)
            discs.push_back({bubble->getCenter().x(), bubble->getCenter().y(), r});
    }
    return discs;
}

double areaOf(const std::vector<DiscShape> &discs)
{
    double area = 0;
    for (const DiscShape &disc : discs)
        area += M_PI * disc.r * disc.r;
    return area;
}

// The long-run average disc area of one bubble on a w x h canvas. A bubble's
// centre is uniform over the whole pixels, its rate g independent of it; it
// grows from 0 until its radius reaches d, the centre's distance to the
// nearest edge, and respawns. Over one life (d / g of canvas time) its
// area pi r^2 averages pi d^2 / 3, so over many lives, each weighted by its
// length, the average is pi/3 E[d^3] / E[d]: g drops out. Frames of 25 ms
// overshoot d by at most 2 px, which this leaves out.
double longRunDiscArea(const QSize &size)
{
    double sum1 = 0;
    double sum3 = 0;
    for (int y = 0; y < size.height(); ++y) {
        const int dy = std::min(y, size.height() - y);
        for (int x = 0; x < size.width(); ++x) {
            const double d = std::min(dy, std::min(x, size.width() - x));
            sum1 += d;
            sum3 += d * d * d;
        }
    }
    return sum1 > 0 ? M_PI / 3 * sum3 / sum1 : 0;
}

// The cap scene: Count bubbles on a full-HD screen, taken at the first
// warm-up step (400 ms of canvas time each, after the first 40 s) whose total
// disc area is nearest Count times the long-run average above, so that its
// frames cost what the saver's frames cost on average.
constexpr int longRunSteps = 1500;
constexpr QSize capSize(1920, 1080);

int capSceneSteps(int count, quint32 withSeed)
{
    static std::map<std::pair<int, quint32>, int> steps;
    const auto known = steps.find({count, withSeed});
    if (known != steps.end())
        return known->second;
    auto canvas = makeCanvas(capSize, count, QPainter::CompositionMode_Multiply, true, withSeed);
    const double wanted = canvas->getBubbles().size() * longRunDiscArea(capSize);
    int best = 0;
    double bestMiss = 0;
    for (int i = 0; i < longRunSteps; ++i) {
        canvas->now += warmUpStepMs;
        canvas->repaint(0, 0, 1, 1);
        const double miss = std::abs(areaOf(discsOf(*canvas)) - wanted);
        if (i >= warmUpSteps && (best == 0 || miss < bestMiss)) {
            best = i + 1;
            bestMiss = miss;
        }
    }
    steps[{count, withSeed}] = best;
    return best;
}

std::unique_ptr<BenchCanvas> makeCapScene(int count, int mode, bool contour,
                                          quint32 withSeed = seed)
{
    auto canvas = makeCanvas(capSize, count, mode, contour, withSeed);
    canvas->mode = QPainter::CompositionMode_Multiply;
    const int steps = capSceneSteps(count, withSeed);
    for (int i = 0; i < steps; ++i) {
        canvas->now += warmUpStepMs;
        canvas->repaint(0, 0, 1, 1);
    }
    canvas->mode = mode;
    canvas->update();
    deliverUpdate();
    return canvas;
}

// A scene frozen for the peers: each disc with its gradient's two colours.
struct FrozenDisc
{
    DiscShape shape;
    QRgb inner;
    QRgb outer;
    std::vector<quint32> table;
};

std::vector<FrozenDisc> freeze(const BenchCanvas &canvas)
{
    std::vector<FrozenDisc> frozen;
    for (const auto &bubble : canvas.getBubbles()) {
        const double r = bubble->radiusAt(canvas.getElapsedMs());
        if (!(r > 0))
            continue;
        const QGradientStops stops = bubble->getGradient()->stops();
        FrozenDisc disc{{bubble->getCenter().x(), bubble->getCenter().y(), r},
                        stops.first().second.rgba(),
                        stops.last().second.rgba(),
                        std::vector<quint32>(DiscKernel::tableSize)};
        DiscRenderer::buildTable(disc.inner, disc.outer, disc.table.data());
        frozen.push_back(std::move(disc));
    }
    return frozen;
}

// Count bubbles on the full-HD screen at the long-run average area: for
// counts above the cap, which no canvas draws, the cap scenes of as many seeds
// as needed taken together.
std::vector<FrozenDisc> frozenCapScene(int count)
{
    std::vector<FrozenDisc> discs;
    for (quint32 part = 0; count > 0; ++part) {
        const int n = std::min(count, int(QtBubbles::maxBubbles));
        for (FrozenDisc &disc :
             freeze(*makeCapScene(n, QPainter::CompositionMode_Multiply, true, seed + part)))
            discs.push_back(std::move(disc));
        count -= n;
    }
    return discs;
}

std::vector<FrozenDisc> frozenScene(QSize size, int count)
{
    if (count == QtBubbles::maxBubbles && size == capSize)
        return frozenCapScene(count);
    auto canvas = makeCanvas(size, count, QPainter::CompositionMode_Multiply, true);
    warmUp(*canvas);
    return freeze(*canvas);
}

std::vector<FrozenDisc> withRims(std::vector<FrozenDisc> discs, bool contour)
{
    for (FrozenDisc &disc : discs) {
        disc.outer = qRgba(255, 255, 255, contour ? 255 : 0);
        DiscRenderer::buildTable(disc.inner, disc.outer, disc.table.data());
    }
    return discs;
}

// Processor time of all threads per frame, in ms.
void setProcessCpu(benchmark::State &state, std::clock_t started)
{
    state.counters["allCpuMs"] =
        benchmark::Counter(1000.0 * double(std::clock() - started) / CLOCKS_PER_SEC,
                           benchmark::Counter::kAvgIterations);
}

void setDiscArea(benchmark::State &state, const std::vector<DiscShape> &discs)
{
    state.counters["discMpx"] = areaOf(discs) / 1e6;
}

void canvasFrames(benchmark::State &state, QSize size, int count, int mode, bool contour)
{
    auto canvas = makeCanvas(size, count, mode, contour);
    warmUp(*canvas);
    for (auto _ : state) {
        canvas->now += framePeriodMs;
        timerTick(*canvas);
    }
    setPixels(state, size);
}

// The canvas with the kernel pinned to one instruction set.
void variantFrames(benchmark::State &state, const char *variant, QSize size, int mode)
{
    if (!DiscKernel::useVariant(variant)) {
        state.SkipWithError("instruction set not available");
        return;
    }
    canvasFrames(state, size, 5, mode, true);
    if (!DiscKernel::useVariant("avx2"))
        DiscKernel::useVariant("sse2");
}

void referenceFrames(benchmark::State &state, QSize size, int count, int mode, bool contour)
{
    ReferenceWidget widget(size, count, contour);
    widget.frame.mode = mode;
    showAt(widget, size);
    warmUp(widget);
    for (auto _ : state) {
        widget.now += framePeriodMs;
        widget.update();
        deliverUpdate();
    }
    setPixels(state, size);
}

// threads: the most the renderer may use, 0 for all the processor runs.
void capFrames(benchmark::State &state, int count, int mode, bool contour, int threads)
{
    auto canvas = makeCapScene(count, mode, contour);
    canvas->setPaintThreads(threads);
    setDiscArea(state, discsOf(*canvas));
    state.counters["meanMpx"] = count * longRunDiscArea(capSize) / 1e6;
    const std::clock_t started = std::clock();
    for (auto _ : state) {
        canvas->now += framePeriodMs;
        timerTick(*canvas);
    }
    setProcessCpu(state, started);
    setPixels(state, capSize);
}

// The floor of a canvas's scene after the usual warm-up, or of a cap scene.
void discFloorFrames(benchmark::State &state, QSize size, int count, bool capScene)
{
    std::unique_ptr<BenchCanvas> canvas;
    if (capScene) {
        canvas = makeCapScene(count, QPainter::CompositionMode_Multiply, true);
    } else {
        canvas = makeCanvas(size, count, QPainter::CompositionMode_Multiply, true);
        warmUp(*canvas);
    }
    const std::vector<DiscShape> discs = discsOf(*canvas);
    canvas.reset();
    DiscFloorWidget widget(discs);
    showAt(widget, size);
    for (auto _ : state) {
        widget.update();
        deliverUpdate();
    }
    setDiscArea(state, discs);
    setPixels(state, size);
}

// The floor of a frozen cap scene of any count.
void frozenFloorFrames(benchmark::State &state, int count)
{
    std::vector<DiscShape> discs;
    for (const FrozenDisc &disc : frozenCapScene(count))
        discs.push_back(disc.shape);
    DiscFloorWidget widget(discs);
    showAt(widget, capSize);
    for (auto _ : state) {
        widget.update();
        deliverUpdate();
    }
    setDiscArea(state, discs);
    state.counters["meanMpx"] = count * longRunDiscArea(capSize) / 1e6;
    setPixels(state, capSize);
}

// Whole frames of a frozen scene into an image, as the peers below draw them:
// the background, then every disc.
void frozenKernelFrames(benchmark::State &state, QSize size, int count, int mode, bool contour,
                        int threads, bool capScene)
{
    const std::vector<FrozenDisc> discs =
        withRims(capScene ? frozenCapScene(count) : frozenScene(size, count), contour);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    DiscRenderer renderer;
    renderer.setThreads(threads);
    const QColor backdrop(Qt::darkGray);
    const std::clock_t started = std::clock();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), backdrop);
        if (!renderer.begin(&painter, QPainter::CompositionMode(mode), backdrop.rgba())) {
            state.SkipWithError("mode left to Qt");
            return;
        }
        for (const FrozenDisc &disc : discs)
            renderer.paintDisc(QPointF(disc.shape.cx, disc.shape.cy), disc.shape.r,
                               disc.table.data(), contour);
        renderer.end();
    }
    setProcessCpu(state, started);
    setPixels(state, size);
}

void frozenQtFrames(benchmark::State &state, QSize size, int count, int mode, bool contour)
{
    const std::vector<FrozenDisc> discs = withRims(frozenScene(size, count), contour);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::darkGray);
        painter.setCompositionMode(QPainter::CompositionMode(mode));
        painter.setPen(Qt::NoPen);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const FrozenDisc &disc : discs) {
            QRadialGradient gradient(QPointF(disc.shape.cx, disc.shape.cy), disc.shape.r);
            gradient.setColorAt(0.0, QColor::fromRgba(disc.inner));
            gradient.setColorAt(1.0, QColor::fromRgba(disc.outer));
            painter.setBrush(gradient);
            painter.drawEllipse(QPointF(disc.shape.cx, disc.shape.cy), disc.shape.r, disc.shape.r);
        }
    }
    setPixels(state, size);
}

#if defined(ORBELUNE_CAIRO)
// The painter's modes 0 to 23 as Cairo names them. Cairo's Source, In, Out,
// DestinationIn and DestinationAtop are unbounded: they also clear what lies
// outside the shape, unlike Qt's.
cairo_operator_t cairoOperator(int mode)
{
    static const cairo_operator_t operators[] = {
        CAIRO_OPERATOR_OVER,        CAIRO_OPERATOR_DEST_OVER,  CAIRO_OPERATOR_CLEAR,
        CAIRO_OPERATOR_SOURCE,      CAIRO_OPERATOR_DEST,       CAIRO_OPERATOR_IN,
        CAIRO_OPERATOR_DEST_IN,     CAIRO_OPERATOR_OUT,        CAIRO_OPERATOR_DEST_OUT,
        CAIRO_OPERATOR_ATOP,        CAIRO_OPERATOR_DEST_ATOP,  CAIRO_OPERATOR_XOR,
        CAIRO_OPERATOR_ADD,         CAIRO_OPERATOR_MULTIPLY,   CAIRO_OPERATOR_SCREEN,
        CAIRO_OPERATOR_OVERLAY,     CAIRO_OPERATOR_DARKEN,     CAIRO_OPERATOR_LIGHTEN,
        CAIRO_OPERATOR_COLOR_DODGE, CAIRO_OPERATOR_COLOR_BURN, CAIRO_OPERATOR_HARD_LIGHT,
        CAIRO_OPERATOR_SOFT_LIGHT,  CAIRO_OPERATOR_DIFFERENCE, CAIRO_OPERATOR_EXCLUSION};
    return operators[mode];
}

void cairoFrames(benchmark::State &state, QSize size, int count, int mode, bool contour)
{
    const std::vector<FrozenDisc> discs = withRims(frozenScene(size, count), contour);
    cairo_surface_t *surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width(), size.height());
    cairo_t *cr = cairo_create(surface);
    const auto unit = [](int channel) { return channel / 255.0; };
    for (auto _ : state) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 128 / 255.0, 128 / 255.0, 128 / 255.0);
        cairo_paint(cr);
        cairo_set_operator(cr, cairoOperator(mode));
        for (const FrozenDisc &disc : discs) {
            const DiscShape &d = disc.shape;
            cairo_pattern_t *pattern = cairo_pattern_create_radial(d.cx, d.cy, 0, d.cx, d.cy, d.r);
            cairo_pattern_add_color_stop_rgba(pattern, 0, unit(qRed(disc.inner)),
                                              unit(qGreen(disc.inner)), unit(qBlue(disc.inner)),
                                              unit(qAlpha(disc.inner)));
            cairo_pattern_add_color_stop_rgba(pattern, 1, unit(qRed(disc.outer)),
                                              unit(qGreen(disc.outer)), unit(qBlue(disc.outer)),
                                              unit(qAlpha(disc.outer)));
            cairo_set_source(cr, pattern);
            cairo_arc(cr, d.cx, d.cy, d.r, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(pattern);
        }
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    setPixels(state, size);
}
#endif

void floorFrames(benchmark::State &state, QSize size)
{
    FillWidget widget;
    showAt(widget, size);
    for (auto _ : state) {
        widget.update();
        deliverUpdate();
    }
    setPixels(state, size);
}

// Young bubbles only: the clock stays 100 ms after their birth, so every frame
// draws discs of 4 to 8 pixels radius.
void tinyCanvasFrames(benchmark::State &state, QSize size, int count)
{
    auto canvas = makeCanvas(size, count, 0, true);
    canvas->update();
    deliverUpdate();
    canvas->now = 100;
    for (auto _ : state)
        timerTick(*canvas);
    setPixels(state, size);
}

void tinyReferenceFrames(benchmark::State &state, QSize size, int count)
{
    ReferenceWidget widget(size, count, true);
    showAt(widget, size);
    widget.now = 100;
    for (auto _ : state) {
        widget.update();
        deliverUpdate();
    }
    setPixels(state, size);
}

void rebuild1000(benchmark::State &state)
{
    auto canvas = makeCanvas(QSize(1920, 1080), 1000, 0, true);
    for (auto _ : state)
        canvas->rebuildBubbles();
    state.counters["bubbles"] = double(canvas->getBubbles().size());
}

QString sizeName(const QSize &size)
{
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

// Under callgrind a fixed number of frames makes instruction counts comparable
// between rows: ORBELUNE_BENCH_FRAMES=20 valgrind --tool=callgrind ...
void fixFrames(benchmark::internal::Benchmark *bench)
{
    const int frames = qEnvironmentVariableIntValue("ORBELUNE_BENCH_FRAMES");
    bench->Unit(benchmark::kMillisecond);
    if (frames > 0)
        bench->Iterations(frames);
}

void registerPair(const QString &name, QSize size, int count, int mode, bool contour)
{
    benchmark::RegisterBenchmark(qPrintable("Reference" + name), referenceFrames, size, count, mode,
                                 contour)
        ->Apply(fixFrames);
    benchmark::RegisterBenchmark(qPrintable("Canvas" + name), canvasFrames, size, count, mode,
                                 contour)
        ->Apply(fixFrames);
}

void registerAll()
{
    const QSize sizes[] = {QSize(1920, 1080), QSize(3840, 2160)};
    const int lastMode = QPainter::RasterOp_NotDestination;
    for (const QSize &size : sizes) {
        const QString sz = sizeName(size);
        benchmark::RegisterBenchmark(qPrintable("Floor/" + sz), floorFrames, size)
            ->Apply(fixFrames);
        benchmark::RegisterBenchmark(qPrintable("DiscFloor/" + sz + "/n5"), discFloorFrames, size,
                                     5, false)
            ->Apply(fixFrames);
        benchmark::RegisterBenchmark(qPrintable("Canvas/" + sz + "/n0"), canvasFrames, size, 0, 0,
                                     true)
            ->Apply(fixFrames);
        // Every mode with the default five bubbles and rims.
        for (int mode = 0; mode <= lastMode; ++mode)
            registerPair(QString("/%1/n5/mode%2/rim1").arg(sz).arg(mode), size, 5, mode, true);
        // Transparent rims and more bubbles in the modes most used.
        for (int mode : {0, 12, 13, 22}) {
            registerPair(QString("/%1/n5/mode%2/rim0").arg(sz).arg(mode), size, 5, mode, false);
            for (int count : {50, 500})
                registerPair(QString("/%1/n%2/mode%3/rim1").arg(sz).arg(count).arg(mode), size,
                             count, mode, true);
        }
        for (int mode : {0, 12, 13, 14, 22, 23})
            for (const char *variant : {"sse2", "avx2"})
                benchmark::RegisterBenchmark(
                    qPrintable(QString("Kernel/%1/%2/mode%3").arg(variant).arg(sz).arg(mode)),
                    variantFrames, variant, size, mode)
                    ->Apply(fixFrames);
        benchmark::RegisterBenchmark(qPrintable("ReferenceTiny/" + sz + "/n500"),
                                     tinyReferenceFrames, size, 500)
            ->Apply(fixFrames);
        benchmark::RegisterBenchmark(qPrintable("CanvasTiny/" + sz + "/n500"), tinyCanvasFrames,
                                     size, 500)
            ->Apply(fixFrames);
    }
    // The cap scene, its floor, every mode the kernel paints, both rims, on
    // one thread and on all (t0). CPU time is the GUI thread's: with all
    // threads, the frame's length on an idle machine to within the wait for
    // the last band, and on a busy one no less, as that thread then takes
    // more bands; wall time counts what other programs run meanwhile.
    benchmark::RegisterBenchmark("DiscFloor/1920x1080/cap", discFloorFrames, capSize,
                                 int(QtBubbles::maxBubbles), true)
        ->Apply(fixFrames);
    for (int mode = 0; mode <= lastMode; ++mode)
        for (bool contour : {true, false})
            for (int threads : {1, 0})
                benchmark::RegisterBenchmark(qPrintable(QString("Cap/1920x1080/mode%1/rim%2/t%3")
                                                            .arg(mode)
                                                            .arg(contour ? 1 : 0)
                                                            .arg(threads)),
                                             capFrames, int(QtBubbles::maxBubbles), mode, contour,
                                             threads)
                    ->Apply(fixFrames);
    // Other counts at the long-run average area, frozen, for choosing the cap.
    for (int count : {50, 75, 100, 150}) {
        const QString scene = QString("CapFrozen/1920x1080/n%1/").arg(count);
        benchmark::RegisterBenchmark(qPrintable(scene + "floor"), frozenFloorFrames, count)
            ->Apply(fixFrames);
        for (int mode = 0; mode <= lastMode; ++mode)
            for (bool contour : {true, false})
                for (int threads : {1, 0})
                    benchmark::RegisterBenchmark(qPrintable(scene + QString("mode%1/rim%2/t%3")
                                                                        .arg(mode)
                                                                        .arg(contour ? 1 : 0)
                                                                        .arg(threads)),
                                                 frozenKernelFrames, capSize, count, mode, contour,
                                                 threads, true)
                        ->Apply(fixFrames);
    }
    // Peers: one frozen scene drawn whole, frame after frame, by the kernel,
    // by QPainter and by Cairo, every mode 0 to 23 with and without rims.
    struct Scene
    {
        QSize size;
        int count;
        const char *name;
    };
    for (const Scene &scene :
         {Scene{QSize(1920, 1080), 5, "1920x1080/n5"}, Scene{QSize(3840, 2160), 5, "3840x2160/n5"},
          Scene{capSize, int(QtBubbles::maxBubbles), "1920x1080/cap"}}) {
        benchmark::RegisterBenchmark(qPrintable(QString("Peer/%1/floor").arg(scene.name)),
                                     discFloorFrames, scene.size, scene.count,
                                     scene.size == capSize)
            ->Apply(fixFrames);
        for (int mode = 0; mode <= QPainter::CompositionMode_Exclusion; ++mode)
            for (bool contour : {true, false}) {
                const QString row =
                    QString("Peer/%1/mode%2/rim%3/").arg(scene.name).arg(mode).arg(contour ? 1 : 0);
                benchmark::RegisterBenchmark(qPrintable(row + "orbelune"), frozenKernelFrames,
                                             scene.size, scene.count, mode, contour, 1, false)
                    ->Apply(fixFrames);
                benchmark::RegisterBenchmark(qPrintable(row + "qt"), frozenQtFrames, scene.size,
                                             scene.count, mode, contour)
                    ->Apply(fixFrames);
#if defined(ORBELUNE_CAIRO)
                benchmark::RegisterBenchmark(qPrintable(row + "cairo"), cairoFrames, scene.size,
                                             scene.count, mode, contour)
                    ->Apply(fixFrames);
#endif
            }
    }
    // Heavy settings on one full-HD screen, every mode, for the bubble cap.
    for (int count : {50, 100, 250, 500, 1000})
        for (int mode = 0; mode <= lastMode; ++mode)
            for (bool contour : {true, false})
                benchmark::RegisterBenchmark(qPrintable(QString("Heavy/1920x1080/n%1/mode%2/rim%3")
                                                            .arg(count)
                                                            .arg(mode)
                                                            .arg(contour ? 1 : 0)),
                                             canvasFrames, QSize(1920, 1080), count, mode, contour)
                    ->Apply(fixFrames);
    benchmark::RegisterBenchmark("Rebuild/n1000", rebuild1000)->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char **argv)
{
    // Frames are measured off screen: no display, no compositor, no X server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
