// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef ARTEFACTS_H
#define ARTEFACTS_H

#include <QString>

// Where an end-to-end test leaves a file for people to look at (screenshots):
// the folder ORBELUNE_ARTEFACTS names, or the build's artefacts folder. The
// folder is made when it is missing.
QString artefactPath(const QString &name);

#endif // ARTEFACTS_H
