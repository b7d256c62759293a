// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtbubbles.h"

#include "compositionmodes.h"
#include "inifile.h"
#include "qtbubble.h"
#include "settingslocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPaintEvent>
#include <QSettings>
#include <QTime>

#include <algorithm>
#include <ctime>

static_assert(CompositionModes::last == QPainter::RasterOp_NotDestination);
static_assert(CompositionModes::sourceOver == QPainter::CompositionMode_SourceOver);

namespace {
// The changed region is gathered on a grid of square tiles: cheap to mark for
// any number of bubbles, and a clip of few rectangles.
constexpr int tileSize = 8;
} // namespace

QtBubbles::QtBubbles(QWidget *parent)
    : QWidget(parent), iniPath(SettingsLocation::shared()),
      iniReadOnly(SettingsLocation::isPackaged(QCoreApplication::applicationDirPath())),
      userIniPath(SettingsLocation::perUser()), elapsedMs(0)
{
    clock.start();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A background colour that is not opaque lies over black, as over a
    // screen switched off; Qt lays this ground only under such colours.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Qt::black);
    setPalette(ground);
    setAutoFillBackground(true);
    // A zero-interval timer fires once the event loop has handled what was
    // already queued.
    idleTurn.setSingleShot(true);
    idleTurn.setInterval(0);
    connect(&idleTurn, &QTimer::timeout, this, [] { FramePacer::shared().idleTurnTaken(); });

    // An invalid time gives 0 ms since midnight, hence a fixed seed.
    const QTime now = QTime::currentTime();
    random.reset(new QRandomGenerator(quint32(now.isValid() ? now.msecsSinceStartOfDay() : 0)));

    loadSettings();
}

QtBubbles::~QtBubbles()
{
    FramePacer::shared().remove(this);
    // The bubbles are QObject children too: release them through their handles
    // before the base widget deletes its children.
    bubbles.clear();
    random.reset();
}

void QtBubbles::setContour(bool on)
{
    contour = on;
    rebuildBubbles();
}

void QtBubbles::rebuildBubbles()
{
    bubbles = QList<QSharedPointer<QtBubble>>();
    repaintAll = true;
    const int n = qMin(count, maxBubbles);
    for (int i = 0; i < n; ++i)
        bubbles.append(QSharedPointer<QtBubble>::create(contour, random.data(), this));
}

void QtBubbles::loadSettings()
{
    const QString path = SettingsLocation::forReading(iniPath, userIniPath, iniReadOnly);
    loaded.path.clear();
    loaded.unreadPath.clear();
    loaded.unreadReason.clear();
    loaded.unreadKeptAs.clear();
    for (QVariant &text : loaded.text)
        text = QVariant();
    if (QFile(path).exists()) {
        // A file that cannot be read, or that QSettings must not parse, gives
        // no values; nothing of it is written back unless the user changes
        // something, and then only where a save may write.
        const IniFile file(path);
        QSettings *settings = file.settings();
        if (settings) {
            loaded.path = path;
            for (int i = 0; i < Settings::count; ++i)
                if (settings->contains(QLatin1String(Settings::table[i].key)))
                    loaded.text[i] = settings->value(QLatin1String(Settings::table[i].key));
        } else {
            loaded.unreadPath = path;
            loaded.unreadReason = file.problem();
            if (file.isUnusable() &&
                SettingsLocation::forWriting(iniPath, userIniPath, iniReadOnly) == path)
                loaded.unreadKeptAs = IniFile::keptName(path);
        }
#define SETTING(key, field, type, ...)                                                             \
    field = SettingValue<Settings::Type::type>::read(loaded.text[Settings::key]);
#include "settings.def"
    }
    static_cast<SettingFields &>(loaded) = *this;
}

