#include "settingslocation.h"

#include <QStandardPaths>

// $XDG_CONFIG_HOME/orbelune, lower case as is usual there. Named here, not
// after the application, which is called orbelune or Orbelune by where it runs.
QString userSettingsFolder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QString() : config + QStringLiteral("/orbelune");
}
