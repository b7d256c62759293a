// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef SWAY_H
#define SWAY_H

#include "waylandsession.h"

// A headless sway of its own: HEADLESS-1 at 800x500, and outputs made later
// at 1280x800 scale 2 (HEADLESS-2) and 640x400 (HEADLESS-3). Headless outputs
// cannot be disabled, so outputs that go are those of a sway nested in
// another one: each of its outputs is a window there, and closing that
// window unplugs the output. Screenshots from grim, keys from wtype.
class Sway : public WaylandSession
{
public:
    explicit Sway(const Sway *outer = nullptr);
    ~Sway() override;

    bool swaymsg(const QStringList &arguments) const;

    QImage screenshot(const QString &output) const override;
    bool pressKeys(const QStringList &keys) const override;
    // HEADLESS-1 and HEADLESS-2, once made with swaymsg create_output.
    QList<Output> outputs() const override;

protected:
    QStringList clientEnvironment() const override;

private:
    bool findSockets();

    QString ipc;
};

#endif // SWAY_H
