#include "hostwindowapi.h"
#include "qtpreview.h"

#include <QSharedPointer>
#include <QtTest>

#include <limits>

namespace {

// A host window with scripted answers. The log outlives the layer, which the
// preview owns.
struct HostScript
{
    QStringList calls;
    QList<bool> answers; // isWindow answers, in order; then `alive`
    bool alive = true;
    int isWindowCalls = 0;
    bool rectReadable = true;
    HostRect rect{0, 0, 320, 200};
    QWidget *widgetAtSetParent = nullptr;
};

class FakeHost : public HostWindowApi
{
public:
    explicit FakeHost(QSharedPointer<HostScript> script) : s(std::move(script)) {}

    bool isWindow(HostHandle window) override
    {
        ++s->isWindowCalls;
        if (window == 0)
            return false;
        return s->answers.isEmpty() ? s->alive : s->answers.takeFirst();
    }
    void setParent(HostHandle child, HostHandle parent) override
    {
        s->widgetAtSetParent = QWidget::find(WId(child));
        s->calls << QStringLiteral("setParent %1 %2").arg(child).arg(parent);
    }
    bool getClientRect(HostHandle window, HostRect *rect) override
    {
        s->calls << QStringLiteral("getClientRect %1").arg(window);
        if (s->rectReadable)
            *rect = s->rect;
        return s->rectReadable;
    }

private:
    QSharedPointer<HostScript> s;
};

// Records instead of ending the event loop or blocking the thread, and which
// timers have ticked.
class TestPreview : public QtPreview
{
public:
    TestPreview(const QString &handleText, const QSharedPointer<HostScript> &script)
        : QtPreview(handleText, nullptr, std::make_unique<FakeHost>(script))
    {}

    QVector<int> ends;
    QVector<int> sleeps;
    QMap<int, int> ticks; // timer id -> ticks

protected:
    void endRun(int status) override { ends << status; }
    void sleepMs(int ms) override { sleeps << ms; }
    void timerEvent(QTimerEvent *event) override
    {
        ++ticks[event->timerId()];
        QtPreview::timerEvent(event);
    }
};

} // namespace

class TestPreviewWindow : public QObject
{
    Q_OBJECT

private slots:
    void parsesHandle_data();
    void parsesHandle();
    void plantsItselfInHost();
    void unreadableClientRectUsesSizeHint();
    void waitsBoundedForHost_data();
    void waitsBoundedForHost();
    void endsWhenHostGoesOnEitherTimer();
    void inputNeitherEndsNorHidesPointer();
    void productionLayerOffscreenHasNoHost();
};

void TestPreviewWindow::parsesHandle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("handle");

    QTest::newRow("decimal") << "4194305" << quint64(4194305);
    QTest::newRow("zero") << "0" << quint64(0);
    QTest::newRow("leading zeros") << "007" << quint64(7);
    QTest::newRow("largest") << "18446744073709551615" << quint64(18446744073709551615ull);
    QTest::newRow("overflowing 20 digits") << "18446744073709551616" << quint64(0);
    QTest::newRow("hex") << "0x400001" << quint64(0);
    QTest::newRow("empty") << "" << quint64(0);
    QTest::newRow("negative") << "-5" << quint64(0);
    QTest::newRow("plus sign") << "+5" << quint64(5);
    QTest::newRow("surrounding blanks") << " 42\t" << quint64(42);
    QTest::newRow("inner space") << "4 2" << quint64(0);
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0664\u0662") << quint64(0);
    QTest::newRow("fullwidth digits") << QString::fromUtf8("\uff14\uff12") << quint64(0);
}

void TestPreviewWindow::parsesHandle()
{
    QFETCH(QString, text);
    QFETCH(quint64, handle);
    if (handle > std::numeric_limits<HostHandle>::max())
        handle = 0;
    QCOMPARE(quint64(QtPreview::parseHandle(text)), handle);

    TestPreview preview(text, QSharedPointer<HostScript>::create());
    QCOMPARE(quint64(preview.getHostWindow()), handle);
}

