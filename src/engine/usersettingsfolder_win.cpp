#include "settingslocation.h"

#include <QFileInfo>
#include <QStandardPaths>

// %APPDATA%\Orbelune: the roaming profile, which follows the user to other
// machines. Qt names that folder only with the application's name appended,
// and the .scr may have been renamed: its parent is the folder wanted.
QString userSettingsFolder()
{
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return appData.isEmpty() ? QString() : QFileInfo(appData).path() + QStringLiteral("/Orbelune");
}
