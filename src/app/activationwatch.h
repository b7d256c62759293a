// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef ACTIVATIONWATCH_H
#define ACTIVATIONWATCH_H

#include <QObject>

#include <memory>

class QAbstractNativeEventFilter;

// While it lives, the event loop ends with 0 once another program takes the
// activation from the saver's windows, as Windows' own screen savers end:
// otherwise the saver stays up behind the other program, which gets the
// keys. Only where the window system says so: Windows, and GNOME's Wayland,
// whose full-screen windows see neither other windows' input nor the shell's
// (FullScreenCover); nothing elsewhere.
class ActivationWatch
{
public:
    ActivationWatch();
    ~ActivationWatch();
    ActivationWatch(const ActivationWatch &) = delete;
    ActivationWatch &operator=(const ActivationWatch &) = delete;

private:
    std::unique_ptr<QAbstractNativeEventFilter> filter;
    std::unique_ptr<QObject> watch;
};

#endif // ACTIVATIONWATCH_H
