// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtabout.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// QIcon has no comparison of its own, so two icons are compared by their pixels at one fixed size.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}

// The target of the first anchor in a piece of rich text, as a label reads it.
QString anchorOf(const QString &html)
{
    // The document resolves markup and entities, so the target comes back as a reader of the label
    // would get it. Only the first block is searched: an anchor in a later paragraph would not be
    // found.
    QTextDocument doc;
    doc.setHtml(html);
    for (QTextBlock::iterator it = doc.begin().begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isAnchor())
            return it.fragment().charFormat().anchorHref();
    }
    // Without an anchor the result is a null string, which fails the caller's comparison with the
    // expected address.
    return QString();
}

// Looks in column 0 only. It gives null for an empty row and also for a cell holding a nested
// layout; qobject_cast passes the null on, so the callers' QVERIFY catches both.
QWidget *cell(QGridLayout *grid, int row)
{
    QLayoutItem *item = grid->itemAtPosition(row, 0);
    return item ? item->widget() : nullptr;
}

} // namespace

// Checks the about box's layout and texts, the heading made from the application's name, its fixed
// size, and how a modal run ends. Each test builds its own box, so none depends on another's
// state.
class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void contents();
    void headedByProgramName_data();
    void headedByProgramName();
    void fixedNaturalSize();
    void endsRun_data();
    void endsRun();
};

// Only the first letter is raised: "bubbles" becomes "Bubbles", and a name that already starts
// with a capital stays as it is.
void TestAbout::headedByProgramName_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("heading");
    QTest::newRow("Windows") << "Orbelune"
                             << "Orbelune";
    QTest::newRow("installed on Linux") << "orbelune"
                                        << "Orbelune";
    QTest::newRow("renamed copy") << "bubbles"
                                  << "Bubbles";
}

// Qt names the application after the executable's file.
void TestAbout::headedByProgramName()
{
    QFETCH(QString, application);
    QFETCH(QString, heading);
    // The name is global to the process. It is put back right after the box is built, before a
    // failing check can return early, because contents() relies on the real one. The heading must
    // therefore be fixed in the constructor.
    const QString before = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(application);
    QtAbout about(nullptr);
    QCoreApplication::setApplicationName(before);
    auto *group = about.findChild<QGroupBox *>();
    QVERIFY(group);
    QCOMPARE(group->title(), QLatin1Char(' ') + heading + QLatin1Char(' '));
}

