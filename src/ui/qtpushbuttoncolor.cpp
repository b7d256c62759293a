// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtpushbuttoncolor.h"

#include "qtpickerframe.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QPainter>

QtPushButtonColor::QtPushButtonColor(QColor color, QWidget *parent)
    : QPushButton(parent), color(color), dialog(new QColorDialog(color, this))
{
    // A screen reader has no swatch to look at.
    setAccessibleDescription(color.name());
}

QtPushButtonColor::~QtPushButtonColor() = default;

void QtPushButtonColor::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    pick();
}

void QtPushButtonColor::keyPressEvent(QKeyEvent *event)
{
    // The keys that activate any push button, whatever the modifiers, as the
    // base takes them. The base would hold the button down over the picker's
    // modal loop and click it afterwards, or leave Enter to the dialog's
    // default button, so these keys bypass it.
    const bool activates = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                           event->key() == Qt::Key_Enter || event->key() == Qt::Key_Select;
    if (!activates || event->isAutoRepeat()) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    pick();
}

void QtPushButtonColor::pick()
{
    // Only a screen too small for the picker gets the scrolling frame.
    const int result = QtPickerFrame::fits(*dialog, *this)
                           ? dialog->exec()
                           : QtPickerFrame::exec(dialog.data(), this);
    if (result == QDialog::Accepted) {
        color = dialog->currentColor();
        setAccessibleDescription(color.name());
        emit colorChanged(color);
        update();
    }
}

void QtPushButtonColor::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    const int m = swatchMargin(size());

    QPainter painter(this);
    painter.setBrush(QBrush(color, Qt::SolidPattern));
    painter.setPen(QColor(Qt::black));
    painter.drawRect(QRect(QPoint(m, m), QPoint(width() - m - 2, height() - m - 2)));
}
