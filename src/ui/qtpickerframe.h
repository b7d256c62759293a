// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef QTPICKERFRAME_H
#define QTPICKERFRAME_H

#include <QDialog>

class QColorDialog;
class QScrollArea;

// The colour picker has a fixed size; on a small or strongly scaled screen
// (1280x800 at scale 2) it is taller than the screen and its Ok and Cancel
// cannot be reached. This frame lends the picker a scroll area and buttons of
// its own that always stay in view, for such screens only.
class QtPickerFrame : public QDialog
{
    Q_OBJECT

public:
    // Whether the picker, framed like `parent`'s window, fits the available
    // area of `parent`'s screen as it is.
    static bool fits(const QColorDialog &picker, const QWidget &parent);
    // Runs the picker modally inside a frame sized to the screen; the picker
    // is the caller's again afterwards, as it was. Returns the picker's result.
    static int exec(QColorDialog *picker, QWidget *parent);

private:
    QtPickerFrame(QColorDialog *picker, QWidget *parent);
    ~QtPickerFrame() override;

    QColorDialog *picker;
    QScrollArea *scroll;
    Qt::WindowFlags pickerFlags;
};

#endif // QTPICKERFRAME_H
