// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "compositionmodes.h"
#include "qtmodespinbox.h"

#include <QLineEdit>
#include <QtTest>

// The mode spin box: names beside the numbers, numbers and names read back.
class TestModeSpinBox : public QObject
{
    Q_OBJECT

private slots:
    void showsNumberAndName_data();
    void showsNumberAndName();
    void typing_data();
    void typing();
    void widestNameFits();
};

void TestModeSpinBox::showsNumberAndName_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // The text is number, middle dot and name; the dot is outside ASCII, hence the conversion from
    // UTF-8.
    QTest::newRow("0") << 0 << QString::fromUtf8("0 \u00B7 SourceOver");
    QTest::newRow("13") << 13 << QString::fromUtf8("13 \u00B7 Multiply");
    QTest::newRow("34") << 34 << QString::fromUtf8("34 \u00B7 SourceOrNotDestination");
}

void TestModeSpinBox::showsNumberAndName()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    // The range the dialog offers.
    const int last = CompositionModes::lastOffered();
    QtModeSpinBox spin;
    spin.setRange(0, last);
    spin.setValue(value);
    QCOMPARE(spin.text(), text);
    QCOMPARE(spin.value(), value);
    QCOMPARE(QtModeSpinBox::textFor(value), text);
}

void TestModeSpinBox::typing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value"); // after Enter; the box starts at 5

    QTest::newRow("number") << "13" << 13;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("top of range") << "34" << 34;
    // As in a plain spin box, a digit that would leave the range is refused.
    QTest::newRow("35 keeps 3") << "35" << 3;
    QTest::newRow("spaces") << " 7 " << 7;
    QTest::newRow("name, any case") << "mULTIPLY" << 13;
    QTest::newRow("name") << "Exclusion" << 23;
    // A beginning of a name isn't completed: the old value 5 stays.
    QTest::newRow("unfinished name") << "Multi" << 5;
    // A real mode name, but its number is 37 and the range ends at 34, so it is refused like
    // nonsense.
    QTest::newRow("name beyond range") << "NotDestination" << 5;
    QTest::newRow("nonsense") << "xyz" << 5;
}

void TestModeSpinBox::typing()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    // The range the dialog offers.
    const int last = CompositionModes::lastOffered();
    QtModeSpinBox spin;
    spin.setRange(0, last);
    spin.setValue(5);
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    spin.setFocus();
    // The keys must replace the whole text; otherwise they would be added to the number and name
    // shown for 5.
    spin.selectAll();
    QTest::keyClicks(&spin, typed);
    QTest::keyClick(&spin, Qt::Key_Enter);
    QCOMPARE(spin.value(), value);
    // After Enter the text is always back in its full form: "xyz" gives way to the text for 5, and
    // " 7 " to the text for 7.
    QCOMPARE(spin.text(), QtModeSpinBox::textFor(value));
}

void TestModeSpinBox::widestNameFits()
{
    // The range the dialog offers.
    const int last = CompositionModes::lastOffered();
    QtModeSpinBox spin;
    spin.setRange(0, last);
    spin.resize(spin.sizeHint());
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    // The width that counts is that of the inner line edit, since the box as a whole also holds
    // the arrows.
    auto *edit = spin.findChild<QLineEdit *>();
    QVERIFY(edit);
    for (int mode = 0; mode <= last; ++mode) {
        const QString text = QtModeSpinBox::textFor(mode);
        // Checks each mode instead of the longest name, because in a proportional font the longest
        // text need not be the widest.
        QVERIFY2(edit->fontMetrics().horizontalAdvance(text) < edit->width(), qPrintable(text));
    }
}

QTEST_MAIN(TestModeSpinBox)
#include "tst_qtmodespinbox.moc"
