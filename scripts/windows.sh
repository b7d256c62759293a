#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Builds Orbelune.scr for 64-bit Windows and tests it under Wine:
#  1. installs the Debian packages it needs (as root);
#  2. builds a static Qt from Debian's Qt source package with MinGW-w64, once,
#     into a cache outside the repository (scripts/windows-qt.sh; about an hour
#     on two cores the first time, nothing after);
#  3. cross-compiles build-win64/bin/Orbelune.scr and its setup program,
#     Orbelune-<version>-setup.exe (NSIS);
#  4. runs the Windows tests (tests/windows) under Wine on virtual X displays.
# ORBELUNE_QT_CACHE moves the cache (default ~/.cache/orbelune) and
# ORBELUNE_WINEPREFIX the tests' Wine prefix (default: in the cache); with
# ORBELUNE_WINDOWS_TESTS=0 it stops after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows
cache=${ORBELUNE_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orbelune}
export ORBELUNE_QT_CACHE=$cache

start=$SECONDS
qt=$(scripts/windows-qt.sh)
echo "Static Qt for Windows: $qt ($((SECONDS - start)) s)"

start=$SECONDS
export ORBELUNE_QT_PREFIX=$qt
scripts/build.sh build-win64 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQt5_DIR="$qt/lib/cmake/Qt5" \
    -DORBELUNE_TESTS=OFF -DORBELUNE_BENCHMARKS=OFF
scr=$PWD/build-win64/bin/Orbelune.scr
setup=$(ls "$PWD"/build-win64/bin/Orbelune-*-setup.exe)
echo "Built $scr ($(stat -c %s "$scr") bytes) and $setup ($(stat -c %s "$setup") bytes), $((SECONDS - start)) s"

[ "${ORBELUNE_WINDOWS_TESTS:-1}" = 0 ] && exit 0

start=$SECONDS
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
cmake -S tests/windows -B build-win64-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORBELUNE_SCR="$scr" -DORBELUNE_SETUP="$setup" -DORBELUNE_WINEPREFIX="${ORBELUNE_WINEPREFIX:-$cache/wineprefix-$(wine --version | tr -c 'a-zA-Z0-9.\n' _)}" \
    >/dev/null
cmake --build build-win64-tests
status=0
(cd build-win64-tests && ctest --output-on-failure) || status=1
echo "Windows tests: $((SECONDS - start)) s"
exit "$status"
