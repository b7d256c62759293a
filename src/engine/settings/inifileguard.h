// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef INIFILEGUARD_H
#define INIFILEGUARD_H

#include <QString>

// QSettings turns an INI value of the form @Variant(...) or @DateTime(...)
// into whatever QVariant its bytes describe, and a few bytes can ask for
// gigabytes or nest deeply enough to crash the process. It also reads the whole
// file before writing it back. This check runs before QSettings touches the
// file: only a regular file of sane size without such values may be parsed.
namespace IniFileGuard {

// Far above what the program itself ever writes.
constexpr qint64 maxBytes = 1024 * 1024;

// True when QSettings may parse the file at path: it does not exist (nothing
// to parse), cannot be opened (QSettings sees no values), or is a regular file
// of at most maxBytes that holds no serialised QVariant.
bool isSafe(const QString &path);

// True when the INI text would make QSettings deserialise a QVariant. Errs on
// the side of yes: escapes are decoded and quotes dropped the way QSettings
// does before it looks at a value.
bool holdsSerialisedVariant(const QByteArray &text);

} // namespace IniFileGuard

#endif // INIFILEGUARD_H
