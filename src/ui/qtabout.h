// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef QTABOUT_H
#define QTABOUT_H

#include <QDialog>

// The fixed-size About box: name, credit, thesis link and a quotation.
class QtAbout : public QDialog
{
    Q_OBJECT

public:
    explicit QtAbout(QWidget *parent = nullptr);
    ~QtAbout() override;

    // The program's name as its dialogs head it: the application's name with
    // its first letter in upper case, so "Orbelune" for both Orbelune.scr and
    // the lower-case orbelune installed on Linux.
    static QString programName();
    static QString thesisUrl();
    static QString thesisTitle();
};

#endif // QTABOUT_H
