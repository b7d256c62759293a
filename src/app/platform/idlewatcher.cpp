// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "idlewatcher.h"

namespace {

bool isOption(const QString &argument)
{
    return argument == QLatin1String("--watch-idle") || argument == QLatin1String("-watch-idle");
}

bool hasValue(const QString &argument)
{
    return argument.startsWith(QLatin1String("--watch-idle=")) ||
           argument.startsWith(QLatin1String("-watch-idle="));
}

} // namespace

bool IdleWatcher::asked(const QStringList &arguments)
{
    // value() gives an empty string when the program got no arguments, and that matches neither
    // form.
    const QString first = arguments.value(1);
    return isOption(first) || hasValue(first);
}

std::optional<int> IdleWatcher::seconds(const QStringList &arguments)
{
    if (!asked(arguments))
        return std::nullopt;
    // asked() has proved that index 1 exists. From --watch-idle=300 the text is 300; after a bare
    // --watch-idle it is the next argument, empty when there is none.
    const QString first = arguments.at(1);
    const QString text =
        hasValue(first) ? first.mid(first.indexOf(QLatin1Char('=')) + 1) : arguments.value(2);
    // Digits only: no sign, no blanks, no unit.
    bool ok = !text.isEmpty();
    for (const QChar c : text)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // Six digits fit an int, so 086400 passes as 86400; longer text becomes 0, which the range
    // check refuses.
    const int value = ok && text.size() <= 6 ? text.toInt(&ok) : 0;
    if (!ok || value < 1 || value > maxSeconds)
        return std::nullopt;
    return value;
}
