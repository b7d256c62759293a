// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef FRAMEPACER_H
#define FRAMEPACER_H

#include <QList>

// Frames yield to input. After a frame that cost more than half a period, no
// canvas of the process starts another until the event loop has run out of
// other work (a key press or click queued behind the frame is handled first);
// then the canvases that asked take turns, one frame each, with the event loop
// in between. One pacer serves the whole process, since all canvases share
// one event loop.
class FramePacer
{
public:
    // What the pacer asks of a canvas.
    class Client
    {
    public:
        virtual void requestFrame() = 0;
        // Starts the canvas's zero-interval timer, whose timeout is to call
        // idleTurnTaken(): it fires once the loop has handled what was queued.
        virtual void startIdleTurn() = 0;

    protected:
        ~Client() = default;
    };

    static FramePacer &shared();

    // A canvas's frame timer ticked.
    void tick(Client *client);
    // A canvas painted a frame that cost costMs: the lesser of its processor
    // time and its wall time (a frame that only waited on a busy machine is no
    // heavy one; one shared by threads kept input waiting for its wall time).
    void painted(Client *client, double costMs);
    void idleTurnTaken();
    // A canvas goes away: nothing may point at it any more.
    void remove(Client *client);

private:
    static constexpr double slowFrameMs = 12.5;
    // Timer ticks after which a turn whose frame never came (a window that is
    // not exposed paints nothing) is given up.
    static constexpr int stalledTicksLimit = 8;

    void armIdle(Client *client);

    bool yielding = false;
    Client *idleOwner = nullptr;
    Client *inFlight = nullptr;
    int stalledTicks = 0;
    QList<Client *> waiting;
};

#endif // FRAMEPACER_H
