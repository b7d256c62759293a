// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "settingslocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace SettingsLocation {

namespace {
const QString fileName = QStringLiteral("Orbelune.ini");
} // namespace

QString besideExecutable()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
}

QString shared()
{
    return isPackaged(QCoreApplication::applicationDirPath()) ? systemDefaults()
                                                              : besideExecutable();
}

QString systemDefaults()
{
    const QStringList folders = systemSettingsFolders();
    for (const QString &folder : folders) {
        const QString path = folder + QLatin1Char('/') + fileName;
        if (QFileInfo::exists(path))
            return path;
    }
    return folders.isEmpty() ? QString() : folders.first() + QLatin1Char('/') + fileName;
}

QString perUser()
{
    const QString folder = userSettingsFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + fileName;
}

QString forReading(const QString &shared, const QString &perUser, bool sharedReadOnly)
{
    // Only a user who has saved has a file of their own; without one there is
    // nothing to decide, and a saver start tries no write in the program's folder.
    if (perUser.isEmpty() || !QFileInfo::exists(perUser))
        return shared;
    return !sharedReadOnly && canWrite(shared) ? shared : perUser;
}

QString forWriting(const QString &shared, const QString &perUser, bool sharedReadOnly)
{
    if (sharedReadOnly)
        return perUser;
    // A file held for the moment is still the place: the save there fails
    // and says so, rather than leaving the change in a file that is no longer
    // read once the other program lets go.
    if (perUser.isEmpty() || isHeldByAnotherProgram(shared) || canWrite(shared))
        return shared;
    return perUser;
}

bool canWrite(const QString &path)
{
    return writeProblem(path).isEmpty();
}

QString writeProblem(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return QCoreApplication::translate("SettingsLocation", "its folder does not exist");
    if (info.exists() || info.isSymLink()) {
        // A FIFO would block the open below; a device or folder is no file.
        if (!info.isFile())
            return QCoreApplication::translate("SettingsLocation",
                                               "something other than a file is in its place");
        if (isHeldByAnotherProgram(path))
            return QCoreApplication::translate("SettingsLocation", "another program has it open");
        // QSettings opens the file so before it replaces it; a file marked
        // read-only is not replaced either.
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            return reasonPhrase(file.errorString());
        if (!info.isWritable())
            return QCoreApplication::translate("SettingsLocation", "it is marked read-only");
    }
    // The file is replaced by renaming a new one over it, made in its folder.
    QTemporaryFile probe(folder + QStringLiteral("/.Orbelune-XXXXXX"));
    if (!probe.open())
        return reasonPhrase(probe.errorString());
    return QString();
}

QString folderProblem(const QString &folder)
{
    // The nearest part of the path that exists is what refused.
    QFileInfo existing(folder);
    while (!existing.exists() && !existing.isSymLink() && !existing.isRoot() &&
           existing.absolutePath() != existing.absoluteFilePath())
        existing = QFileInfo(existing.absolutePath());
    const QString where = QDir::toNativeSeparators(existing.absoluteFilePath());
    if (!existing.isDir())
        return QCoreApplication::translate("SettingsLocation",
                                           "the folder %1 cannot be made: %2 is not a folder")
            .arg(QDir::toNativeSeparators(folder), where);
    QTemporaryFile probe(existing.absoluteFilePath() + QStringLiteral("/.Orbelune-XXXXXX"));
    const QString why = probe.open()
                            ? QCoreApplication::translate("SettingsLocation", "unknown error")
                            : reasonPhrase(probe.errorString());
    return QCoreApplication::translate("SettingsLocation", "the folder %1 cannot be made in %2: %3")
        .arg(QDir::toNativeSeparators(folder), where, why);
}

QString reasonPhrase(const QString &systemText)
{
    QString phrase = systemText.trimmed();
    while (phrase.endsWith(QLatin1Char('.')))
        phrase.chop(1);
    return phrase;
}

} // namespace SettingsLocation
