// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "compositionmodes.h"
#include "disckernel.h"
#include "disckernel_operators.h"
#include "discrenderer.h"
#include "rimcoverage_avx2.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <vector>

namespace {

struct Picture
{
    int width;
    int height;
    std::vector<uint32_t> pixels;

    Picture(int width, int height, quint32 seed, bool translucent = false)
        : width(width), height(height)
    {
        // Noise beneath, opaque or premultiplied: every mode has something to
        // read.
        QRandomGenerator random(seed);
        pixels.resize(size_t(width) * size_t(height));
        for (uint32_t &p : pixels) {
            p = random.generate() | 0xff000000u;
            if (translucent) {
                const QRgb q = p;
                const int a = int(random.bounded(256u));
                p = qRgba(qMin(qRed(q), a), qMin(qGreen(q), a), qMin(qBlue(q), a), a);
            }
        }
    }

    DiscKernel::Target target() { return {pixels.data(), width, width, height}; }
};

// Qt's colour table for a gradient from inner to white, opaque or clear.
std::vector<quint32> gradientTo(QRgb inner, bool opaqueRim)
{
    std::vector<quint32> table(DiscKernel::tableSize);
    DiscRenderer::buildTable(inner, qRgba(255, 255, 255, opaqueRim ? 255 : 0), table.data());
    return table;
}

DiscKernel::Disc discAt(double cx, double cy, double r, const std::vector<quint32> &table,
                        bool opaque)
{
    // Device pixels are the painter's: only Qt's nudge of 1/65536 px.
    const double nudge = 1.0 / 65536;
    return {cx, cy, r, 1, 1, -nudge, -nudge, cx, cy, r, table.data(), opaque};
}

// Where the branch-free form of a channel formula (and its form over an
// opaque destination, where it has one) differs from Qt's, if anywhere: every
// source, destination and source alpha, several destination alphas.
template <class Channel> QString lanesDiffer(bool premultipliedOnly)
{
    for (int da : {0, 1, 77, 254, 255})
        for (int sa = 0; sa < 256; ++sa)
            for (int s = 0; s <= (premultipliedOnly ? sa : 255); ++s)
                for (int d = 0; d <= (premultipliedOnly ? da : 255); ++d) {
                    const int qt = Channel::op(d, s, da, sa);
                    int lanes = Channel::opLanes(d, s, da, sa);
                    const char *form = "branch-free";
                    if constexpr (hasOpOverOpaque<Channel>) {
                        if (da == 255 && lanes == qt) {
                            lanes = Channel::opOverOpaque(d, s, sa);
                            form = "over opaque";
                        }
                    }
                    if (qt != lanes)
                        return QString("%7, d %1 s %2 da %3 sa %4: %5, not %6")
                            .arg(d)
                            .arg(s)
                            .arg(da)
                            .arg(sa)
                            .arg(lanes)
                            .arg(qt)
                            .arg(form);
                }
    return {};
}

// Where an operator's run() differs from full() pixel by pixel, if anywhere,
// over any pixels, premultiplied or not.
template <class Op> QString runDiffers()
{
    QRandomGenerator random(5);
    const int n = 1027;
    std::vector<uint32_t> dest(n), src(n), expected(n);
    for (int i = 0; i < n; ++i) {
        dest[size_t(i)] = random.generate();
        src[size_t(i)] = random.generate();
        // Opaque and clear pixels too, the usual ones.
        if (i % 3 == 0)
            src[size_t(i)] |= 0xff000000u;
        if (i % 5 == 0)
            dest[size_t(i)] &= 0x00ffffffu;
        expected[size_t(i)] = Op::full(dest[size_t(i)], src[size_t(i)]);
    }
    Op::run(dest.data(), src.data(), n);
    for (int i = 0; i < n; ++i)
        if (dest[size_t(i)] != expected[size_t(i)])
            return QString("pixel %1: %2, not %3")
                .arg(i)
                .arg(dest[size_t(i)], 8, 16, QLatin1Char('0'))
                .arg(expected[size_t(i)], 8, 16, QLatin1Char('0'));
    return {};
}

// A check that says where it failed, empty if nowhere; an operator's full().
using Check = QString (*)();
using FullFunction = u32 (*)(u32, u32);

} // namespace

