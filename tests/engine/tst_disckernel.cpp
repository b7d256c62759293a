#include "disckernel.h"
#include "discrenderer.h"

#include <QRandomGenerator>
#include <QtTest>

#include <vector>

namespace {

struct Picture
{
    int width;
    int height;
    std::vector<uint32_t> pixels;

    Picture(int width, int height, quint32 seed) : width(width), height(height)
    {
        // Opaque noise beneath: every mode has something to read.
        QRandomGenerator random(seed);
        pixels.resize(size_t(width) * size_t(height));
        for (uint32_t &p : pixels)
            p = random.generate() | 0xff000000u;
    }

    DiscKernel::Target target() { return {pixels.data(), width, width, height}; }
};

DiscKernel::Disc discAt(double cx, double cy, double r, const std::vector<quint32> &table,
                        bool opaque)
{
    // Device pixels are the painter's: only Qt's nudge of 1/65536 px.
    const double nudge = 1.0 / 65536;
    return {cx, cy, r, 1, 1, -nudge, -nudge, cx, cy, r, table.data(), opaque};
}

} // namespace

// The kernel on its own: the same pixels whichever way the work is cut up,
// whichever instruction set runs it.
class TestDiscKernel : public QObject
{
    Q_OBJECT

private slots:
    void clipsChangeNoPixel_data();
    void clipsChangeNoPixel();
    void variantsAgree_data();
    void variantsAgree();
};

void TestDiscKernel::clipsChangeNoPixel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("radius");
    QTest::newRow("source-over, wider than a fetch") << 0 << 3000.0;
    QTest::newRow("multiply, mid-sized") << 13 << 260.5;
    QTest::newRow("difference, past the image") << 22 << 9000.0;
    QTest::newRow("plus, tiny") << 12 << 1.3;
}

// Qt starts a row's gradient recurrence where the row's span starts, not where
// a clip rectangle does: rectangles cut anywhere give the same pixels.
void TestDiscKernel::clipsChangeNoPixel()
{
    QFETCH(int, mode);
    QFETCH(double, radius);
    std::vector<quint32> table(DiscKernel::tableSize);
    DiscRenderer::buildTable(qRgb(30, 200, 120), qRgba(255, 255, 255, 0), table.data());
    const int width = 4500;
    const int height = 40;
    const DiscKernel::Disc disc = discAt(2300, 30, radius, table, false);

    Picture whole(width, height, 7);
    Picture pieces(width, height, 7);
    DiscKernel::paintDisc(whole.target(), {0, 0, width, height}, disc, mode);
    QRandomGenerator random(11);
    for (int y = 0; y < height;) {
        const int rows = 1 + int(random.bounded(9u));
        for (int x = 0; x < width;) {
            const int columns = 1 + int(random.bounded(700u));
            DiscKernel::paintDisc(pieces.target(),
                                  {x, y, qMin(width, x + columns), qMin(height, y + rows)}, disc,
                                  mode);
            x += columns;
        }
        y += rows;
    }
    QVERIFY(whole.pixels == pieces.pixels);
}

void TestDiscKernel::variantsAgree_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("opaque");
    for (int mode = 0; mode <= 36; ++mode) {
        if (DiscKernel::supports(mode))
            QTest::addRow("mode %d", mode) << mode << (mode % 2 == 0);
    }
}

void TestDiscKernel::variantsAgree()
{
    QFETCH(int, mode);
    QFETCH(bool, opaque);
    if (!DiscKernel::useVariant("avx2"))
        QSKIP("this processor has no AVX2");
    std::vector<quint32> table(DiscKernel::tableSize);
    DiscRenderer::buildTable(qRgb(200, 90, 10), qRgba(255, 255, 255, opaque ? 255 : 0),
                             table.data());
    const DiscKernel::Disc disc = discAt(300.5, 140, 170.25, table, opaque);
    Picture fast(640, 300, 3);
    DiscKernel::paintDisc(fast.target(), {0, 0, 640, 300}, disc, mode);
    QVERIFY(DiscKernel::useVariant("sse2"));
    Picture baseline(640, 300, 3);
    DiscKernel::paintDisc(baseline.target(), {0, 0, 640, 300}, disc, mode);
    DiscKernel::useVariant("avx2");
    QVERIFY(fast.pixels == baseline.pixels);
}

QTEST_APPLESS_MAIN(TestDiscKernel)
#include "tst_disckernel.moc"
