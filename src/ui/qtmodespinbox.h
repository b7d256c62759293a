// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef QTMODESPINBOX_H
#define QTMODESPINBOX_H

#include <QSpinBox>

// The settings dialog's mode spin box: each value shows with the name of its
// composition mode ("13 · Multiply"), and a typed number or name is read back.
// The value itself is the plain number, as before.
//
// It declares no meta-object on purpose: it adds no signals, slots or
// properties, and to the meta-object system, style sheets and accessibility
// it stays the plain QSpinBox that the dialog's widget tree names.
class QtModeSpinBox : public QSpinBox
{
public:
    explicit QtModeSpinBox(QWidget *parent = nullptr);

    // Wide enough for the longest name in range, not just for those of the
    // two bounds that QSpinBox measures.
    QSize sizeHint() const override;

    // "13 · Multiply"; the bare number for a value that names no mode.
    static QString textFor(int mode);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;

private:
    // What the text names: a leading number (anything after it is taken as
    // the name it came with) or a mode's whole name, case ignored.
    QValidator::State read(const QString &text, int *value) const;
};

#endif // QTMODESPINBOX_H
