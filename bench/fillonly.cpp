// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// The live floor: a full-screen widget that only fills itself every 25 ms,
// timed the way the saver is. The measurement script runs it beside the saver.
// With --text it is a 400x300 window that also draws one line of text: the
// floor of any window with text in it, which has Qt load its font database.

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

class FillOnly : public QWidget
{
public:
    explicit FillOnly(const QString &text) : text(text)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        startTimer(25, Qt::CoarseTimer);
    }

protected:
    void timerEvent(QTimerEvent *) override { update(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkGray);
        if (!text.isEmpty())
            painter.drawText(rect(), Qt::AlignCenter, text);
    }

private:
    const QString text;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool withText = QCoreApplication::arguments().contains(QStringLiteral("--text"));
    FillOnly widget(withText ? QStringLiteral("Orbelune") : QString());
    widget.setWindowTitle("Orbelune fill-only floor");
    if (withText) {
        // Sized by its text before it is shown, as a layout sizes a dialog:
        // the font database is loaded before the window maps.
        widget.resize(qMax(400, widget.fontMetrics().horizontalAdvance(QStringLiteral("Orbelune"))),
                      300);
        widget.show();
        return app.exec();
    }
    // Without a window manager a full-screen request alone keeps the default
    // size: cover the screen the way the saver's windows do.
    widget.setWindowFlags(Qt::FramelessWindowHint);
    widget.setGeometry(QGuiApplication::primaryScreen()->geometry());
    widget.showFullScreen();
    return app.exec();
}
