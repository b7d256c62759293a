// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef LOCKEDPATH_H
#define LOCKEDPATH_H

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

// A file or folder nobody may write, root included: root ignores permission
// bits but not the immutable attribute. Writable again once out of scope.
class LockedPath
{
public:
    explicit LockedPath(const QString &path) : path(path)
    {
        const auto read = QFile::ReadOwner | QFile::ReadOther;
        const auto enter = QFile::ExeOwner | QFile::ExeOther;
        QFile::setPermissions(path, QFileInfo(path).isDir() ? read | enter : read);
        if (geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
    }
    ~LockedPath()
    {
        if (geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    LockedPath(const LockedPath &) = delete;
    LockedPath &operator=(const LockedPath &) = delete;

private:
    QString path;
};

#endif // LOCKEDPATH_H
