// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "disckernel.h"
#include "discrenderer.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <vector>

namespace {

struct SceneDisc
{
    QPointF center;
    double radius;
    std::vector<quint32> table;
};

// Discs of every size, overlapping one another and the image's edges, so that
// most of them cross the edges of several bands.
std::vector<SceneDisc> sceneFor(const QSize &size, int count, double largest, bool contour)
{
    QRandomGenerator random(17);
    std::vector<SceneDisc> discs;
    for (int i = 0; i < count; ++i) {
        SceneDisc disc;
        disc.center = QPointF(random.bounded(size.width()), random.bounded(size.height()));
        disc.radius = 0.7 + random.generateDouble() * largest;
        disc.table.resize(DiscKernel::tableSize);
        const QRgb inner =
            qRgb(int(random.bounded(256u)), int(random.bounded(256u)), int(random.bounded(256u)));
        DiscRenderer::buildTable(inner, qRgba(255, 255, 255, contour ? 255 : 0), disc.table.data());
        discs.push_back(std::move(disc));
    }
    return discs;
}

// Translucent noise beneath: every mode has something to read.
QImage noise(const QSize &size, quint32 seed = 3)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const QRgb p = random.generate();
            const int a = int(random.bounded(256u));
            row[x] = qRgba(qMin(qRed(p), a), qMin(qGreen(p), a), qMin(qBlue(p), a), a);
        }
    }
    return image;
}

// How a frame's background is laid: not at all, by Qt before the discs, or
// by the renderer with them.
enum class Fill { None, Qt, Renderer };

struct Background
{
    Fill fill = Fill::None;
    QColor colour;
    // The painter's scale, and the area filled in its coordinates.
    double scale = 1;
    QRect area;
};

// One frame through the renderer; the threads that painted it, or -1 when
// the renderer did not take the fill it was offered.
int paintFrame(QImage &image, const std::vector<SceneDisc> &discs, int mode, bool contour,
               int threads, const QRegion &systemClip = QRegion(),
               const Background &background = {})
{
    DiscRenderer renderer;
    renderer.setThreads(threads);
    if (!systemClip.isEmpty())
        image.paintEngine()->setSystemClip(systemClip);
    QPainter painter(&image);
    painter.scale(background.scale, background.scale);
    if (background.fill == Fill::Qt)
        painter.fillRect(background.area, background.colour);
    // The hint is only for speed: noise has no colour of its own, and a fill
    // the renderer takes tells it its own.
    if (!renderer.begin(&painter, QPainter::CompositionMode(mode), 0))
        return 0;
    if (background.fill == Fill::Renderer &&
        !renderer.fillFirst(background.area, background.colour))
        return -1;
    for (const SceneDisc &disc : discs)
        renderer.paintDisc(disc.center, disc.radius, disc.table.data(), contour);
    renderer.end();
    return renderer.threadsUsed();
}

} // namespace

// Frames composited on several threads, band by band.
class TestDiscRenderer : public QObject
{
    Q_OBJECT

private slots:
    void threadsChangeNoPixel_data();
    void threadsChangeNoPixel();
    void smallFramesTakeOneThread();
    void fillFirstChangesNoPixel_data();
    void fillFirstChangesNoPixel();
};

void TestDiscRenderer::threadsChangeNoPixel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("contour");
    QTest::addColumn<int>("threads");
    QTest::addColumn<bool>("clipped");
    QTest::newRow("source-over, rims, 2") << 0 << true << 2 << false;
    QTest::newRow("source-over, no rims, 3") << 0 << false << 3 << false;
    QTest::newRow("source-over, no rims, 2, region") << 0 << false << 2 << true;
    QTest::newRow("source, 7") << 3 << true << 7 << false;
    QTest::newRow("multiply, no rims, 2") << 13 << false << 2 << false;
    QTest::newRow("plus, rims, 4, region") << 12 << true << 4 << true;
    QTest::newRow("overlay, no rims, 3") << 15 << false << 3 << false;
    QTest::newRow("colour dodge, no rims, 2") << 18 << false << 2 << false;
    QTest::newRow("soft light, rims, 5") << 21 << true << 5 << false;
    QTest::newRow("soft light, no rims, 2, region") << 21 << false << 2 << true;
    QTest::newRow("difference, rims, 3") << 22 << true << 3 << false;
    QTest::newRow("clear destination, 2") << 35 << true << 2 << false;
}

