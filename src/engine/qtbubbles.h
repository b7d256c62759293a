// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef QTBUBBLES_H
#define QTBUBBLES_H

#include "discrenderer.h"
#include "framepacer.h"
#include "settingvalue.h"

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegion>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <vector>

class QtBubble;

// The widget that owns, animates and paints the bubbles. Motion follows the
// canvas clock, never the number of frames drawn. The settings are its public
// fields contour, count, mode and color (SettingFields).
class QtBubbles : public QWidget, public SettingFields, private FramePacer::Client
{
    Q_OBJECT

public:
    // A rebuild makes at most this many bubbles, whatever the settings file
    // says: the highest count the command line takes (settings.def).
    static constexpr int maxBubbles = Settings::table[Settings::Count].high;

    explicit QtBubbles(QWidget *parent = nullptr);
    ~QtBubbles() override;

    // The shared settings file (beside a portable executable, or the
    // administrator's defaults of an installed one, which the program only
    // reads) and the user's own one; SettingsLocation says which of them a
    // load or a save uses.
    QString iniPath;
    bool iniReadOnly;
    QString userIniPath;

    void setContour(bool on);
    bool getContour() const { return contour; }
    double getElapsedMs() const { return elapsedMs; }
    void rebuildBubbles();
    void loadSettings();
    // What a save did: the file it wrote, or meant to write, and why that
    // failed (empty after a successful write). Nothing changed, nothing is
    // written: the path is empty then.
    struct SaveOutcome
    {
        QString path;
        QString problem;
        // Where the old file went when its text could not be used: it is
        // kept beside, and the file at path is a fresh one.
        QString kept;
    };
    // Writes only what changed since the load, in place: every other byte of
    // the file stays as it was (IniFile). After a load that could not read its
    // file, the values that were not read are written as the defaults, never
    // as the neutral values the canvas shows; a file whose text cannot be used
    // is kept beside and replaced by a fresh one.
    SaveOutcome saveSettings();
    // True when the settings differ from what the last load gave.
    bool settingsChanged() const;
    // The file the last load found but could not read, and why; both empty
    // when it read its file or found none.
    QString unreadPath() const { return loaded.unreadPath; }
    QString unreadReason() const { return loaded.unreadReason; }
    // The name the unread file will be kept under when a change is saved in
    // its place; empty when a save would not replace it (it is not the file
    // a save writes, or it could not even be opened).
    QString unreadKeptAs() const { return loaded.unreadKeptAs; }

    // The mode the painter actually gets (CompositionModes::painted).
    QPainter::CompositionMode compositionMode() const;
    const QList<QSharedPointer<QtBubble>> &getBubbles() const { return bubbles; }
    QRandomGenerator *getRandom() const { return random.data(); }
    // The renderer bubbles paint their discs with during a frame, or none when
    // the frame goes through Qt's own path.
    DiscRenderer *getRenderer() { return renderer.isActive() ? &renderer : nullptr; }
    // The most threads a frame's pixels take (0: as many as the processor
    // runs); benchmarks compare one thread with all.
    void setPaintThreads(int threads) { renderer.setThreads(threads); }
    // Whether the renderer lays the background with its discs, leaving out the
    // pixels they paint whole (the default), or Qt fills all first; tests
    // compare the two.
    void setRendererFills(bool on) { renderer.setFillsFirst(on); }

    // While nobody can see the canvas (display off, window covered, session
    // locked) no frame timer runs and canvas time stands still: the bubbles
    // go on from where they were, and the first frame comes at once.
    void setPaused(bool pause);
    bool isPaused() const { return paused; }
    // The frame timers' period: 25 ms, longer where a frame costs more than
    // it shows (a remote session).
    void setFramePeriod(int ms);
    int getFramePeriod() const { return framePeriodMs; }
    static constexpr int defaultFramePeriodMs = 25;

protected:
    void timerEvent(QTimerEvent *event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Whole milliseconds since construction; tests override it to drive time.
    virtual qint64 clockMs() const { return clock.elapsed(); }
    // The clock less the time spent paused.
    qint64 canvasMs() const { return (paused ? pausedAtMs : clockMs()) - heldMs; }

private:
    // Paced with the process's other canvases (FramePacer).
    void requestFrame() override;
    void startIdleTurn() override;

    // Only what can change between two frames is repainted: every bubble's old
    // and new bounds, or the whole widget after a rebuild or a new colour or mode.
    QRegion changedRegion(double atMs);
    void markTiles(const QRect &area);
    void syncOpaque();
    void startFrameTimers();
    void stopFrameTimers();

    // The settings as the last load left them, and where they came from.
    struct Loaded : SettingFields
    {
        // The file read, and each key's value as it was read there (invalid
        // where the key was missing); empty when no file was read.
        QString path;
        QVariant text[Settings::count];
        QString unreadPath;
        QString unreadReason;
        QString unreadKeptAs;
    } loaded;

    double elapsedMs;
    QElapsedTimer clock;
    QScopedPointer<QRandomGenerator> random;
    QList<QSharedPointer<QtBubble>> bubbles;

    bool repaintAll = true;
    QColor paintedColor;
    int paintedMode = 0;
    // What a paint could not reach (its region was asked for too early), to be
    // repainted with the next frame.
    QRegion unreached;
    std::vector<quint8> tiles;
    // Per row of tiles, the columns [first, end) that hold the marked ones.
    struct TileSpan
    {
        int first;
        int end;
    };
    std::vector<TileSpan> tileSpans;
    DiscRenderer renderer;
    QTimer idleTurn;

    // One frame timer per show; their ids while they run.
    int shows = 0;
    QList<int> frameTimers;
    int framePeriodMs = defaultFramePeriodMs;
    bool paused = false;
    qint64 pausedAtMs = 0;
    qint64 heldMs = 0;
};

#endif // QTBUBBLES_H
