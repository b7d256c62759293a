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
#     Orbelune-<version>-setup.exe (NSIS), with LICENSE.txt and
#     THIRD-PARTY-NOTICES.txt beside them;
#  4. runs the Windows tests (tests/windows) under Wine on virtual X displays.
# ORBELUNE_QT_CACHE moves the cache (default ~/.cache/orbelune) and
# ORBELUNE_WINEPREFIX the tests' Wine prefix (default: in the cache); with
# ORBELUNE_WINDOWS_TESTS=0 it stops after the build.
# ORBELUNE_SIGN_PKCS12=<file.p12> with ORBELUNE_SIGN_PASSWORD_FILE=<file> (and
# optionally ORBELUNE_SIGN_TIMESTAMP_URL) signs the .scr, the uninstaller and
# the setup program (docs/windows.md); unset, they stay unsigned.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows

# A certificate that cannot sign stops the build before it starts, and takes
# the last build's programs with it: bin/ never holds unsigned ones then.
if [ -n "${ORBELUNE_SIGN_PKCS12:-}" ]; then
    fail_signing() {
        echo "windows: cannot sign: $*" >&2
        rm -f build-win64/bin/Orbelune.scr build-win64/bin/Orbelune-*-setup.exe
        exit 1
    }
    p12=$(realpath -e "$ORBELUNE_SIGN_PKCS12" 2>/dev/null) \
        || fail_signing "no certificate file $ORBELUNE_SIGN_PKCS12 (ORBELUNE_SIGN_PKCS12)"
    [ -n "${ORBELUNE_SIGN_PASSWORD_FILE:-}" ] || fail_signing "ORBELUNE_SIGN_PASSWORD_FILE is not set"
    password=$(realpath -e "$ORBELUNE_SIGN_PASSWORD_FILE" 2>/dev/null) \
        || fail_signing "no password file $ORBELUNE_SIGN_PASSWORD_FILE (ORBELUNE_SIGN_PASSWORD_FILE)"
    # Older PKCS#12 files (RC2, as Windows exports them) need OpenSSL's legacy provider.
    openssl pkcs12 -in "$p12" -passin "file:$password" -noout 2>/dev/null \
        || openssl pkcs12 -legacy -in "$p12" -passin "file:$password" -noout 2>/dev/null \
        || fail_signing "$ORBELUNE_SIGN_PKCS12 does not open with the password in $ORBELUNE_SIGN_PASSWORD_FILE"
    sign=(-DORBELUNE_SIGN_PKCS12="$p12" -DORBELUNE_SIGN_PASSWORD_FILE="$password"
        -DORBELUNE_SIGN_TIMESTAMP_URL="${ORBELUNE_SIGN_TIMESTAMP_URL:-}")
else
    sign=(-DORBELUNE_SIGN_PKCS12= -DORBELUNE_SIGN_PASSWORD_FILE= -DORBELUNE_SIGN_TIMESTAMP_URL=)
fi
cache=${ORBELUNE_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orbelune}
export ORBELUNE_QT_CACHE=$cache

start=$SECONDS
qt=$(scripts/windows-qt.sh)
echo "Static Qt for Windows: $qt ($((SECONDS - start)) s)"

start=$SECONDS
export ORBELUNE_QT_PREFIX=$qt
# A build folder configured against another Qt keeps that Qt's paths in its
# cache (each module's and the attribution files'): start its cache anew.
if [ "$(sed -n 's/^Qt5_DIR:[A-Z]*=//p' build-win64/CMakeCache.txt 2>/dev/null)" != "$qt/lib/cmake/Qt5" ]; then
    rm -f build-win64/CMakeCache.txt
fi
if ! scripts/build.sh build-win64 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQt5_DIR="$qt/lib/cmake/Qt5" \
    -DORBELUNE_TESTS=OFF -DORBELUNE_BENCHMARKS=OFF "${sign[@]}"; then
    [ -n "${ORBELUNE_SIGN_PKCS12:-}" ] && rm -f build-win64/bin/Orbelune.scr build-win64/bin/Orbelune-*-setup.exe
    exit 1
fi
scr=$PWD/build-win64/bin/Orbelune.scr
setup=$(ls "$PWD"/build-win64/bin/Orbelune-*-setup.exe)
echo "Built $scr ($(stat -c %s "$scr") bytes) and $setup ($(stat -c %s "$setup") bytes), $((SECONDS - start)) s"

[ "${ORBELUNE_WINDOWS_TESTS:-1}" = 0 ] && exit 0

start=$SECONDS
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
cmake -S tests/windows -B build-win64-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORBELUNE_SCR="$scr" -DORBELUNE_SETUP="$setup" -DORBELUNE_QT_SOURCE="$(cat "$qt/share/qt-attributions/version")" \
    -DORBELUNE_WINEPREFIX="${ORBELUNE_WINEPREFIX:-$cache/wineprefix-$(wine --version | tr -c 'a-zA-Z0-9.\n' _)}" \
    >/dev/null
cmake --build build-win64-tests
status=0
(cd build-win64-tests && ctest --output-on-failure) || status=1
echo "Windows tests: $((SECONDS - start)) s"
exit "$status"
