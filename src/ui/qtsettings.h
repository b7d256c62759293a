// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef QTSETTINGS_H
#define QTSETTINGS_H

#include <QDate>
#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QtBubbles;
class QtModeSpinBox;
class QtPushButtonColor;

// The configuration dialog. It keeps no copy of the settings: every control
// writes straight into the live preview canvas, whose values the destructor
// saves.
class QtSettings : public QDialog
{
    Q_OBJECT

public:
    explicit QtSettings(QWidget *parent = nullptr);
    ~QtSettings() override;

    // The day this executable was built.
    QDate buildDate() const;
    // Reads a compiler date text such as "Dec  5 2020"; anything else gives
    // the invalid date.
    static QDate dateFromText(const QString &text);
    // "Built today, ..." and its siblings, by the signed day count.
    static QString buildLine(const QDate &built, const QDate &today);
    // The text of the link label; the target is fixed at build time.
    static QString tuneLink();
    static QString tuneUrl();
    // The mode spin box's tip; it says so when the mode, as the canvas draws
    // it, leaves nothing to see.
    static QString modeToolTip(int mode, const QColor &background, bool contour);
    // At most the size of the area less the window frame, centred in it; only
    // the preview gives up size, down to its own minimum while that fits.
    // Showing the dialog does this with the available area of its screen.
    void fitInto(const QRect &area);
    // Writes the settings at once, telling nobody: for ends of the process
    // that never reach the destructor, such as a lost X connection.
    void saveSettingsNow();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    // Every way of closing the dialog (Ok, Escape, the frame's button) ends here.
    void done(int result) override;

private:
    // The lines above the preview; unread is the note on a file that could
    // not be read, or null.
    struct Lines
    {
        QLabel *built;
        QLabel *system;
        QLabel *unread;
    };
    // The controls below it, each with its caption.
    struct Controls
    {
        QLabel *colorCaption;
        QtPushButtonColor *color;
        QLabel *modeCaption;
        QtModeSpinBox *mode;
        QCheckBox *rim;
    };
    // The construction's steps, in their order: the system line, the preview
    // (with its note), the controls, the group's grid, the buttons.
    static QString systemLine();
    QLabel *addPreview(QGroupBox *group);
    Controls addControls(QGroupBox *group);
    QtModeSpinBox *addModeBox(QGroupBox *group);
    void explainModeOnChanges(const Controls &controls);
    void layOutGroup(QGroupBox *group, const Lines &lines, const Controls &controls);
    QDialogButtonBox *addButtons();

    void refitForFrame();

    // The screen area the dialog was last fitted into, and the frame it
    // counted; a window manager's frame becomes known only after the show.
    QRect fittedArea;
    QMargins fittedFrame;

    QtBubbles *canvas;
    // The user closed the dialog, so a save that loses changes is told in a
    // message box; not when a signal or the session ends the run.
    bool closedByUser = false;
};

#endif // QTSETTINGS_H
