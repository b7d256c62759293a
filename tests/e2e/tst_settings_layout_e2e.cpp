// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "artefacts.h"
#include "xsession.h"
#include "xwindows.h"

#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

namespace {

const QRect screenRect(0, 0, 1280, 800);
// The canvas's default background, which the preview shows with no settings file.
const QRgb previewGround = qRgb(0x80, 0x80, 0x80);

bool findDialog(const XSession &x, XSession::Window *window)
{
    QList<XSession::Window> found;
    return waitUntil(
        [&] {
            found = x.windowsNamed(QStringLiteral("Settings"));
            if (found.size() == 1)
                *window = found.first();
            return found.size() == 1;
        },
        60000, [&] { return QStringLiteral("\"Settings\": ") + describe(found); });
}

// Dots per inch of the X screen, as Qt takes its logical resolution from it.
int screenDpi(const XSession &x)
{
    QByteArray out;
    x.run(QStringLiteral("xdpyinfo"), {QStringLiteral("-display"), x.display()}, &out);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("resolution:\\s+(\\d+)x")).match(QString::fromUtf8(out));
    return m.hasMatch() ? m.captured(1).toInt() : 96;
}

// The first and the last line (rows, or columns) of the area in which at
// least half the pixels show the preview's background. Bubbles start again
// before they pass an edge, so the preview's outer lines are nearly all
// background whatever happens in between, and nothing else in the dialog has
// that colour in bulk.
QPair<int, int> extent(const QImage &shot, const QRect &area, bool rows)
{
    int first = -1, last = -1;
    const int lines = rows ? area.height() : area.width();
    const int across = rows ? area.width() : area.height();
    for (int i = 0; i < lines; ++i) {
        int ground = 0;
        for (int j = 0; j < across; ++j) {
            const QPoint p = rows ? QPoint(area.left() + j, area.top() + i)
                                  : QPoint(area.left() + i, area.top() + j);
            ground += (shot.pixel(p) & 0xffffff) == (previewGround & 0xffffff);
        }
        if (ground * 2 >= across) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    return {first, last};
}

QRect previewIn(const QImage &shot, const QRect &frame)
{
    const auto rows = extent(shot, frame, true);
    if (rows.first < 0)
        return QRect();
    const QRect band(frame.left(), frame.top() + rows.first, frame.width(),
                     rows.second - rows.first + 1);
    const auto columns = extent(shot, band, false);
    if (columns.first < 0)
        return QRect();
    return QRect(frame.left() + columns.first, band.top(), columns.second - columns.first + 1,
                 band.height());
}

// The Ok button's green tick, in the strip below the preview's group box.
QPoint okIcon(const QImage &shot, const QRect &area)
{
    qint64 sx = 0, sy = 0, n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.green() > c.red() + 8 && c.green() > c.blue() + 20) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    return n < 10 ? QPoint() : QPoint(int(sx / n), int(sy / n));
}

} // namespace

// The settings dialog on a 1280x800 screen at the scale factors people use:
// it fits, sits in the middle, keeps a preview worth the name and still works.
class TestSettingsLayoutE2E : public QObject
{
    Q_OBJECT

private slots:
    void fitsAndWorksAtScale_data();
    void fitsAndWorksAtScale();
    void keyboardReachesPickerAndMode();
    void pickerFitsAndWorksAtScale2();
};

void TestSettingsLayoutE2E::fitsAndWorksAtScale_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<bool>("fullPreview"); // room for the preview's preferred size

    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("1.5") << "1.5" << false << true;
    QTest::newRow("2") << "2" << false << false;
    // The frame counts: it is known only after the window is shown.
    QTest::newRow("openbox, 1") << "1" << true << true;
    QTest::newRow("openbox, 1.5") << "1.5" << true << true;
    QTest::newRow("openbox, 2") << "2" << true << false;
}