void TestPreviewWindow::plantsItselfInHost()
{
    auto script = QSharedPointer<HostScript>::create();
    QStringList log;
    {
        TestPreview preview(QStringLiteral("4194305"), script);

        // The canvas's own native window went to the host, then the size was read.
        QCOMPARE(script->widgetAtSetParent, &preview);
        QCOMPARE(script->calls,
                 QStringList({QStringLiteral("setParent %1 4194305").arg(preview.winId()),
                              QStringLiteral("getClientRect 4194305")}));
        QVERIFY(preview.testAttribute(Qt::WA_WState_Created));
        QVERIFY(preview.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(preview.pos(), QPoint(0, 0));
        QCOMPARE(preview.size(), QSize(320, 200));
        QVERIFY(!preview.isVisible());
        QCOMPARE(script->isWindowCalls, 0);

        // Later host sizes are not followed.
        script->rect = HostRect{0, 0, 640, 480};
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QTRY_VERIFY(script->isWindowCalls > 2);
        QCOMPARE(preview.size(), QSize(320, 200));
        log = script->calls;
    }
    // Nothing is asked of the host when the preview goes.
    QCOMPARE(script->calls, log);
}

void TestPreviewWindow::unreadableClientRectUsesSizeHint()
{
    auto script = QSharedPointer<HostScript>::create();
    script->rectReadable = false;
    TestPreview preview(QStringLiteral("77"), script);
    QCOMPARE(preview.size(), static_cast<QWidget &>(preview).sizeHint());
    QCOMPARE(preview.pos(), QPoint(0, 0));
}

void TestPreviewWindow::waitsBoundedForHost_data()
{
    QTest::addColumn<QString>("handleText");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("alive");
    QTest::addColumn<int>("sleeps");
    QTest::addColumn<bool>("hostFound");

    QTest::newRow("host there at once") << "77" << QList<bool>{} << true << 0 << true;
    QTest::newRow("host appears on the third test")
        << "77" << QList<bool>{false, false} << true << 2 << true;
    QTest::newRow("host appears on the last test")
        << "77" << QList<bool>{false, false, false, false} << true << 4 << true;
    QTest::newRow("host never appears") << "77" << QList<bool>{} << false << 4 << false;
    QTest::newRow("handle zero: nothing to wait for") << "0" << QList<bool>{} << true << 0 << false;
}

void TestPreviewWindow::waitsBoundedForHost()
{
    QFETCH(QString, handleText);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, alive);
    QFETCH(int, sleeps);
    QFETCH(bool, hostFound);

    auto script = QSharedPointer<HostScript>::create();
    script->answers = answers;
    script->alive = alive;
    TestPreview preview(handleText, script);
    preview.show();

    QCOMPARE(preview.sleeps, QVector<int>(sleeps, QtPreview::hostWaitStepMs));
    // A failure is queued: the show handler runs before the event loop does.
    QVERIFY(preview.ends.isEmpty());
    QCOMPARE(preview.testAttribute(Qt::WA_DontShowOnScreen), !hostFound);
    if (hostFound) {
        QTRY_VERIFY(script->isWindowCalls > sleeps + 3);
        QVERIFY(preview.ends.isEmpty());
    } else {
        QTRY_VERIFY(!preview.ends.isEmpty());
        // A preview that never had a host never reports success.
        QTRY_VERIFY(preview.ends.size() > 2);
        QCOMPARE(preview.ends, QVector<int>(preview.ends.size(), EXIT_FAILURE));
    }
}

void TestPreviewWindow::endsWhenHostGoesOnEitherTimer()
{
    auto script = QSharedPointer<HostScript>::create();
    TestPreview preview(QStringLiteral("77"), script);
    preview.show();

    // The frame timer and the one-second check timer both tick.
    QTRY_COMPARE_WITH_TIMEOUT(preview.ticks.size(), 2, 5000);
    QVERIFY(preview.ends.isEmpty());

    script->alive = false;
    for (const int id : preview.ticks.keys()) {
        preview.ends.clear();
        QTimerEvent tick(id);
        QCoreApplication::sendEvent(&preview, &tick);
        QCOMPARE(preview.ends, QVector<int>{EXIT_SUCCESS});
    }
    // And so do the running timers.
    preview.ends.clear();
    QTRY_VERIFY(!preview.ends.isEmpty());
    QCOMPARE(preview.ends.first(), EXIT_SUCCESS);
}

void TestPreviewWindow::inputNeitherEndsNorHidesPointer()
{
    auto script = QSharedPointer<HostScript>::create();
    TestPreview preview(QStringLiteral("77"), script);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));

    for (int i = 0; i < 15; ++i)
        QTest::mouseMove(&preview, QPoint(10 + i, 10 + i));
    QTest::mouseClick(&preview, Qt::LeftButton);
    QTest::mouseClick(&preview, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::keyClick(&preview, Qt::Key_Space);
    QTest::keyClick(&preview, Qt::Key_Escape);

    const int checked = script->isWindowCalls;
    QTRY_VERIFY(script->isWindowCalls > checked + 2);
    QVERIFY(preview.ends.isEmpty());
    QCOMPARE(preview.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!preview.testAttribute(Qt::WA_SetCursor));
}

void TestPreviewWindow::productionLayerOffscreenHasNoHost()
{
    // Without foreign windows no handle names a window, so the rectangle
    // cannot be read either.
    const std::unique_ptr<HostWindowApi> api = HostWindowApi::create();
    HostRect rect{1, 2, 3, 4};
    QVERIFY(!api->isWindow(77));
    QVERIFY(!api->getClientRect(77, &rect));
    QCOMPARE(rect.right, 3);

    QtPreview preview(QStringLiteral("77"), nullptr);
    QCOMPARE(quint64(preview.getHostWindow()), quint64(77));
    QCOMPARE(preview.size(), static_cast<QWidget &>(preview).sizeHint());
}

QTEST_MAIN(TestPreviewWindow)
#include "tst_preview.moc"
