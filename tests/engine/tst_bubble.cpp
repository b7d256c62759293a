// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "testcanvas.h"

#include "checks.h"

#include <QtTest>

#include <cmath>

// One bubble on a canvas whose clock the test drives, drawing from a generator
// the test seeds itself.
class TestBubble : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void respawnDrawsInOrder_data();
    void respawnDrawsInOrder();
    void drawsStayInRange();
    void growthRateBounds_data();
    void growthRateBounds();
    void rimFollowsContour_data();
    void rimFollowsContour();
    void paintsDiscWithGradient();
    void zeroRadiusNeverRespawns_data();
    void zeroRadiusNeverRespawns();
    void edgeRowRespawnsAtFirstPositiveRadius();
    void radiusFollowsCanvasTime();

private:
    // Bubbles are given this pointer, so they must not outlive the canvas; as locals of the tests
    // they are gone before init replaces it.
    QScopedPointer<TestCanvas> canvas;
};

void TestBubble::init()
{
    // Runs before every test and every data row, so each starts with an unpainted canvas whose
    // clock stands at 0.
    canvas.reset(new TestCanvas);
    // The canvas's own bubbles stay out of the way of the one under test.
    canvas->count = 0;
}

static bool compareBubble(const QtBubble &bubble, const ReferenceDraws::Bubble &want)
{
    // A failing QCOMPARE leaves the function it stands in with a plain return, which a function
    // returning bool cannot use directly; hence the lambda. Callers have to return on false, or
    // they would go on after a failure.
    return passes([&] {
        QCOMPARE(bubble.getCenter(), want.center);
        QCOMPARE(bubble.getGrowthRate(), want.rate);
        const QRadialGradient *g = bubble.getGradient();
        QVERIFY(g);
        QCOMPARE(g->center(), want.center);
        QCOMPARE(g->focalPoint(), want.center);
        QCOMPARE(g->stops().size(), 2);
        QCOMPARE(g->stops().at(0).first, 0.0);
        QCOMPARE(g->stops().at(0).second, want.inner);
        // Only the position of the outer stop is compared, as its colour depends on the contour
        // flag, which rimFollowsContour covers.
        QCOMPARE(g->stops().at(1).first, 1.0);
        QCOMPARE(g->spread(), QGradient::PadSpread);
        QCOMPARE(g->coordinateMode(), QGradient::LogicalMode);
    });
}

void TestBubble::respawnDrawsInOrder_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QSize>("size");
    QTest::newRow("seed 1, 320x200") << 1u << QSize(320, 200);
    QTest::newRow("seed 0, 1920x1080") << 0u << QSize(1920, 1080);
    QTest::newRow("midday seed, 288x192") << 43200000u << QSize(288, 192);
    QTest::newRow("last ms of day, 7x3") << 86399999u << QSize(7, 3);
    QTest::newRow("one pixel high") << 12345u << QSize(640, 1);
    // Both coordinates are 0 here, but each still uses up an output: floor(0 * g / 2^32) is 0 for
    // any g. Skipping the draws would shift the rate and the colours.
    QTest::newRow("no area") << 99u << QSize(0, 0);
}

void TestBubble::respawnDrawsInOrder()
{
    QFETCH(quint32, seed);
    QFETCH(QSize, size);
    canvas->resize(size);

    QRandomGenerator random(seed);
    ReferenceDraws want(seed);
    // The constructor already makes the first respawn, so the reference is asked for one before
    // any call to respawn().
    QtBubble bubble(true, &random, canvas.data());
    if (!compareBubble(bubble, want.respawn(size.width(), size.height())))
        return;
    // Nothing has been painted yet, so the canvas time is still 0.
    QCOMPARE(bubble.getBirthMs(), 0.0);

    // Later respawns continue the same sequence and take the latest paint's time.
    canvas->frameAt(1234);
    for (int i = 0; i < 3; ++i) {
        bubble.respawn();
        if (!compareBubble(bubble, want.respawn(size.width(), size.height())))
            return;
        QCOMPARE(bubble.getBirthMs(), 1234.0);
    }
    // Exactly six draws per respawn, the third taking two outputs.
    QCOMPARE(random.generate(), want.next());
}

