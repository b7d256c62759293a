// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef HTMLLINK_H
#define HTMLLINK_H

#include <QString>

// One anchor for a rich-text label. Both parts are escaped and filled in a
// single pass, so an address holding &, quotes or %-sequences stays intact.
inline QString htmlLink(const QString &href, const QString &text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), text.toHtmlEscaped());
}

#endif // HTMLLINK_H
