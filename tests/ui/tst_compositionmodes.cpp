// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "compositionmodes.h"

#include <QPainter>
#include <QtTest>

#include <climits>

// The names by value, against the painter's own enumeration.
class TestCompositionModes : public QObject
{
    Q_OBJECT

private slots:
    // Each enumerator is looked up by its integer value, so a name that is missing, misspelt or
    // out of order in CompositionModes fails in the row of its mode.
    void namesFollowThePainter_data();
    void namesFollowThePainter();
    void noNameOutsideTheEnumeration_data();
    void noNameOutsideTheEnumeration();
};

void TestCompositionModes::namesFollowThePainter_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");

    // Pairs each enumerator with its expected name. The array has no written size, so std::size()
    // below yields the real number of entries, which is 38.
    const struct
    {
        QPainter::CompositionMode mode;
        const char *name;
    } modes[] = {
        {QPainter::CompositionMode_SourceOver, "SourceOver"},
        {QPainter::CompositionMode_DestinationOver, "DestinationOver"},
        {QPainter::CompositionMode_Clear, "Clear"},
        {QPainter::CompositionMode_Source, "Source"},
        {QPainter::CompositionMode_Destination, "Destination"},
        {QPainter::CompositionMode_SourceIn, "SourceIn"},
        {QPainter::CompositionMode_DestinationIn, "DestinationIn"},
        {QPainter::CompositionMode_SourceOut, "SourceOut"},
        {QPainter::CompositionMode_DestinationOut, "DestinationOut"},
        {QPainter::CompositionMode_SourceAtop, "SourceAtop"},
        {QPainter::CompositionMode_DestinationAtop, "DestinationAtop"},
        {QPainter::CompositionMode_Xor, "Xor"},
        {QPainter::CompositionMode_Plus, "Plus"},
        {QPainter::CompositionMode_Multiply, "Multiply"},
        {QPainter::CompositionMode_Screen, "Screen"},
        {QPainter::CompositionMode_Overlay, "Overlay"},
        {QPainter::CompositionMode_Darken, "Darken"},
        {QPainter::CompositionMode_Lighten, "Lighten"},
        {QPainter::CompositionMode_ColorDodge, "ColorDodge"},
        {QPainter::CompositionMode_ColorBurn, "ColorBurn"},
        {QPainter::CompositionMode_HardLight, "HardLight"},
        {QPainter::CompositionMode_SoftLight, "SoftLight"},
        {QPainter::CompositionMode_Difference, "Difference"},
        {QPainter::CompositionMode_Exclusion, "Exclusion"},
        {QPainter::RasterOp_SourceOrDestination, "SourceOrDestination"},
        {QPainter::RasterOp_SourceAndDestination, "SourceAndDestination"},
        {QPainter::RasterOp_SourceXorDestination, "SourceXorDestination"},
        {QPainter::RasterOp_NotSourceAndNotDestination, "NotSourceAndNotDestination"},
        {QPainter::RasterOp_NotSourceOrNotDestination, "NotSourceOrNotDestination"},
        {QPainter::RasterOp_NotSourceXorDestination, "NotSourceXorDestination"},
        {QPainter::RasterOp_NotSource, "NotSource"},
        {QPainter::RasterOp_NotSourceAndDestination, "NotSourceAndDestination"},
        {QPainter::RasterOp_SourceAndNotDestination, "SourceAndNotDestination"},
        {QPainter::RasterOp_NotSourceOrDestination, "NotSourceOrDestination"},
        {QPainter::RasterOp_SourceOrNotDestination, "SourceOrNotDestination"},
        {QPainter::RasterOp_ClearDestination, "ClearDestination"},
        {QPainter::RasterOp_SetDestination, "SetDestination"},
        {QPainter::RasterOp_NotDestination, "NotDestination"},
    };
    // Every enumerator, each once: the table above is the whole enumeration.
    QCOMPARE(int(std::size(modes)), CompositionModes::count);
    // The last enumerator has the value 37, so the count must be 38. Together with the check
    // above, this ties the table's length to the highest value. A mismatch returns from here
    // before any row is added.
    QCOMPARE(int(QPainter::RasterOp_NotDestination) + 1, CompositionModes::count);
    for (const auto &m : modes)
        QTest::newRow(m.name) << int(m.mode) << QString::fromLatin1(m.name);
}

void TestCompositionModes::namesFollowThePainter()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    // fromLatin1() turns a null pointer into a null string, so a mode without a name fails the
    // comparison instead of crashing.
    QCOMPARE(QString::fromLatin1(CompositionModes::name(mode)), name);
}

// -1 and 38 are the direct neighbours of the valid range 0 to 37 and catch a bound that is off by
// one. The two extremes catch a check that overflows or narrows the value before comparing it.
void TestCompositionModes::noNameOutsideTheEnumeration_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("-1") << -1;
    // One past NotDestination, which is 37. This literal does not follow CompositionModes::count
    // and has to be raised by hand if the enumeration grows.
    QTest::newRow("38") << 38;
    QTest::newRow("INT_MIN") << INT_MIN;
    QTest::newRow("INT_MAX") << INT_MAX;
}

void TestCompositionModes::noNameOutsideTheEnumeration()
{
    QFETCH(int, mode);
    // Outside the range the result is a null pointer and not an empty string, so a caller has to
    // test it before use.
    QVERIFY(!CompositionModes::name(mode));
}

// Needs no application object: the tests only read enumerators and look up strings, and nothing is
// painted.
QTEST_APPLESS_MAIN(TestCompositionModes)
#include "tst_compositionmodes.moc"
