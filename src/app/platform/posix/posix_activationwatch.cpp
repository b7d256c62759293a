// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "activationwatch.h"

#include <QAbstractNativeEventFilter>

// X11 savers run under a daemon that ends them itself.
ActivationWatch::ActivationWatch() = default;
ActivationWatch::~ActivationWatch() = default;
