#include "qtpreview.h"

#include <QCoreApplication>
#include <QTimer>

QtPreview::QtPreview(const QString &handleText, QWidget *parent) : QtBubbles(parent)
{
    Q_UNUSED(handleText)
    QTimer::singleShot(0, this, &QCoreApplication::quit);
}

QtPreview::~QtPreview() = default;
