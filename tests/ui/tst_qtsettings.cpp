// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "htmllink.h"
#include "qtabout.h"
#include "qtbubble.h"
#include "qtbubbles.h"
#include "qtmodespinbox.h"
#include "qtpushbuttoncolor.h"
#include "qtsettings.h"

#include <QAccessible>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QSysInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The path hangs off the running application object, so call this from inside a test, once
// QTEST_MAIN has made the application. Every helper and test that names the file goes through
// here.
QString iniPath()
{
    return QCoreApplication::applicationDirPath() + "/Orbelune.ini";
}

bool writeIni(const QByteArray &contents)
{
    // Gives false when any step fails, so callers wrap the call in QVERIFY. An existing file is
    // emptied first; a folder in its place makes the open fail.
    QFile f(iniPath());
    // QSettings knows a file it has read by its size and time: one rewritten
    // to the same size within the same millisecond would read as the old one.
    static int rewrites = 0;
    // The flush has to come before the time is set: bytes still in the buffer would be written on
    // close and stamp the file anew. The first call dates the file 999 s back, the second 998 s
    // back, so two rewrites made at the same moment still differ by a second.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(contents) == qint64(contents.size()) && f.flush() &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(-1000 + ++rewrites),
                         QFileDevice::FileModificationTime);
}

QByteArray readIni()
{
    // A missing file, one that does not open and an empty one give the same empty array. A test
    // that must tell them apart asks for the file's existence as well.
    QFile f(iniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The visible text and the target of a piece of rich text, as a label reads them.
QPair<QString, QString> parseLink(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QString href;
    // This walks the fragments of the first block alone. With several anchors the last one's
    // target wins, and without any anchor the target stays empty, while the plain text returned
    // below covers the whole document.
    for (QTextBlock::iterator it = doc.begin().begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isAnchor())
            href = it.fragment().charFormat().anchorHref();
    }
    return {doc.toPlainText(), href};
}

QImage iconImage(const QIcon &icon)
{
    // Icons have no comparison of their own, so both sides are drawn at the same 16 by 16 size and
    // compared as images. An icon with nothing to draw gives a null image, and two null images
    // compare equal.
    return icon.pixmap(16, 16).toImage();
}

// Deletes the dialog, as closing it does, and answers each message box it
// opens on the way ("title|text|informative"), as a user would.
QStringList boxesOnClose(std::unique_ptr<QtSettings> &dialog)
{
    // One entry for each box, in the order they came up. Callers split an entry at the bars, so
    // part 0 is the title, part 1 the text and part 2 the informative text.
    QStringList boxes;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A box that runs its own event loop holds up the code that opened it, but timers still
        // fire inside that loop. The tick finds the box as the active modal window, notes what it
        // says and accepts it, which lets the destructor go on.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxes << box->windowTitle() + '|' + box->text() + '|' + box->informativeText();
            box->accept();
        }
    });
    // The timer has to run before the dialog is deleted, because the deletion does not return
    // while a box is open. A deletion that opens no box spins no loop for the timer, and the list
    // comes back empty.
    poll.start(20);
    dialog.reset();
    poll.stop();
    return boxes;
}

// Answers the colour picker the next press of the button opens, from inside
// the picker's own event loop: chooses the colour and accepts. A press that
// opens no picker, or one this cannot find, fails with what it last saw
// instead of waiting for the test's timeout.
class PickerAnswer
{
public:
    // Build the object before the press and keep it alive until the press has returned: the picker
    // blocks the press, and the lambda works on this object's members. The button serves as the
    // connection's context, so the connection ends with the button too.
    PickerAnswer(QtPushButtonColor *button, const QColor &chosen)
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, button, [this, button, chosen] {
            auto *picker = button->findChild<QColorDialog *>();
            // The picker is looked for among the button's children. One that exists but is not
            // shown yet is left for a later tick, since accepting it then would not end a loop
            // that has yet to start.
            if (picker && picker->isVisible()) {
                // The timer stops first, so that no further tick can answer again. The colour has
                // to be set before accept(), which reports the colour that is current at that
                // moment.
                timer.stop();
                answered = true;
                picker->setCurrentColor(chosen);
                picker->accept();
                return;
            }
            // Written afresh on each tick without an answer, so a failure tells the last state and
            // not the first. The class of the active modal window is added when there is one,
            // which shows what opened instead.
            seen = !picker ? QStringLiteral("no QColorDialog under the button")
                           : QStringLiteral("a QColorDialog, hidden");
            QWidget *modal = QApplication::activeModalWidget();
            if (modal)
                seen +=
                    QStringLiteral(", the modal window a %1").arg(modal->metaObject()->className());
            // Some 10 s: a modal window this does not know is closed, so
            // that the press returns.
            if (++ticks == 500) {
                // Here answered is still false, so failure() gives the text built above and the
                // test fails with it. With no modal window there is nothing to close, and only the
                // polling ends.
                timer.stop();
                if (modal)
                    modal->close();
            }
        });
        timer.start();
    }

    // Empty once the picker has been answered.
    QString failure() const
    {
        // Ask after the press has returned. A press that opened no event loop may leave the text
        // at its starting value, since no tick had a chance to run.
        return answered ? QString()
                        : QStringLiteral("no colour picker to answer; last seen: ") + seen;
    }

private:
    QTimer timer;
    bool answered = false;
    int ticks = 0;
    QString seen = QStringLiteral("nothing yet");
};

// Guarded handles: they turn null once the canvas has deleted the bubble,
// which tells a rebuild apart from a fresh bubble at a reused address.
QList<QPointer<QtBubble>> bubblesOf(const QtBubbles *canvas)
{
    // The canvas hands out shared pointers, but the list takes the bare addresses into QPointers.
    // It therefore keeps no bubble alive, and holding the list does not change what a test is
    // measuring.
    QList<QPointer<QtBubble>> list;
    for (const QSharedPointer<QtBubble> &b : canvas->getBubbles())
        list.append(b.data());
    return list;
}

bool allGone(const QList<QPointer<QtBubble>> &bubbles)
{
    // True for an empty list as well, so a caller checks the number of bubbles first.
    return std::all_of(bubbles.cbegin(), bubbles.cend(), [](const auto &b) { return b.isNull(); });
}

