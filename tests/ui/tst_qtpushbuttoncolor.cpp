// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtpushbuttoncolor.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <functional>

namespace {

// What a press left behind: whether the picker showed, and on which colour.
struct Probe
{
    // Set only by a check that found the picker visible, so false covers both a wrong window and a
    // check that never ran.
    bool shown = false;
    QColor opened;
    // What the check found instead of a shown picker.
    QString seen = QStringLiteral("the check never ran: the press opened no modal loop");
};

// The modal window a press opened in place of the picker, closed so that the
// press returns and the test fails with what it saw instead of its timeout.
QString closeUnexpectedModal(const char *wanted)
{
    // Null when no modal loop is running, for instance when the check fires from plain event
    // processing.
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return QStringLiteral("no %1, no modal window").arg(QLatin1String(wanted));
    // Put together before the window is closed, since closing may delete it. A message box in the
    // picker's place would read "no QColorDialog; the modal window a QMessageBox".
    const QString seen =
        QStringLiteral("no %1; the modal window a %2")
            .arg(QLatin1String(wanted), QLatin1String(modal->metaObject()->className()));
    modal->close();
    return seen;
}

// Arms a check that runs inside the picker's modal loop, if a press opens it:
// records what it shows, applies `act` and makes sure the loop ends.
void onPicker(QtPushButtonColor *button, Probe *probe,
              const std::function<void(QColorDialog *)> &act)
{
    // The press blocks in the picker's loop, so the check has to be queued before it. The capture
    // copies `act` and the probe's address: the probe, and whatever `act` refers to, must live
    // until the check has run or the button is gone.
    QTimer::singleShot(0, button, [=] {
        auto *dialog = button->findChild<QColorDialog *>();
        // The picker is kept between presses, so after the first one finding it proves nothing; it
        // must also be visible.
        if (!dialog || !dialog->isVisible()) {
            probe->seen = closeUnexpectedModal(dialog ? "QColorDialog shown" : "QColorDialog");
            return;
        }
        probe->shown = true;
        // Read before `act`, which may change the colour.
        probe->opened = dialog->currentColor();
        act(dialog);
        // If `act` left the picker open, the press would never return and the test would hang.
        if (dialog->isVisible())
            dialog->reject();
    });
}

void accept(QColorDialog *dialog)
{
    dialog->accept();
}
void reject(QColorDialog *dialog)
{
    dialog->reject();
}

// Colour of the swatch's inside, read from what the button paints.
QColor swatch(QtPushButtonColor &button)
{
    // grab() paints the button into a pixmap even when it is not on screen. The middle pixel lies
    // within the swatch, clear of its outline and of the button's face.
    const QImage image = button.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// The tests that open the picker share one order: arm a check, then press. The press returns only
// after the check has ended the modal loop, so the lines after it can examine the probe, the
// signal spy and the repainted swatch directly.
class TestPushButtonColor : public QObject
{
    Q_OBJECT

private slots:
    void swatchMargins_data();
    void swatchMargins();
    void anyMouseButtonOpens_data();
    void anyMouseButtonOpens();
    void keyboardOpensLikeAPress_data();
    void keyboardOpensLikeAPress();
    void otherKeysDoNotOpen_data();
    void otherKeysDoNotOpen();
    void acceptEmitsEvenUnchanged();
    void cancelKeepsColourAndPickerKeepsChoice();
    void pickerStaysOnTheScreen();
};

// A wide, a tall and a square button, so that a margin worked out from the wrong side would show.
void TestPushButtonColor::swatchMargins_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("margin");

    QTest::newRow("80x24") << QSize(80, 24) << 5;
    QTest::newRow("30x100") << QSize(30, 100) << 7;
    QTest::newRow("square") << QSize(40, 40) << 9;
}

void TestPushButtonColor::swatchMargins()
{
    QFETCH(QSize, size);
    QFETCH(int, margin);
    const QColor red(255, 0, 0);
    QtPushButtonColor button(red, nullptr);
    button.resize(size);
    const QImage image = button.grab().toImage();
    // Guards the pixel loop below, which takes widget coordinates as image coordinates. That holds
    // only at a device pixel ratio of 1.
    QCOMPARE(image.size(), size);

    // One-pixel black outline over columns m..w-m-1 and rows m..h-m-1, solid
    // colour inside, the button's own face outside.
    const QRect outline(QPoint(margin, margin),
                        QPoint(size.width() - margin - 1, size.height() - margin - 1));
    // For 80x24 with a margin of 5, the outline runs from 5,5 to 74,18 and the inside from 6,6 to
    // 73,17, both corners included.
    const QRect inside = outline.adjusted(1, 1, -1, -1);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const QString at = QStringLiteral("at %1,%2").arg(x).arg(y);
            // The inside must be tested first, because the outline's rectangle contains it as
            // well.
            if (inside.contains(x, y))
                QVERIFY2(c == red, qPrintable(at));
            else if (outline.contains(x, y))
                QVERIFY2(c == QColor(Qt::black), qPrintable(at));
            else
                QVERIFY2(c != red && c != QColor(Qt::black), qPrintable(at));
        }
    }
}

