// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtbubbles.h"
#include "visibilitywatch.h"

#include <QtTest>

// What hides a saver window from everyone, and the display's power asked of a
// source the test scripts (X11's DPMS, which no virtual X server here has),
// against the canvas's state.
class TestVisibilityWatch : public QObject
{
    Q_OBJECT

private slots:
    void displayPower_data();
    void displayPower();
    void displayOffWhileCovered();
    void hidersAddUp();
    void remoteSession();
};

using Power = VisibilityWatch::DisplayPower;
Q_DECLARE_METATYPE(QList<Power>)

namespace {
// A shown canvas with a watch and a scripted display.
struct Scene
{
    Scene()
    {
        canvas.resize(64, 48);
        canvas.show();
        watch = new VisibilityWatch(&canvas);
    }
    void pollScripted(Power first)
    {
        power = first;
        watch->pollDisplayPower([this] {
            ++asked;
            return power;
        });
    }

    QtBubbles canvas;
    VisibilityWatch *watch;
    Power power = Power::On;
    int asked = 0;
};
} // namespace

void TestVisibilityWatch::displayPower_data()
{
    // Each step: what DPMS answers, whether the canvas is paused then, and
    // how often the display is asked from then on (0: never again).
    QTest::addColumn<QList<Power>>("answers");
    QTest::addColumn<QList<bool>>("paused");
    QTest::addColumn<QList<int>>("pollMs");
    const int seen = VisibilityWatch::displayCheckMs;
    const int dark = VisibilityWatch::displayOffCheckMs;
    // Standby, Suspend and Off all read as off.
    QTest::newRow("on") << QList<Power>{Power::On} << QList<bool>{false} << QList<int>{seen};
    QTest::newRow("off, on, off") << QList<Power>{Power::Off, Power::On, Power::Off}
                                  << QList<bool>{true, false, true} << QList<int>{dark, seen, dark};
    // A server without DPMS is never asked again: no wake-ups for nothing.
    QTest::newRow("no DPMS") << QList<Power>{Power::Unknown} << QList<bool>{false} << QList<int>{0};
    QTest::newRow("off, then the extension gone")
        << QList<Power>{Power::Off, Power::Unknown} << QList<bool>{true, false}
        << QList<int>{dark, 0};
}

void TestVisibilityWatch::displayPower()
{
    QFETCH(QList<Power>, answers);
    QFETCH(QList<bool>, paused);
    QFETCH(QList<int>, pollMs);
    Scene scene;
    for (int i = 0; i < answers.size(); ++i) {
        if (i == 0) {
            scene.pollScripted(answers.first());
        } else {
            scene.power = answers.at(i);
            scene.watch->checkDisplayPower();
        }
        QCOMPARE(scene.canvas.isPaused(), paused.at(i));
        QCOMPARE(scene.watch->displayPollMs(), pollMs.at(i));
    }
}

void TestVisibilityWatch::displayOffWhileCovered()
{
    Scene scene;
    scene.pollScripted(Power::On);
    scene.watch->setHidden(VisibilityWatch::Covered, true);
    QVERIFY(scene.canvas.isPaused());
    // A covered window is told when it is uncovered: nothing is asked meanwhile.
    QCOMPARE(scene.watch->displayPollMs(), 0);

    // The display went off under the cover: uncovered, it stays paused.
    scene.power = Power::Off;
    const int asked = scene.asked;
    scene.watch->setHidden(VisibilityWatch::Covered, false);
    QCOMPARE(scene.asked, asked + 1);
    QVERIFY(scene.canvas.isPaused());
    QCOMPARE(scene.watch->displayPollMs(), VisibilityWatch::displayOffCheckMs);

    // Covered again, then uncovered with the display back on: drawing at once.
    scene.watch->setHidden(VisibilityWatch::Covered, true);
    scene.power = Power::On;
    scene.watch->setHidden(VisibilityWatch::Covered, false);
    QVERIFY(!scene.canvas.isPaused());
    QCOMPARE(scene.watch->displayPollMs(), VisibilityWatch::displayCheckMs);
}

void TestVisibilityWatch::hidersAddUp()
{
    Scene scene;
    const VisibilityWatch::Hider all[] = {VisibilityWatch::DisplayOff, VisibilityWatch::Covered,
                                          VisibilityWatch::Unmapped, VisibilityWatch::Locked,
                                          VisibilityWatch::Disconnected};
    for (VisibilityWatch::Hider hider : all)
        scene.watch->setHidden(hider, true);
    // Paused while any of them is left.
    for (VisibilityWatch::Hider hider : all) {
        QVERIFY(scene.canvas.isPaused());
        scene.watch->setHidden(hider, false);
    }
    QVERIFY(!scene.canvas.isPaused());
    // Told twice is told once.
    scene.watch->setHidden(VisibilityWatch::Locked, true);
    scene.watch->setHidden(VisibilityWatch::Locked, true);
    scene.watch->setHidden(VisibilityWatch::Locked, false);
    QVERIFY(!scene.canvas.isPaused());
}

void TestVisibilityWatch::remoteSession()
{
    Scene scene;
    QCOMPARE(scene.canvas.getFramePeriod(), QtBubbles::defaultFramePeriodMs);
    scene.watch->setRemote(true);
    QCOMPARE(scene.canvas.getFramePeriod(), VisibilityWatch::remoteFramePeriodMs);
    QVERIFY(!scene.canvas.isPaused());
    scene.watch->setRemote(false);
    QCOMPARE(scene.canvas.getFramePeriod(), QtBubbles::defaultFramePeriodMs);
}

QTEST_MAIN(TestVisibilityWatch)
#include "tst_visibilitywatch.moc"