QColor mostCommonColour(const QImage &image)
{
    // Counts each pixel value of the image. Callers use the result as the canvas's background,
    // which holds as long as the background covers more pixels than any other single colour.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // The strict comparison keeps the first of two equally common colours, in the hash's own
        // order, so a tie has no fixed winner. An image without pixels leaves best at 0, which
        // QColor turns into opaque black because it drops the alpha of a QRgb.
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor(best);
}

} // namespace

// The settings dialog over a canvas that reads and writes the Orbelune.ini
// beside this test executable.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each test and before each data row. Removing a file fails on a folder and
        // rmdir fails on a file, so the two calls together clear whichever an earlier test left;
        // rmdir takes an empty folder only. The kept copy goes too, in case a test failed before
        // its own tidying.
        QFile::remove(iniPath());
        QDir().rmdir(iniPath());
        QFile::remove(iniPath() + ".unreadable");
    }
    // init() cleans before a test and not after it, so the file of the last test is removed here,
    // once, at the end of the run.
    void cleanupTestCase() { QFile::remove(iniPath()); }

    void widgetTree();
    void htmlLinkSurvivesMarkup_data();
    void htmlLinkSurvivesMarkup();
    void modeOutsideRange_data();
    void modeOutsideRange();
    void modeAssignedOnlyOnChange();
    void contouringRebuildsEachClick();
    void colourChangesBackgroundOnly();
    void aboutFreshEachPress();
    void unreadFileIsTold_data();
    void unreadFileIsTold();
    void fileNotEditableInPlaceIsKeptAndTold();
    void closingWritesNothingDeletingWrites_data();
    void closingWritesNothingDeletingWrites();
    void lostChangesAreToldOnce_data();
    void lostChangesAreToldOnce();

    void modeTypedReachesCanvasAndFile_data();
    void modeTypedReachesCanvasAndFile();
    void modeToolTip_data();
    void modeToolTip();
    void modeToolTipFollowsTheControls();
    void accessibleNames();
    void colourPickerFromTheKeyboard_data();
    void colourPickerFromTheKeyboard();
    void fitsTheArea_data();
    void fitsTheArea();
    void tabVisitsEachControlOnce();
    void enterDoesWhatOkDoes_data();
    void enterDoesWhatOkDoes();
};

void TestSettings::widgetTree()
{
    // init() has removed the file, so everything checked below about values is what the dialog
    // shows with nothing stored.
    QtSettings dialog(nullptr);
    QCOMPARE(dialog.parentWidget(), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    const Qt::WindowFlags frame = Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    QCOMPARE(dialog.windowFlags() & frame, frame);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));

    // Dialog grid: group box, nothing in row 1, link centred, button box.
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->columnCount(), 1);
    // The grid still counts four rows, because the link and the button box sit in rows 2 and 3.
    // Row 1 exists but holds no item.
    QVERIFY(!grid->itemAtPosition(1, 0));
    auto *group = qobject_cast<QGroupBox *>(grid->itemAtPosition(0, 0)->widget());
    auto *link = qobject_cast<QLabel *>(grid->itemAtPosition(2, 0)->widget());
    auto *buttons = qobject_cast<QDialogButtonBox *>(grid->itemAtPosition(3, 0)->widget());
    QVERIFY(group && link && buttons);
    QCOMPARE(grid->itemAtPosition(2, 0)->alignment(), Qt::AlignCenter);
    QCOMPARE(grid->itemAtPosition(0, 0)->alignment(), Qt::Alignment());
    // The executable's name with a capital (this one is tst_qtsettings).
    QCOMPARE(group->title(), QStringLiteral(" Tst_qtsettings "));

    // Group grid: every widget fills its cell.
    auto *inner = qobject_cast<QGridLayout *>(group->layout());
    QVERIFY(inner);
    struct Cell
    {
        const char *type;
        int row, column, rowSpan, columnSpan;
    };
    // The position in this table is used as an index further down: 0 and 1 are the information
    // lines, 3 and 5 the captions, 6 the spin box and 7 the check box. A row added or moved here
    // shifts those numbers as well.
    const Cell cells[] = {{"QLabel", 0, 0, 1, 2},
                          {"QLabel", 1, 0, 1, 2},
                          {"QtBubbles", 2, 0, 1, 2},
                          {"QLabel", 3, 0, 1, 1},
                          {"QtPushButtonColor", 3, 1, 1, 1},
                          {"QLabel", 4, 0, 1, 1},
                          {"QSpinBox", 4, 1, 1, 1},
                          {"QCheckBox", 5, 0, 1, 2}};
    // The count matches the table, so a widget added to the group without a row here fails the
    // test.
    QCOMPARE(inner->count(), int(std::size(cells)));
    QWidget *widgets[std::size(cells)];
    for (size_t i = 0; i < std::size(cells); ++i) {
        const Cell &c = cells[i];
        QLayoutItem *item = inner->itemAtPosition(c.row, c.column);
        QVERIFY2(item && item->widget(), c.type);
        widgets[i] = item->widget();
        // The class name comes from the meta-object, so a subclass without Q_OBJECT reports its
        // base class. The casts after the loop rely on these names: a comparison that fails leaves
        // the test before they are reached.
        QCOMPARE(widgets[i]->metaObject()->className(), c.type);
        QCOMPARE(widgets[i]->parentWidget(), group);
        QCOMPARE(item->alignment(), Qt::Alignment());
        int row, column, rowSpan, columnSpan;
        // itemAtPosition() finds a widget from any cell it spans, so finding it says nothing about
        // its origin or its size. The full position is read back and compared as one list of four
        // numbers.
        inner->getItemPosition(inner->indexOf(widgets[i]), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QVector<int>({row, column, rowSpan, columnSpan}),
                 QVector<int>({c.row, c.column, c.rowSpan, c.columnSpan}));
    }

    auto *built = static_cast<QLabel *>(widgets[0]);
    QVERIFY(dialog.buildDate().isValid());
    QCOMPARE(built->text(), QtSettings::buildLine(dialog.buildDate(), QDate::currentDate()));
    QCOMPARE(static_cast<QLabel *>(widgets[1])->text(),
             QStringLiteral("Running on %1 using %2 threads.")
                 .arg(QSysInfo::prettyProductName())
                 .arg(QThread::idealThreadCount()));
    QCOMPARE(static_cast<QLabel *>(widgets[3])->text(), QStringLiteral("Color:"));
    QCOMPARE(static_cast<QLabel *>(widgets[5])->text(), QStringLiteral("Mode:"));
    auto *spin = static_cast<QSpinBox *>(widgets[6]);
    QCOMPARE(spin->alignment(), Qt::AlignRight);
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 34);
    auto *rim = static_cast<QCheckBox *>(widgets[7]);
    QCOMPARE(rim->text(), QStringLiteral("Contouring"));
    // No file: the canvas defaults.
    QCOMPARE(spin->value(), 0);
    QVERIFY(rim->isChecked());

    QCOMPARE(link->parentWidget(), &dialog);
    QCOMPARE(link->textFormat(), Qt::RichText);
    QCOMPARE(link->textInteractionFlags(), Qt::TextBrowserInteraction);
    QVERIFY(link->openExternalLinks());
    // The label's markup is read back through a text document, so the check is on what the user
    // sees and follows, not on how the HTML happens to be written.
    const auto shown = parseLink(link->text());
    QCOMPARE(shown.first, QString::fromUtf8("\u2669 \u266A Recommended tune \u266B \u266C"));
    QCOMPARE(shown.second, QtSettings::tuneUrl());
    QVERIFY(QUrl(QtSettings::tuneUrl()).isValid());
    QCOMPARE(QUrl(QtSettings::tuneUrl()).scheme(), QStringLiteral("https"));

    QCOMPARE(buttons->buttons().size(), 2);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    QVERIFY(ok);
    QCOMPARE(iconImage(ok->icon()),
             iconImage(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton)));
    QPushButton *about = nullptr;
    // With exactly two buttons, as checked above, the one that is not Ok must be the other. The
    // cast leaves null if it is no push button, and the next check catches that.
    for (QAbstractButton *b : buttons->buttons())
        if (b != ok)
            about = qobject_cast<QPushButton *>(b);
    QVERIFY(about);
    QCOMPARE(about->text(), QStringLiteral("About..."));
    QCOMPARE(buttons->buttonRole(about), QDialogButtonBox::NoRole);
    QCOMPARE(iconImage(about->icon()),
             iconImage(QApplication::style()->standardIcon(QStyle::SP_DialogHelpButton)));
    // Two icons the style does not have would both be null images and pass the comparisons above.
    // That the two differ shows that the style supplied at least one of them.
    QVERIFY(iconImage(about->icon()) != iconImage(ok->icon()));
}

