// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "testcanvas.h"

#include <QtTest>

#include <climits>

namespace {
using BubbleRefs = QList<QPointer<QtBubble>>;

// The QPointers don't own the bubbles: each one reads as null once its bubble is destroyed, so a
// test can see the canvas drop a bubble without keeping it alive itself.
BubbleRefs refs(const QtBubbles &canvas)
{
    BubbleRefs out;
    for (const QSharedPointer<QtBubble> &b : canvas.getBubbles())
        out.append(b.data());
    return out;
}

// True for an empty list too, so callers first check that the canvas held the number of bubbles
// they expect.
bool allGone(const BubbleRefs &old)
{
    for (const QPointer<QtBubble> &b : old)
        if (b)
            return false;
    return true;
}

bool allAlive(const BubbleRefs &old)
{
    for (const QPointer<QtBubble> &b : old)
        if (!b)
            return false;
    return true;
}

// The latest canvas time at which no bubble has yet reached past an edge, so
// that frames up to it show the same bubbles.
qint64 lastSteadyMs(const QtBubbles &canvas)
{
    double t = 1e9;
    for (const QSharedPointer<QtBubble> &b : canvas.getBubbles()) {
        const QPointF c = b->getCenter();
        // Distance from the centre to the nearest edge, which is the largest radius that crosses
        // none. A centre at (50, 30) on a 200x160 canvas has min(50, 30, 150, 130) = 30 px of
        // room; at 0.05 px per ms it is used up 600 ms after birth.
        const double room =
            qMin(qMin(c.x(), c.y()), qMin(canvas.width() - c.x(), canvas.height() - c.y()));
        t = qMin(t, b->getBirthMs() + room / b->getGrowthRate());
    }
    // The cast drops the fraction, so the result lies at or before the moment of contact. A canvas
    // without bubbles gives the starting value, 1e9.
    return qint64(t);
}

// Compares the whole ARGB value, so a pixel of the right colour but with a lower alpha counts as
// different.
int pixelsNot(const QImage &image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != color;
    return n;
}

// Records the ids of the timers whose events reach an object.
class TimerWatch : public QObject
{
public:
    QList<int> ids;
    int events = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Events are counted one by one, ids only once each: the number of ids tells how many
        // timers run, the number of events that they keep firing.
        if (event->type() == QEvent::Timer) {
            ++events;
            const int id = static_cast<QTimerEvent *>(event)->timerId();
            if (!ids.contains(id))
                ids.append(id);
        }
        // False passes the event on, so the watched canvas still handles its own ticks.
        return false;
    }
};
} // namespace

// Every test builds its own canvas, so none depends on another having run. A slot ending in _data
// supplies the rows for the slot of the same name.
class TestBubbles : public QObject
{
    Q_OBJECT

private slots:
    void startsWithoutBubblesAndAtTimeZero();
    void seedIsMillisecondsOfDay();
    void equalSeedsGiveEqualBubbles();
    void rebuildReplacesEveryBubble();
    void resizeAndShowRebuild();
    void countBelowOneGivesPlainBackground_data();
    void countBelowOneGivesPlainBackground();
    void countIsCapped_data();
    void countIsCapped();
    void backgroundIgnoresMode_data();
    void backgroundIgnoresMode();
    void unknownModePaintsAsSourceOver_data();
    void unknownModePaintsAsSourceOver();
    void colorAndModeWritesShowNextFrame();
    void anyTimerEventRequestsUpdate();
    void everyShowAddsATimer();
    void pauseStopsTimersAndTime();
    void framePeriodChangesTimers();
};

// A canvas of the given size with its pending resize delivered, so that no
// rebuild happens behind the test's back later.
static void settle(TestCanvas &canvas, const QSize &size, quint32 seed)
{
    canvas.resize(size);
    canvas.frameAt(0);
    *canvas.getRandom() = QRandomGenerator(seed);
    // The generator is reseeded only after the frame, because a rebuild caused by the resize draws
    // from it too. This rebuild therefore starts at the seed's first draw, and its bubbles are
    // born at canvas time 0.
    canvas.rebuildBubbles();
}

