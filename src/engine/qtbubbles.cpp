#include "qtbubbles.h"

#include "inifileguard.h"
#include "qtbubble.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTime>

namespace {
constexpr int framePeriodMs = 25;
constexpr int lastCompositionMode = QPainter::RasterOp_NotDestination;

// QVariant turns a text beyond the int range into a wrapped number (2147483648
// reads as -2147483648); QString's own conversion gives 0, like any other text
// that is no int.
int intValue(const QVariant &value)
{
    if (value.type() == QVariant::String)
        return value.toString().toInt();
    return value.toInt();
}
} // namespace

QtBubbles::QtBubbles(QWidget *parent)
    : QWidget(parent), iniPath(QCoreApplication::applicationDirPath() + "/Orbelune.ini"),
      contour(true), count(5), mode(0), color(Qt::darkGray), elapsedMs(0)
{
    clock.start();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // An invalid time gives 0 ms since midnight, hence a fixed seed.
    const QTime now = QTime::currentTime();
    random.reset(new QRandomGenerator(quint32(now.isValid() ? now.msecsSinceStartOfDay() : 0)));

    loadSettings();
}

QtBubbles::~QtBubbles()
{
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
    const int n = qMin(count, maxBubbles);
    for (int i = 0; i < n; ++i)
        bubbles.append(QSharedPointer<QtBubble>::create(contour, random.data(), this));
}

void QtBubbles::loadSettings()
{
    if (!QFile(iniPath).exists())
        return;
    // A file QSettings must not parse reads like an unreadable one: no values.
    QScopedPointer<QSettings> settings;
    if (IniFileGuard::isSafe(iniPath))
        settings.reset(new QSettings(iniPath, QSettings::IniFormat));
    const auto value = [&](const char *key) {
        return settings ? settings->value(key) : QVariant();
    };
    contour = value("Contour").toBool();
    mode = intValue(value("Mode"));
    count = intValue(value("Count"));
    color = QColor(value("Color").toString());
}

void QtBubbles::saveSettings()
{
    // QSettings parses the whole old file before writing it back; one it must
    // not parse stays as it is, like a file that cannot be written.
    if (!IniFileGuard::isSafe(iniPath))
        return;
    QSettings settings(iniPath, QSettings::IniFormat);
    settings.setValue("Contour", contour);
    settings.setValue("Count", count);
    settings.setValue("Mode", mode);
    settings.setValue("Color", color.name());
}

QPainter::CompositionMode QtBubbles::compositionMode() const
{
    if (mode < 0 || mode > lastCompositionMode)
        return QPainter::CompositionMode_SourceOver;
    return QPainter::CompositionMode(mode);
}

void QtBubbles::timerEvent(QTimerEvent *event)
{
    QWidget::timerEvent(event);
    update();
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
    QWidget::paintEvent(event);
    elapsedMs = double(clockMs());

    QPainter painter(this);
    painter.fillRect(0, 0, width(), height(), color);
    painter.setCompositionMode(compositionMode());
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const QSharedPointer<QtBubble> &bubble : qAsConst(bubbles))
        bubble->paint(&painter);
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
    startTimer(framePeriodMs, Qt::CoarseTimer);
}
