// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "modevisibility.h"
#include "qtbubbles.h"

#include <QPainter>
#include <QtTest>

namespace {

// The real canvas on a clock the test sets.
class ClockedCanvas : public QtBubbles
{
public:
    // Milliseconds handed to the canvas as its current time; the test sets it before each render.
    qint64 now = 0;

protected:
    // Replaces the canvas's own clock, so the times of the frames are chosen by the test and do
    // not depend on the machine's speed.
    qint64 clockMs() const override { return now; }
};

// Whether any pixel differs from the colour by more than two levels.
bool anyVisible(const QImage &image, QRgb ground)
{
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb holds only for 32-bit formats; the caller passes Format_RGB32.
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One channel is enough. A difference of 2 still counts as invisible and 3 as visible,
            // which absorbs rounding in the blending. Alpha is not compared.
            if (qAbs(qRed(row[x]) - qRed(ground)) > 2 ||
                qAbs(qGreen(row[x]) - qGreen(ground)) > 2 ||
                qAbs(qBlue(row[x]) - qBlue(ground)) > 2)
                return true;
        }
    }
    return false;
}

} // namespace

// The probe's verdict, checked against what the canvas itself paints.
class TestModeVisibility : public QObject
{
    Q_OBJECT

private slots:
    void probeAgreesWithCanvas_data();
    void probeAgreesWithCanvas();
};

// Whether bubbles show depends on mode, background and rims together, so several modes appear
// twice with one of these changed and the opposite verdict.
void TestModeVisibility::probeAgreesWithCanvas_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("contour");
    QTest::addColumn<bool>("shows");

    const QColor grey(Qt::darkGray);
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor blue(0x12, 0x34, 0x56);
    QTest::newRow("SourceOver") << int(QPainter::CompositionMode_SourceOver) << grey << true
                                << true;
    QTest::newRow("DestinationOver")
        << int(QPainter::CompositionMode_DestinationOver) << blue << true << false;
    QTest::newRow("Destination, no rims")
        << int(QPainter::CompositionMode_Destination) << white << false << false;
    QTest::newRow("DestinationIn, rims")
        << int(QPainter::CompositionMode_DestinationIn) << grey << true << false;
    QTest::newRow("DestinationIn, no rims")
        << int(QPainter::CompositionMode_DestinationIn) << grey << false << true;
    QTest::newRow("DestinationAtop, rims")
        << int(QPainter::CompositionMode_DestinationAtop) << grey << true << false;
    // Exclusion gives s + d - 2sd/255. With the grey's d = 128, a source of 0 gives 128 and one of
    // 255 gives 127, so no colour moves the ground by more than one level.
    QTest::newRow("Exclusion on grey")
        << int(QPainter::CompositionMode_Exclusion) << grey << true << false;
    // The same formula on the blue's red channel, 18, turns a source of 255 into 237, which is
    // plainly visible.
    QTest::newRow("Exclusion on blue")
        << int(QPainter::CompositionMode_Exclusion) << blue << true << true;
    QTest::newRow("Multiply on black")
        << int(QPainter::CompositionMode_Multiply) << black << true << false;
    QTest::newRow("Multiply on grey")
        << int(QPainter::CompositionMode_Multiply) << grey << true << true;
    // Screen can only lighten, and white has no room left: each channel stays at 255.
    QTest::newRow("Screen on white")
        << int(QPainter::CompositionMode_Screen) << white << false << false;
    QTest::newRow("Clear on black")
        << int(QPainter::CompositionMode_Clear) << black << true << false;
    QTest::newRow("Clear on grey") << int(QPainter::CompositionMode_Clear) << grey << true << true;
    QTest::newRow("NotSource") << int(QPainter::RasterOp_NotSource) << grey << true << true;
    // A value naming no mode paints in source-over.
    QTest::newRow("99") << 99 << grey << true << true;
}

void TestModeVisibility::probeAgreesWithCanvas()
{
    QFETCH(int, mode);
    QFETCH(QColor, background);
    QFETCH(bool, contour);
    QFETCH(bool, shows);
    // The same expected value is compared with the probe here and with the painted frames below,
    // so a passing row means that the two agree.
    QCOMPARE(ModeVisibility::showsBubbles(mode, background, contour), shows);

    // Whatever a settings file beside the test said, these values rule.
    ClockedCanvas canvas;
    canvas.resize(320, 200);
    canvas.count = 12;
    canvas.mode = mode;
    canvas.color = background;
    canvas.setContour(contour);
    // Several frames, so discs of many colours and sizes have been drawn.
    bool seen = false;
    // Renders up to eight frames, from 100 to 1500 ms, and stops at the first that shows
    // something. A row expecting nothing visible has to get through all eight.
    for (qint64 ms = 100; ms <= 1500 && !seen; ms += 200) {
        canvas.now = ms;
        // A fresh image for each frame, so nothing painted at an earlier time can count for this
        // one.
        QImage image(canvas.size(), QImage::Format_RGB32);
        canvas.render(&image);
        seen = anyVisible(image, background.rgb());
    }
    QCOMPARE(seen, shows);
}

QTEST_MAIN(TestModeVisibility)
#include "tst_modevisibility.moc"
