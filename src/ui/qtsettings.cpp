// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtsettings.h"

#include "compositionmodes.h"
#include "htmllink.h"
#include "modevisibility.h"
#include "okbuttonbox.h"
#include "qtabout.h"
#include "qtbubbles.h"
#include "qtlinklabel.h"
#include "qtmodespinbox.h"
#include "qtpushbuttoncolor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QScopedPointer>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QWindow>

QtSettings::QtSettings(QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint), canvas(nullptr)
{
    setWindowTitle(tr("Settings"));
    auto *group = new QGroupBox(QLatin1Char(' ') + QtAbout::programName() + QLatin1Char(' '), this);
    auto *built = new QLabel(buildLine(buildDate(), QDate::currentDate()), group);
    auto *system = new QLabel(systemLine(), group);
    QLabel *unread = addPreview(group);
    const Controls controls = addControls(group);
    layOutGroup(group, {built, system, unread}, controls);
    auto *link = new QtLinkLabel(tuneLink(), group);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setOpenExternalLinks(true);
    QDialogButtonBox *buttons = addButtons();

    auto *grid = new QGridLayout(this);
    grid->addWidget(group);
    grid->addWidget(link, 2, 0, Qt::AlignCenter);
    grid->addWidget(buttons);

    // A session that ends (a logout on Windows, or through an X session
    // manager) may end the process before the destructor runs: save now.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { saveSettingsNow(); });
}

QString QtSettings::systemLine()
{
    //: Followed by the system's name, such as "Windows 10 Version 2009".
    const QString runningOn = tr("Running on ");
    //: Follows the system's name; %1 is the number of logical processors.
    const QString threads = tr(" using %1 threads.").arg(QThread::idealThreadCount());
    return runningOn + QSysInfo::prettyProductName() + threads;
}

QLabel *QtSettings::addPreview(QGroupBox *group)
{
    canvas = new QtBubbles(this);
    canvas->setAccessibleName(tr("Preview"));
    canvas->setAccessibleDescription(tr("Live preview of the bubbles with these settings."));
    // A file that is there but gave no values: the saver shows nothing on
    // black, which the preview shows too, and the user learns why.
    if (canvas->unreadPath().isEmpty())
        return nullptr;
    const QString where = QDir::toNativeSeparators(canvas->unreadPath());
    // A change replaces a file whose text cannot be used, and keeps it.
    const QString keptAs = QDir::toNativeSeparators(canvas->unreadKeptAs());
    auto *unread = new QLabel(
        keptAs.isEmpty()
            ? tr("%1 cannot be used: %2. The saver shows only black until it can be read or "
                 "a change is saved here.")
                  .arg(where, canvas->unreadReason())
            : tr("%1 cannot be used: %2. The saver shows only black until a change is saved "
                 "here: the change then goes into a new file in its place, with the defaults "
                 "for the rest, and the old file is kept as %3.")
                  .arg(where, canvas->unreadReason(), keptAs),
        group);
    unread->setWordWrap(true);
    return unread;
}

QtSettings::Controls QtSettings::addControls(QGroupBox *group)
{
    Controls controls;
    controls.colorCaption = new QLabel(tr("Color:"), group);
    controls.color = new QtPushButtonColor(canvas->color, group);
    // It takes Enter itself (it opens the picker); Ok stays the default.
    controls.color->setAutoDefault(false);
    // The first control has the focus at the start, though the dialog would
    // hand it to a default button when the first control is a button too.
    controls.color->setFocus();
    controls.color->setAccessibleName(tr("Background color"));
    controls.colorCaption->setBuddy(controls.color);
    connect(controls.color, &QtPushButtonColor::colorChanged, this,
            [this](QColor color) { canvas->color = color; });

    controls.modeCaption = new QLabel(tr("Mode:"), group);
    controls.mode = addModeBox(group);
    controls.modeCaption->setBuddy(controls.mode);

    controls.rim = new QCheckBox(tr("Contouring"), group);
    controls.rim->setAccessibleName(controls.rim->text());
    controls.rim->setAccessibleDescription(tr("Opaque white rims around the bubbles."));
    controls.rim->setChecked(canvas->getContour());
    connect(controls.rim, &QAbstractButton::clicked, this,
            [this](bool on) { canvas->setContour(on); });

    explainModeOnChanges(controls);
    return controls;
}

QtModeSpinBox *QtSettings::addModeBox(QGroupBox *group)
{
    auto *modeBox = new QtModeSpinBox(group);
    modeBox->setAccessibleName(tr("Composition mode"));
    modeBox->setAlignment(Qt::AlignRight);
    // The box shows the mode that is drawn: a value that names no mode draws
    // as source-over, so it shows 0. The stored value stays in the canvas, and
    // in the file, until the user moves the box.
    // The box offers the modes compositionmodes.def marks Offered; the others
    // (black, white or inverted discs) are for the file and the command line.
    // A mode from the file beyond them is shown as itself, and the box then
    // offers every mode.
    const int drawn = CompositionModes::painted(canvas->mode);
    const int lastOffered = CompositionModes::lastOffered();
    modeBox->setRange(0, drawn > lastOffered ? CompositionModes::last : lastOffered);
    modeBox->setValue(drawn);
    // Connected only now: the value shown must not reach the canvas.
    connect(modeBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int mode) { canvas->mode = mode; });
    return modeBox;
}