void TestBubbles::startsWithoutBubblesAndAtTimeZero()
{
    QtBubbles plain;
    QCOMPARE(plain.getElapsedMs(), 0.0);
    QVERIFY(plain.getBubbles().isEmpty());

    TestCanvas canvas;
    canvas.count = 3;
    canvas.now = 777;
    canvas.resize(100, 80);
    canvas.rebuildBubbles();
    // The clock already reads 777, but canvas time moves only when a frame is painted, so the
    // bubbles just built are born at 0.
    QCOMPARE(canvas.getElapsedMs(), 0.0);
    for (const QSharedPointer<QtBubble> &b : canvas.getBubbles())
        QCOMPARE(b->getBirthMs(), 0.0);
    canvas.frameAt(777);
    QCOMPARE(canvas.getElapsedMs(), 777.0);
}

void TestBubbles::seedIsMillisecondsOfDay()
{
    const int before = QTime::currentTime().msecsSinceStartOfDay();
    QtBubbles canvas;
    const int after = QTime::currentTime().msecsSinceStartOfDay();
    // The milliseconds of the day start again at 0 at midnight, which would leave the range
    // searched below empty.
    if (after < before)
        QSKIP("constructed across midnight");
    bool found = false;
    // The constructor read the time somewhere between the two readings, so each millisecond from
    // before to after is a possible seed.
    for (int ms = before; ms <= after && !found; ++ms)
        found = *canvas.getRandom() == QRandomGenerator(quint32(ms));
    QVERIFY(found);
}

void TestBubbles::equalSeedsGiveEqualBubbles()
{
    TestCanvas a, b;
    a.count = b.count = 4;
    settle(a, QSize(320, 240), 4711);
    settle(b, QSize(320, 240), 4711);
    QCOMPARE(a.getBubbles().size(), 4);
    QCOMPARE(b.getBubbles().size(), 4);
    // One reference runs on through all four bubbles, so the list must also hold them in the order
    // in which they were drawn.
    ReferenceDraws want(4711);
    for (int i = 0; i < 4; ++i) {
        const QtBubble &x = *a.getBubbles().at(i);
        const QtBubble &y = *b.getBubbles().at(i);
        const ReferenceDraws::Bubble w = want.respawn(320, 240);
        QCOMPARE(x.getCenter(), w.center);
        QCOMPARE(y.getCenter(), w.center);
        QCOMPARE(x.getGrowthRate(), y.getGrowthRate());
        QCOMPARE(x.getGradient()->stops(), y.getGradient()->stops());
    }
    // A bubble that passes an edge by then respawns alike on both canvases, since their generators
    // stand at the same place.
    QCOMPARE(a.frameAt(300), b.frameAt(300));
}

void TestBubbles::rebuildReplacesEveryBubble()
{
    TestCanvas canvas;
    canvas.count = 6;
    settle(canvas, QSize(200, 100), 1);
    // The second true and the second false repeat the value already set; the first false is a real
    // change.
    for (const bool on : {true, true, false, false}) {
        const BubbleRefs old = refs(canvas);
        QCOMPARE(old.size(), 6);
        // Also when the value does not change.
        canvas.setContour(on);
        // Checked without returning to the event loop: setContour() must have replaced the bubbles
        // before it returns.
        QVERIFY(allGone(old));
        QCOMPARE(canvas.getBubbles().size(), 6);
        QCOMPARE(canvas.getContour(), on);
        for (const QSharedPointer<QtBubble> &b : canvas.getBubbles())
            QCOMPARE(b->getGradient()->stops().at(1).second.alpha(), on ? 255 : 0);
    }
}

