#!/bin/sh

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Prints the name of the user to run XScreenSaver's daemon as: the daemon
# refuses to start its programs as root. Run as root (as in CI), it creates an
# unprivileged system user once and reuses it; otherwise it names the caller.
set -eu
name=orbelune-xss
if [ "$(id -u)" -ne 0 ]; then
    id -un
    exit 0
fi
if ! id -u "$name" >/dev/null 2>&1; then
    # Two tests may race to create it: the loser finds it made.
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
        "$name" 2>/dev/null || id -u "$name" >/dev/null
fi
echo "$name"