// Each band paints every disc in order, so no pixel may depend on how many
// threads shared the frame or where the bands were cut.
void TestDiscRenderer::threadsChangeNoPixel()
{
    QFETCH(int, mode);
    QFETCH(bool, contour);
    QFETCH(int, threads);
    QFETCH(bool, clipped);
    const QSize size(701, 509);
    const std::vector<SceneDisc> discs = sceneFor(size, 14, 420, contour);
    // A clip of several rectangles, as a widget's changed tiles give.
    QRegion region;
    if (clipped)
        region = QRegion(0, 0, 701, 131) + QRegion(40, 131, 600, 200) + QRegion(0, 331, 350, 178);

    QImage one = noise(size);
    QImage many = one;
    QCOMPARE(paintFrame(one, discs, mode, contour, 1, region), 1);
    QCOMPARE(paintFrame(many, discs, mode, contour, threads, region), threads);
    QVERIFY(one == many);
}

// A preview's frame is too small to share: waking threads would cost more.
void TestDiscRenderer::smallFramesTakeOneThread()
{
    const QSize size(144, 96);
    const std::vector<SceneDisc> discs = sceneFor(size, 50, 30, true);
    QImage image = noise(size);
    QCOMPARE(paintFrame(image, discs, 0, true, 8), 1);
}

void TestDiscRenderer::fillFirstChangesNoPixel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("contour");
    QTest::addColumn<int>("threads");
    QTest::addColumn<bool>("clipped");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("taken");
    const QColor grey(Qt::darkGray);
    QTest::newRow("source-over, rims") << 0 << true << 1 << false << 1.0 << grey << true;
    QTest::newRow("source-over, rims, 2 threads, region")
        << 0 << true << 2 << true << 1.0 << grey << true;
    QTest::newRow("source-over, rims, scale 2") << 0 << true << 1 << true << 2.0 << grey << true;
    QTest::newRow("source-over, no rims") << 0 << false << 2 << true << 1.0 << grey << true;
    QTest::newRow("source, no rims, 3 threads") << 3 << false << 3 << false << 1.0 << grey << true;
    QTest::newRow("clear, region") << 2 << true << 1 << true << 1.0 << grey << true;
    QTest::newRow("multiply, rims, 2 threads") << 13 << true << 2 << false << 1.0 << grey << true;
    QTest::newRow("a colour of 16-bit channels")
        << 0 << true << 1 << true << 1.0 << QColor::fromRgbF(0.3, 0.71, 0.123) << true;
    QTest::newRow("no colour") << 0 << true << 1 << true << 1.0 << QColor() << true;
    QTest::newRow("translucent colour")
        << 0 << true << 1 << false << 1.0 << QColor(200, 40, 90, 160) << false;
    QTest::newRow("scale off the pixel grid") << 0 << true << 1 << false << 1.5 << grey << false;
}

// The renderer's fill, which leaves out the pixels its discs paint whole over
// whatever lies there, gives the pixels of Qt's fill before the discs, with
// other noise beneath; where it could not, it leaves the fill to the caller.
void TestDiscRenderer::fillFirstChangesNoPixel()
{
    QFETCH(int, mode);
    QFETCH(bool, contour);
    QFETCH(int, threads);
    QFETCH(bool, clipped);
    QFETCH(double, scale);
    QFETCH(QColor, colour);
    QFETCH(bool, taken);
    // Discs enough for the threads, with rims over the fill between them.
    const QSize size(1400, 1000);
    std::vector<SceneDisc> discs = sceneFor(size / scale, 16, 360 / scale, contour);
    for (SceneDisc &disc : discs)
        disc.center += QPointF(0.25, 0.5);
    QRegion region;
    if (clipped)
        region = QRegion(0, 0, 1400, 262) + QRegion(80, 262, 1200, 400) + QRegion(0, 662, 700, 338);
    // All but a margin of the image, as a widget inside a larger window.
    const QRect area(QPoint(3, 2), (size - QSize(9, 5)) / scale);

    QImage qt = noise(size);
    // Other noise where the fill goes.
    QImage renderer = qt;
    const QImage other = noise(size, 4);
    const QRect device(area.topLeft() * scale, area.size() * scale);
    for (const QRect &r : clipped ? region &device : QRegion(device))
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                reinterpret_cast<QRgb *>(renderer.scanLine(y))[x] =
                    reinterpret_cast<const QRgb *>(other.constScanLine(y))[x];
    const int painted = paintFrame(renderer, discs, mode, contour, threads, region,
                                   {Fill::Renderer, colour, scale, area});
    if (!taken) {
        QCOMPARE(painted, -1);
        return;
    }
    QCOMPARE(paintFrame(qt, discs, mode, contour, threads, region, {Fill::Qt, colour, scale, area}),
             threads);
    QCOMPARE(painted, threads);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = reinterpret_cast<const QRgb *>(qt.constScanLine(y))[x];
            const QRgb b = reinterpret_cast<const QRgb *>(renderer.constScanLine(y))[x];
            if (a != b)
                QFAIL(qPrintable(QString("pixel (%1, %2): %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(b, 8, 16, QLatin1Char('0'))
                                     .arg(a, 8, 16, QLatin1Char('0'))));
        }
}

QTEST_MAIN(TestDiscRenderer)
#include "tst_discrenderer.moc"