void TestBubble::drawsStayInRange()
{
    // Sizes of one pixel in a direction leave 0 as the only coordinate there; with a width of 3, x
    // may be 0, 1 or 2 but not 3.
    const QSize sizes[] = {{320, 200}, {640, 1}, {1, 480}, {3, 2}};
    QRandomGenerator random(20240601);
    for (const QSize &size : sizes) {
        canvas->resize(size);
        QtBubble bubble(false, &random, canvas.data());
        for (int i = 0; i < 5000; ++i) {
            bubble.respawn();
            const QPointF c = bubble.getCenter();
            QVERIFY(c.x() >= 0 && c.x() < size.width());
            QVERIFY(c.y() >= 0 && c.y() < size.height());
            QCOMPARE(c.x(), std::floor(c.x()));
            QCOMPARE(c.y(), std::floor(c.y()));
            // The upper bound is excluded. The message prints 17 digits because a rate just below
            // 0.08 would read as 0.08 with fewer.
            QVERIFY2(bubble.getGrowthRate() >= 0.04 && bubble.getGrowthRate() < 0.08,
                     qPrintable(QString::number(bubble.getGrowthRate(), 'g', 17)));
        }
    }
}

void TestBubble::growthRateBounds_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("rate");
    // The largest value a 53-bit draw can give, (2^53 - 1) / 2^53, as a percentage. The rate is
    // (percent * 0.01 + 1) * 0.04, so 50 gives 1.5 * 0.04 = 0.06.
    const double largestDraw = double((quint64(1) << 53) - 1) / double(quint64(1) << 53) * 100;
    QTest::newRow("0 %") << 0.0 << 0.04;
    QTest::newRow("50 %") << 50.0 << 0.06;
    // The plain formula rounds this one up to 0.08 exactly.
    QTest::newRow("largest draw") << largestDraw << std::nextafter(0.08, 0.0);
    QTest::newRow("next below") << std::nextafter(largestDraw, 0.0) << std::nextafter(0.08, 0.0);
}

void TestBubble::growthRateBounds()
{
    QFETCH(double, percent);
    QFETCH(double, rate);
    QCOMPARE(QtBubble::growthRateFor(percent), rate);
    // Not covered by the line above: QCOMPARE treats doubles as equal within a small relative
    // tolerance, so it would accept 0.08 itself for its nearest lower neighbour.
    QVERIFY(QtBubble::growthRateFor(percent) < 0.08);
}

void TestBubble::rimFollowsContour_data()
{
    QTest::addColumn<bool>("contour");
    QTest::addColumn<QColor>("rim");
    // The rim is white in both rows and differs only in alpha.
    QTest::newRow("contour") << true << QColor(255, 255, 255, 255);
    QTest::newRow("no contour") << false << QColor(255, 255, 255, 0);
}

void TestBubble::rimFollowsContour()
{
    QFETCH(bool, contour);
    QFETCH(QColor, rim);
    canvas->resize(100, 100);
    // The bubble keeps its own copy of the flag, whatever the canvas says later.
    canvas->contour = !contour;
    QRandomGenerator random(7);
    QtBubble bubble(contour, &random, canvas.data());
    // Looks at the first bubble and two successors, since a respawn must not lose the flag.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(bubble.getGradient()->stops().at(1).second, rim);
        QCOMPARE(bubble.getGradient()->stops().at(1).second.alpha(), rim.alpha());
        bubble.respawn();
    }
}

void TestBubble::paintsDiscWithGradient()
{
    canvas->resize(400, 400);
    const quint32 seed = 3;
    QRandomGenerator random(seed);
    QtBubble bubble(true, &random, canvas.data());
    // Foretells centre, rate and colour from the seed, so that the time to paint can be chosen
    // from them.
    const ReferenceDraws::Bubble want = ReferenceDraws(seed).respawn(400, 400);

    // Grow it to a radius of about 10 px, small enough to stay inside unless the
    // centre is near an edge.
    const qint64 t = qint64(std::ceil(10.0 / want.rate));
    canvas->frameAt(t);
    // The birth time is 0. A rate of 0.05 gives t = 200 and r = 10; as t is rounded up to whole
    // milliseconds, r is at least about 10 and exceeds it by less than 0.08.
    const double r = (double(t) - 0) * want.rate;
    const QPointF c = want.center;
    const bool inside = c.x() - r >= 0 && c.y() - r >= 0 && c.x() + r <= 400 && c.y() + r <= 400;
    // A disc over an edge would respawn during paint, and the pixels checked below would belong to
    // no bubble.
    QVERIFY2(inside, "pick a seed whose first bubble lies inside");

    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    bubble.paint(&painter);
    painter.end();

    QCOMPARE(bubble.getGradient()->radius(), r);
    const QColor centre = image.pixelColor(c.toPoint());
    // The sampled pixel's middle lies half a pixel off the centre both ways, where the gradient
    // has already moved a little towards white; the tolerance allows for that.
    QVERIFY(qAbs(centre.red() - want.inner.red()) <= 16);
    QVERIFY(qAbs(centre.green() - want.inner.green()) <= 16);
    QVERIFY(qAbs(centre.blue() - want.inner.blue()) <= 16);
    // Near the rim the gradient is almost white; just outside, nothing was drawn.
    const QColor nearRim = image.pixelColor(int(c.x() + r - 2), int(c.y()));
    // The sample lies about 8.5 px out of 10, so even a channel that is 0 at the centre has
    // reached roughly 215.
    QVERIFY(nearRim.red() >= 200 && nearRim.green() >= 200 && nearRim.blue() >= 200);
    QCOMPARE(image.pixel(int(c.x() + r + 2), int(c.y())), qRgb(0, 0, 0));
    QCOMPARE(bubble.getCenter(), c); // still alive
}

