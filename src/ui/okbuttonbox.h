// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef OKBUTTONBOX_H
#define OKBUTTONBOX_H

class QDialogButtonBox;
class QWidget;

// The dialogs' button row: an Ok button with the style's icon that closes the
// dialog like its frame's close button, so nothing is accepted.
QDialogButtonBox *okButtonBox(QWidget *dialog);

#endif // OKBUTTONBOX_H