void TestBubbles::resizeAndShowRebuild()
{
    TestCanvas canvas;
    canvas.count = 5;
    canvas.resize(200, 150);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));

    BubbleRefs old = refs(canvas);
    QCOMPARE(old.size(), 5);
    // Growing only still replaces them.
    canvas.resize(260, 190);
    // Runs the event loop while waiting, so it doesn't matter whether the resize event arrives at
    // once or later.
    QTRY_VERIFY(allGone(old));
    QCOMPARE(canvas.getBubbles().size(), 5);
    for (const QSharedPointer<QtBubble> &b : canvas.getBubbles())
        QVERIFY(b->getCenter().x() < 260 && b->getCenter().y() < 190);

    old = refs(canvas);
    canvas.hide();
    // Hiding keeps the bubbles; it is the next show that replaces them, before show() returns.
    QVERIFY(allAlive(old));
    canvas.show();
    QVERIFY(allGone(old));
    QCOMPARE(canvas.getBubbles().size(), 5);
}

void TestBubbles::countBelowOneGivesPlainBackground_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("0") << 0;
    QTest::newRow("-3") << -3;
    QTest::newRow("INT_MIN") << INT_MIN;
}

void TestBubbles::countBelowOneGivesPlainBackground()
{
    QFETCH(int, count);
    TestCanvas canvas;
    canvas.count = count;
    canvas.color = QColor(10, 200, 30);
    settle(canvas, QSize(120, 90), 3);
    QVERIFY(canvas.getBubbles().isEmpty());
    QCOMPARE(pixelsNot(canvas.frameAt(5000), qRgb(10, 200, 30)), 0);
    // The canvas leaves the caller's value as it was instead of correcting it to 0.
    QCOMPARE(canvas.count, count);
}

void TestBubbles::countIsCapped_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("made");
    QTest::newRow("at cap") << QtBubbles::maxBubbles << QtBubbles::maxBubbles;
    QTest::newRow("one above") << QtBubbles::maxBubbles + 1 << QtBubbles::maxBubbles;
    QTest::newRow("INT_MAX") << INT_MAX << QtBubbles::maxBubbles;
}

void TestBubbles::countIsCapped()
{
    QFETCH(int, count);
    QFETCH(int, made);
    TestCanvas canvas;
    canvas.count = count;
    settle(canvas, QSize(64, 48), 9);
    // Only the number of bubbles made is limited; count itself still reads as it was written, even
    // INT_MAX.
    QCOMPARE(canvas.getBubbles().size(), made);
    QCOMPARE(canvas.count, count);
}

void TestBubbles::backgroundIgnoresMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("source-over") << int(QPainter::CompositionMode_SourceOver);
    QTest::newRow("clear") << int(QPainter::CompositionMode_Clear);
    QTest::newRow("destination") << int(QPainter::CompositionMode_Destination);
    QTest::newRow("multiply") << int(QPainter::CompositionMode_Multiply);
    QTest::newRow("xor") << int(QPainter::CompositionMode_Xor);
    QTest::newRow("not destination") << int(QPainter::RasterOp_NotDestination);
    QTest::newRow("999") << 999;
    QTest::newRow("-1") << -1;
}

void TestBubbles::backgroundIgnoresMode()
{
    QFETCH(int, mode);
    TestCanvas canvas;
    // Without bubbles the frame is the background alone. If the fill used the canvas's mode, Clear
    // or Destination would leave these pixels at 0.
    canvas.count = 0;
    canvas.mode = mode;
    canvas.color = QColor(40, 90, 160);
    settle(canvas, QSize(64, 48), 1);
    // The target starts transparent: a fill in any other mode would show.
    QCOMPARE(pixelsNot(canvas.frameAt(10, 0), qRgb(40, 90, 160)), 0);
}

void TestBubbles::unknownModePaintsAsSourceOver_data()
{
    QTest::addColumn<int>("mode");
    // The first value past the end of Qt's composition modes, whose last is
    // RasterOp_NotDestination, 37.
    QTest::newRow("38") << 38;
    QTest::newRow("999") << 999;
    QTest::newRow("-1") << -1;
    QTest::newRow("INT_MIN") << INT_MIN;
}

void TestBubbles::unknownModePaintsAsSourceOver()
{
    QFETCH(int, mode);
    TestCanvas known, unknown;
    known.count = unknown.count = 8;
    unknown.mode = mode;
    settle(known, QSize(200, 160), 77);
    settle(unknown, QSize(200, 160), 77);
    const QImage want = known.frameAt(400);
    // Makes sure that discs are visible; otherwise the comparison below could pass on two plain
    // backgrounds.
    QVERIFY(pixelsNot(want, known.color.rgb()) > 0);
    QCOMPARE(unknown.frameAt(400), want);
    QCOMPARE(unknown.mode, mode);
}

