#include "qtpushbuttoncolor.h"

#include <QColorDialog>
#include <QPainter>

QtPushButtonColor::QtPushButtonColor(QColor color, QWidget *parent)
    : QPushButton(parent), color(color), dialog(new QColorDialog(color, this))
{}

QtPushButtonColor::~QtPushButtonColor() = default;

void QtPushButtonColor::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    if (dialog->exec()) {
        color = dialog->currentColor();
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
