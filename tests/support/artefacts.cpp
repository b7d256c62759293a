// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "artefacts.h"

#include <QDir>

// Builds an artefact's path from a folder looked up on each call and created with its parents.
QString artefactPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("ORBELUNE_ARTEFACTS", QStringLiteral(ARTEFACT_DIR));
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
}