void TestPushButtonColor::anyMouseButtonOpens_data()
{
    QTest::addColumn<int>("buttonValue");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void TestPushButtonColor::anyMouseButtonOpens()
{
    QFETCH(int, buttonValue);
    const auto mouseButton = Qt::MouseButton(buttonValue);
    QtPushButtonColor button(Qt::blue, nullptr);
    button.resize(80, 24);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // Has to exist before the press, since a spy records only what is emitted after its creation.
    QSignalSpy changed(&button, &QtPushButtonColor::colorChanged);

    Probe probe;
    onPicker(&button, &probe, reject);
    QTest::mouseClick(&button, mouseButton);
    QVERIFY2(probe.shown, qPrintable(probe.seen));
    QCOMPARE(probe.opened, QColor(Qt::blue));
    QCOMPARE(changed.count(), 0);
    // The picker is made once and kept.
    QCOMPARE(button.findChildren<QColorDialog *>().size(), 1);
}

void TestPushButtonColor::keyboardOpensLikeAPress_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("Space, accepted") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Space, cancelled") << int(Qt::Key_Space) << int(Qt::NoModifier) << false;
    QTest::newRow("Return, accepted") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    // The keypad's Enter arrives with KeypadModifier set, so a button that insisted on no
    // modifiers would miss it.
    QTest::newRow("keypad Enter, accepted")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Enter, cancelled") << int(Qt::Key_Enter) << int(Qt::NoModifier) << false;
}

