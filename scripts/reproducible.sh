#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Builds the Debian package and, with "windows", Orbelune.scr and its setup
# program twice from the committed HEAD, in two folders of different names,
# with SOURCE_DATE_EPOCH set from the commit's time as Debian's builds do, and
# compares the results byte for byte. Needs what scripts/package.sh (and scripts/windows.sh) need;
# the Windows half uses the static Qt that scripts/windows.sh built.
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$SECONDS

build() {
    local dir=$1
    git clone -q "$PWD" "$dir"
    cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBELUNE_TESTS=OFF \
        -DORBELUNE_BENCHMARKS=OFF >/dev/null
    cmake --build "$dir/build" >/dev/null
    (cd "$dir/build" && cpack -G DEB -B "$dir/deb" >/dev/null)
    if [ "$windows" = 1 ]; then
        cmake -S "$dir" -B "$dir/build-win64" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$dir/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
            -DQt5_DIR="$qt/lib/cmake/Qt5" -DORBELUNE_TESTS=OFF -DORBELUNE_BENCHMARKS=OFF >/dev/null
        cmake --build "$dir/build-win64" >/dev/null
    fi
}

windows=0
if [ "${1:-}" = windows ]; then
    windows=1
    qt=$(scripts/windows-qt.sh)
    export ORBELUNE_QT_PREFIX=$qt
fi
build "$work/one"
build "$work/second-folder"

status=0
compare() {
    if cmp -s "$1" "$2"; then
        echo "same: ${1#"$work"/one/} ($(stat -c %s "$1") bytes)"
    else
        echo "DIFFERENT: ${1#"$work"/one/}: $(cmp "$1" "$2" | head -n1)" >&2
        status=1
    fi
}
deb=$(cd "$work/one/deb" && ls orbelune_*.deb)
compare "$work/one/deb/$deb" "$work/second-folder/deb/$deb"
if [ "$windows" = 1 ]; then
    compare "$work/one/build-win64/bin/Orbelune.scr" "$work/second-folder/build-win64/bin/Orbelune.scr"
    setup=$(cd "$work/one/build-win64/bin" && ls Orbelune-*-setup.exe)
    compare "$work/one/build-win64/bin/$setup" "$work/second-folder/build-win64/bin/$setup"
    for text in LICENSE.txt THIRD-PARTY-NOTICES.txt; do
        compare "$work/one/build-win64/bin/$text" "$work/second-folder/build-win64/bin/$text"
    done
fi
echo "Reproducible builds checked in $((SECONDS - start)) s"
exit "$status"