Q_DECLARE_METATYPE(Check)
Q_DECLARE_METATYPE(FullFunction)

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
    void everySourceOverOpaqueAgrees_data();
    void everySourceOverOpaqueAgrees();
    void backdropChangesNoPixel_data();
    void backdropChangesNoPixel();
    void fillBeneathChangesNoPixel_data();
    void fillBeneathChangesNoPixel();
    void rimCoverageVectorAgrees();
    void vectorRunsAgree_data();
    void vectorRunsAgree();
    void branchFreeFormulasAgree_data();
    void branchFreeFormulasAgree();
    void coverageIsTheDiscsArea_data();
    void coverageIsTheDiscsArea();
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
    const std::vector<quint32> table = gradientTo(qRgb(30, 200, 120), false);
    const int width = 4500;
    const int height = 40;
    const DiscKernel::Disc disc = discAt(2300, 30, radius, table, false);

    Picture whole(width, height, 7);
    Picture pieces(width, height, 7);
    DiscKernel::paintDisc(whole.target(), {0, 0, width, height}, disc, DiscKernel::Mode(mode));
    QRandomGenerator random(11);
    for (int y = 0; y < height;) {
        const int rows = 1 + int(random.bounded(9u));
        for (int x = 0; x < width;) {
            const int columns = 1 + int(random.bounded(700u));
            DiscKernel::paintDisc(pieces.target(),
                                  {x, y, qMin(width, x + columns), qMin(height, y + rows)}, disc,
                                  DiscKernel::Mode(mode));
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
    QTest::addColumn<bool>("translucentBelow");
    for (int mode = 0; mode < CompositionModes::count; ++mode) {
        if (!CompositionModes::kernelPaints(mode))
            continue;
        const char *name = CompositionModes::name(mode);
        QTest::addRow("%s, opaque", name) << mode << true << false;
        QTest::addRow("%s, translucent", name) << mode << false << false;
        QTest::addRow("%s, over translucent", name) << mode << false << true;
    }
}

void TestDiscKernel::variantsAgree()
{
    QFETCH(int, mode);
    QFETCH(bool, opaque);
    QFETCH(bool, translucentBelow);
    if (!DiscKernel::useVariant("avx2"))
        QSKIP("this processor has no AVX2");
    const std::vector<quint32> table = gradientTo(qRgb(200, 90, 10), opaque);
    // Centres on a pixel's centre put rim pixels on the disc's axes, which
    // the coverage treats apart; 2 is the smallest radius not sampled; a disc
    // past the left edge has rows whose whole pixels lie all outside.
    const DiscKernel::Disc discs[] = {
        discAt(300.5, 140, 170.25, table, opaque), discAt(100.5, 60.5, 2.0, table, opaque),
        discAt(410.5, 150.5, 95.5, table, opaque), discAt(520.3, 230.7, 37.3, table, opaque),
        discAt(-29.7, 200.5, 31.2, table, opaque)};
    Picture fast(640, 300, 3, translucentBelow);
    for (const DiscKernel::Disc &disc : discs)
        DiscKernel::paintDisc(fast.target(), {0, 0, 640, 300}, disc, DiscKernel::Mode(mode));
    QVERIFY(DiscKernel::useVariant("sse2"));
    Picture baseline(640, 300, 3, translucentBelow);
    for (const DiscKernel::Disc &disc : discs)
        DiscKernel::paintDisc(baseline.target(), {0, 0, 640, 300}, disc, DiscKernel::Mode(mode));
    DiscKernel::useVariant("avx2");
    QVERIFY(fast.pixels == baseline.pixels);
}

void TestDiscKernel::everySourceOverOpaqueAgrees_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<FullFunction>("full");
    QTest::addColumn<QByteArray>("variant");
    using M = DiscKernel::Mode;
    for (const char *variant : {"sse2", "avx2"}) {
        QTest::addRow("ColorDodge, %s", variant)
            << int(M::ColorDodge) << FullFunction(Separable<ColorDodgeOp>::full)
            << QByteArray(variant);
        QTest::addRow("ColorBurn, %s", variant)
            << int(M::ColorBurn) << FullFunction(Separable<ColorBurnOp>::full)
            << QByteArray(variant);
        QTest::addRow("SoftLight, %s", variant)
            << int(M::SoftLight) << FullFunction(Separable<SoftLightOp>::full)
            << QByteArray(variant);
    }
}