void TestSettings::htmlLinkSurvivesMarkup_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "https://example.com/a"
                           << "text";
    QTest::newRow("query with &") << "https://example.com/watch?v=1&t=2"
                                  << "a & b";
    // Both kinds of quote stand in the target, so whichever one encloses the attribute would end
    // it early if it were not escaped.
    QTest::newRow("quotes") << "https://example.com/\"x\"'y'"
                            << "\"quoted\"";
    QTest::newRow("markup") << "https://example.com/<b>"
                            << "<b>not bold</b>";
    // Sequences such as %1 and %20 are place markers to QString::arg(). A link put together by
    // chained arg() calls could have them replaced, so they must come back exactly as given, and
    // not percent-decoded either.
    QTest::newRow("percent digits") << "https://example.com/a%20b%31"
                                    << "%1 %2";
}

void TestSettings::htmlLinkSurvivesMarkup()
{
    QFETCH(QString, href);
    QFETCH(QString, text);
    // A round trip: htmlLink() escapes, the document's HTML parser undoes it, and both parts must
    // equal the input. Text that was taken as markup would lose its tags here.
    const auto parsed = parseLink(htmlLink(href, text));
    QCOMPARE(parsed.first, text);
    QCOMPARE(parsed.second, href);
}

void TestSettings::modeOutsideRange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown"); // the mode drawn
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("steps"); // Up-key presses on the spin box
    QTest::addColumn<int>("written");

    // 35 to 37 are modes the dialog does not offer: shown as themselves.
    QTest::newRow("35 kept") << 35 << 35 << "35 \u00B7 ClearDestination" << 37 << 0 << 35;
    // The maximum belongs to the stored value: it is 37 when the file holds 35, 36 or 37, and 34
    // for everything else in this table.
    QTest::newRow("36 kept") << 36 << 36 << "36 \u00B7 SetDestination" << 37 << 0 << 36;
    QTest::newRow("37 kept") << 37 << 37 << "37 \u00B7 NotDestination" << 37 << 0 << 37;
    // Stepping stays within the widened range, so 36 goes down to 35 and is written as such. In
    // the last row of this group 37 goes down four times, through 36, 35 and 34, to 33.
    QTest::newRow("36 moved down") << 36 << 36 << "36 \u00B7 SetDestination" << 37 << -1 << 35;
    QTest::newRow("36 moved up") << 36 << 36 << "36 \u00B7 SetDestination" << 37 << 1 << 37;
    QTest::newRow("37 moved") << 37 << 37 << "37 \u00B7 NotDestination" << 37 << -4 << 33;
    // Values that name no mode draw as source-over: the box shows 0.
    QTest::newRow("-4 kept") << -4 << 0 << "0 \u00B7 SourceOver" << 34 << 0 << -4;
    QTest::newRow("99 kept") << 99 << 0 << "0 \u00B7 SourceOver" << 34 << 0 << 99;
    // The step starts from the value shown, not from the one stored: one press takes the 0 in the
    // box to 1, and 1 replaces the -4. Counting from the stored value would have given -3.
    QTest::newRow("-4 moved") << -4 << 0 << "0 \u00B7 SourceOver" << 34 << 1 << 1;
    QTest::newRow("99 moved") << 99 << 0 << "0 \u00B7 SourceOver" << 34 << 1 << 1;
    QTest::newRow("in range") << 12 << 12 << "12 \u00B7 Plus" << 34 << 0 << 12;
}

void TestSettings::modeOutsideRange()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QFETCH(int, steps);
    QFETCH(int, written);
    QVERIFY(writeIni("[General]\nContour=true\nCount=3\nMode=" + QByteArray::number(stored) +
                     "\nColor=#102030\n"));
    {
        // The inner scope deletes the dialog before the file is read again, because the change is
        // written on deletion.
        QtSettings dialog(nullptr);
        auto *spin = dialog.findChild<QSpinBox *>();
        auto *canvas = dialog.findChild<QtBubbles *>();
        QCOMPARE(spin->value(), shown);
        QCOMPARE(spin->text(), text);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(int(canvas->compositionMode()), shown);
        // The canvas keeps the raw number in mode, while compositionMode() gives what is drawn.
        // For a stored 99 they are 99 and 0, and keeping the raw number lets an untouched value
        // stay as it is in the file.
        QCOMPARE(canvas->mode, stored);
        for (int i = 0; i < qAbs(steps); ++i)
            QTest::keyClick(spin, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(canvas->mode, written);
    }
    QSettings ini(iniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value("Mode").toInt(), written);
}

