// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef FULLSCREENCOVER_H
#define FULLSCREENCOVER_H

#include <QElapsedTimer>
#include <QObject>

class MutterIdleMonitor;

// The saver on a Wayland compositor without layer shell (GNOME): an ordinary
// full-screen window on each screen, which the compositor keeps above its
// panels but not above windows opened later, and which sees no input that the
// shell keeps for itself (its keys, its hot corner). While it lives, the saver
// ends with 0 on any input that reaches another window, which Mutter's idle
// monitor tells, and once another window takes the keyboard focus.
class FullScreenCover : public QObject
{
    Q_OBJECT

public:
    // Before the application object, where the compositor has no layer
    // shell: true when Mutter's idle monitor is on the session bus.
    static bool possible();
    // True when the saver's windows are full-screen Wayland windows.
    static bool inUse();

    explicit FullScreenCover(QObject *parent = nullptr);
    ~FullScreenCover() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onUserActive();

    MutterIdleMonitor *monitor;
    // When input last reached one of the saver's windows.
    QElapsedTimer ownInput;
    bool focused = false;
};

#endif // FULLSCREENCOVER_H
