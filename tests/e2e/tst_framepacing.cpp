// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "qtbubbles.h"
#include "windowsystem.h"
#include "xsession.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>
#include <QtTest>

#include <ctime>

namespace {

// Keeps the processor busy for the given processor time, as a heavy frame does.
void work(double ms)
{
    const std::clock_t start = std::clock();
    while (1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC < ms) {
    }
}

// A canvas whose frames are heavy, writing what happens into a shared log.
// The work is done where the canvas samples its clock, inside its own paint.
class HeavyCanvas : public QtBubbles
{
public:
    HeavyCanvas(const QString &name, QStringList *log) : name(name), log(log) { clock.start(); }

    QString name;
    QStringList *log;
    // Called in the middle of every frame.
    std::function<void()> duringFrame;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        log->append("frame " + name);
        painting = true;
        QtBubbles::paintEvent(event);
        painting = false;
    }
    qint64 clockMs() const override
    {
        if (painting) {
            work(40);
            if (duringFrame)
                duringFrame();
        }
        return clock.elapsed();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        QtBubbles::mousePressEvent(event);
        log->append("click " + name);
    }

private:
    QElapsedTimer clock;
    bool painting = false;
};

const XSession *session = nullptr;

} // namespace

// Input that arrives during a heavy frame is handled before any canvas starts
// another frame, with the real X11 event path under Xvfb.
class TestFramePacing : public QObject
{
    Q_OBJECT

private slots:
    void inputQueuedBehindHeavyFrameComesFirst();
};

void TestFramePacing::inputQueuedBehindHeavyFrameComesFirst()
{
    QStringList log;
    HeavyCanvas left("left", &log);
    HeavyCanvas right("right", &log);
    for (HeavyCanvas *canvas : {&left, &right}) {
        canvas->count = 0;
        canvas->setWindowFlags(Qt::FramelessWindowHint);
    }
    left.setGeometry(0, 0, 320, 480);
    right.setGeometry(320, 0, 320, 480);
    left.show();
    right.show();
    QVERIFY(QTest::qWaitForWindowExposed(&left));
    QVERIFY(QTest::qWaitForWindowExposed(&right));

    // Both canvases keep painting heavy frames; in one of the left one's, a
    // click reaches the X server and the client's queue.
    int frames = 0;
    bool sent = false;
    left.duringFrame = [&] {
        if (++frames < 4 || sent)
            return;
        sent = true;
        QVERIFY(session->xdotool({"mousemove", "100", "100", "click", "1"}));
        work(30);
        log.append("sent");
    };
    QTRY_VERIFY_WITH_TIMEOUT(log.contains("click left"), 30000);
    const int at = log.indexOf("sent");
    QVERIFY(at >= 0);
    QCOMPARE(log.value(at + 1), QString("click left"));
}

int main(int argc, char **argv)
{
    XSession x({QStringLiteral("640x480x24")});
    if (!x.isRunning()) {
        qWarning("no Xvfb");
        return 1;
    }
    session = &x;
    qputenv("DISPLAY", x.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // What the program does before Qt starts: no OpenGL, no session bus.
    if (!WindowSystem::prepare(argc, argv, RunMode::Saver))
        return 1;
    QApplication app(argc, argv);
    TestFramePacing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_framepacing.moc"
