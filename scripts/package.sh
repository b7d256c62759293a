#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Builds the program alone (no tests) in Release and makes its Debian package;
# prints the package's path on stdout, everything else on stderr, and nothing
# on stdout when it fails:
#   deb=$(scripts/package.sh) && sudo apt install "$deb"
set -euo pipefail
cd "$(dirname "$0")/.."
{
    scripts/deps.sh package
    scripts/build.sh build-package -DCMAKE_BUILD_TYPE=Release -DORBELUNE_TESTS=OFF \
        -DORBELUNE_BENCHMARKS=OFF
    rm -rf build-package/deb
    (cd build-package && cpack -G DEB -B "$PWD/deb")
} >&2
ls "$PWD"/build-package/deb/orbelune_*.deb
