// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef TRANSLATIONS_H
#define TRANSLATIONS_H

#include <QLocale>
#include <QStringList>

namespace Translations {

// The languages the program speaks besides English, as Qt names them.
QStringList available();

// The first of the user's languages (in QLocale::uiLanguages() form) that the
// program speaks, or an empty text for English. An English entry ends the
// search: whoever put English first wants English, not their second choice.
QString choose(const QStringList &uiLanguages);

// Installs the program's own translation and Qt's for the chosen language, in
// place of any installed before; returns the language, empty for English.
QString install(const QStringList &uiLanguages = QLocale::system().uiLanguages());

} // namespace Translations

#endif // TRANSLATIONS_H