QtBubbles::SaveOutcome QtBubbles::saveSettings()
{
    // Nothing changed, nothing to write: a file that was read stays as it is,
    // and one that was not (unreadable, or none) is neither made nor replaced.
    if (!settingsChanged())
        return SaveOutcome();
    SaveOutcome outcome{SettingsLocation::forWriting(iniPath, userIniPath, iniReadOnly), QString(),
                        QString()};
    if (outcome.path.isEmpty()) {
        outcome.problem = tr("the system names no folder for your settings");
        return outcome;
    }
    // The user's folder is made on first use; the program's is never made.
    if (outcome.path == userIniPath) {
        const QString folder = QFileInfo(outcome.path).absolutePath();
        if (!QDir().mkpath(folder)) {
            outcome.problem = SettingsLocation::folderProblem(folder);
            return outcome;
        }
    }
    IniFile file(outcome.path);
    const QVariant now[Settings::count] = {
#define SETTING(key, field, type, ...) SettingValue<Settings::Type::type>::written(field),
#include "settings.def"
    };
    const bool changed[Settings::count] = {
#define SETTING(key, field, ...) field != loaded.field,
#include "settings.def"
    };
    const QVariant defaults[Settings::count] = {
#define SETTING(key, field, type, fallback, ...)                                                   \
    SettingValue<Settings::Type::type>::written(                                                   \
        SettingValue<Settings::Type::type>::Value{fallback}),
#include "settings.def"
    };
    for (int i = 0; i < Settings::count; ++i) {
        const QString key = QLatin1String(Settings::table[i].key);
        if (changed[i])
            file.setValue(key, now[i]);
        else if (!loaded.path.isEmpty()) {
            // Kept as read; the file read keeps it by itself, unless it is
            // to be replaced.
            if ((outcome.path != loaded.path || file.isUnusable()) && loaded.text[i].isValid())
                file.setValue(key, loaded.text[i]);
        } else if (!file.contains(key)) {
            // No file read: the defaults, not the values an unreadable
            // file left in the canvas.
            file.setValue(key, defaults[i]);
        }
    }
    if (!file.commit())
        outcome.problem = file.problem();
    outcome.kept = file.keptPath();
    return outcome;
}

bool QtBubbles::settingsChanged() const
{
    return static_cast<const SettingFields &>(*this) != loaded;
}

QPainter::CompositionMode QtBubbles::compositionMode() const
{
    return QPainter::CompositionMode(CompositionModes::painted(mode));
}

void QtBubbles::timerEvent(QTimerEvent *event)
{
    QWidget::timerEvent(event);
    FramePacer::shared().tick(this);
}

void QtBubbles::requestFrame()
{
    syncOpaque();
    // A tick of a timer the canvas does not own (a derived window's) asks
    // for nothing while paused.
    if (paused)
        return;
    // Ask for the bounds one period ahead, so a paint that comes late still
    // finds every disc inside its region.
    update(changedRegion(double(canvasMs() + framePeriodMs)));
}

void QtBubbles::startIdleTurn()
{
    idleTurn.start();
}

QSize QtBubbles::minimumSizeHint() const
{
    return QSize(logicalDpiX() * 3 / 2, logicalDpiY());
}

QSize QtBubbles::sizeHint() const
{
    return minimumSizeHint() * 2.0;
}

void QtBubbles::paintEvent(QPaintEvent *event)
{
    // The lesser of processor and wall time: a frame that only waited on a
    // busy machine was no heavy frame, and the renderer's threads add up more
    // processor time than the frame kept input waiting.
    const std::clock_t started = std::clock();
    QElapsedTimer wall;
    wall.start();
    QWidget::paintEvent(event);
    elapsedMs = double(canvasMs());
    syncOpaque();
    const QRegion needed = changedRegion(elapsedMs);

    // Qt clips to the event's region; within it this is the whole frame. The
    // renderer lays the background itself if it can, but not beneath the
    // pixels its discs paint whole whatever lies there. The backdrop is only a
    // hint for its speed: a translucent colour, blended over what lies beneath
    // the widget, costs it just that.
    QPainter painter(this);
    if (!renderer.begin(&painter, compositionMode(), qPremultiply(color.rgba())) ||
        !renderer.fillFirst(rect(), color))
        painter.fillRect(0, 0, width(), height(), color);
    painter.setCompositionMode(compositionMode());
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const QSharedPointer<QtBubble> &bubble : qAsConst(bubbles))
        bubble->paint(&painter);
    renderer.end();

    repaintAll = false;
    paintedColor = color;
    paintedMode = mode;
    unreached = needed - event->region();
    if (!unreached.isEmpty())
        update(unreached);

    FramePacer::shared().painted(this,
                                 std::min(1000.0 * double(std::clock() - started) / CLOCKS_PER_SEC,
                                          double(wall.nsecsElapsed()) / 1e6));
}

