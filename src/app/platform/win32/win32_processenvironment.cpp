// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "processenvironment.h"

#include <QByteArray>

// Nothing here sets a variable on Windows.
void ProcessEnvironment::setForThisProcess(const char *name, const char *value)
{
    qputenv(name, value);
}

bool ProcessEnvironment::sessionBusNamed()
{
    return false;
}

// Windows has no session bus and no runtime folder for Qt to make.
void ProcessEnvironment::leaveNothingBehind()
{}

void ProcessEnvironment::removeWhatWasMade()
{}
