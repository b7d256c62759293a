// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "commandline.h"

#include "xscreensaveroptions.h"

namespace {

// Settings doubles as the answer for no known switch, which lets selectMode() go on to the
// XScreenSaver options.
RunMode windowsMode(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return RunMode::Settings;
    const QString &first = arguments.at(1);
    // at(1) below needs two characters; a shorter argument counts as no switch.
    if (first.size() < 2)
        return RunMode::Settings;
    const QChar letter = first.at(1).toLower();
    if (letter == QLatin1Char('p'))
        return RunMode::Preview;
    if (letter == QLatin1Char('s'))
        return RunMode::Saver;
    return RunMode::Settings;
}

} // namespace

RunMode selectMode(const QStringList &arguments)
{
    const RunMode mode = windowsMode(arguments);
    if (mode != RunMode::Settings)
        return mode;
    if (XScreenSaverOptions::asksForHelp(arguments))
        return RunMode::Help;
    if (XScreenSaverOptions::namesHostWindow(arguments))
        return RunMode::XScreenSaver;
    return mode;
}

bool previewHandle(const QStringList &arguments, QString *handle)
{
    // value() gives an empty string where at() would be out of range.
    const QString first = arguments.value(1);
    // /p:1234 has its colon at index 2, so mid(3) yields 1234; a bare /p: yields an empty handle
    // and still returns true.
    if (first.size() > 2 && first.at(2) == QLatin1Char(':')) {
        *handle = first.mid(3);
        return true;
    }
    if (arguments.size() < 3)
        return false;
    *handle = arguments.at(2);
    return true;
}
