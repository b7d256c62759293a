#include "qtbubble.h"
#include "qtbubbles.h"
#include "referenceframe.h"

#include <QBackingStore>
#include <QPainter>
#include <QtTest>

namespace {

// The canvas on a clock the test sets.
class ClockedCanvas : public QtBubbles
{
public:
    qint64 now = 0;

protected:
    qint64 clockMs() const override { return now; }
};

// Largest difference of any channel between two images of equal size.
int maxChannelDiff(const QImage &a, const QImage &b, QPoint *where)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (pa[x] == pb[x])
                continue;
            const int d =
                qMax(qMax(qAbs(qRed(pa[x]) - qRed(pb[x])), qAbs(qGreen(pa[x]) - qGreen(pb[x]))),
                     qAbs(qBlue(pa[x]) - qBlue(pb[x])));
            if (d > worst) {
                worst = d;
                *where = QPoint(x, y);
            }
        }
    }
    return worst;
}

} // namespace

// The canvas paints, frame after frame, what the straightforward path paints:
// whole background, then every bubble with Qt's own gradient, nothing kept.
// Only the gradient's own colours may differ, by one step per channel.
class TestFramePath : public QObject
{
    Q_OBJECT

private slots:
    void longRunMatchesStraightforwardFrames_data();
    void longRunMatchesStraightforwardFrames();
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
}

void TestFramePath::longRunMatchesStraightforwardFrames()
{
    QFETCH(QSize, size);
    QFETCH(int, count);
    QFETCH(int, mode);
    QFETCH(bool, contour);
    QFETCH(QColor, color);
    const quint32 seed = 4711;

    ClockedCanvas canvas;
    canvas.count = count;
    canvas.mode = mode;
    canvas.contour = contour;
    canvas.color = color;
    canvas.setWindowFlags(Qt::FramelessWindowHint);
    canvas.resize(size);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    canvas.getRandom()->seed(seed);
    canvas.rebuildBubbles();

    ReferenceFrame reference(seed, size, count, contour);
    reference.mode = mode;
    reference.color = color;
    // What Qt paints beneath a widget that is not opaque.
    const QColor underlay = canvas.palette().color(canvas.backgroundRole());

    // Mostly regular frames, with repeated clock samples and stalls mixed in; one
    // stall grows every disc far past the canvas.
    qint64 now = 0;
    for (int frame = 0; frame < 400; ++frame) {
        now += frame == 390 ? 100000 : frame % 7 == 3 ? 0 : frame % 53 == 0 ? 700 : 25;
        // Settings change between frames, as the dialog changes them.
        if (frame == 100) {
            canvas.color = reference.color = QColor(10, 200, 90);
        } else if (frame == 180) {
            canvas.mode = reference.mode = (mode == 0 ? 13 : 0);
        } else if (frame == 260) {
            contour = !contour;
            canvas.setContour(contour);
            reference.rebuild(size, count, contour);
        } else if (frame == 330) {
            size = QSize(size.height(), size.width());
            canvas.resize(size);
            reference.rebuild(size, count, contour);
        }

        canvas.now = now;
        QTimerEvent tick(1);
        QCoreApplication::sendEvent(&canvas, &tick);
        // Now and then the paint comes long after the timer asked for it, or
        // the colour changes in between: that frame may lag outside the region
        // asked for, the next must not.
        const bool late = frame % 61 == 30 || frame == 140;
        if (frame % 61 == 30)
            canvas.now = now += 300;
        if (frame == 140)
            canvas.color = reference.color = QColor(250, 220, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);

        QPaintDevice *device = canvas.backingStore()->paintDevice();
        QCOMPARE(device->devType(), int(QInternal::Image));
        const QImage shown = static_cast<QImage *>(device)->copy(QRect(QPoint(0, 0), size));
        QImage expected(size, shown.format());
        expected.fill(underlay);
        QPainter painter(&expected);
        reference.paint(painter, now);
        painter.end();

        QCOMPARE(canvas.getElapsedMs(), double(now));
        if (late)
            continue;
        QPoint where;
        const int diff = maxChannelDiff(shown, expected, &where);
        // A gradient filled apart from Qt's may be one step off in a channel;
        // raster operations work on bits and allow none.
        const bool rasterOp = reference.mode >= QPainter::RasterOp_SourceOrDestination &&
                              reference.mode <= QPainter::RasterOp_NotDestination;
        QVERIFY2(diff <= (rasterOp ? 0 : 1),
                 qPrintable(QString("frame %1 at %2 ms: channel off by %3 at (%4, %5)")
                                .arg(frame)
                                .arg(now)
                                .arg(diff)
                                .arg(where.x())
                                .arg(where.y())));
    }
}

QTEST_MAIN(TestFramePath)
#include "tst_framepath.moc"
