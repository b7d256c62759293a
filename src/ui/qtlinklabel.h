// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef QTLINKLABEL_H
#define QTLINKLABEL_H

#include <QLabel>

// A rich-text label whose link takes the keyboard focus together with the
// label. A plain QLabel stops Tab once on itself, where nothing shows the
// focus and Enter does nothing, and only the next Tab reaches the link.
class QtLinkLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void focusInEvent(QFocusEvent *event) override;
};

#endif // QTLINKLABEL_H