void QtSettings::explainModeOnChanges(const Controls &controls)
{
    // Each after the reaction that changes the canvas, so it reads the new values.
    QtModeSpinBox *modeBox = controls.mode;
    const auto explainMode = [this, modeBox] {
        modeBox->setToolTip(
            modeToolTip(int(canvas->compositionMode()), canvas->color, canvas->getContour()));
    };
    explainMode();
    connect(controls.color, &QtPushButtonColor::colorChanged, this, explainMode);
    connect(modeBox, QOverload<int>::of(&QSpinBox::valueChanged), this, explainMode);
    connect(controls.rim, &QAbstractButton::clicked, this, explainMode);
}

void QtSettings::layOutGroup(QGroupBox *group, const Lines &lines, const Controls &controls)
{
    auto *groupGrid = new QGridLayout(group);
    groupGrid->addWidget(lines.built, 0, 0, 1, 2);
    groupGrid->addWidget(lines.system, 1, 0, 1, 2);
    // The note, when there is one, goes in below the build information.
    const int row = lines.unread ? 3 : 2;
    if (lines.unread)
        groupGrid->addWidget(lines.unread, 2, 0, 1, 2);
    groupGrid->addWidget(canvas, row, 0, 1, 2);
    groupGrid->addWidget(controls.colorCaption, row + 1, 0);
    groupGrid->addWidget(controls.color, row + 1, 1);
    groupGrid->addWidget(controls.modeCaption, row + 2, 0);
    groupGrid->addWidget(controls.mode, row + 2, 1);
    groupGrid->addWidget(controls.rim, row + 3, 0, 1, 2);
}

QDialogButtonBox *QtSettings::addButtons()
{
    QDialogButtonBox *buttons = okButtonBox(this);
    // Enter anywhere but on another button does what Ok does.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto *about = new QPushButton(tr("About..."), buttons);
    about->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogHelpButton));
    connect(about, &QPushButton::clicked, this, [this] {
        QScopedPointer<QtAbout> box(new QtAbout(this));
        box->exec();
    });
    buttons->addButton(about, QDialogButtonBox::NoRole);
    return buttons;
}

QtSettings::~QtSettings()
{
    if (!canvas)
        return;
    const QtBubbles::SaveOutcome saved = canvas->saveSettings();
    if (saved.path.isEmpty() || !closedByUser)
        return;
    const QString unread = canvas->unreadPath();
    if (saved.problem.isEmpty() && (!unread.isEmpty() || !saved.kept.isEmpty())) {
        // Saved after a file that could not be read or was set aside: say
        // where it went.
        QMessageBox box(
            QMessageBox::Information, tr("Settings saved"),
            tr("Your changes were saved to %1.").arg(QDir::toNativeSeparators(saved.path)),
            QMessageBox::Ok);
        // What became of the settings the user did not change, and of the old file.
        const auto rest = [&] {
            const QString kept = QDir::toNativeSeparators(saved.kept);
            if (!kept.isEmpty() && unread.isEmpty())
                return tr("Its old text, which could not be edited in place, is kept as %1.")
                    .arg(kept);
            if (!kept.isEmpty())
                return tr("The settings you did not change have their defaults. The old file, "
                          "which could not be used, is kept as %1.")
                    .arg(kept);
            if (saved.path == unread)
                return tr("The settings you did not change keep the values that file holds now, "
                          "or their defaults where it holds none.");
            return tr("The settings you did not change have their defaults, since %1 could not "
                      "be read.")
                .arg(QDir::toNativeSeparators(unread));
        };
        box.setInformativeText(rest());
        box.exec();
        return;
    }
    if (saved.problem.isEmpty())
        return;
    // Changes would be lost without a word: say so, once, as the dialog goes.
    QMessageBox box(
        QMessageBox::Warning, tr("Settings not saved"),
        tr("Your changes could not be saved to %1.").arg(QDir::toNativeSeparators(saved.path)),
        QMessageBox::Ok);
    QString why = saved.problem;
    why[0] = why.at(0).toUpper();
    //: Ends the sentence that gives the reason.
    box.setInformativeText(tr("%1.").arg(why));
    box.exec();
}

void QtSettings::saveSettingsNow()
{
    if (canvas)
        canvas->saveSettings();
}

void QtSettings::done(int result)
{
    // A close the session manager asks for is no moment to ask anything.
    closedByUser = !qApp->isSavingSession();
    QDialog::done(result);
}

