// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef KWIN_H
#define KWIN_H

#include "waylandsession.h"

// KDE's compositor headless (its virtual backend) with two outputs of
// 1280x800, Virtual-0 at scale 1 and Virtual-1 at scale 2, inside a session
// bus of its own that the test can reach. Screenshots come over that bus
// (KWin's ScreenShot2), keys and pointer input from a client of KWin's fake
// input protocol (tests/wayland/fakeinput.cpp).
class KWin : public WaylandSession
{
public:
    // binary: KWin's compositor, run as a copy (the installed file carries a
    // capability that a sandbox may refuse at exec); fakeInput: the client
    // that sends input.
    KWin(const QString &binary, const QString &fakeInput);
    ~KWin() override;

    QImage screenshot(const QString &output) const override;
    bool pressKeys(const QStringList &keys) const override;
    QList<Output> outputs() const override;
    // What KWin said on its way up, for a fixture that never got ready.
    QByteArray log() const;

protected:
    QStringList clientEnvironment() const override;

private:
    qint64 kwinPid() const;

    QString busAddress;
    QString busName;
};

#endif // KWIN_H