void TestBubble::zeroRadiusNeverRespawns_data()
{
    // A radius-0 disc touches the edges it sits on; the tests are strict, so it
    // lives. Shrinking the (hidden) canvas afterwards puts a centre on the
    // right or bottom edge.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("shrinkToCenter");
    QTest::newRow("no area: all four edges") << QSize(0, 0) << false;
    QTest::newRow("one pixel high: top edge") << QSize(50, 1) << false;
    QTest::newRow("one pixel wide: left edge") << QSize(1, 50) << false;
    // With a centre at (120, 80) the canvas shrinks to 120x80, which puts the centre exactly on
    // its right and bottom edges.
    QTest::newRow("right and bottom edges") << QSize(300, 200) << true;
}

void TestBubble::zeroRadiusNeverRespawns()
{
    QFETCH(QSize, size);
    QFETCH(bool, shrinkToCenter);
    canvas->resize(size);
    // The bubble made next is born at 500 and painted with the time still at 500, so its radius is
    // 0.
    canvas->frameAt(500);
    QRandomGenerator random(11);
    QtBubble bubble(true, &random, canvas.data());
    const QPointF c = bubble.getCenter();
    if (shrinkToCenter)
        canvas->resize(int(c.x()), int(c.y()));

    // A copy of the generator's state; comparing it afterwards reveals even a draw whose result
    // was thrown away.
    const QRandomGenerator before = random;
    // The pixels are not examined. The edges that matter are the canvas's, not those of this small
    // image.
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    bubble.paint(&painter);
    bubble.paint(&painter);
    QCOMPARE(bubble.getCenter(), c);
    QCOMPARE(bubble.getBirthMs(), 500.0);
    QVERIFY(random == before); // no draw at all
}

void TestBubble::edgeRowRespawnsAtFirstPositiveRadius()
{
    const quint32 seed = 5;
    canvas->resize(50, 1);
    QRandomGenerator random(seed);
    ReferenceDraws want(seed);
    QtBubble bubble(true, &random, canvas.data());
    if (!compareBubble(bubble, want.respawn(50, 1)))
        return;
    // The case depends on this: in a canvas one pixel high, the centre can only lie on the top
    // edge.
    QCOMPARE(bubble.getCenter().y(), 0.0);

    QImage image(50, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Each new bubble is one millisecond old at the next step, so its radius is its rate, between
    // 0.04 and 0.08. That is enough to cross the edge again.
    for (qint64 t = 1; t <= 3; ++t) {
        canvas->frameAt(t);
        bubble.paint(&painter);
        // Every positive radius crosses the top edge: a new bubble, born now.
        if (!compareBubble(bubble, want.respawn(50, 1)))
            return;
        QCOMPARE(bubble.getBirthMs(), double(t));
    }
}

void TestBubble::radiusFollowsCanvasTime()
{
    canvas->resize(2000, 2000);
    QRandomGenerator random(42);
    // Painted before the bubble is made, so that it is born at 100 and not at 0.
    canvas->frameAt(100);
    QtBubble bubble(true, &random, canvas.data());
    const QPointF c = bubble.getCenter();
    const double rate = bubble.getGrowthRate();
    // Fewer frames or more, the radius depends only on the clock.
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // The distance to the nearest edge. With a larger radius the bubble would respawn and lose the
    // centre and rate noted above.
    const double limit = qMin(qMin(c.x(), c.y()), qMin(2000 - c.x(), 2000 - c.y()));
    // Uneven steps, the first with radius 0. At 300 the radius is 200 times the rate, from 8 to
    // just under 16 px.
    for (qint64 t : {100, 101, 150, 300}) {
        canvas->frameAt(t);
        const double r = (double(t) - 100) * rate;
        // The times rise, so once the radius is too large the later ones would be too.
        if (r > limit)
            break;
        bubble.paint(&painter);
        QCOMPARE(bubble.getGradient()->radius(), r);
        QCOMPARE(bubble.getCenter(), c);
    }
}

// The canvas is a widget, which needs a full application object rather than a core one.
QTEST_MAIN(TestBubble)
#include "tst_bubble.moc"