void TestSettingsLayoutE2E::fitsAndWorksAtScale()
{
    QFETCH(QString, scale);
    QFETCH(bool, windowManager);
    QFETCH(bool, fullPreview);
    XSession x;
    QVERIFY(x.isRunning());
    if (windowManager)
        QVERIFY(x.startWindowManager());
    AppUnderTest app(x);
    QProcessEnvironment env = x.environment();
    for (const char *other : {"QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                              "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        env.remove(QLatin1String(other));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    app.proc().setProcessEnvironment(env);
    app.start({});

    XSession::Window dialog;
    QVERIFY(findDialog(x, &dialog));
    QVERIFY(waitForColourIn(x, QStringLiteral("Settings"), previewGround, 0.05, 60000));
    // A window manager frames and places the window after it shows: wait
    // for the geometry to settle (the same twice, 300 ms apart).
    QRect frame, before;
    waitUntil(
        [&] {
            before = frame;
            QTest::qWait(300);
            if (!findDialog(x, &dialog))
                return false;
            frame = QRect(dialog.absolute, dialog.geometry.size()) + x.frameExtents(dialog.id);
            return frame == before;
        },
        10000);
    const QImage shot = x.screenshot();
    QVERIFY(!shot.isNull());
    const QString name = QStringLiteral("settings-scale-%1").arg(scale);
    QVERIFY(shot.save(artefactPath(name + ".png")));
    QVERIFY(shot.copy(frame).save(artefactPath(name + "-dialog.png")));

    const QString at = QStringLiteral("dialog at %1,%2 %3x%4")
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height());
    QVERIFY2(screenRect.contains(frame), qPrintable(at));
    // Centred to the logical pixel: a frame of odd device pixels halves unevenly.
    const int slack = qCeil(scale.toDouble());
    QVERIFY2(qAbs(frame.left() - (screenRect.width() - frame.width()) / 2) <= slack,
             qPrintable(at));
    QVERIFY2(qAbs(frame.top() - (screenRect.height() - frame.height()) / 2) <= slack,
             qPrintable(at));

    // The canvas asks for 1.5 by 1 inch at least and prefers twice that.
    const double inch = screenDpi(x) * scale.toDouble();
    const QRect preview = previewIn(shot, frame);
    const QString seen = QStringLiteral("preview %1x%2, inch %3 px")
                             .arg(preview.width())
                             .arg(preview.height())
                             .arg(inch);
    QVERIFY2(preview.height() >= int(inch) - 1, qPrintable(seen));
    QVERIFY2(preview.width() >= int(1.5 * inch) - 1, qPrintable(seen));
    if (fullPreview)
        QVERIFY2(preview.height() >= int(2 * inch) - 1, qPrintable(seen));
    else // what room there was went to the preview, not to nothing
        QVERIFY2(frame.height() >= screenRect.height() - 2, qPrintable(at));

    // Usable: Ok is on screen and closes the dialog.
    const QRect below(frame.left(), preview.bottom() + 1, frame.width(),
                      frame.bottom() - preview.bottom());
    const QPoint ok = okIcon(shot, below);
    QVERIFY(!ok.isNull());
    QVERIFY(
        x.xdotool({"mousemove", QString::number(ok.x()), QString::number(ok.y()), "click", "1"}));
    QVERIFY(app.waitForExit(60000));
    QCOMPARE(app.exitCode(), 0);
    // Nothing was changed, so no file is made.
    QVERIFY(!QFile::exists(app.iniPath()));
}

void TestSettingsLayoutE2E::pickerFitsAndWorksAtScale2()
{
    XSession x;
    QVERIFY(x.isRunning());
    QVERIFY(x.startWindowManager());
    AppUnderTest app(x);
    QProcessEnvironment env = x.environment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    app.proc().setProcessEnvironment(env);
    app.start({});
    XSession::Window dialog;
    QVERIFY(findDialog(x, &dialog));
    // Drawn, so shown and mapped by the window manager: a key sent before
    // that can reach no window of the dialog's.
    QVERIFY(waitForColourIn(x, QStringLiteral("Settings"), previewGround, 0.05, 60000));
    // The colour button has the focus from the start.
    QVERIFY(x.xdotool({"windowactivate", "--sync", QString::number(dialog.id)}));
    QVERIFY(x.xdotool({"key", "space"}));
    XSession::Window picker;
    QVERIFY(waitUntil(
        [&] {
            const QList<XSession::Window> found = x.windowsNamed(QStringLiteral("Select Color"));
            if (found.size() == 1)
                picker = found.first();
            return found.size() == 1 && !x.frameExtents(picker.id).isNull();
        },
        60000));
    QTest::qWait(500);
    picker = x.windowsNamed(QStringLiteral("Select Color")).first();
    const QRect client(picker.absolute, picker.geometry.size());
    const QRect outer = client + x.frameExtents(picker.id);
    const QImage shot = x.screenshot();
    QVERIFY(shot.copy(outer).save(artefactPath("picker-scale-2.png")));
    QVERIFY2(screenRect.contains(outer), qPrintable(QStringLiteral("picker at %1,%2 %3x%4")
                                                        .arg(outer.x())
                                                        .arg(outer.y())
                                                        .arg(outer.width())
                                                        .arg(outer.height())));
    // Pure red is one of the basic colours on the left; Ok has the green tick.
    const QRect left(client.topLeft(), QSize(client.width() / 2, client.height()));
    const QPoint red = lowestBandOf(shot, qRgb(255, 0, 0), left);
    QVERIFY(!red.isNull());
    const QRect bottom(client.left(), client.bottom() - client.height() / 6, client.width(),
                       client.height() / 6);
    const QPoint ok = okIcon(shot, bottom);
    QVERIFY(!ok.isNull());
    for (const QPoint &p : {red, ok})
        QVERIFY(
            x.xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"}));
    // The frame lent to the picker goes with it.
    QVERIFY(
        waitUntil([&] { return x.windowsNamed(QStringLiteral("Select Color")).isEmpty(); }, 30000));
    // The About box and back, under the window manager: back on the colour
    // button, About is one step backwards. Closing a modal box under a
    // reparenting window manager must leave nothing on stderr.
    QVERIFY(x.xdotool({"windowactivate", "--sync", QString::number(dialog.id)}));
    QVERIFY(x.xdotool({"key", "shift+Tab", "Return"}));
    XSession::Window about;
    QVERIFY(
        waitForShownWindow(x, QStringLiteral("About"), &about, [&] { return app.isRunning(); }));
    QVERIFY(x.xdotool({"windowactivate", "--sync", QString::number(about.id)}));
    QVERIFY(x.xdotool({"key", "Escape"}));
    QVERIFY(waitUntil([&] { return x.windowsNamed(QStringLiteral("About")).isEmpty(); }, 30000));
    QVERIFY(x.xdotool({"windowactivate", "--sync", QString::number(dialog.id)}));
    QVERIFY(x.xdotool({"key", "Escape"}));
    QVERIFY(app.waitForExit(60000));
    QCOMPARE(app.exitCode(), 0);
    QSettings ini(app.iniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value("Color").toString(), QStringLiteral("#ff0000"));
}

void TestSettingsLayoutE2E::keyboardReachesPickerAndMode()
{
    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    QVERIFY(app.writeIni("[General]\nContour=true\nCount=4\nMode=2\nColor=#123456\n"));
    app.start({});
    XSession::Window dialog;
    QVERIFY(findDialog(x, &dialog));
    // Drawn before the first key, which could otherwise come before the
    // dialog has a focus to take it.
    QVERIFY(waitForColourIn(x, QStringLiteral("Settings"), qRgb(0x12, 0x34, 0x56), 0.05, 60000));
    const QString id = QString::number(dialog.id);
    // The picker is made once and kept, so its window stays: only whether it
    // is mapped tells it open or closed.
    XSession::Window picker;
    const auto pickerOpen = [&] {
        const QList<XSession::Window> found = x.windowsNamed(QStringLiteral("Select Color"));
        if (found.size() != 1)
            return false;
        picker = found.first();
        QByteArray info;
        x.run(QStringLiteral("xwininfo"),
              {QStringLiteral("-display"), x.display(), QStringLiteral("-id"),
               QString::number(picker.id)},
              &info);
        return info.contains("IsViewable");
    };
    const auto pickerShown = [&] { return waitUntil(pickerOpen, 60000); };
    const auto pickerGone = [&] { return waitUntil([&] { return !pickerOpen(); }, 60000); };

    // The colour button is first in the tab order, so it has the focus.
    for (const char *key : {"space", "Return"}) {
        QVERIFY(x.xdotool({"windowfocus", "--sync", id}));
        QVERIFY(x.xdotool({"key", key}));
        QVERIFY2(pickerShown(), key);
        // No window manager hands the picker the focus.
        QVERIFY(x.xdotool({"windowfocus", "--sync", QString::number(picker.id)}));
        QVERIFY(x.xdotool({"key", "Escape"}));
        QVERIFY(pickerGone());
        QVERIFY(app.isRunning());
    }

    // On to the mode: a typed number replaces the shown one.
    QVERIFY(x.xdotool({"windowfocus", "--sync", id}));
    QVERIFY(x.xdotool({"key", "Tab"}));
    QVERIFY(x.xdotool({"type", "13"}));
    QVERIFY(x.xdotool({"key", "Escape"}));
    QVERIFY(app.waitForExit(60000));
    QCOMPARE(app.exitCode(), 0);
    QSettings ini(app.iniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value("Mode").toString(), QStringLiteral("13"));
    QCOMPARE(ini.value("Color").toString(), QStringLiteral("#123456"));
    QCOMPARE(ini.value("Count").toString(), QStringLiteral("4"));
}

QTEST_GUILESS_MAIN(TestSettingsLayoutE2E)
#include "tst_settings_layout_e2e.moc"
