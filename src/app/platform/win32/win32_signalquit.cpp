// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "signalquit.h"

// Windows ends a screen saver through its windows, never by a signal.
SignalQuit::SignalQuit(QObject *parent) : QObject(parent)
{}

SignalQuit::~SignalQuit() = default;