void TestAbout::contents()
{
    QtAbout about(nullptr);
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.windowType(), Qt::Dialog);
    const Qt::WindowFlags frame = Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    QCOMPARE(about.windowFlags() & frame, frame);
    QVERIFY(!(about.windowFlags() & Qt::WindowContextHelpButtonHint));

    auto *grid = qobject_cast<QGridLayout *>(about.layout());
    QVERIFY(grid);
    // cell() sees one column only, so the column and item counts are what rule out an extra widget
    // somewhere else in the grid.
    QCOMPARE(grid->columnCount(), 1);
    QCOMPARE(grid->count(), 2);
    auto *group = qobject_cast<QGroupBox *>(cell(grid, 0));
    auto *buttons = qobject_cast<QDialogButtonBox *>(cell(grid, 1));
    QVERIFY(group && buttons);
    // The executable's name with a capital (this one is tst_qtabout).
    QCOMPARE(group->title(), QStringLiteral(" Tst_qtabout "));

    auto *inner = qobject_cast<QGridLayout *>(group->layout());
    QVERIFY(inner);
    QCOMPARE(inner->columnCount(), 1);
    QCOMPARE(inner->count(), 5);
    auto *credit = qobject_cast<QLabel *>(cell(inner, 0));
    auto *link = qobject_cast<QLabel *>(cell(inner, 1));
    auto *line = qobject_cast<QFrame *>(cell(inner, 2));
    auto *quote = qobject_cast<QLabel *>(cell(inner, 3));
    auto *attribution = qobject_cast<QLabel *>(cell(inner, 4));
    QVERIFY(credit && link && line && quote && attribution);
    // The five widgets must belong to the group box and not to the dialog itself. The casts give
    // the list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(credit), static_cast<QWidget *>(link),
                       static_cast<QWidget *>(line), static_cast<QWidget *>(quote),
                       static_cast<QWidget *>(attribution)})
        QCOMPARE(w->parentWidget(), group);

    QCOMPARE(credit->text(), QStringLiteral("Written by Dr. Maravelt"));
    QCOMPARE(credit->font().weight(), int(QFont::Bold));
    QVERIFY(!credit->font().italic());

    QCOMPARE(link->textFormat(), Qt::RichText);
    QCOMPARE(link->textInteractionFlags(), Qt::TextBrowserInteraction);
    QVERIFY(link->openExternalLinks());
    QCOMPARE(anchorOf(link->text()), QtAbout::thesisUrl());
    // Compares the text that is shown, with tags removed and entities resolved, and not the raw
    // markup.
    QTextDocument shown;
    shown.setHtml(link->text());
    QCOMPARE(shown.toPlainText(), QtAbout::thesisTitle());
    // Checks the form of the address only; nothing is fetched.
    QVERIFY(QUrl(QtAbout::thesisUrl()).isValid());

    QCOMPARE(line->frameShape(), QFrame::HLine);
    QCOMPARE(line->frameShadow(), QFrame::Sunken);

    QCOMPARE(quote->text(), QStringLiteral("\"I don't see much evidence of an equity bubble.\""));
    QVERIFY(quote->font().italic());
    QCOMPARE(quote->font().weight(), int(QFont::Normal));

    QCOMPARE(attribution->text(), QStringLiteral("(Quennimor)"));
    QVERIFY(!attribution->font().italic());
    QCOMPARE(attribution->font().weight(), int(QFont::Normal));

    for (QLabel *label : {credit, link, quote, attribution})
        QCOMPARE(label->alignment(), Qt::AlignCenter);

    QCOMPARE(buttons->orientation(), Qt::Horizontal);
    QCOMPARE(buttons->buttons().size(), 1);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    QVERIFY(ok);
    QVERIFY(!ok->icon().isNull());
    QCOMPARE(iconImage(ok->icon()),
             iconImage(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton)));
}

void TestAbout::fixedNaturalSize()
{
    QtAbout about(nullptr);
    QCOMPARE(about.size(), about.sizeHint());
    // Minimum and maximum both equal to the size are what keep the user from resizing the box.
    QCOMPARE(about.minimumSize(), about.size());
    QCOMPARE(about.maximumSize(), about.size());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // Asks for double the size once the window is up; the maximum size has to clamp it back to the
    // size hint.
    about.resize(about.size() * 2);
    QCOMPARE(about.size(), about.sizeHint());
}

void TestAbout::endsRun_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ok") << "ok";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close") << "close";
}

void TestAbout::endsRun()
{
    QFETCH(QString, how);
    QtAbout about(nullptr);
    bool shown = false;
    bool known = true;
    // Queued before exec(), so it fires inside the modal loop, while exec() below is still
    // blocking. It must close the box on every path, or the test would hang.
    QTimer::singleShot(0, &about, [&] {
        shown = about.isVisible();
        if (how == "ok")
            QTest::mouseClick(about.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(&about, Qt::Key_Escape);
        else if (how == "close")
            about.close();
        else
            known = false;
        // Still open means the action failed: end the run with a marker.
        if (about.isVisible())
            about.done(42);
    });
    const int result = about.exec();
    // Checked before the result: an unknown word leaves the box open and also ends in 42, and this
    // message names the real cause.
    QVERIFY2(known, qPrintable("no way to end the box named " + how));
    // Holds for all three ways, Ok included: the box asks nothing, so no caller can tell Ok from
    // closing it. The marker 42 would fail here.
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(shown);
    QVERIFY(!about.isVisible());
}

QTEST_MAIN(TestAbout)
#include "tst_qtabout.moc"