void TestPushButtonColor::keyboardOpensLikeAPress()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, accepted);
    const QColor start(0, 0, 255);
    const QColor chosen(250, 120, 10);
    QtPushButtonColor button(start, nullptr);
    button.resize(80, 24);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.setFocus();
    QSignalSpy changed(&button, &QtPushButtonColor::colorChanged);

    Probe probe;
    onPicker(&button, &probe, [&](QColorDialog *d) {
        // Set before either ending, so a cancelled row proves that a colour picked in the dialog
        // is dropped, and not merely that nothing was picked.
        d->setCurrentColor(chosen);
        accepted ? d->accept() : d->reject();
    });
    QTest::keyClick(&button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(probe.shown, qPrintable(probe.seen));
    QCOMPARE(probe.opened, start);
    // The same outcome as a mouse press: the choice is announced and shown,
    // or nothing changes.
    QCOMPARE(changed.count(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(changed.first().at(0).value<QColor>(), chosen);
    QCOMPARE(swatch(button), accepted ? chosen : start);
    // The modal loop runs in the midst of handling the key, so this checks that the button is not
    // left held down afterwards.
    QVERIFY(!button.isDown());
    QCOMPARE(button.findChildren<QColorDialog *>().size(), 1);
}

void TestPushButtonColor::otherKeysDoNotOpen_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("letter") << int(Qt::Key_A);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("arrow") << int(Qt::Key_Down);
}

void TestPushButtonColor::otherKeysDoNotOpen()
{
    QFETCH(int, key);
    QtPushButtonColor button(Qt::blue, nullptr);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.setFocus();
    QSignalSpy changed(&button, &QtPushButtonColor::colorChanged);

    Probe probe;
    // Armed with accept, so a picker opened by mistake would be recorded, emit its colour and
    // close again instead of blocking the test.
    onPicker(&button, &probe, accept);
    QTest::keyClick(&button, Qt::Key(key));
    // No modal loop is expected here, so the queued check needs this call to run while the probe
    // and the button still exist.
    QCoreApplication::processEvents();
    QVERIFY(!probe.shown);
    QCOMPARE(changed.count(), 0);
}

void TestPushButtonColor::acceptEmitsEvenUnchanged()
{
    const QColor start(12, 34, 56);
    QtPushButtonColor button(start, nullptr);
    QSignalSpy changed(&button, &QtPushButtonColor::colorChanged);

    // The colour is never changed, yet each acceptance must emit: the count is 1 after the first
    // press and 2 after the second.
    for (int press = 1; press <= 2; ++press) {
        // A new probe for each press; otherwise `shown` from the first would let a failed second
        // press pass.
        Probe probe;
        onPicker(&button, &probe, accept);
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY2(probe.shown, qPrintable(probe.seen));
        QCOMPARE(changed.count(), press);
        QCOMPARE(changed.last().at(0).value<QColor>(), start);
    }
}

void TestPushButtonColor::cancelKeepsColourAndPickerKeepsChoice()
{
    const QColor start(200, 0, 0);
    const QColor cancelled(0, 0, 200);
    const QColor chosen(0, 150, 0);
    QtPushButtonColor button(start, nullptr);
    button.resize(80, 24);
    QSignalSpy changed(&button, &QtPushButtonColor::colorChanged);

    Probe probe;
    onPicker(&button, &probe, [&](QColorDialog *d) {
        d->setCurrentColor(cancelled);
        d->reject();
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY2(probe.shown, qPrintable(probe.seen));
    QCOMPARE(changed.count(), 0);
    // The swatch must still be the starting red although the picker had moved to blue.
    QCOMPARE(swatch(button), start);

    // The picker reopens on the cancelled choice; accepting another one
    // announces it and repaints the swatch.
    probe = Probe();
    onPicker(&button, &probe, [&](QColorDialog *d) {
        d->setCurrentColor(chosen);
        d->accept();
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY2(probe.shown, qPrintable(probe.seen));
    // The picker opens on 0,0,200, its own last choice, and not on the button's 200,0,0. This
    // relies on the same dialog being reused.
    QCOMPARE(probe.opened, cancelled);
    // Counts both presses: the cancelled one added nothing, the accepted one added one.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).value<QColor>(), chosen);
    QCOMPARE(swatch(button), chosen);
}

void TestPushButtonColor::pickerStaysOnTheScreen()
{
    // The scaled run's screen is too small for the picker as it is.
    const bool framed = qEnvironmentVariableIsSet("ORBELUNE_PICKER_FRAMED");
    const QColor chosen(10, 200, 30);
    QtPushButtonColor button(Qt::red, nullptr);
    // Shown and framed, as the settings dialog is when the picker opens.
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy changed(&button, &QtPushButtonColor::colorChanged);
    // The part of the screen left over by panels and docks, which is stricter than the full
    // screen.
    const QRect area = button.screen()->availableGeometry();
    // The second press reopens the kept picker, so its placement has to work on reuse as well as
    // on first creation.
    for (int press = 1; press <= 2; ++press) {
        QRect window, ok;
        bool inFrame = false;
        QString seen = QStringLiteral("the check never ran: the press opened no modal loop");
        // Does its own probing instead of using onPicker(), because it also needs the window's
        // geometry and ends the picker through a real click on Ok.
        QTimer::singleShot(0, &button, [&] {
            auto *picker = button.findChild<QColorDialog *>();
            if (!picker || !picker->isVisible()) {
                seen = closeUnexpectedModal(picker ? "QColorDialog shown" : "QColorDialog");
                return;
            }
            // From here on an empty text means that the check succeeded; each failing path puts a
            // reason back.
            seen.clear();
            QWidget *top = picker->window();
            // When the picker is embedded in another window, window() returns that outer one. This
            // must happen exactly when the environment variable is set.
            inFrame = top != picker;
            // Includes the title bar and borders, which must fit on the screen too.
            window = top->frameGeometry();
            QPushButton *accept = nullptr;
            // Searches the whole top window, since an outer window may bring its own button box.
            // Only a visible box counts, because the picker's own may be present but hidden.
            for (auto *box : top->findChildren<QDialogButtonBox *>())
                if (box->isVisible())
                    accept = box->button(QDialogButtonBox::Ok);
            if (!accept) {
                seen = QStringLiteral("no Ok button shown in the picker's window");
                // Nothing can be clicked, so the loop is ended here to let the press return.
                picker->reject();
                return;
            }
            // Turned into screen coordinates so that it can be compared with the available area.
            ok = QRect(accept->mapToGlobal(QPoint()), accept->size());
            picker->setCurrentColor(chosen);
            QTest::mouseClick(accept, Qt::LeftButton);
        });
        QTest::mouseClick(&button, Qt::LeftButton);
        // The checks stand outside the lambda: a failing one inside would leave only the lambda,
        // with the picker still open and the press blocked.
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
        QCOMPARE(inFrame, framed);
        QVERIFY2(area.contains(window), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(window.x())
                                                       .arg(window.y())
                                                       .arg(window.width())
                                                       .arg(window.height())));
        // The window fitting is not enough, as the button could be cut off within it; Ok must
        // itself lie on the screen.
        QVERIFY(area.contains(ok));
        QCOMPARE(changed.count(), press);
        QCOMPARE(changed.last().at(0).value<QColor>(), chosen);
    }
    // Back as it was: a window of its own, its own buttons showing.
    auto *picker = button.findChild<QColorDialog *>();
    QVERIFY(picker->isWindow());
    QVERIFY(!picker->testOption(QColorDialog::NoButtons));
}

QTEST_MAIN(TestPushButtonColor)
#include "tst_qtpushbuttoncolor.moc"
