// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "settingslocation.h"

#include <QStandardPaths>

// $XDG_CONFIG_HOME/orbelune, lower case as is usual there. Named here, not
// after the application, which is called orbelune or Orbelune by where it runs.
QString userSettingsFolder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QString() : config + QStringLiteral("/orbelune");
}

// What the package manager owns.
bool SettingsLocation::isPackaged(const QString &folder)
{
    return folder == QLatin1String("/usr") || folder.startsWith(QLatin1String("/usr/"));
}

// $XDG_CONFIG_DIRS, each with /orbelune: /etc/xdg/orbelune unless set.
QStringList systemSettingsFolders()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    for (QString &folder : folders)
        folder += QStringLiteral("/orbelune");
    return folders;
}

// Locks here (flock, fcntl) are advisory: they keep nobody from reading or
// replacing the file.
bool isHeldByAnotherProgram(const QString &)
{
    return false;
}