void TestSettings::modeAssignedOnlyOnChange()
{
    QVERIFY(writeIni("[General]\nMode=5\n"));
    QtSettings dialog(nullptr);
    auto *spin = dialog.findChild<QSpinBox *>();
    auto *canvas = dialog.findChild<QtBubbles *>();
    QCOMPARE(spin->value(), 5);

    // A sentinel in the canvas shows whether the box wrote to it.
    const int untouched = 99;
    // The canvas takes 99 behind the box's back, while the box still holds 5. One Up press must
    // then put 6 in the canvas, which comes from the box's own value.
    canvas->mode = untouched;
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(canvas->mode, 6);
    canvas->mode = untouched;
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(canvas->mode, 5);
    canvas->mode = untouched;
    // The box is at 5 already, and a spin box does not report a value that has not changed. The
    // canvas must therefore still hold 99; a handler that also ran without a change would have put
    // 5 there.
    spin->setValue(5);
    QCOMPARE(canvas->mode, untouched);
}

void TestSettings::contouringRebuildsEachClick()
{
    QtSettings dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *rim = dialog.findChild<QCheckBox *>();
    auto *canvas = dialog.findChild<QtBubbles *>();
    QVERIFY(canvas->getContour());

    // Taken before the first click, and replaced by the new bubbles after each one, so every click
    // is compared with the state just before it.
    QList<QPointer<QtBubble>> before = bubblesOf(canvas);
    QCOMPARE(before.size(), 5);
    for (bool expected : {false, true}) {
        // The check box spans both columns, so its centre may lie beyond its text, where a click
        // does not count. Five pixels from the left edge is on the box itself.
        QTest::mouseClick(rim, Qt::LeftButton, {}, QPoint(5, rim->height() / 2));
        QCOMPARE(rim->isChecked(), expected);
        QCOMPARE(canvas->getContour(), expected);
        const QList<QPointer<QtBubble>> after = bubblesOf(canvas);
        QCOMPARE(after.size(), 5);
        // Every bubble from before the click must have been deleted. A canvas that changed its
        // bubbles in place would leave these handles valid and fail here.
        QVERIFY(allGone(before));
        before = after;
    }
}

void TestSettings::colourChangesBackgroundOnly()
{
    QtSettings dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *button = dialog.findChild<QtPushButtonColor *>();
    auto *canvas = dialog.findChild<QtBubbles *>();
    const QList<QPointer<QtBubble>> before = bubblesOf(canvas);
    // Qt's darkGray is #808080, the default background colour. The most common pixel is used
    // because the bubbles cover part of the picture.
    QCOMPARE(mostCommonColour(canvas->grab().toImage()), QColor(Qt::darkGray));

    const QColor chosen(10, 200, 30);
    // It has to exist before the click, because the click does not return until the picker is
    // closed.
    const PickerAnswer answer(button, chosen);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(answer.failure().isEmpty(), qPrintable(answer.failure()));
    QCOMPARE(canvas->color, chosen);
    QCOMPARE(bubblesOf(canvas), before);
    // The handles would have turned null if the canvas had deleted its bubbles. Together with the
    // comparison above this shows that a new background leaves the very same bubbles in place.
    QVERIFY(!before.contains(nullptr));
    QCOMPARE(mostCommonColour(canvas->grab().toImage()), chosen);
}

