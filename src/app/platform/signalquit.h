// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef SIGNALQUIT_H
#define SIGNALQUIT_H

#include <QObject>

// Turns the system's requests to terminate (SIGTERM from XScreenSaver, SIGINT
// from a terminal, SIGHUP when the session or terminal goes) into QCoreApplication::quit() on the
// GUI thread, so the program ends through its event loop and teardown with status 0 instead of
// dying where it stands. One per process, made after the application object;
// it does nothing where there are no such signals.
class SignalQuit : public QObject
{
    Q_OBJECT

public:
    explicit SignalQuit(QObject *parent = nullptr);
    ~SignalQuit() override;
};

#endif // SIGNALQUIT_H
