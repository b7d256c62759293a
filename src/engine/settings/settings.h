// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef SETTINGS_H
#define SETTINGS_H

#include "compositionmodes.h"

// The user's settings by key, made from settings.def and free of Qt, so that
// the option parser, --help and the manual page's generator read one table.
namespace Settings {

enum class Type { Bool, Int, Color };

// Each setting's index in the table, named as its key in the file.
enum Key : int {
#define SETTING(key, ...) key,
#include "settings.def"
};

struct Row
{
    const char *key;
    Type type;
    int low;
    int high;
    const char *option;
    const char *help;
    const char *offHelp;
    const char *badValue;
    int helpPlace;
    const char *control;
    const char *manText;
};

inline constexpr Row table[] = {
#define SETTING(key, field, type, fallback, low, high, option, help, offHelp, badValue, helpPlace, \
                control, manText)                                                                  \
    {#key, Type::type, low, high, option, help, offHelp, badValue, helpPlace, control, manText},
#include "settings.def"
};

constexpr int count = int(sizeof(table) / sizeof(table[0]));

// The setting --help lists at a place among the settings', or -1.
constexpr int atHelpPlace(int place)
{
    for (int i = 0; i < count; ++i)
        if (table[i].helpPlace == place)
            return i;
    return -1;
}

constexpr bool helpPlacesComplete()
{
    for (int place = 0; place < count; ++place)
        if (atHelpPlace(place) < 0)
            return false;
    return true;
}
static_assert(helpPlacesComplete(), "settings.def: each helpPlace from 0 once");

constexpr bool flagsHaveTwoTexts()
{
    for (const Row &row : table)
        if ((row.type == Type::Bool) != (row.offHelp != nullptr && row.badValue == nullptr))
            return false;
    return true;
}
static_assert(flagsHaveTwoTexts(),
              "settings.def: a Bool has an offHelp and no badValue; the others a badValue only");

} // namespace Settings

#endif // SETTINGS_H