void TestSettings::aboutFreshEachPress()
{
    QtSettings dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton *about = nullptr;
    for (auto *b : dialog.findChildren<QPushButton *>())
        if (b->text() == QLatin1String("About..."))
            about = b;
    QVERIFY(about);

    // The second round shows that the first box has gone and that a press still opens one.
    for (int press = 0; press < 2; ++press) {
        bool modal = false;
        QString seen = QStringLiteral("the check never ran: the press opened no modal loop");
        // Queued before the press, this runs inside the event loop the About box spins, while the
        // click below is still waiting. If no loop ever starts, modal stays false and seen keeps
        // its first text, which then explains the failure.
        QTimer::singleShot(0, &dialog, [&] {
            auto *box = dialog.findChild<QtAbout *>();
            QWidget *active = QApplication::activeModalWidget();
            if (!box) {
                // Whatever opened instead is closed, so that the press returns.
                seen = active ? QStringLiteral("no About box; the modal window a %1")
                                    .arg(QLatin1String(active->metaObject()->className()))
                              : QStringLiteral("no About box, no modal window");
                if (active)
                    active->close();
                return;
            }
            modal = box->isVisible() && active == box && box->parentWidget() == &dialog &&
                    dialog.isVisible();
            seen = QStringLiteral("About box visible %1, the modal window %2, its parent the "
                                  "dialog %3, the dialog visible %4")
                       .arg(box->isVisible())
                       .arg(active ? QLatin1String(active->metaObject()->className())
                                   : QLatin1String("none"))
                       .arg(box->parentWidget() == &dialog)
                       .arg(dialog.isVisible());
            // Closes the box from within, which ends its loop and lets the click return.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QTest::mouseClick(about, Qt::LeftButton);
        QVERIFY2(modal, qPrintable(seen));
        // The box must have been deleted by the time the press returns, not just hidden; a hidden
        // one would still be found among the dialog's children.
        QVERIFY(!dialog.findChild<QtAbout *>());
        QVERIFY(dialog.isVisible());
    }
}

void TestSettings::unreadFileIsTold_data()
{
    QTest::addColumn<bool>("binary"); // else a folder in the file's place
    QTest::addColumn<bool>("change");
    QTest::newRow("folder, unchanged") << false << false;
    QTest::newRow("folder, changed") << false << true;
    QTest::newRow("binary, unchanged") << true << false;
    QTest::newRow("binary, changed") << true << true;
}

// A file that is there but gives no values: the dialog says so as it opens,
// writes nothing when nothing changed, and says where a change went: to the
// user's own file past a folder, into a fresh file past bytes it cannot use,
// which it keeps beside.
void TestSettings::unreadFileIsTold()
{
    QFETCH(bool, binary);
    QFETCH(bool, change);
    // The literal is split because a hex escape takes in every hex digit that follows, and E is
    // one. The length is given because the zero bytes would otherwise end the array early.
    const QByteArray bytes("\x7f"
                           "ELF\x02\x01\x01\x00\x00\x00",
                           10);
    if (binary)
        QVERIFY(writeIni(bytes));
    else
        QVERIFY(QDir().mkdir(iniPath()));
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString user = root.filePath("orbelune/Orbelune.ini");
    const QString kept = iniPath() + ".unreadable";

    auto dialog = std::make_unique<QtSettings>(nullptr);
    // Set right after construction and before any change, so that a save past the folder lands in
    // the temporary directory and not in the real user's settings.
    dialog->findChild<QtBubbles *>()->userIniPath = user;
    QStringList labels;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        labels << label->text();
    // Picks the label that names the file. Without such a label value(0) gives an empty string, so
    // the next check fails with all the labels listed.
    const QString note = labels.filter(QDir::toNativeSeparators(iniPath())).value(0);
    QVERIFY2(note.contains("The saver shows only black"), qPrintable(labels.join('|')));
    QCOMPARE(note.contains("the old file is kept as " + QDir::toNativeSeparators(kept) + "."),
             binary);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    if (change)
        dialog->findChild<QSpinBox *>()->setValue(9);
    // The dialog is closed as a user closes it, which matters for the boxes: one that is deleted
    // while still shown tells nothing, as lostChangesAreToldOnce() checks.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);

    const QStringList boxes = boxesOnClose(dialog);

    if (!change) {
        QCOMPARE(boxes, QStringList());
        // The temporary directory must still be empty: not even the folder for the user's file may
        // be made when there is nothing to save.
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        QVERIFY(binary ? readIni() == bytes : QFileInfo(iniPath()).isDir());
        QVERIFY(!QFileInfo::exists(kept));
        if (binary)
            QVERIFY(QFile::remove(iniPath()));
        else
            QVERIFY(QDir().rmdir(iniPath()));
        return;
    }
    // Bytes the dialog cannot use are moved aside and the path is used again, while a folder stays
    // where it is and the change goes to the user's file. The two cases differ in where the result
    // is looked for and in what must be left beside it.
    const QString written = binary ? iniPath() : user;
    QCOMPARE(boxes.size(), 1);
    const QStringList parts = boxes.first().split('|');
    QCOMPARE(parts.at(0), QStringLiteral("Settings saved"));
    QVERIFY2(parts.at(1).contains(QDir::toNativeSeparators(written)), qPrintable(parts.at(1)));
    QVERIFY2(parts.at(2).contains("have their defaults"), qPrintable(parts.at(2)));
    QCOMPARE(parts.at(2).contains("is kept as " + QDir::toNativeSeparators(kept) + "."), binary);
    QFile saved(written);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The whole file is compared. Nothing could be read, so the keys that were not changed carry
    // their defaults, and Mode carries the 9 set above.
    QCOMPARE(saved.readAll(),
             QByteArray("[General]\nColor=#808080\nContour=true\nCount=5\nMode=9\n"));
    if (binary) {
        QFile old(kept);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), bytes);
        QVERIFY(old.remove());
        QVERIFY(QFile::remove(iniPath()));
    } else {
        QVERIFY(QFileInfo(iniPath()).isDir());
        QVERIFY(QDir().rmdir(iniPath()));
    }
}

// A file that reads but whose edit would not read back as meant (a NUL
// right after its UTF-8 mark): the change goes into a fresh file with the
// values it held, the old text is kept beside, and the box says where.
void TestSettings::fileNotEditableInPlaceIsKeptAndTold()
{
    // The length is given because the array would otherwise end at the zero byte, after 3 of the
    // 21 bytes.
    const QByteArray bytes("\xef\xbb\xbf\0[General]\nMode=3\n", 21);
    QVERIFY(writeIni(bytes));
    const QString kept = iniPath() + ".unreadable";

    auto dialog = std::make_unique<QtSettings>(nullptr);
    // The file gives its values on opening, so no label may complain. The trouble shows only when
    // the change is to be saved.
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        QVERIFY2(!label->text().contains("cannot be used"), qPrintable(label->text()));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->findChild<QSpinBox *>()->setValue(9);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);

    const QStringList boxes = boxesOnClose(dialog);

    QCOMPARE(boxes, QStringList{"Settings saved|Your changes were saved to " +
                                QDir::toNativeSeparators(iniPath()) +
                                ".|Its old text, which could not be edited in place, is kept as " +
                                QDir::toNativeSeparators(kept) + "."});
    // Only the key the old file held is written, with its new value. The other keys are not filled
    // in with defaults, unlike after a file that gave no values at all.
    QCOMPARE(readIni(), QByteArray("[General]\nMode=9\n"));
    QFile old(kept);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), bytes);
    QVERIFY(old.remove());
}

void TestSettings::closingWritesNothingDeletingWrites_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("mode");         // typed before closing; -1: nothing changed
    QTest::addColumn<QByteArray>("saved"); // the file after the dialog has gone

    // Holds much that the dialog would not write itself: a comment, another spelling of false,
    // keys in another order, an unknown key, a blank line and a second section. Any rewriting of
    // the whole file would change some of it.
    const QByteArray handMade = "; mine\n[General]\nContour=no\nCount=12\nMode=3\n"
                                "Color=#123456\nHand=made\n\n[Extra]\nKey=kept\n";
    // Without a change no file is written, nor made, whatever it holds.
    QTest::newRow("Ok, hand-made keys") << "ok" << handMade << -1 << handMade;
    QTest::newRow("Escape, only Count") << "escape" << QByteArray("[General]\nCount=12\n") << -1
                                        << QByteArray("[General]\nCount=12\n");
    QTest::newRow("close, no file") << "close" << QByteArray() << -1 << QByteArray();
    // The number is one above the largest 32-bit signed integer, so it would not survive being
    // read into an int and written back. It must stay in the file as it is.
    QTest::newRow("Ok, huge count kept") << "ok" << QByteArray("[General]\nCount=2147483648\n")
                                         << -1 << QByteArray("[General]\nCount=2147483648\n");
    // A change writes itself, in its own line; every other byte stays.
    QTest::newRow("Ok after a change")
        << "ok" << handMade << 9 << QByteArray(handMade).replace("Mode=3", "Mode=9");
}

