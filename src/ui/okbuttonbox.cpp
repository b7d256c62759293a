// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "okbuttonbox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyle>

// Makes the button row a child of the dialog, which then deletes it, but leaves the caller to
// place it in a layout and add any further buttons.
QDialogButtonBox *okButtonBox(QWidget *dialog)
{
    auto *buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QDialogButtonBox::Ok);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton));
    QObject::connect(ok, &QPushButton::clicked, dialog, &QWidget::close);
    return buttons;
}
