// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "hostwindowapi.h"

#include <QGuiApplication>

std::unique_ptr<HostWindowApi> HostWindowApi::create()
{
    // The only place that knows which window systems this build supports.
    const QString platform = QGuiApplication::platformName();
#ifdef _WIN32
    if (platform == QLatin1String("windows"))
        return createWin32HostWindowApi();
#else
    if (platform == QLatin1String("xcb"))
        return createX11HostWindowApi();
#endif
    return createNullHostWindowApi();
}