void TestSettings::closingWritesNothingDeletingWrites()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, ini);
    QFETCH(int, mode);
    QFETCH(QByteArray, saved);
    // An empty array means that there is no file at all, so none is made; init() has removed any
    // earlier one.
    if (!ini.isEmpty())
        QVERIFY(writeIni(ini));

    auto dialog = std::make_unique<QtSettings>(nullptr);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    if (mode >= 0)
        dialog->findChild<QSpinBox *>()->setValue(mode);
    if (how == "ok")
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else if (how == "close")
        dialog->close();
    else
        QFAIL(qPrintable("no way to close the dialog named " + how));
    QVERIFY(!dialog->isVisible());
    // Hidden is not saved: after the dialog has closed the file must still be as it was, and only
    // the deletion below may write the change.
    QCOMPARE(readIni(), ini);

    dialog.reset();
    QCOMPARE(readIni(), saved);
    // Reading gives an empty array for a missing file and for an empty one, so the existence is
    // checked too. For the row without a file this shows that none was made.
    QCOMPARE(QFile::exists(iniPath()), !saved.isEmpty());
}

void TestSettings::lostChangesAreToldOnce_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("closeFirst"); // false: deleted while shown, as at SIGTERM
    QTest::addColumn<bool>("told");

    QTest::newRow("changed, closed") << true << true << true;
    QTest::newRow("unchanged, closed") << false << true << false;
    QTest::newRow("changed, ended from outside") << true << false << false;
}

// With no place to write, the user who closes the dialog after a change
// learns which file could not be written and why; nobody is asked anything
// when there was nothing to lose or nobody closed the dialog.
void TestSettings::lostChangesAreToldOnce()
{
    QFETCH(bool, change);
    QFETCH(bool, closeFirst);
    QFETCH(bool, told);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // A plain file takes the name the user's folder needs, so the path below it cannot be created.
    QFile blocker(root.filePath("config"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    auto dialog = std::make_unique<QtSettings>(nullptr);
    auto *canvas = dialog->findChild<QtBubbles *>();
    // A program folder that is not there, and a file where the user's folder
    // would be made: root cannot write either.
    canvas->iniPath = root.filePath("gone/Orbelune.ini");
    // Both paths are replaced after construction, so the dialog opens as usual and finds out that
    // neither place takes the change only when it saves.
    canvas->userIniPath = root.filePath("config/orbelune/Orbelune.ini");
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    if (change)
        dialog->findChild<QSpinBox *>()->setValue(9);
    if (closeFirst)
        QTest::keyClick(dialog.get(), Qt::Key_Escape);

    const QStringList boxes = boxesOnClose(dialog);

    // A change is lost in two of the rows, but only the one in which the user closed the dialog
    // gets a box.
    QCOMPARE(boxes.size(), told ? 1 : 0);
    if (told) {
        const QStringList parts = boxes.first().split('|');
        QCOMPARE(parts.at(0), QStringLiteral("Settings not saved"));
        const QString file = root.filePath("config/orbelune/Orbelune.ini");
        QVERIFY2(parts.at(1).contains(QDir::toNativeSeparators(file)), qPrintable(parts.at(1)));
        QVERIFY2(parts.at(2).contains("is not a folder"), qPrintable(parts.at(2)));
    }
    // The blocker is still the only entry, so the failed save has made neither the missing program
    // folder nor any other file in this directory.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"config"});
}

void TestSettings::modeTypedReachesCanvasAndFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("mode");
    QTest::newRow("number") << "13" << 13;
    // A mode can be typed by name, in lower case too. The row after it types something the box
    // refuses, and the mode stays at the 5 the file held.
    QTest::newRow("name") << "screen" << 14;
    QTest::newRow("refused") << "x" << 5;
}

void TestSettings::modeTypedReachesCanvasAndFile()
{
    QFETCH(QString, typed);
    QFETCH(int, mode);
    QVERIFY(writeIni("[General]\nContour=true\nCount=3\nMode=5\nColor=#102030\n"));
    {
        QtSettings dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *spin = dialog.findChild<QSpinBox *>();
        auto *canvas = dialog.findChild<QtBubbles *>();
        spin->setFocus();
        // Everything is selected first, so that the typed characters replace the text shown and
        // are not added to it.
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        // Enter makes the box take what was typed. It also closes the dialog as Ok would, but the
        // dialog lives on until the end of the scope, so its widgets can still be read.
        QTest::keyClick(spin, Qt::Key_Enter);
        QCOMPARE(canvas->mode, mode);
        QCOMPARE(spin->text(), QtModeSpinBox::textFor(mode));
    }
    // The file gets the number, never the text shown.
    QVERIFY(readIni().contains("Mode=" + QByteArray::number(mode) + "\n"));
}

void TestSettings::modeToolTip_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("contour");
    QTest::addColumn<QString>("note"); // second line of the tip, if any

    const QColor grey(Qt::darkGray);
    // The notes fall into three kinds: modes that show nothing on any opaque background, modes
    // that show nothing while the rims are drawn, and modes for which the background colour
    // decides. Rows with an empty note expect the first line alone.
    QTest::newRow("SourceOver") << 0 << grey << true << QString();
    QTest::newRow("Multiply on grey") << 13 << grey << true << QString();
    QTest::newRow("DestinationOver")
        << 1 << grey << true << "DestinationOver draws nothing visible on an opaque background.";
    QTest::newRow("Destination") << 4 << QColor(Qt::black) << false
                                 << "Destination draws nothing visible on an opaque background.";
    QTest::newRow("DestinationIn, rims") << 6 << grey << true
                                         << "DestinationIn draws nothing visible on an opaque "
                                            "background while Contouring is on.";
    QTest::newRow("DestinationIn, no rims") << 6 << grey << false << QString();
    QTest::newRow("DestinationAtop, rims") << 10 << grey << true
                                           << "DestinationAtop draws nothing visible on an opaque "
                                              "background while Contouring is on.";
    // Exclusion gives S + D - 2SD for source S and background D. At D = 0.5 that is S + 0.5 - S =
    // 0.5 whatever S is, so mid grey stays grey. On black, D = 0 leaves S itself, which is why the
    // next row has no note.
    QTest::newRow("Exclusion on grey")
        << 23 << grey << true << "Exclusion draws nothing visible on this background color.";
    QTest::newRow("Exclusion on black") << 23 << QColor(Qt::black) << true << QString();
    QTest::newRow("Multiply on black")
        << 13 << QColor(Qt::black) << true
        << "Multiply draws nothing visible on this background color.";
}

