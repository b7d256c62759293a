// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "framepacer.h"

FramePacer &FramePacer::shared()
{
    static FramePacer pacer;
    return pacer;
}

void FramePacer::tick(Client *client)
{
    if (!yielding) {
        client->requestFrame();
        return;
    }
    if (!waiting.contains(client))
        waiting.append(client);
    if (inFlight && ++stalledTicks > stalledTicksLimit)
        inFlight = nullptr;
    if (!inFlight)
        armIdle(client);
}

void FramePacer::painted(Client *client, double costMs)
{
    if (inFlight == client)
        inFlight = nullptr;
    if (costMs > slowFrameMs)
        yielding = true;
    if (yielding)
        armIdle(client);
}

void FramePacer::armIdle(Client *client)
{
    if (idleOwner)
        return;
    idleOwner = client;
    client->startIdleTurn();
}

void FramePacer::idleTurnTaken()
{
    idleOwner = nullptr;
    if (waiting.isEmpty()) {
        yielding = false;
        return;
    }
    // One frame, then the event loop again: the next turn is armed when that
    // frame has been painted.
    inFlight = waiting.takeFirst();
    stalledTicks = 0;
    inFlight->requestFrame();
}

void FramePacer::remove(Client *client)
{
    waiting.removeAll(client);
    if (inFlight == client)
        inFlight = nullptr;
    if (idleOwner == client) {
        // The turn dies with this canvas's timer: the others go on at once.
        idleOwner = nullptr;
        yielding = false;
        waiting.clear();
    }
}
