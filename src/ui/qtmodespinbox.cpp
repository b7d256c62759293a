// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtmodespinbox.h"

#include "compositionmodes.h"

#include <QFontMetrics>

// Turns mode numbers into text, and typed text back into mode numbers, for a spin box. Display
// goes through textFor(), while validate() and valueFromText() share read(), so what is accepted
// during typing and what is finally stored follow one set of rules. sizeHint() measures the
// displayed text over the current range.
QtModeSpinBox::QtModeSpinBox(QWidget *parent) : QSpinBox(parent)
{}

QString QtModeSpinBox::textFor(int mode)
{
    const char *name = CompositionModes::name(mode);
    if (!name)
        return QString::number(mode);
    return QStringLiteral("%1 \u00B7 %2").arg(QString::number(mode), QLatin1String(name));
}

QString QtModeSpinBox::textFromValue(int value) const
{
    return textFor(value);
}

int QtModeSpinBox::valueFromText(const QString &text) const
{
    // read() writes only when it returns Acceptable, so unfinished or invalid text falls back to
    // the current value.
    int mode = value();
    read(text, &mode);
    return mode;
}

QValidator::State QtModeSpinBox::validate(QString &text, int &pos) const
{
    Q_UNUSED(pos)
    int mode = 0;
    return read(text, &mode);
}

QValidator::State QtModeSpinBox::read(const QString &text, int *value) const
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return QValidator::Intermediate;

    int digits = 0;
    while (digits < typed.size() && typed.at(digits) >= QLatin1Char('0') &&
           typed.at(digits) <= QLatin1Char('9'))
        ++digits;
    // Leading digits decide alone: "13 · Multiply" gives digits = 2 and number = 13, and the name
    // is not compared.
    if (digits > 0) {
        bool ok = false;
        const int number = typed.leftRef(digits).toInt(&ok);
        // More digits only make it larger: no way back into range.
        if (!ok || number > maximum())
            return QValidator::Invalid;
        if (number < minimum())
            return QValidator::Intermediate;
        *value = number;
        return QValidator::Acceptable;
    }

    bool begun = false;
    for (int mode = minimum(); mode <= maximum(); ++mode) {
        const QString name = QLatin1String(CompositionModes::name(mode));
        if (name.isEmpty())
            continue;
        if (name.compare(typed, Qt::CaseInsensitive) == 0) {
            *value = mode;
            return QValidator::Acceptable;
        }
        // Only a prefix so far, as "mul" is of Multiply: the loop runs on, since a later mode may
        // match the whole text.
        begun = begun || name.startsWith(typed, Qt::CaseInsensitive);
    }
    return begun ? QValidator::Intermediate : QValidator::Invalid;
}

QSize QtModeSpinBox::sizeHint() const
{
    QSize size = QSpinBox::sizeHint();
    // QAbstractSpinBox measures the texts of both bounds cut to 18 characters,
    // each with a space.
    const QFontMetrics metrics(font());
    const auto width = [&](const QString &text) {
        return metrics.horizontalAdvance(text + QLatin1Char(' '));
    };
    const int measured =
        qMax(width(textFromValue(minimum()).left(18)), width(textFromValue(maximum()).left(18)));
    int widest = measured;
    for (int mode = minimum(); mode <= maximum(); ++mode)
        widest = qMax(widest, width(textFromValue(mode)));
    // The base hint already includes the measured width, so only the difference is added: 90
    // measured and 130 widest add 40.
    size.rwidth() += widest - measured;
    return size;
}
