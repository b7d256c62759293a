// Frame cost of the canvas beside two references in the same run: the floor (a
// frame that only fills the background) and the straightforward paint path.
// Every frame goes through the widget machinery as on screen: a timer event,
// then the update request that Qt merges into one paint.

#include "qtbubble.h"
#include "qtbubbles.h"
#include "referenceframe.h"

#include <QApplication>
#include <QPainter>
#include <QTimerEvent>

#include <benchmark/benchmark.h>

#include <memory>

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
}

std::unique_ptr<BenchCanvas> makeCanvas(const QSize &size, int count, int mode, bool contour)
{
    auto canvas = std::make_unique<BenchCanvas>();
    canvas->count = count;
    canvas->mode = mode;
    canvas->contour = contour;
    canvas->color = Qt::darkGray;
    showAt(*canvas, size);
    canvas->getRandom()->seed(seed);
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

void registerAll()
{
    const QSize sizes[] = {QSize(1920, 1080), QSize(3840, 2160)};
    const int counts[] = {5, 50, 500};
    const int modes[] = {0, 12, 13, 22};
    for (const QSize &size : sizes) {
        const QString sz = sizeName(size);
        benchmark::RegisterBenchmark(qPrintable("Floor/" + sz), floorFrames, size)
            ->Apply(fixFrames);
        benchmark::RegisterBenchmark(qPrintable("Canvas/" + sz + "/n0"), canvasFrames, size, 0, 0,
                                     true)
            ->Apply(fixFrames);
        for (int count : counts)
            for (int mode : modes)
                for (bool contour : {true, false}) {
                    const QString name = QString("/%1/n%2/mode%3/rim%4")
                                             .arg(sz)
                                             .arg(count)
                                             .arg(mode)
                                             .arg(contour ? 1 : 0);
                    benchmark::RegisterBenchmark(qPrintable("Reference" + name), referenceFrames,
                                                 size, count, mode, contour)
                        ->Apply(fixFrames);
                    benchmark::RegisterBenchmark(qPrintable("Canvas" + name), canvasFrames, size,
                                                 count, mode, contour)
                        ->Apply(fixFrames);
                }
        benchmark::RegisterBenchmark(qPrintable("ReferenceTiny/" + sz + "/n500"),
                                     tinyReferenceFrames, size, 500)
            ->Apply(fixFrames);
        benchmark::RegisterBenchmark(qPrintable("CanvasTiny/" + sz + "/n500"), tinyCanvasFrames,
                                     size, 500)
            ->Apply(fixFrames);
    }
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