// The dividing modes look a translucent source over an opaque destination up
// in a table: every premultiplied source channel and alpha over every
// destination channel gives Qt's formula, in rows of whole pixels long enough
// for vector steps and a tail.
void TestDiscKernel::everySourceOverOpaqueAgrees()
{
    QFETCH(int, mode);
    QFETCH(FullFunction, full);
    QFETCH(QByteArray, variant);
    if (!DiscKernel::useVariant(variant.constData()))
        QSKIP("this processor lacks the instruction set");
    const int width = 19;
    const int height = 14;
    std::vector<uint32_t> below(width * height);
    for (int i = 0; i < width * height; ++i)
        below[size_t(i)] = qRgb(i & 0xff, 255 - (i & 0xff), (i * 37) & 0xff);
    // A gradient too wide to leave its first colour: one source everywhere.
    std::vector<quint32> table(DiscKernel::tableSize);
    DiscKernel::Disc disc = discAt(width / 2.0, height / 2.0, 14, table, false);
    disc.gradientRadius = 1e9;
    std::vector<uint32_t> painted;
    QString difference;
    for (int sa = 0; sa < 256 && difference.isEmpty(); ++sa)
        for (int s = 0; s <= sa && difference.isEmpty(); ++s) {
            const uint32_t source = qRgba(s, sa - s, s / 3, sa);
            std::fill(table.begin(), table.end(), source);
            painted = below;
            DiscKernel::paintDisc({painted.data(), width, width, height}, {0, 0, width, height},
                                  disc, DiscKernel::Mode(mode));
            for (int i = 0; i < width * height && difference.isEmpty(); ++i)
                if (painted[size_t(i)] != full(below[size_t(i)], source))
                    difference = QString("source %1 over %2")
                                     .arg(source, 8, 16, QLatin1Char('0'))
                                     .arg(below[size_t(i)], 8, 16, QLatin1Char('0'));
        }
    DiscKernel::useVariant("avx2");
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDiscKernel::backdropChangesNoPixel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<QByteArray>("variant");
    for (const char *variant : {"sse2", "avx2"})
        for (int mode = 0; mode < CompositionModes::count; ++mode) {
            if (!CompositionModes::kernelPaints(mode))
                continue;
            const char *name = CompositionModes::name(mode);
            QTest::addRow("%s, opaque, %s", name, variant) << mode << true << QByteArray(variant);
            QTest::addRow("%s, translucent, %s", name, variant)
                << mode << false << QByteArray(variant);
        }
}

// Pixels of the target's backdrop colour are taken from the disc's colours
// composited over it once: the same pixels as by the operator, over
// backdrops opaque, translucent and clear, with other pixels scattered among
// them and discs over discs.
void TestDiscKernel::backdropChangesNoPixel()
{
    QFETCH(int, mode);
    QFETCH(bool, opaque);
    QFETCH(QByteArray, variant);
    if (!DiscKernel::useVariant(variant.constData()))
        QSKIP("this processor lacks the instruction set");
    const std::vector<quint32> table = gradientTo(qRgb(40, 170, 230), opaque);
    // Large enough for the backdrop's table, one of them past the edge, and
    // one too small for it.
    const DiscKernel::Disc discs[] = {
        discAt(150.5, 100.5, 90, table, opaque), discAt(260.3, 60.7, 70.2, table, opaque),
        discAt(-20.5, 150.2, 60, table, opaque), discAt(200.5, 170.5, 12.5, table, opaque)};
    const int width = 320;
    const int height = 200;
    QString difference;
    for (const uint32_t backdrop : {0xff808080u, 0x80402010u, 0u}) {
        // Mostly backdrop; noise in every sixth pixel, and in a block.
        Picture noise(width, height, 9, true);
        QRandomGenerator random(13);
        std::vector<uint32_t> below(noise.pixels);
        for (int i = 0; i < width * height; ++i) {
            const bool inBlock = i % width > 200 && i / width > 120;
            if (!inBlock && random.bounded(6u) != 0)
                below[size_t(i)] = backdrop;
        }
        std::vector<uint32_t> hinted(below);
        std::vector<uint32_t> plain(below);
        for (const DiscKernel::Disc &disc : discs) {
            DiscKernel::Target target{hinted.data(), width, width, height, backdrop};
            DiscKernel::paintDisc(target, {0, 0, width, height}, disc, DiscKernel::Mode(mode));
            // A hint no pixel holds.
            target = {plain.data(), width, width, height, 0x01020304u};
            DiscKernel::paintDisc(target, {0, 0, width, height}, disc, DiscKernel::Mode(mode));
        }
        for (int i = 0; i < width * height && difference.isEmpty(); ++i)
            if (hinted[size_t(i)] != plain[size_t(i)])
                difference = QString("backdrop %1, pixel (%2, %3): %4, not %5")
                                 .arg(backdrop, 8, 16, QLatin1Char('0'))
                                 .arg(i % width)
                                 .arg(i / width)
                                 .arg(hinted[size_t(i)], 8, 16, QLatin1Char('0'))
                                 .arg(plain[size_t(i)], 8, 16, QLatin1Char('0'));
    }
    DiscKernel::useVariant("avx2");
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDiscKernel::fillBeneathChangesNoPixel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<QByteArray>("variant");
    for (const char *variant : {"sse2", "avx2"})
        for (int mode = 0; mode < CompositionModes::count; ++mode) {
            if (!CompositionModes::kernelPaints(mode))
                continue;
            const char *name = CompositionModes::name(mode);
            QTest::addRow("%s, opaque, %s", name, variant) << mode << true << QByteArray(variant);
            QTest::addRow("%s, translucent, %s", name, variant)
                << mode << false << QByteArray(variant);
        }
}