void TestSettings::modeToolTip()
{
    QFETCH(int, mode);
    QFETCH(QColor, background);
    QFETCH(bool, contour);
    QFETCH(QString, note);
    const QStringList lines = QtSettings::modeToolTip(mode, background, contour).split('\n');
    QCOMPARE(lines.first(),
             QStringLiteral("How the bubbles combine with the background and with each other."));
    // One line without a note, two with one. An empty note must not leave a stray line break at
    // the end of the tip.
    QCOMPARE(lines.size(), note.isEmpty() ? 1 : 2);
    if (!note.isEmpty())
        QCOMPARE(lines.last(), note);
}

void TestSettings::modeToolTipFollowsTheControls()
{
    QVERIFY(writeIni("[General]\nContour=true\nMode=22\nColor=#808080\n"));
    QtSettings dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *spin = dialog.findChild<QSpinBox *>();
    auto *rim = dialog.findChild<QCheckBox *>();
    auto *button = dialog.findChild<QtPushButtonColor *>();
    // Reads the tip anew on every call, so each check sees what the control before it has just
    // done.
    const auto tip = [&] { return spin->toolTip(); };
    const QColor grey(0x80, 0x80, 0x80);
    QCOMPARE(tip(), QtSettings::modeToolTip(22, grey, true));

    QTest::keyClick(spin, Qt::Key_Up); // Exclusion on grey: nothing to see
    QCOMPARE(tip(), QtSettings::modeToolTip(23, grey, true));
    QVERIFY(tip().contains("Exclusion draws nothing visible"));

    const PickerAnswer answer(button, Qt::black);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(answer.failure().isEmpty(), qPrintable(answer.failure()));
    // The picker alone changed the background here, and the mode is still 23. On black Exclusion
    // is visible again, so the second line must go.
    QCOMPARE(tip(), QtSettings::modeToolTip(23, Qt::black, true));
    QVERIFY(!tip().contains('\n'));

    // Setting the value from code must update the tip as a key press does. The rims are still on,
    // so mode 6 gets its note until the click below turns them off.
    spin->setValue(6);
    QVERIFY(tip().contains("while Contouring is on"));
    QTest::mouseClick(rim, Qt::LeftButton, {}, QPoint(5, rim->height() / 2));
    QCOMPARE(tip(), QtSettings::modeToolTip(6, Qt::black, false));
}

void TestSettings::accessibleNames()
{
    QtSettings dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Asks the accessibility interface, as a screen reader does. A widget without one gives a
    // readable text, so the comparison fails and says why.
    const auto said = [](QWidget *w, QAccessible::Text what) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        return face ? face->text(what) : QStringLiteral("(no interface)");
    };
    auto *button = dialog.findChild<QtPushButtonColor *>();
    auto *spin = dialog.findChild<QSpinBox *>();
    QCOMPARE(said(button, QAccessible::Name), QStringLiteral("Background color"));
    // The colour is told as text, since the button shows it by colour alone to those who can see
    // it.
    QCOMPARE(said(button, QAccessible::Description), QStringLiteral("#808080"));
    QCOMPARE(said(spin, QAccessible::Name), QStringLiteral("Composition mode"));
    QCOMPARE(said(spin, QAccessible::Value), QString::fromUtf8("0 \u00B7 SourceOver"));
    QCOMPARE(said(dialog.findChild<QCheckBox *>(), QAccessible::Name),
             QStringLiteral("Contouring"));
    QCOMPARE(said(dialog.findChild<QtBubbles *>(), QAccessible::Name), QStringLiteral("Preview"));
    // The captions name their controls too.
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        // That the two captions exist is checked in widgetTree(); here it is their buddies. The
        // casts give both sides of the comparison the same pointer type.
        if (label->text() == QLatin1String("Color:"))
            QCOMPARE(label->buddy(), static_cast<QWidget *>(button));
        if (label->text() == QLatin1String("Mode:"))
            QCOMPARE(label->buddy(), static_cast<QWidget *>(spin));
    }
}

void TestSettings::colourPickerFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    // Enter must reach the colour button, not the dialog's default button.
    QTest::newRow("Return") << int(Qt::Key_Return);
}

void TestSettings::colourPickerFromTheKeyboard()
{
    QFETCH(int, key);
    QtSettings dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *button = dialog.findChild<QtPushButtonColor *>();
    auto *canvas = dialog.findChild<QtBubbles *>();
    button->setFocus();
    // Checked on its own, because a key sent to a button without the focus would prove nothing
    // about where the key goes in use.
    QVERIFY(button->hasFocus());

    const QColor chosen(200, 40, 90);
    const PickerAnswer answer(button, chosen);
    QTest::keyClick(button, Qt::Key(key));
    QVERIFY2(answer.failure().isEmpty(), qPrintable(answer.failure()));
    QCOMPARE(canvas->color, chosen);
    // The key must have opened the picker and nothing more: a Return that also reached the default
    // button would have closed the dialog.
    QVERIFY(dialog.isVisible());
}

void TestSettings::fitsTheArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("previewAtMinimum"); // it can keep at least its minimum

    QTest::newRow("1280x800") << QRect(0, 0, 1280, 800) << true;
    // The sizes are a 1280 by 800 screen in scaled pixels: 1280 / 1.5 is 853 and 800 / 1.5 is 533,
    // rounded down, and a scale of 2 gives 640 by 400.
    QTest::newRow("1280x800 at 1.5") << QRect(0, 0, 853, 533) << true;
    QTest::newRow("1280x800 at 2") << QRect(0, 0, 640, 400) << true;
    // This area does not start at the origin, so a dialog placed by the size alone, without the
    // area's corner, would end up off centre.
    QTest::newRow("beside a panel") << QRect(48, 24, 640, 400) << true;
    // Made to measure below: room for everything but half the preview.
    QTest::newRow("too small for the preview") << QRect() << false;
}

