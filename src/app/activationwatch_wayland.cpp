// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "activationwatch.h"

#include "fullscreencover.h"

#include <QAbstractNativeEventFilter>

// X11 savers and layer surfaces run under a daemon that ends them itself, and
// see every input; GNOME's full-screen windows do not.
ActivationWatch::ActivationWatch()
{
    if (FullScreenCover::inUse())
        watch = std::make_unique<FullScreenCover>();
}

ActivationWatch::~ActivationWatch() = default;
