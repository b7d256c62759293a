// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// The live floor: a full-screen widget that only fills itself every 25 ms,
// timed the way the saver is. The measurement script runs it beside the saver.

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

class FillOnly : public QWidget
{
public:
    FillOnly()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        startTimer(25, Qt::CoarseTimer);
    }

protected:
    void timerEvent(QTimerEvent *) override { update(); }
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::darkGray); }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FillOnly widget;
    widget.setWindowTitle("Orbelune fill-only floor");
    // Without a window manager a full-screen request alone keeps the default
    // size: cover the screen the way the saver's windows do.
    widget.setWindowFlags(Qt::FramelessWindowHint);
    widget.setGeometry(QGuiApplication::primaryScreen()->geometry());
    widget.showFullScreen();
    return app.exec();
}