void TestBubbles::colorAndModeWritesShowNextFrame()
{
    TestCanvas canvas;
    canvas.count = 8;
    // The first seed whose bubbles all have room to grow for a while.
    for (quint32 seed = 1; seed < 1000; ++seed) {
        settle(canvas, QSize(200, 160), seed);
        // At 0.04 to 0.08 px per ms, 100 ms lets every disc grow to a radius of 4 to 8 px. If none
        // of the seeds gives that much time, the check after the loop fails.
        if (lastSteadyMs(canvas) >= 100)
            break;
    }
    const BubbleRefs old = refs(canvas);
    const qint64 t = lastSteadyMs(canvas);
    QVERIFY(t >= 100);
    const QImage first = canvas.frameAt(t);
    // Despite its name, this counts the pixels that are not the background's dark grey, which are
    // those the discs touch. It relies on dark grey being the canvas's initial colour.
    const int grey = pixelsNot(first, QColor(Qt::darkGray).rgb());
    QVERIFY(grey > 0 && grey < 200 * 160);

    canvas.color = QColor(0, 0, 255);
    const QImage blue = canvas.frameAt(t);
    // New background, same bubbles (antialiased rims blend with either colour).
    QCOMPARE(pixelsNot(blue, QColor(Qt::darkGray).rgb()), 200 * 160);
    // Rim pixels may match one background and not the other, so the two counts may differ by less
    // than a twentieth: for 4000 touched pixels, by at most 199.
    QVERIFY(qAbs(pixelsNot(blue, qRgb(0, 0, 255)) - grey) < grey / 20);
    // Centres are whole numbers, so toPoint() names the exact pixel. Its colour must come from the
    // discs and not from the background.
    for (const QSharedPointer<QtBubble> &b : canvas.getBubbles())
        QCOMPARE(blue.pixel(b->getCenter().toPoint()), first.pixel(b->getCenter().toPoint()));

    // Clear wipes what the discs cover, background included.
    canvas.mode = QPainter::CompositionMode_Clear;
    const QImage cleared = canvas.frameAt(t);
    for (const QSharedPointer<QtBubble> &b : canvas.getBubbles())
        QCOMPARE(cleared.pixel(b->getCenter().toPoint()), 0u);
    // Holds whether or not a disc covers the corner: a corner that showed background before must
    // still show it, and a covered one must not.
    QCOMPARE(cleared.pixel(0, 0) == qRgb(0, 0, 255), blue.pixel(0, 0) == qRgb(0, 0, 255));
    QVERIFY(allAlive(old));
}

void TestBubbles::anyTimerEventRequestsUpdate()
{
    TestCanvas canvas;
    canvas.count = 0;
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    // Without returning to the event loop, no timer of the canvas can fire:
    // the only update request is the one the test's event makes.
    QCoreApplication::sendPostedEvents();
    // Taken once no update is pending; the two lines below prove it, as delivering update requests
    // now paints nothing.
    const int before = canvas.paints;
    QCoreApplication::sendPostedEvents(&canvas, QEvent::UpdateRequest);
    QCOMPARE(canvas.paints, before);

    // An hour's period keeps this timer from firing during the test. It only supplies a valid id
    // that belongs to none of the canvas's own timers.
    const int foreignId = canvas.startTimer(3600 * 1000);
    QTimerEvent foreign(foreignId);
    QCoreApplication::sendEvent(&canvas, &foreign);
    QCoreApplication::sendPostedEvents(&canvas, QEvent::UpdateRequest);
    QCOMPARE(canvas.paints, before + 1);
    canvas.killTimer(foreignId);
}

