// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtbubbles.h"

#include <QtTest>

// Registered once per DPI value (QT_FONT_DPI): the hints follow the screen's
// logical DPI.
class TestSizeHint : public QObject
{
    Q_OBJECT

private slots:
    void hintsFollowDpi();
};

void TestSizeHint::hintsFollowDpi()
{
    struct Expected
    {
        QSize minimum, hint;
    };
    const QMap<int, Expected> table{
        {96, {{144, 96}, {288, 192}}},
        {120, {{180, 120}, {360, 240}}},
        {101, {{151, 101}, {302, 202}}}, // odd DPI: the half is truncated
    };
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    QVERIFY2(table.contains(dpi), "run with QT_FONT_DPI set to a value of the table");
    QtBubbles bubbles;
    // The hints are protected in the canvas; layouts reach them through QWidget.
    const QWidget &canvas = bubbles;
    QCOMPARE(canvas.logicalDpiX(), dpi);
    QCOMPARE(canvas.logicalDpiY(), dpi);
    QCOMPARE(canvas.minimumSizeHint(), table[dpi].minimum);
    QCOMPARE(canvas.sizeHint(), table[dpi].hint);
}

QTEST_MAIN(TestSizeHint)
#include "tst_sizehint.moc"