void TestSettings::fitsTheArea()
{
    QFETCH(QRect, area);
    QFETCH(bool, previewAtMinimum);
    QtSettings dialog(nullptr);
    auto *canvas = dialog.findChild<QtBubbles *>();
    // Called through QWidget, where the hint is public whatever access the canvas gives its own
    // version.
    const QSize least = static_cast<QWidget *>(canvas)->minimumSizeHint();
    const QSize natural = dialog.sizeHint();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Taken once the window is shown, because the frame is not known before that. It is the room
    // the window's title and borders add, and it counts against the area as well.
    const QSize frame = dialog.frameGeometry().size() - dialog.size();
    // The width is the full natural one, so only the height is short, by half the preview's least
    // height: a preview that needs at least 100 pixels would be left 50 short. It is computed here
    // because the sizes depend on the style and fonts in use.
    if (area.isNull())
        area = QRect(10, 20, natural.width() + frame.width(),
                     dialog.minimumSizeHint().height() + frame.height() - least.height() / 2);

    dialog.fitInto(area);
    // The window places its frame; the widget hears of it through an event.
    const auto centred = [&] {
        // One pixel of slack each way, because the centre of a rectangle with an even side falls
        // between two pixels and is rounded.
        const QPoint off = dialog.frameGeometry().center() - area.center();
        return qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1;
    };
    QTRY_VERIFY(centred());
    const QRect placed = dialog.frameGeometry();
    QVERIFY2(area.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(placed.x())
                                                   .arg(placed.y())
                                                   .arg(placed.width())
                                                   .arg(placed.height())));
    // Never larger than it wants to be; as large as the area lets it.
    QCOMPARE(dialog.size(), natural.boundedTo(area.size() - frame));
    // When the area is too small the preview alone gives way. It goes below its least height but
    // must not vanish, and the loop below checks that the controls have lost nothing.
    if (previewAtMinimum) {
        QVERIFY(canvas->width() >= least.width());
        QVERIFY(canvas->height() >= least.height());
    } else {
        QVERIFY(canvas->height() < least.height());
        QVERIFY(canvas->height() > 0);
    }
    // Every control keeps its room.
    for (QWidget *w : {static_cast<QWidget *>(dialog.findChild<QSpinBox *>()),
                       static_cast<QWidget *>(dialog.findChild<QCheckBox *>()),
                       static_cast<QWidget *>(dialog.findChild<QDialogButtonBox *>())})
        QVERIFY(w->height() >= w->minimumSizeHint().height());
}

// Where the focus is, as a screen reader says it; a label's focused link by its text.
QString focusStop()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("(none)");
    // Labels come before the accessible name, because tabbing to a link in a label selects that
    // link's text, and this tells which part of the label has the focus.
    if (auto *label = qobject_cast<QLabel *>(w))
        return QStringLiteral("link ") + label->selectedText();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

void TestSettings::tabVisitsEachControlOnce()
{
    QtSettings dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // There is no focus widget unless a window of the application is active, so the dialog is made
    // active before the focus is set.
    QApplication::setActiveWindow(&dialog);
    dialog.findChild<QtPushButtonColor *>()->setFocus();
    const QString link = QString::fromUtf8("♩ ♪ Recommended tune ♫ ♬");
    const QStringList expected{
        "Background color", "Composition mode", "Contouring", "link " + link, "OK", "About..."};
    QStringList seen{focusStop()};
    // Six stops need six Tab presses to come back to the first, which makes seven entries with the
    // starting one. A control that takes the focus twice, or one missing from the list, shifts
    // everything after it.
    for (int i = 1; i < expected.size() + 1; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << focusStop();
    }
    // Round the dialog and back to the start: no stop without a visible focus.
    QCOMPARE(seen, expected + QStringList{expected.first()});
    // The default button's frame stays on Ok wherever the focus is.
    auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    QVERIFY(ok->isDefault());
    // An auto-default button takes over the default while it has the focus. The colour button must
    // not do so, or Enter would mean something else there than the frame shows.
    dialog.findChild<QtPushButtonColor *>()->setFocus();
    QVERIFY(ok->isDefault());
}

void TestSettings::enterDoesWhatOkDoes_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("mode, Return") << "mode" << int(Qt::Key_Return);
    // The keypad's Enter has a key code of its own, so it gets its own row beside Return.
    QTest::newRow("mode, keypad Enter") << "mode" << int(Qt::Key_Enter);
    QTest::newRow("Contouring, Return") << "contouring" << int(Qt::Key_Return);
    QTest::newRow("Ok, Return") << "ok" << int(Qt::Key_Return);
}

void TestSettings::enterDoesWhatOkDoes()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    writeIni("[General]\nMode=5\nCount=3\nColor=#102030\nContour=true\n");
    auto dialog = std::make_unique<QtSettings>(nullptr);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QApplication::setActiveWindow(dialog.get());
    // Stays null only for a name that none of the branches know, and then the last branch fails
    // the test before it is used.
    QWidget *target = nullptr;
    if (focus == "mode")
        target = dialog->findChild<QSpinBox *>();
    else if (focus == "contouring")
        target = dialog->findChild<QCheckBox *>();
    else if (focus == "ok")
        target = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    else
        QFAIL(qPrintable("no control named " + focus));
    // As Tab gives it, which selects a spin box's text.
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    // The focus arrived with the text selected, so the 7 replaces the 5 shown instead of joining
    // it.
    if (focus == "mode")
        QTest::keyClicks(target, "7");
    // For the spin box this one key has two things to do: take the typed 7 and then close the
    // dialog. Closing first would lose the 7.
    QTest::keyClick(target, Qt::Key(key));
    // Closed as Ok closes it, with the typed mode taken; nothing else changed.
    QVERIFY(!dialog->isVisible());
    // Deleting the dialog is what writes the change, so the file is read only afterwards.
    dialog.reset();
    QSettings ini(iniPath(), QSettings::IniFormat);
    // Only the row that typed something expects a new mode; in the others Return must leave the 5
    // alone, and it must not toggle Contouring, as the next check shows.
    QCOMPARE(ini.value("Mode").toInt(), focus == "mode" ? 7 : 5);
    QCOMPARE(ini.value("Contour").toString(), QStringLiteral("true"));
}

// Supplies main(), which creates the application object, without which there could be no widgets,
// and then runs the slots in the order of their declaration. The include after it is needed
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestSettings)
#include "tst_qtsettings.moc"