void TestBubbles::everyShowAddsATimer()
{
    TestCanvas canvas;
    canvas.count = 0;
    TimerWatch watch;
    canvas.installEventFilter(&watch);
    canvas.show();
    QTRY_VERIFY(watch.events >= 4);
    QCOMPARE(watch.ids.size(), 1);

    canvas.hide();
    canvas.show();
    watch.ids.clear();
    watch.events = 0;
    QTRY_VERIFY(watch.events >= 8);
    // Hiding did not stop the first show's timer, so it ticks on beside the second one's.
    QCOMPARE(watch.ids.size(), 2);
    // Both keep asking for frames.
    const int painted = canvas.paints;
    QTRY_VERIFY(canvas.paints > painted);
}

void TestBubbles::pauseStopsTimersAndTime()
{
    TestCanvas canvas;
    canvas.count = 3;
    canvas.resize(200, 100);
    TimerWatch watch;
    canvas.installEventFilter(&watch);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    canvas.hide();
    canvas.show();
    QTRY_VERIFY(watch.ids.size() == 2);
    // Puts both the clock and canvas time at 1000 just before the pause, so the sums below start
    // from a known point.
    canvas.frameAt(1000);

    canvas.setPaused(true);
    QVERIFY(canvas.isPaused());
    // Timer events already queued are delivered now; none after that.
    QCoreApplication::sendPostedEvents();
    watch.events = 0;
    QTest::qWait(10 * QtBubbles::defaultFramePeriodMs);
    QCOMPARE(watch.events, 0);
    // A tick of some other timer asks for no frame either.
    const int before = canvas.paints;
    const int foreignId = canvas.startTimer(3600 * 1000);
    QTimerEvent foreign(foreignId);
    QCoreApplication::sendEvent(&canvas, &foreign);
    canvas.killTimer(foreignId);
    QCoreApplication::sendPostedEvents(&canvas, QEvent::UpdateRequest);
    QCOMPARE(canvas.paints, before);
    // Canvas time stands still while the clock runs on.
    canvas.frameAt(61000);
    QCOMPARE(canvas.getElapsedMs(), 1000.0);

    // The first frame comes at once, not a period later, and time goes on from
    // where it stood.
    canvas.setPaused(false);
    // The event loop doesn't run between resuming and the next line, so no timer can fire: the one
    // extra paint must come from setPaused(false) itself.
    const int resumed = canvas.paints;
    QCoreApplication::sendPostedEvents(&canvas, QEvent::UpdateRequest);
    QCOMPARE(canvas.paints, resumed + 1);
    QCOMPARE(canvas.getElapsedMs(), 1000.0);
    canvas.frameAt(61025);
    // The clock's 61025 less the 60000 ms spent paused.
    QCOMPARE(canvas.getElapsedMs(), 1025.0);
    // Both shows' timers run again.
    watch.ids.clear();
    QTRY_VERIFY(watch.ids.size() == 2);
}

void TestBubbles::framePeriodChangesTimers()
{
    TestCanvas canvas;
    canvas.count = 0;
    TimerWatch watch;
    canvas.installEventFilter(&watch);
    canvas.show();
    QTRY_VERIFY(watch.events >= 1);
    canvas.setFramePeriod(100);
    QCOMPARE(canvas.getFramePeriod(), 100);
    // The old timer is gone, one new one runs.
    QCoreApplication::sendPostedEvents();
    watch.ids.clear();
    watch.events = 0;
    // Two events, so that a second timer left running would have had time to show its id.
    QTRY_VERIFY(watch.events >= 2);
    QCOMPARE(watch.ids.size(), 1);
    // A paused canvas takes the period for when it resumes, and stays asleep.
    canvas.setPaused(true);
    canvas.setFramePeriod(QtBubbles::defaultFramePeriodMs);
    QCoreApplication::sendPostedEvents();
    watch.events = 0;
    // Long enough for several ticks at the period just set, had setting it started a timer.
    QTest::qWait(4 * QtBubbles::defaultFramePeriodMs);
    QCOMPARE(watch.events, 0);
}

// These tests show widgets and need timers and events, so they run under an application object,
// which QTEST_MAIN creates.
QTEST_MAIN(TestBubbles)
#include "tst_bubbles.moc"
