// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtpickerframe.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QMargins frameOf(const QWidget &widget)
{
    // The frame is unknown before a window is shown; the caller's window has
    // been, and the same window manager frames both.
    const QWindow *window = widget.window()->windowHandle();
    return window ? window->frameMargins() : QMargins();
}

// What a frame adds to a window's size.
QSize extentOf(const QMargins &frame)
{
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

QRect availableArea(const QWidget &widget)
{
    const QScreen *screen = widget.screen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize room(const QWidget &widget)
{
    return availableArea(widget).size() - extentOf(frameOf(widget));
}

} // namespace

bool QtPickerFrame::fits(const QColorDialog &picker, const QWidget &parent)
{
    const QSize size = picker.sizeHint().expandedTo(picker.minimumSizeHint());
    const QSize space = room(parent);
    return space.isEmpty() || (size.width() <= space.width() && size.height() <= space.height());
}

int QtPickerFrame::exec(QColorDialog *picker, QWidget *parent)
{
    QtPickerFrame frame(picker, parent);
    return frame.QDialog::exec();
}

QtPickerFrame::QtPickerFrame(QColorDialog *picker, QWidget *parent)
    : QDialog(parent), picker(picker), scroll(new QScrollArea(this))
{
    setWindowTitle(picker->windowTitle());
    pickerFlags = picker->windowFlags();
    // Embedded, the picker is a plain widget: no window, no buttons of its own.
    picker->setOption(QColorDialog::NoButtons);
    picker->setWindowFlags(Qt::Widget);

    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(picker);
    picker->show();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The picker's own accept and reject, which end this frame in turn: its
    // accept takes a colour typed but not yet entered.
    connect(buttons, &QDialogButtonBox::accepted, picker, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, picker, &QDialog::reject);
    connect(picker, &QDialog::finished, this, &QDialog::done);

    auto *column = new QVBoxLayout(this);
    column->addWidget(scroll);
    column->addWidget(buttons);

    // As large as the picker wants, as the screen allows; scroll bars for the rest.
    const QSize bars(scroll->verticalScrollBar()->sizeHint().width(),
                     scroll->horizontalScrollBar()->sizeHint().height());
    const QSize whole = sizeHint() - scroll->sizeHint() + picker->sizeHint() + bars;
    const QSize size = whole.boundedTo(room(*parent)).expandedTo(QSize(1, 1));
    resize(size);
    const QRect area = availableArea(*parent);
    const QSize outer = size + extentOf(frameOf(*parent));
    move(area.topLeft() + QPoint(qMax(0, (area.width() - outer.width()) / 2),
                                 qMax(0, (area.height() - outer.height()) / 2)));
}

QtPickerFrame::~QtPickerFrame()
{
    // Back to the caller as a window of its own, with its own buttons.
    scroll->takeWidget();
    picker->setParent(parentWidget(), pickerFlags);
    picker->setOption(QColorDialog::NoButtons, false);
    picker->hide();
}
