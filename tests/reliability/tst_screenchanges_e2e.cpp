// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "xsession.h"
#include "xwindows.h"

#include <QtTest>

// The real saver while its screen changes size under it, as a monitor's
// resolution changed with xrandr or the display settings would.
class TestScreenChangesE2E : public QObject
{
    Q_OBJECT

private slots:
    void saverFollowsScreenSize();
};

namespace {
const QRgb grey = qRgb(128, 128, 128);

bool saverWindowIs(const XSession &x, const QRect &geometry)
{
    QList<XSession::Window> found;
    return waitUntil(
        [&] {
            found = x.windowsNamed(QStringLiteral("Orbelune"));
            return found.size() == 1 && found.first().geometry == geometry;
        },
        30000, [&] { return describe(found); });
}

// The default grey ground, bubbles on it, shows in every part of the area.
bool groundCovers(const XSession &x, const QRect &area)
{
    double other = 1;
    return waitUntil(
        [&] {
            other = fractionNot(x.screenshot(), grey, area);
            return other < 0.5;
        },
        30000,
        [&] { return QStringLiteral("%1 of the area not grey, wanted below 0.5").arg(other); });
}
} // namespace

void TestScreenChangesE2E::saverFollowsScreenSize()
{
    XSession x;
    QVERIFY(x.isRunning());
    AppUnderTest app(x);
    app.start({QStringLiteral("/s")});
    QVERIFY(saverWindowIs(x, QRect(0, 0, 1280, 800)));

    QVERIFY(x.setScreenSize(QSize(1024, 768)));
    QVERIFY2(saverWindowIs(x, QRect(0, 0, 1024, 768)), "the window must shrink with its screen");
    QVERIFY(groundCovers(x, QRect(0, 0, 1024, 768)));

    // Grown back, the strips the smaller window left must be covered again.
    QVERIFY(x.setScreenSize(QSize(1280, 800)));
    QVERIFY2(saverWindowIs(x, QRect(0, 0, 1280, 800)), "the window must grow with its screen");
    QVERIFY(groundCovers(x, QRect(1024, 0, 256, 800)));
    QVERIFY(groundCovers(x, QRect(0, 768, 1280, 32)));

    XSession::Window window;
    QVERIFY(waitForShownWindow(x, QStringLiteral("Orbelune"), &window,
                               [&] { return app.isRunning(); }));
    QVERIFY(pressKeyIn(x, window.id, QStringLiteral("Escape")));
    QVERIFY(app.waitForExit(30000));
    QCOMPARE(app.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestScreenChangesE2E)
#include "tst_screenchanges_e2e.moc"
