// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef GNOME_ACTIVATIONWATCH_H
#define GNOME_ACTIVATIONWATCH_H

#include <QElapsedTimer>
#include <QObject>

class MutterIdleMonitor;

// GNOME's full-screen windows see neither other windows' input nor the
// shell's (its keys, its hot corner). While this lives, the saver ends with 0
// on any input that reaches another window, which Mutter's idle monitor
// tells, and once another window takes the keyboard focus, as Windows' own
// savers end on losing the activation.
class GnomeActivationWatch : public QObject
{
    Q_OBJECT

public:
    explicit GnomeActivationWatch(QObject *parent = nullptr);
    ~GnomeActivationWatch() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onUserActive();

    MutterIdleMonitor *monitor;
    // When input last reached one of the saver's windows.
    QElapsedTimer ownInput;
    bool focused = false;
};

#endif // GNOME_ACTIVATIONWATCH_H
