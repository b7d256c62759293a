// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef QTPUSHBUTTONCOLOR_H
#define QTPUSHBUTTONCOLOR_H

#include <QColor>
#include <QPushButton>
#include <QScopedPointer>

class QColorDialog;

// A push button showing a colour swatch; any mouse press, and the keys that
// activate a push button (Space, Enter), open a colour picker, and every
// accepted choice is announced through colorChanged.
class QtPushButtonColor : public QPushButton
{
    Q_OBJECT

public:
    QtPushButtonColor(QColor color, QWidget *parent = nullptr);
    ~QtPushButtonColor() override;

    // Width of the ordinary button face left visible around the swatch.
    static int swatchMargin(const QSize &size) { return qMin(size.width(), size.height()) / 5 + 1; }

signals:
    void colorChanged(QColor _cPushButton);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Runs the picker modally; an accepted choice becomes the colour.
    void pick();

    QColor color;
    // One picker for the button's lifetime, so it reopens on the last choice.
    QScopedPointer<QColorDialog> dialog;
};

#endif // QTPUSHBUTTONCOLOR_H
