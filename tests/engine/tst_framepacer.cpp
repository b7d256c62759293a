// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "framepacer.h"

#include <QtTest>

// Canvases as the pacer sees them: they count what they are asked to do.
struct FakeCanvas : FramePacer::Client
{
    int frames = 0;
    int idleTurns = 0;
    void requestFrame() override { ++frames; }
    void startIdleTurn() override { ++idleTurns; }
};

class TestFramePacer : public QObject
{
    Q_OBJECT

private slots:
    void fastFramesFollowTheTimer();
    void slowFrameMakesCanvasesTakeTurns();
    void quickFramesEndTheTurns();
    void stalledTurnIsGivenUp();
    void removedIdleOwnerReleasesTheOthers();
};

void TestFramePacer::fastFramesFollowTheTimer()
{
    FramePacer pacer;
    FakeCanvas a;
    pacer.tick(&a);
    pacer.painted(&a, 1.0);
    pacer.tick(&a);
    QCOMPARE(a.frames, 2);
    QCOMPARE(a.idleTurns, 0);
}

void TestFramePacer::slowFrameMakesCanvasesTakeTurns()
{
    FramePacer pacer;
    FakeCanvas a, b;
    pacer.painted(&a, 50.0);
    QCOMPARE(a.idleTurns, 1);
    // Both wait for the idle turn instead of asking at once.
    pacer.tick(&a);
    pacer.tick(&b);
    QCOMPARE(a.frames + b.frames, 0);
    QCOMPARE(a.idleTurns + b.idleTurns, 1);

    // One frame per turn, in the order they asked.
    pacer.idleTurnTaken();
    QCOMPARE(a.frames, 1);
    QCOMPARE(b.frames, 0);
    pacer.painted(&a, 50.0);
    QCOMPARE(a.idleTurns, 2);
    pacer.idleTurnTaken();
    QCOMPARE(b.frames, 1);
}

void TestFramePacer::quickFramesEndTheTurns()
{
    FramePacer pacer;
    FakeCanvas a;
    pacer.painted(&a, 50.0);
    pacer.tick(&a);
    pacer.idleTurnTaken();
    QCOMPARE(a.frames, 1);
    pacer.painted(&a, 1.0);
    // Nobody waits at the next idle turn: the timer drives frames again.
    pacer.idleTurnTaken();
    pacer.tick(&a);
    QCOMPARE(a.frames, 2);
}

void TestFramePacer::stalledTurnIsGivenUp()
{
    FramePacer pacer;
    FakeCanvas hidden, shown;
    pacer.painted(&shown, 50.0);
    pacer.tick(&hidden);
    pacer.idleTurnTaken();
    QCOMPARE(hidden.frames, 1);
    // The hidden canvas never paints; after enough ticks the next turn comes.
    const int turns = shown.idleTurns + hidden.idleTurns;
    for (int i = 0; i < 20; ++i)
        pacer.tick(&shown);
    QVERIFY(shown.idleTurns + hidden.idleTurns > turns);
    pacer.idleTurnTaken();
    QCOMPARE(shown.frames, 1);
}

void TestFramePacer::removedIdleOwnerReleasesTheOthers()
{
    FramePacer pacer;
    FakeCanvas owner, other;
    pacer.painted(&owner, 50.0);
    pacer.tick(&other);
    QCOMPARE(other.frames, 0);
    // The owner's idle timer dies with it: no turn will come.
    pacer.remove(&owner);
    pacer.tick(&other);
    QCOMPARE(other.frames, 1);
}

QTEST_GUILESS_MAIN(TestFramePacer)
#include "tst_framepacer.moc"
