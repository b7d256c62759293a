// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef SETTINGVALUE_H
#define SETTINGVALUE_H

#include "settings.h"

#include <QColor>
#include <QString>
#include <QVariant>

// What each type of settings.def's Type column is in the program: Value, the
// field's type; read(), the field from the text the file holds (an invalid
// variant when the key is missing); written(), what a save hands QSettings.
// Reading follows QVariant's own conversions, so no text is ever refused: a
// text that does not convert gives false, 0 or an invalid colour.
template <Settings::Type> struct SettingValue;

template <> struct SettingValue<Settings::Type::Bool>
{
    using Value = bool;
    // False for the empty text, "0" and "false" in any case; true for any other.
    static bool read(const QVariant &text) { return text.toBool(); }
    static QVariant written(bool on) { return on; }
};

template <> struct SettingValue<Settings::Type::Int>
{
    using Value = int;
    static int read(const QVariant &text)
    {
        // QVariant turns a text beyond the int range into a wrapped number
        // (2147483648 reads as -2147483648); QString's own conversion gives 0,
        // like any other text that is no int.
        if (text.type() == QVariant::String)
            return text.toString().toInt();
        return text.toInt();
    }
    static QVariant written(int value) { return value; }
};

template <> struct SettingValue<Settings::Type::Color>
{
    using Value = QColor;
    static QColor read(const QVariant &text) { return QColor(text.toString()); }
    // Alpha only when there is some, so opaque colours keep their old form.
    static QVariant written(const QColor &color)
    {
        return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
    }
};

// The settings, a field each as settings.def lists them, starting with the
// values they have while there is no file: bool contour, int count, int mode
// (a QPainter::CompositionMode value, or one that names none) and QColor
// color.
struct SettingFields
{
#define SETTING(key, field, type, fallback, ...)                                                   \
    SettingValue<Settings::Type::type>::Value field{fallback};
#include "settings.def"
};

inline bool operator==(const SettingFields &a, const SettingFields &b)
{
#define SETTING(key, field, ...)                                                                   \
    if (!(a.field == b.field))                                                                     \
        return false;
#include "settings.def"
    return true;
}

inline bool operator!=(const SettingFields &a, const SettingFields &b)
{
    return !(a == b);
}

// A text of settings.def with %1 and %2 filled with the setting's low and high
// ends, where it holds them.
inline QString settingText(const char *text, const Settings::Row &row)
{
    return QString::fromUtf8(text)
        .replace(QLatin1String("%1"), QString::number(row.low))
        .replace(QLatin1String("%2"), QString::number(row.high));
}

#endif // SETTINGVALUE_H
