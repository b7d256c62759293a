// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef PLANTEDDLLS_H
#define PLANTEDDLLS_H

#include <QDir>
#include <QFile>
#include <QStringList>

// DLLs that are no KnownDLLs, so that Windows looks for them in a program's
// own folder first: what Orbelune.scr imports or Qt loads by name, and what
// the setup program's stub loads. (Qt built without OpenGL names no
// opengl32, and loads d3d9, if ever, from System32 by its full path.)
inline QStringList plantableDlls()
{
    return {QStringLiteral("comctl32"), QStringLiteral("cryptbase"), QStringLiteral("dwmapi"),
            QStringLiteral("mpr"),      QStringLiteral("netapi32"),  QStringLiteral("profapi"),
            QStringLiteral("propsys"),  QStringLiteral("userenv"),   QStringLiteral("uxtheme"),
            QStringLiteral("version"),  QStringLiteral("winmm"),     QStringLiteral("wtsapi32")};
}

// Puts a copy of the planted DLL (planted_win.c) into a folder under each
// name.
inline bool plantDlls(const QString &folder)
{
    const QString planted = qEnvironmentVariable("ORBELUNE_PLANTED_DLL");
    for (const QString &name : plantableDlls()) {
        if (!QFile::copy(planted, QDir(folder).filePath(name + QStringLiteral(".dll"))))
            return false;
    }
    return true;
}

// The planted DLLs that were loaded: each leaves a marker beside itself.
inline QStringList plantedDllsThatRan(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.dll.ran")}, QDir::Files);
}

#endif // PLANTEDDLLS_H
