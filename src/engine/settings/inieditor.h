// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef INIEDITOR_H
#define INIEDITOR_H

#include <QList>
#include <QPair>
#include <QString>

// Changes top-level keys of an INI text in place, the way a person would in
// an editor. QSettings' own writer parses the file and prints it anew: it
// drops comments, sorts the keys and rewrites escapes, section names and line
// ends. Here every byte but the changed values stays as it was.
//
// The text is split into lines the way QSettings reads them (comments, quotes,
// continuations, sections spelled [General] in any case), so the line changed
// is the one whose value QSettings returns: of several lines for the same key
// (top level or [General], which QSettings reads as one), the last. A key that
// has no line gets one, after the last top-level or [General] key, else right
// after a [General] header, else before the first section, else at the end;
// it takes the line end of the line before it.
namespace IniEditor {

struct Value
{
    QString key;  // as QSettings names it, such as "Contour"
    QString text; // the value's text as QSettings writes it, escapes and all
};

// The text with each value's line changed or added. keys says whether two
// spellings of a key that differ only in case are one key (QSettings' choice
// per platform); newLine ends an added line where the text has no line end
// to copy.
QString edited(const QString &text, const QList<Value> &values, Qt::CaseSensitivity keys,
               const QString &newLine);

} // namespace IniEditor

#endif // INIEDITOR_H