// A fill that leaves out the pixels the discs then paint whole over whatever
// lies there gives the pixels of a whole fill first: beneath them lies noise
// of another seed, and it never shows. Discs over discs, past the clip's and
// the image's edges, too small for a pixel covered whole, and far larger
// than the image.
void TestDiscKernel::fillBeneathChangesNoPixel()
{
    QFETCH(int, mode);
    QFETCH(bool, opaque);
    QFETCH(QByteArray, variant);
    if (!DiscKernel::useVariant(variant.constData()))
        QSKIP("this processor lacks the instruction set");
    const std::vector<quint32> table = gradientTo(qRgb(200, 60, 20), opaque);
    const std::vector<DiscKernel::Disc> discs = {
        discAt(150.5, 100.5, 90, table, opaque),  discAt(190.3, 80.7, 70.2, table, opaque),
        discAt(-20.5, 150.2, 60, table, opaque),  discAt(200.5, 170.5, 1.5, table, opaque),
        discAt(60.25, 40.75, 2.4, table, opaque), discAt(300.5, 20.5, 35, table, opaque),
        discAt(160, 100, 5000, table, opaque),    discAt(130.5, 90.5, 30.7, table, opaque)};
    const int width = 320;
    const int height = 200;
    const uint32_t colour = 0xff405060u;
    for (size_t count : {size_t(1), size_t(2), size_t(5), discs.size() - 2, discs.size()}) {
        // The last clip reaches the image's edges.
        for (const DiscKernel::Rect clip :
             {DiscKernel::Rect{13, 7, 301, 190}, DiscKernel::Rect{0, 0, width, height}}) {
            Picture first(width, height, 21, true);
            Picture beneath(width, height, 21, true);
            const Picture other(width, height, 22, true);
            for (int y = clip.y0; y < clip.y1; ++y)
                for (int x = clip.x0; x < clip.x1; ++x) {
                    const size_t at = size_t(y) * size_t(width) + size_t(x);
                    first.pixels[at] = colour;
                    beneath.pixels[at] = other.pixels[at];
                }
            DiscKernel::fillBeneath(beneath.target(), clip, discs.data(), int(count),
                                    DiscKernel::Mode(mode), colour);
            // Left out in the modes that overwrite, and only there.
            int left = 0;
            for (int y = clip.y0; y < clip.y1; ++y)
                for (int x = clip.x0; x < clip.x1; ++x)
                    left += beneath.pixels[size_t(y) * size_t(width) + size_t(x)] != colour;
            const bool overwrites = mode == QPainter::CompositionMode_Source ||
                                    mode == QPainter::CompositionMode_Clear ||
                                    mode == QPainter::RasterOp_ClearDestination ||
                                    mode == QPainter::RasterOp_SetDestination ||
                                    (mode == QPainter::CompositionMode_SourceOver && opaque);
            if ((left > 0) != overwrites) {
                DiscKernel::useVariant("avx2");
                QFAIL(qPrintable(QString("%1 discs: %2 pixels left out").arg(count).arg(left)));
            }
            for (size_t i = 0; i < count; ++i) {
                DiscKernel::paintDisc(first.target(), clip, discs[i], DiscKernel::Mode(mode));
                DiscKernel::paintDisc(beneath.target(), clip, discs[i], DiscKernel::Mode(mode));
            }
            for (int i = 0; i < width * height; ++i)
                if (first.pixels[size_t(i)] != beneath.pixels[size_t(i)]) {
                    DiscKernel::useVariant("avx2");
                    QFAIL(qPrintable(QString("%1 discs, pixel (%2, %3): %4, not %5")
                                         .arg(count)
                                         .arg(i % width)
                                         .arg(i / width)
                                         .arg(beneath.pixels[size_t(i)], 8, 16, QLatin1Char('0'))
                                         .arg(first.pixels[size_t(i)], 8, 16, QLatin1Char('0'))));
                }
        }
    }
    DiscKernel::useVariant("avx2");
}

