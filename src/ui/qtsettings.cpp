#include "qtsettings.h"

#include <QCoreApplication>
#include <QTimer>

QtSettings::QtSettings(QWidget *parent) : QDialog(parent)
{
    QTimer::singleShot(0, this, &QCoreApplication::quit);
}

QtSettings::~QtSettings() = default;
