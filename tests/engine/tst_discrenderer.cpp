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
QImage noise(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(3);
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

// One frame through the renderer; the threads that painted it.
int paintFrame(QImage &image, const std::vector<SceneDisc> &discs, int mode, bool contour,
               int threads, const QRegion &systemClip = QRegion())
{
    DiscRenderer renderer;
    renderer.setThreads(threads);
    if (!systemClip.isEmpty())
        image.paintEngine()->setSystemClip(systemClip);
    QPainter painter(&image);
    // Noise has no colour of its own: the transparent pixels among it are
    // the hint's.
    if (!renderer.begin(&painter, QPainter::CompositionMode(mode), 0))
        return 0;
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

QTEST_MAIN(TestDiscRenderer)
#include "tst_discrenderer.moc"