// The rim's coverage four pixels a step gives each pixel's, and the same
// first pixel of a row's span, where the gradient's recurrence starts.
void TestDiscKernel::rimCoverageVectorAgrees()
{
    if (!DiscKernel::useVariant("avx2"))
        QSKIP("this processor has no AVX2");
    char difference[200] = {};
    QVERIFY2(rimCoverageAgrees(3000, difference, int(sizeof difference)), difference);
}

void TestDiscKernel::vectorRunsAgree_data()
{
    QTest::addColumn<Check>("differs");
    QTest::newRow("SourceOver") << Check(runDiffers<SourceOver>);
    QTest::newRow("DestinationOver") << Check(runDiffers<DestinationOver>);
    QTest::newRow("SourceIn") << Check(runDiffers<SourceIn>);
    QTest::newRow("DestinationIn") << Check(runDiffers<DestinationIn>);
    QTest::newRow("SourceOut") << Check(runDiffers<SourceOut>);
    QTest::newRow("DestinationOut") << Check(runDiffers<DestinationOut>);
}

// The operators' vector runs give their per-pixel results, bit for bit, in
// this file's build (the baseline's four pixels a step).
void TestDiscKernel::vectorRunsAgree()
{
    QFETCH(Check, differs);
    const QString difference = differs();
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDiscKernel::branchFreeFormulasAgree_data()
{
    QTest::addColumn<Check>("differs");
    QTest::newRow("ColorDodge") << Check([] { return lanesDiffer<ColorDodgeOp>(false); });
    QTest::newRow("ColorBurn") << Check([] { return lanesDiffer<ColorBurnOp>(false); });
    // Premultiplied pixels only, the only ones it meets.
    QTest::newRow("SoftLight") << Check([] { return lanesDiffer<SoftLightOp>(true); });
}

// The vectorised forms of the dividing formulas give Qt's results, bit for
// bit.
void TestDiscKernel::branchFreeFormulasAgree()
{
    QFETCH(Check, differs);
    const QString difference = differs();
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDiscKernel::coverageIsTheDiscsArea_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("tolerance");
    // Radii below 2 px are sampled 16 x 16 per pixel; the others are exact up
    // to the curvature within a pixel.
    QTest::newRow("0.7, sampled") << 0.7 << 0.01;
    QTest::newRow("1.9, sampled") << 1.9 << 0.005;
    QTest::newRow("2.1, smallest exact") << 2.1 << 0.002;
    QTest::newRow("10.5") << 10.5 << 0.0005;
    QTest::newRow("300.25") << 300.25 << 0.00001;
}

// SetDestination on transparent pixels writes a pixel's coverage into each
// channel: summed over the pixels it is the disc's area, pi r^2. Pixels the
// circle holds whole are covered whole; pixels it does not reach, not at all.
void TestDiscKernel::coverageIsTheDiscsArea()
{
    QFETCH(double, radius);
    QFETCH(double, tolerance);
    const std::vector<quint32> table = gradientTo(qRgb(30, 200, 120), false);
    const int size = 2 * int(std::ceil(radius)) + 6;
    const double cx = size / 2 + 0.31;
    const double cy = size / 2 + 0.17;
    Picture picture(size, size, 1);
    std::fill(picture.pixels.begin(), picture.pixels.end(), 0u);
    DiscKernel::paintDisc(picture.target(), {0, 0, size, size},
                          discAt(cx, cy, radius, table, false), DiscKernel::Mode::SetDestination);

    double area = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const quint32 p = picture.pixels[size_t(y) * size_t(size) + size_t(x)];
            QCOMPARE(p, (p & 0xff) * 0x01010101u);
            const int c = int(p & 0xff);
            // Coverage is truncated to 1/256 steps, 256 being written as 255.
            if (c != 0)
                area += c == 255 ? 1.0 : (c + 0.5) / 256;

            const double dx = std::abs(x + 0.5 - cx);
            const double dy = std::abs(y + 0.5 - cy);
            const double nearX = qMax(dx - 0.5, 0.0);
            const double nearY = qMax(dy - 0.5, 0.0);
            if (std::hypot(dx + 0.5, dy + 0.5) < radius)
                QCOMPARE(c, 255);
            else if (std::hypot(nearX, nearY) >= radius)
                QCOMPARE(c, 0);
        }
    }
    const double exact = M_PI * radius * radius;
    QVERIFY2(std::abs(area - exact) <= tolerance * exact,
             qPrintable(QString("area %1, pi r^2 %2").arg(area).arg(exact)));
}

QTEST_APPLESS_MAIN(TestDiscKernel)
#include "tst_disckernel.moc"
