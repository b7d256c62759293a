// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "inieditor.h"

#include <algorithm>

namespace IniEditor {

namespace {

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

bool isSpecial(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('"') ||
           c == QLatin1Char(';') || c == QLatin1Char('=') || c == QLatin1Char('\\');
}

bool isBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// One line as QSettings reads it: from its first character that is not
// blank, past comments and line continuations, to its end (a line end or a
// comment outside quotes); equals is the first = outside quotes, or -1. An
// open line ends the text inside quotes or with a continuation: whatever
// follows it would join it.
struct Line
{
    int start = 0;
    int end = 0;
    int equals = -1;
    bool open = false;
};

// QSettings' own line reader, step for step.
bool readLine(const QString &data, int &pos, Line &line)
{
    const int n = data.size();
    bool inQuotes = false;
    bool continued = false;
    line.equals = -1;
    int start = pos;
    while (start < n && isSpace(data.at(start)))
        ++start;
    int i = start;
    while (i < n) {
        QChar ch = data.at(i);
        while (!isSpecial(ch)) {
            if (++i == n)
                goto done;
            ch = data.at(i);
        }
        ++i;
        continued = false;
        if (ch == QLatin1Char('=')) {
            if (!inQuotes && line.equals == -1)
                line.equals = i - 1;
        } else if (isBreak(ch)) {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        } else if (ch == QLatin1Char('\\')) {
            if (i < n) {
                const QChar next = data.at(i++);
                if (i < n) {
                    const QChar after = data.at(i);
                    if ((next == QLatin1Char('\n') && after == QLatin1Char('\r')) ||
                        (next == QLatin1Char('\r') && after == QLatin1Char('\n')))
                        ++i;
                }
            }
            continued = i == n;
        } else if (ch == QLatin1Char('"')) {
            inQuotes = !inQuotes;
        } else { // ';'
            if (i == start + 1) {
                while (i < n && !isBreak(data.at(i)))
                    ++i;
                while (i < n && isSpace(data.at(i)))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        }
    }
done:
    pos = i;
    line.start = start;
    line.end = i;
    line.open = i == n && (inQuotes || continued);
    return i > start;
}

int hexValue(const QString &digits, bool *ok)
{
    return digits.toInt(ok, 16);
}

// A key's name as QSettings decodes it: \ is /, %XX and %UXXXX are characters.
QString unescapedKey(const QString &data, int from, int to)
{
    QString key;
    int i = from;
    while (i < to) {
        const QChar ch = data.at(i);
        if (ch == QLatin1Char('\\')) {
            key += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch != QLatin1Char('%') || i == to - 1) {
            key += ch;
            ++i;
            continue;
        }
        int digits = 2;
        int first = i + 1;
        if (data.at(i + 1) == QLatin1Char('U')) {
            ++first;
            digits = 4;
        }
        bool ok = false;
        const int value = first + digits > to ? 0 : hexValue(data.mid(first, digits), &ok);
        if (!ok) {
            key += QLatin1Char('%');
            ++i;
            continue;
        }
        key += QChar(ushort(value));
        i = first + digits;
    }
    return key;
}

// QByteArray::trimmed(): ASCII white space only.
QString trimmedAscii(const QString &text)
{
    const auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || (c.unicode() >= '\t' && c.unicode() <= '\r');
    };
    int from = 0;
    int to = text.size();
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

// The end of the physical line that holds pos, and its line end ("" at the
// end of the text).
int physicalEnd(const QString &text, int pos, QString *lineEnd)
{
    while (pos < text.size() && !isBreak(text.at(pos)))
        ++pos;
    int after = pos;
    if (after < text.size()) {
        ++after;
        if (text.at(pos) == QLatin1Char('\r') && after < text.size() &&
            text.at(after) == QLatin1Char('\n'))
            ++after;
    }
    *lineEnd = text.mid(pos, after - pos);
    return after;
}

struct Edit
{
    int at;
    int removed;
    QString inserted;
};

} // namespace

QString edited(const QString &text, const QList<Value> &values, Qt::CaseSensitivity keys,
               const QString &newLine)
{
    // Where each key's value is, and where a new top-level key would go.
    QList<Line> found;
    for (int i = 0; i < values.size(); ++i)
        found.append(Line{-1, -1, -1});
    int lastTopKeyEnd = -1;
    int openLineStart = -1;
    int generalHeaderEnd = -1;
    int firstHeaderStart = -1;
    bool topLevel = true;
    int pos = 0;
    Line line;
    while (readLine(text, pos, line)) {
        if (text.at(line.start) == QLatin1Char('[')) {
            int close = text.indexOf(QLatin1Char(']'), line.start);
            if (close == -1 || close >= line.end)
                close = line.end;
            const QString section = trimmedAscii(text.mid(line.start + 1, close - line.start - 1));
            topLevel = section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0;
            if (firstHeaderStart == -1)
                firstHeaderStart = line.start;
            if (topLevel && generalHeaderEnd == -1)
                generalHeaderEnd = line.end;
            continue;
        }
        if (line.open)
            openLineStart = line.start;
        if (!topLevel || line.equals == -1)
            continue;
        lastTopKeyEnd = line.end;
        int keyEnd = line.equals;
        while (keyEnd > line.start && (text.at(keyEnd - 1) == QLatin1Char(' ') ||
                                       text.at(keyEnd - 1) == QLatin1Char('\t')))
            --keyEnd;
        const QString key = unescapedKey(text, line.start, keyEnd);
        for (int i = 0; i < values.size(); ++i)
            if (key.compare(values.at(i).key, keys) == 0)
                found[i] = line;
    }

    // The text's own line end where there is one to copy.
    QString ownEnd = newLine;
    for (int i = 0; i < text.size(); ++i) {
        if (isBreak(text.at(i))) {
            physicalEnd(text, i, &ownEnd);
            break;
        }
    }

    QList<Edit> edits;
    QStringList added;
    for (int i = 0; i < values.size(); ++i) {
        const Line &at = found.at(i);
        if (at.equals == -1) {
            added << values.at(i).key + QLatin1Char('=') + values.at(i).text;
            continue;
        }
        // The value only: blanks around it and whatever follows on the line stay.
        int from = at.equals + 1;
        while (from < at.end &&
               (text.at(from) == QLatin1Char(' ') || text.at(from) == QLatin1Char('\t')))
            ++from;
        int to = at.end;
        while (to > from &&
               (text.at(to - 1) == QLatin1Char(' ') || text.at(to - 1) == QLatin1Char('\t')))
            --to;
        edits.append(Edit{from, to - from, values.at(i).text});
    }

    if (!added.isEmpty()) {
        QString lineEnd;
        int at;
        if (lastTopKeyEnd != -1 || generalHeaderEnd != -1) {
            at =
                physicalEnd(text, lastTopKeyEnd != -1 ? lastTopKeyEnd : generalHeaderEnd, &lineEnd);
        } else if (firstHeaderStart != -1) {
            at = firstHeaderStart;
            while (at > 0 && !isBreak(text.at(at - 1)))
                --at;
            physicalEnd(text, firstHeaderStart, &lineEnd);
        } else {
            at = text.size();
        }
        if (openLineStart != -1 && at > openLineStart) {
            // Past the last line, which would swallow it: before that line.
            at = openLineStart;
            while (at > 0 && !isBreak(text.at(at - 1)))
                --at;
            lineEnd.clear();
            if (at > 0)
                lineEnd = text.mid(at - 1, 1);
            if (at > 1 && text.at(at - 1) == QLatin1Char('\n') &&
                text.at(at - 2) == QLatin1Char('\r'))
                lineEnd = QStringLiteral("\r\n");
        }
        QString inserted;
        if (lineEnd.isEmpty() && at == text.size() && at > 0 && !isBreak(text.at(at - 1))) {
            // The last line has no line end: nor will the new last line.
            inserted = ownEnd + added.join(ownEnd);
        } else {
            if (lineEnd.isEmpty())
                lineEnd = ownEnd;
            for (const QString &newOne : qAsConst(added))
                inserted += newOne + lineEnd;
        }
        edits.append(Edit{at, 0, inserted});
    }

    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit &a, const Edit &b) { return a.at > b.at; });
    QString out = text;
    for (const Edit &edit : qAsConst(edits))
        out.replace(edit.at, edit.removed, edit.inserted);
    return out;
}

} // namespace IniEditor
