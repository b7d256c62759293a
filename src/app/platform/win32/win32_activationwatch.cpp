// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "win32_windowsystem.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

// WM_ACTIVATEAPP comes only when the activation crosses between programs:
// moving among the saver's own windows on several monitors sends none.
class ActivationFilter final : public QObject, public QAbstractNativeEventFilter
{
public:
    ActivationFilter() { QCoreApplication::instance()->installNativeEventFilter(this); }

    ~ActivationFilter() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, long *) override
    {
        if (type != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_ACTIVATEAPP)
            return false;
        // Only once the saver has had the activation: its windows have been
        // shown and settled, and a loss now is another program's doing.
        if (msg->wParam)
            activated = true;
        else if (activated)
            QCoreApplication::quit();
        return false;
    }

private:
    bool activated = false;
};

} // namespace

std::unique_ptr<QObject> Win32::watchActivation()
{
    return std::make_unique<ActivationFilter>();
}