void QtSettings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only when the program shows it, not when the window system restores it.
    if (event->spontaneous())
        return;
    // Like QDialog's own placement: with several screens, the one the user is on.
    QScreen *screen =
        QGuiApplication::screens().size() > 1 ? QGuiApplication::screenAt(QCursor::pos()) : nullptr;
    if (!screen && windowHandle())
        screen = windowHandle()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        fitInto(screen->availableGeometry());
    // The frame's move may come before the frame is known: look again soon.
    for (int ms : {250, 1000})
        QTimer::singleShot(ms, this, [this] { refitForFrame(); });
}

void QtSettings::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    refitForFrame();
}

void QtSettings::refitForFrame()
{
    // An X11 window manager frames the window after it is shown and moves it
    // into the frame: fit again, now counting the frame. A move by the user
    // leaves the frame as it was, and the dialog where the user put it.
    if (isVisible() && !fittedArea.isNull() && windowHandle() &&
        windowHandle()->frameMargins() != fittedFrame)
        fitInto(fittedArea);
}

void QtSettings::fitInto(const QRect &area)
{
    // Known before the first show on Windows; on X11 only once a window
    // manager has framed the window, so there it counts as none.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    fittedArea = area;
    fittedFrame = frame;
    const QSize frameExtra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize room = area.size() - frameExtra;

    // Only the preview can give up size: it keeps its own minimum unless the
    // area is too small even for that. Its group box passes a new minimum on
    // only through a posted event; the dialog needs it now.
    const auto relayout = [this] {
        canvas->parentWidget()->updateGeometry();
        layout()->activate();
    };
    canvas->setMinimumSize(0, 0);
    relayout();
    const QSize excess = (minimumSize() - room).expandedTo(QSize(0, 0));
    if (!excess.isNull()) {
        const QSize least = static_cast<const QWidget *>(canvas)->minimumSizeHint();
        canvas->setMinimumSize(qMax(1, least.width() - excess.width()),
                               qMax(1, least.height() - excess.height()));
        relayout();
    }

    const QSize size = sizeHint().boundedTo(room).expandedTo(minimumSize());
    resize(size);
    // Too large even so: the title bar stays on the screen.
    const QSize spare = (area.size() - size - frameExtra).expandedTo(QSize(0, 0));
    const QPoint corner = area.topLeft() + QPoint(spare.width() / 2, spare.height() / 2);
    // The window places its frame with the margins it has just measured; the
    // widget's own idea of its frame may be older than the window manager's.
    if (windowHandle())
        windowHandle()->setFramePosition(corner);
    else
        move(corner);
}

QString QtSettings::modeToolTip(int mode, const QColor &background, bool contour)
{
    const QString about = tr("How the bubbles combine with the background and with each other.");
    if (ModeVisibility::showsBubbles(mode, background, contour))
        return about;
    const QString name = QLatin1String(CompositionModes::name(mode));
    QString note;
    if (ModeVisibility::showsOnSomeBackground(mode, contour))
        note = tr("%1 draws nothing visible on this background color.").arg(name);
    else if (contour && ModeVisibility::showsOnSomeBackground(mode, false))
        note = tr("%1 draws nothing visible on an opaque background while Contouring is on.")
                   .arg(name);
    else
        note = tr("%1 draws nothing visible on an opaque background.").arg(name);
    return about + QLatin1Char('\n') + note;
}

QDate QtSettings::buildDate() const
{
    return dateFromText(QStringLiteral(__DATE__));
}

QDate QtSettings::dateFromText(const QString &text)
{
    const QMap<QString, int> months{{"Jan", 1}, {"Feb", 2},  {"Mar", 3},  {"Apr", 4},
                                    {"May", 5}, {"Jun", 6},  {"Jul", 7},  {"Aug", 8},
                                    {"Sep", 9}, {"Oct", 10}, {"Nov", 11}, {"Dec", 12}};
    // A day below 10 is padded with a space, which leaves an empty part.
    QStringList parts = text.split(QLatin1Char(' '));
    parts.removeAll(QStringLiteral(" "));
    parts.removeAll(QString());
    if (parts.size() < 3)
        return QDate();
    return QDate(parts.at(2).toInt(), months.value(parts.at(0), 0), parts.at(1).toInt());
}

QString QtSettings::buildLine(const QDate &built, const QDate &today)
{
    // Without both dates there is no day count to state.
    if (!built.isValid() || !today.isValid())
        return tr("Build date unknown");
    // The locale names the day and month; the language orders them.
    const QString date =
        QLocale().toString(built, tr("dddd, d MMMM yyyy", "QDate::toString() pattern"));
    const qint64 days = built.daysTo(today);
    if (days == 0)
        return tr("Built today, %1").arg(date);
    if (days == 1)
        return tr("Built yesterday, %1").arg(date);
    // One pass, so a date text holding "%2" is not filled again.
    return tr("Built on %1, %2 days ago").arg(date, QString::number(days));
}

QString QtSettings::tuneUrl()
{
    return QString::fromUtf8(ORBELUNE_TUNE_URL);
}

QString QtSettings::tuneLink()
{
    const QString text = QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(QChar(0x2669), QChar(0x266A), tr("Recommended tune"),
                                  QChar(0x266B), QChar(0x266C));
    return htmlLink(tuneUrl(), text);
}
