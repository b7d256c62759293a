// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "xsession.h"

#include "checks.h"
#include "xwindows.h"
#include <QSettings>

#include <QtTest>

namespace {

// The values that verifyStoredValuesWritten expects after the dialog closes; change both together.
// The Extra group is there to show that saving keeps entries outside the General group.
const QByteArray storedIni = "[General]\nContour=false\nCount=7\nMode=3\nColor=#123456\n"
                             "\n[Extra]\nKey=kept\n";
// The same colour as Color=#123456 above, which the preview must paint.
const QRgb storedBackground = qRgb(0x12, 0x34, 0x56);

// Waits for exactly one window of that name and returns it.
bool findWindow(const XSession &x, const QString &name, XSession::Window *window)
{
    // Two windows of the same name count as not found, and the wait goes on. The output is written
    // only on success, so a caller's earlier value survives a timeout.
    return waitUntil(
        [&] {
            const QList<XSession::Window> found = x.windowsNamed(name);
            if (found.size() == 1)
                *window = found.first();
            return found.size() == 1;
        },
        10000);
}

// Centre of the pixels matching `match` within `area` of a screenshot, or a null point.
QPoint centreOf(const QImage &shot, const QRect &area, const std::function<bool(QColor)> &match)
{
    qint64 sx = 0, sy = 0, n = 0;
    // Clipping keeps pixelColor inside the image. QRect's right and bottom are inclusive, hence
    // the <= in the loops; an empty intersection runs neither loop and leaves n at 0.
    const QRect r = area.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (match(shot.pixelColor(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    // Fewer than 10 matches count as stray pixels and give a null point, which also rules out a
    // division by zero. Otherwise the result is the mean position of all matches.
    return n < 10 ? QPoint() : QPoint(int(sx / n), int(sy / n));
}

// The dialog's buttons sit in its bottom strip: Ok shows the style's green
// tick, About the red help buoy. Nothing else there is saturated.
bool isOkIcon(QColor c)
{
    // Grey never passes, as its channels are equal. A green such as (60, 120, 60) does: 120 is
    // above both 68 and 80.
    return c.green() > c.red() + 8 && c.green() > c.blue() + 20;
}
bool isAboutIcon(QColor c)
{
    // Red must lead both other channels by more than 80: (200, 40, 40) passes, while the orange
    // (200, 150, 40) fails on green.
    return c.red() > c.green() + 80 && c.red() > c.blue() + 80;
}

// Finds a button by its icon's colour and returns a point in screen coordinates, ready for
// click(). The point is null if no icon appears in time, so callers must check it.
QPoint buttonAt(const XSession &x, const XSession::Window &dialog, bool (*match)(QColor))
{
    const QRect frame(dialog.absolute, dialog.geometry.size());
    QPoint centre;
    waitUntil(
        [&] {
            // The last 41 pixel rows of the dialog: with a frame from y 50 to 349, the strip
            // covers 309 to 349.
            const QRect strip(frame.left(), frame.bottom() - 40, frame.width(), 41);
            centre = centreOf(x.screenshot(), strip, match);
            return !centre.isNull();
        },
        10000);
    return centre;
}

bool click(const XSession &x, const QPoint &at)
{
    return x.xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

bool pressKey(const XSession &x, const XSession::Window &window, const QString &key)
{
    // Without --sync the key could be sent before the focus has moved. If focusing fails, no key
    // is sent at all.
    return x.xdotool({"windowfocus", "--sync", QString::number(window.id)}) &&
           x.xdotool({"key", key});
}

bool verifyStoredValuesWritten(const AppUnderTest &app)
{
    // QCOMPARE leaves the enclosing function with a plain return, so it needs this void lambda
    // inside a function that returns bool. Values are read through QSettings and not as bytes, so
    // the order and layout of the saved file do not matter.
    return passes([&] {
        QSettings ini(app.iniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value("Contour").toString(), QStringLiteral("false"));
        QCOMPARE(ini.value("Count").toInt(), 7);
        QCOMPARE(ini.value("Mode").toInt(), 3);
        QCOMPARE(ini.value("Color").toString(), QStringLiteral("#123456"));
        QCOMPARE(ini.value("Extra/Key").toString(), QStringLiteral("kept"));
    });
}

} // namespace

// The real executable in settings mode on a virtual X display.
class TestSettingsE2E : public QObject
{
    Q_OBJECT

private slots:
    void opensDialogAndSavesOnExit_data();
    void opensDialogAndSavesOnExit();
    void aboutOpensAndClosesOverDialog();
};

void TestSettingsE2E::opensDialogAndSavesOnExit_data()
{
    QTest::addColumn<QStringList>("arguments");
    // "Ok" means a click on that button; any other text is passed to xdotool as a key name.
    QTest::addColumn<QString>("closeBy");

    QTest::newRow("no argument") << QStringList() << "Escape";
    QTest::newRow("/c:1234") << QStringList{"/c:1234"} << "Ok";
    QTest::newRow("/c 1234") << QStringList{"/c", "1234"} << "Escape";
    // Without a slash or dash the letter is no saver switch, so the dialog is expected.
    QTest::newRow("s alone") << QStringList{"s"} << "Ok";
    QTest::newRow("unknown switch") << QStringList{"/x"} << "Escape";
}

void TestSettingsE2E::opensDialogAndSavesOnExit()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, closeBy);
    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    QVERIFY(app.writeIni(storedIni));
    app.start(arguments);

    XSession::Window dialog;
    QVERIFY(findWindow(x, QStringLiteral("Settings"), &dialog));
    // A top-level window of its own, never inside the window the switch names.
    QCOMPARE(dialog.geometry.topLeft(), dialog.absolute);
    QVERIFY(dialog.geometry.width() > 200 && dialog.geometry.height() > 200);
    QVERIFY(x.windowsNamed(QStringLiteral("Orbelune")).isEmpty());

    // The preview paints the stored background.
    QVERIFY(waitForColourIn(x, QStringLiteral("Settings"), storedBackground, 0.05, 10000));
    // Still the exact bytes written above: opening the dialog must not touch the file, only
    // closing it may.
    QCOMPARE(app.readIni(), storedIni);
    // Placed and laid out by now: take the final geometry.
    QVERIFY(findWindow(x, QStringLiteral("Settings"), &dialog));

    if (closeBy == "Ok") {
        const QPoint ok = buttonAt(x, dialog, isOkIcon);
        QVERIFY(!ok.isNull());
        QVERIFY(click(x, ok));
    } else {
        QVERIFY(pressKey(x, dialog, closeBy));
    }
    QVERIFY(app.waitForExit(10000));
    QCOMPARE(app.exitCode(), 0);
    QVERIFY(verifyStoredValuesWritten(app));
}

// About must open over the dialog and close on its own, leaving the dialog usable and its values
// saved at the end.
void TestSettingsE2E::aboutOpensAndClosesOverDialog()
{
    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    QVERIFY(app.writeIni(storedIni));
    app.start({});

    XSession::Window dialog;
    QVERIFY(findWindow(x, QStringLiteral("Settings"), &dialog));
    QVERIFY(waitForColourIn(x, QStringLiteral("Settings"), storedBackground, 0.05, 10000));
    QVERIFY(findWindow(x, QStringLiteral("Settings"), &dialog));
    const QPoint aboutButton = buttonAt(x, dialog, isAboutIcon);
    QVERIFY(!aboutButton.isNull());

    // The second round shows that About can be opened again after closing. It clicks the same
    // point, so the dialog must not have moved.
    for (int press = 0; press < 2; ++press) {
        QVERIFY(click(x, aboutButton));
        XSession::Window about;
        QVERIFY(findWindow(x, QStringLiteral("About"), &about));
        QVERIFY(about.geometry.width() > 100 && about.geometry.height() > 100);
        QVERIFY(pressKey(x, about, QStringLiteral("Escape")));
        QVERIFY(
            waitUntil([&] { return x.windowsNamed(QStringLiteral("About")).isEmpty(); }, 10000));
        QVERIFY(app.isRunning());
        // The Escape meant for About must not have closed the dialog as well.
        QCOMPARE(x.windowsNamed(QStringLiteral("Settings")).size(), 1);
    }

    QVERIFY(pressKey(x, dialog, QStringLiteral("Escape")));
    QVERIFY(app.waitForExit(10000));
    QCOMPARE(app.exitCode(), 0);
    QVERIFY(verifyStoredValuesWritten(app));
}

QTEST_GUILESS_MAIN(TestSettingsE2E)
#include "tst_settings_e2e.moc"
