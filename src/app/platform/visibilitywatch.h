// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef VISIBILITYWATCH_H
#define VISIBILITYWATCH_H

#include <QObject>
#include <QTimer>

#include <functional>

class QtBubbles;

// Pauses a saver window's canvas while nobody can see it: the display is off,
// the window is covered or unmapped, the session is locked. The window system
// reports what it knows; the canvas only learns paused or resumed.
class VisibilityWatch : public QObject
{
    Q_OBJECT

public:
    // What keeps everyone from seeing the window.
    enum Hider : unsigned {
        DisplayOff = 1,
        Covered = 2,
        Unmapped = 4,
        Locked = 8,
        Disconnected = 16, // a session with no display at all
    };
    // The display's power where it can only be asked for (X11's DPMS):
    // Unknown where the server has no DPMS.
    enum class DisplayPower { Unknown, On, Off };

    // A remote session draws at most 10 frames a second.
    static constexpr int remoteFramePeriodMs = 100;
    // The display's power is asked every second while the picture is seen;
    // while the display is off only input (which ends the saver) or a program
    // switches it on again, so then every 5 s; never while something else
    // hides the window, whose end is told.
    static constexpr int displayCheckMs = 1000;
    static constexpr int displayOffCheckMs = 5000;

    // The watch belongs to the canvas.
    explicit VisibilityWatch(QtBubbles *canvas);
    ~VisibilityWatch() override;

    // Watches a saver window with what the window system in use tells
    // (WindowSystem::watchVisibility()); nothing where it tells nothing
    // (offscreen).
    static void watch(QtBubbles *canvas);

    void setHidden(Hider hider, bool hidden);
    void setRemote(bool remote);

    // Asks query for the display's power now and then (see displayCheckMs).
    void pollDisplayPower(std::function<DisplayPower()> query);
    void checkDisplayPower();
    // The current interval of the display's checks; 0 when none runs.
    int displayPollMs() const { return displayPoll.isActive() ? displayPoll.interval() : 0; }

private:
    void apply();

    QtBubbles *canvas;
    unsigned hiders = 0;
    bool remote = false;
    std::function<DisplayPower()> displayPower;
    QTimer displayPoll;
};

#endif // VISIBILITYWATCH_H
