// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtsettings.h"

#include <QtTest>

// The build date parsed from the compiler's date text and the sentence the
// settings dialog makes of it.
class TestBuildDate : public QObject
{
    Q_OBJECT

private slots:
    void dateFromText_data();
    void dateFromText();
    void buildLine_data();
    void buildLine();
    // Runs after every data row, even a failed one, so that the default locale set by buildLine()
    // does not leak into the next row.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
};

void TestBuildDate::dateFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    // The compiler pads a one-digit day with a second space, so the parser has to accept two
    // spaces in a row as one separator.
    QTest::newRow("one-digit day") << "Dec  5 2020" << QDate(2020, 12, 5);
    QTest::newRow("two-digit day") << "Dec 15 2020" << QDate(2020, 12, 15);
    QTest::newRow("first month") << "Jan  1 2000" << QDate(2000, 1, 1);
    QTest::newRow("leap day") << "Feb 29 2024" << QDate(2024, 2, 29);
    // Month names are matched with their case: "Dec 15 2020" parses, the same text in lower case
    // does not.
    QTest::newRow("lower-case month") << "dec 15 2020" << QDate();
    // Three well-formed parts are not enough; the day must exist in that month and year. February
    // 29 passes for 2024 and fails for 2023.
    QTest::newRow("Feb 30") << "Feb 30 2021" << QDate();
    QTest::newRow("no leap year") << "Feb 29 2023" << QDate();
    QTest::newRow("unknown month") << "Foo  5 2020" << QDate();
    QTest::newRow("day not a number") << "Dec xx 2020" << QDate();
    QTest::newRow("year not a number") << "Dec  5 20z0" << QDate();
    // Three parts separated by spaces, so counting the parts alone would not reject it.
    QTest::newRow("garbage") << "%1 \x7f \xff" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("spaces only") << "     " << QDate();
    QTest::newRow("one part") << "Dec" << QDate();
    QTest::newRow("two parts") << "Dec  5" << QDate();
    QTest::newRow("extra parts ignored") << "Dec  5 2020 12:00" << QDate(2020, 12, 5);
}

void TestBuildDate::dateFromText()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // An invalid date compares equal to QDate(), which is how the rows for bad text check that it
    // was rejected.
    QCOMPARE(QtSettings::dateFromText(text), date);
}

void TestBuildDate::buildLine_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("built");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("line");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale french(QLocale::French, QLocale::France);
    const QDate built(2020, 12, 5);

    QTest::newRow("today") << english << built << built << "Built today, Saturday, 5 December 2020";
    QTest::newRow("yesterday") << english << built << built.addDays(1)
                               << "Built yesterday, Saturday, 5 December 2020";
    QTest::newRow("two days ago") << english << built << built.addDays(2)
                                  << "Built on Saturday, 5 December 2020, 2 days ago";
    // 365 and not 366, because the leap day of 2020 lies before the build date.
    QTest::newRow("a year ago") << english << built << QDate(2021, 12, 5)
                                << "Built on Saturday, 5 December 2020, 365 days ago";
    // A build date in the future gets no wording of its own: the difference is printed with its
    // sign, here -1.
    QTest::newRow("one day ahead") << english << built << built.addDays(-1)
                                   << "Built on Saturday, 5 December 2020, -1 days ago";
    QTest::newRow("German today") << german << built << built
                                  << "Built today, Samstag, 5 Dezember 2020";
    // Only the day and month names follow the locale; the sentence around them stays English in
    // this test.
    QTest::newRow("German yesterday") << german << QDate(2021, 3, 1) << QDate(2021, 3, 2)
                                      << "Built yesterday, Montag, 1 März 2021";
    // Crosses a month's end: February 2021 has 28 days, so March 2 is two days after the 28th.
    QTest::newRow("French two days ago") << french << QDate(2021, 2, 28) << QDate(2021, 3, 2)
                                         << "Built on dimanche, 28 février 2021, 2 days ago";
    // Either date being invalid is enough for the fallback sentence; no difference in days can be
    // formed then.
    QTest::newRow("invalid build date") << english << QDate() << built << "Build date unknown";
    QTest::newRow("invalid today") << english << built << QDate() << "Build date unknown";
}

void TestBuildDate::buildLine()
{
    QFETCH(QLocale, locale);
    QFETCH(QDate, built);
    QFETCH(QDate, today);
    QFETCH(QString, line);
    // buildLine() takes only the two dates, so the locale reaches it through the application-wide
    // default. It has to be set before the call.
    QLocale::setDefault(locale);
    QCOMPARE(QtSettings::buildLine(built, today), line);
}

QTEST_MAIN(TestBuildDate)
#include "tst_builddate.moc"