void QtBubbles::syncOpaque()
{
    // An opaque fill of the whole widget hides whatever Qt would clear
    // beneath it, so Qt may skip its own clear; a translucent one must not.
    const bool opaque = color.alpha() == 255;
    if (opaque != testAttribute(Qt::WA_OpaquePaintEvent)) {
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        repaintAll = true;
    }
}

QRegion QtBubbles::changedRegion(double atMs)
{
    if (repaintAll || color != paintedColor || mode != paintedMode)
        return QRegion(rect());

    const int columns = (width() + tileSize - 1) / tileSize;
    const int rows = (height() + tileSize - 1) / tileSize;
    tiles.assign(size_t(columns) * size_t(rows), 0);
    // Each row's marked columns lie within its span: the scan below skips
    // the rest of the grid, most of the screen at the defaults.
    tileSpans.assign(size_t(rows), TileSpan{columns, 0});
    for (const QSharedPointer<QtBubble> &bubble : qAsConst(bubbles)) {
        markTiles(bubble->getDrawnBounds());
        markTiles(bubble->boundsAt(atMs));
    }
    for (const QRect &area : unreached)
        markTiles(area);

    // Runs of marked tiles, row by row, are already in the order QRegion
    // appends cheaply.
    QRegion region;
    for (int row = 0; row < rows; ++row) {
        const quint8 *line = tiles.data() + size_t(row) * size_t(columns);
        const int end = tileSpans[size_t(row)].end;
        for (int column = tileSpans[size_t(row)].first; column < end;) {
            if (!line[column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < end && line[column])
                ++column;
            region +=
                QRect(first * tileSize, row * tileSize, (column - first) * tileSize, tileSize) &
                rect();
        }
    }
    // A frame advances canvas time even when nothing on screen changes.
    if (region.isEmpty())
        region = QRect(0, 0, 1, 1) & rect();
    return region;
}

void QtBubbles::markTiles(const QRect &area)
{
    const QRect inside = area & rect();
    if (inside.isEmpty())
        return;
    const int columns = (width() + tileSize - 1) / tileSize;
    const int first = inside.left() / tileSize;
    const int last = inside.right() / tileSize;
    for (int row = inside.top() / tileSize; row <= inside.bottom() / tileSize; ++row) {
        std::fill_n(tiles.begin() + row * columns + first, last - first + 1, quint8(1));
        TileSpan &span = tileSpans[size_t(row)];
        span.first = std::min(span.first, first);
        span.end = std::max(span.end, last + 1);
    }
}

void QtBubbles::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuildBubbles();
}

void QtBubbles::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    rebuildBubbles();
    ++shows;
    if (!paused)
        frameTimers.append(startTimer(framePeriodMs, Qt::CoarseTimer));
}

void QtBubbles::setPaused(bool pause)
{
    if (pause == paused)
        return;
    // Canvas time stands still meanwhile: resumed by the clock, every bubble
    // would have grown past its edge and the whole screen would be reborn in
    // one frame, all bubbles of the same age from then on.
    if (pause) {
        pausedAtMs = clockMs();
        paused = true;
        stopFrameTimers();
        // A turn the pacer holds for this canvas would keep the others waiting.
        idleTurn.stop();
        FramePacer::shared().remove(this);
    } else {
        heldMs += clockMs() - pausedAtMs;
        paused = false;
        startFrameTimers();
        // The first frame now, not a period later.
        FramePacer::shared().tick(this);
    }
}

void QtBubbles::setFramePeriod(int ms)
{
    if (ms == framePeriodMs || ms <= 0)
        return;
    framePeriodMs = ms;
    if (!paused) {
        stopFrameTimers();
        startFrameTimers();
    }
}

void QtBubbles::startFrameTimers()
{
    for (int i = 0; i < shows; ++i)
        frameTimers.append(startTimer(framePeriodMs, Qt::CoarseTimer));
}

void QtBubbles::stopFrameTimers()
{
    for (int id : qAsConst(frameTimers))
        killTimer(id);
    frameTimers.clear();
}
