// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "idlewatcher.h"

#include <cstdio>
#include <cstdlib>

// Windows starts its screen saver itself.
int IdleWatcher::run(int, char *[], const QStringList &)
{
    std::fputs("Orbelune: --watch-idle is for GNOME sessions; Windows starts the screen saver "
               "itself\n",
               stderr);
    return EXIT_FAILURE;
}
