#include "qtsettings.h"

#include "htmllink.h"
#include "qtabout.h"
#include "qtbubbles.h"
#include "qtpushbuttoncolor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScopedPointer>
#include <QSpinBox>
#include <QStyle>
#include <QSysInfo>
#include <QThread>

namespace {
// Highest mode the spin box offers; a stored value outside 0..34 stays in the
// canvas, and in the file, until the user moves the box.
constexpr int lastOfferedMode = 34;
} // namespace

QtSettings::QtSettings(QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint), canvas(nullptr)
{
    setWindowTitle(tr("Settings"));
    auto *group = new QGroupBox(
        QLatin1Char(' ') + QCoreApplication::applicationName() + QLatin1Char(' '), this);

    auto *built = new QLabel(buildLine(buildDate(), QDate::currentDate()), group);
    auto *system = new QLabel(tr("Running on ") + QSysInfo::prettyProductName() +
                                  tr(" using %1 threads.").arg(QThread::idealThreadCount()),
                              group);

    canvas = new QtBubbles(this);

    auto *colorCaption = new QLabel(QStringLiteral("Color:"), group);
    auto *colorButton = new QtPushButtonColor(canvas->color, group);
    connect(colorButton, &QtPushButtonColor::colorChanged, this,
            [this](QColor color) { canvas->color = color; });

    auto *modeCaption = new QLabel(QStringLiteral("Mode:"), group);
    auto *modeBox = new QSpinBox(group);
    modeBox->setAlignment(Qt::AlignRight);
    modeBox->setRange(0, lastOfferedMode);
    modeBox->setValue(canvas->mode);
    // Connected only now: the clamped initial value must not reach the canvas.
    connect(modeBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int mode) { canvas->mode = mode; });

    auto *rim = new QCheckBox(QStringLiteral("Contouring"), group);
    rim->setChecked(canvas->getContour());
    connect(rim, &QAbstractButton::clicked, this, [this](bool on) { canvas->setContour(on); });

    auto *groupGrid = new QGridLayout(group);
    groupGrid->addWidget(built, 0, 0, 1, 2);
    groupGrid->addWidget(system, 1, 0, 1, 2);
    groupGrid->addWidget(canvas, 2, 0, 1, 2);
    groupGrid->addWidget(colorCaption, 3, 0);
    groupGrid->addWidget(colorButton, 3, 1);
    groupGrid->addWidget(modeCaption, 4, 0);
    groupGrid->addWidget(modeBox, 4, 1);
    groupGrid->addWidget(rim, 5, 0, 1, 2);

    auto *link = new QLabel(tuneLink(), group);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setOpenExternalLinks(true);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton));
    // Ok closes like the frame's close button; nothing is accepted.
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    auto *about = new QPushButton(tr("About..."), buttons);
    about->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogHelpButton));
    connect(about, &QPushButton::clicked, this, [this] {
        QScopedPointer<QtAbout> box(new QtAbout(this));
        box->exec();
    });
    buttons->addButton(about, QDialogButtonBox::NoRole);

    auto *grid = new QGridLayout(this);
    grid->addWidget(group);
    grid->addWidget(link, 2, 0, Qt::AlignCenter);
    grid->addWidget(buttons);
}

QtSettings::~QtSettings()
{
    if (canvas)
        canvas->saveSettings();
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
    const QString date = QLocale().toString(built, QStringLiteral("dddd, d MMMM yyyy"));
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
    const QString text = QStringLiteral("%1 %2 Recommended tune %3 %4")
                             .arg(QChar(0x2669))
                             .arg(QChar(0x266A))
                             .arg(QChar(0x266B))
                             .arg(QChar(0x266C));
    return htmlLink(tuneUrl(), text);
}
