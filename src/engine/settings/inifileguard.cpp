// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "inifileguard.h"

#include <QFile>
#include <QFileInfo>

namespace IniFileGuard {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The characters QSettings may see after unescaping, as one stream. Section
// headers and keys are decoded too: that can only add matches, never hide one.
QString unescaped(const QByteArray &text)
{
    static const char simple[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                     {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                     {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QString out;
    out.reserve(text.size());
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const char c = text.at(i++);
        if (c == '"')
            continue; // quotes delimit, they are not part of the value
        if (c != '\\') {
            out += QLatin1Char(c);
            continue;
        }
        if (i >= n)
            break;
        const char e = text.at(i++);
        bool done = false;
        for (const auto &s : simple) {
            if (e == s[0]) {
                out += QLatin1Char(s[1]);
                done = true;
                break;
            }
        }
        if (done)
            continue;
        if (e == 'x' || (e >= '0' && e <= '7')) {
            // Any number of digits; QChar keeps the low 16 bits.
            const bool hex = e == 'x';
            quint32 value = hex ? 0 : quint32(e - '0');
            bool any = !hex;
            while (i < n) {
                const int d =
                    hex ? hexValue(text.at(i))
                        : (text.at(i) >= '0' && text.at(i) <= '7' ? text.at(i) - '0' : -1);
                if (d < 0)
                    break;
                value = (value << (hex ? 4 : 3)) + quint32(d);
                any = true;
                ++i;
            }
            if (any)
                out += QChar(ushort(value & 0xffff));
        } else if (e == '\n' || e == '\r') {
            // A line continuation: the break and its partner vanish.
            if (i < n && (text.at(i) == '\n' || text.at(i) == '\r') && text.at(i) != e)
                ++i;
        }
        // Any other escaped character is dropped.
    }
    return out;
}

} // namespace

bool holdsSerialisedVariant(const QByteArray &text)
{
    const QString decoded = unescaped(text);
    return decoded.contains(QLatin1String("@Variant(")) ||
           decoded.contains(QLatin1String("@DateTime("));
}

bool isSafe(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    // A FIFO would block the read forever and a device may never end.
    if (!info.isFile() || info.size() > maxBytes)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return true;
    // In pieces: a single read would allocate the whole bound for every file.
    QByteArray text;
    while (text.size() <= maxBytes) {
        const QByteArray piece = file.read(16 * 1024);
        if (piece.isEmpty())
            break;
        text += piece;
    }
    return text.size() <= maxBytes && !holdsSerialisedVariant(text);
}

} // namespace IniFileGuard
