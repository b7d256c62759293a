// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

// The resources live in a static library: nothing else would pull them in.
// Outside any namespace, as Q_INIT_RESOURCE declares a global function.
static void initResources()
{
    Q_INIT_RESOURCE(translations);
}

namespace {

const QString installedName = QStringLiteral("orbelune-translation");

bool speaks(const QLocale &wanted, const QString &language)
{
    const QLocale ours(language);
    if (wanted.language() != ours.language())
        return false;
    // Simplified Chinese is no choice for a reader of traditional characters;
    // Brazilian Portuguese reads well enough in Portugal.
    return wanted.language() != QLocale::Chinese || wanted.script() == ours.script();
}

} // namespace

namespace Translations {

QStringList available()
{
    initResources();
    // The build embeds a catalogue for each language it knows: the list is that.
    // Matched by hand: a name filter would compile a regular expression, which
    // brings PCRE's JIT into every process for one list of a dozen names.
    const QString prefix = QStringLiteral("orbelune_");
    const QString suffix = QStringLiteral(".qm");
    QStringList languages;
    for (const QString &file : QDir(QStringLiteral(":/translations")).entryList(QDir::Files)) {
        if (file.startsWith(prefix) && file.endsWith(suffix) &&
            file.size() > prefix.size() + suffix.size())
            languages << file.mid(prefix.size()).chopped(suffix.size());
    }
    return languages;
}

QString choose(const QStringList &uiLanguages)
{
    const QStringList ours = available();
    for (const QString &name : uiLanguages) {
        const QLocale wanted(name);
        if (wanted.language() == QLocale::English)
            return QString();
        for (const QString &language : ours)
            if (speaks(wanted, language))
                return language;
    }
    return QString();
}

QString install(const QStringList &uiLanguages)
{
    QCoreApplication *app = QCoreApplication::instance();
    for (QTranslator *old :
         app->findChildren<QTranslator *>(installedName, Qt::FindDirectChildrenOnly))
        delete old;
    const QString language = choose(uiLanguages);
    if (language.isEmpty())
        return language;
    for (const QString &catalogue : {QStringLiteral("qtbase_"), QStringLiteral("orbelune_")}) {
        auto *translator = new QTranslator(app);
        translator->setObjectName(installedName);
        if (translator->load(QStringLiteral(":/translations/") + catalogue + language))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
    return language;
}

} // namespace Translations
