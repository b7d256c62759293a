#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Installs the Debian packages a task needs: "run" (build the program and run it,
# on a virtual display when there is none), "package" (its Debian package),
# "test" (the default: everything the test suite uses), "windows" (the
# Windows build and its tests under Wine) or "release" (scripts/release.sh).
# As root it installs what is missing with apt-get; otherwise it names them.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config git ccache
    qtbase5-dev qtbase5-dev-tools libxcb1-dev libxcb-dpms0-dev
    # The saver on Wayland: layer surfaces through layer-shell-qt, frames
    # handed to the window's surface (found through Qt's native interface).
    libwayland-dev liblayershellqtinterface-dev layer-shell-qt qtwayland5 qtbase5-private-dev
    qttools5-dev qttools5-dev-tools qttranslations5-l10n
    fonts-dejavu-core
    xvfb xdotool imagemagick
)
task=${1:-test}
if [ "$task" = package ]; then
    packages+=(dpkg-dev fakeroot desktop-file-utils)
elif [ "$task" != run ]; then
    packages+=(libxcb-randr0-dev x11-utils
        binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64
        clang clang-format libclang-rt-14-dev valgrind libbenchmark-dev libcairo2-dev
        dpkg-dev fakeroot
        xscreensaver mate-screensaver dbus-x11 desktop-file-utils
        # A window manager for the dialog's frame; Xephyr for monitors side by side.
        openbox xserver-xephyr x11-xserver-utils
        # Japanese and Chinese glyphs, for the translated dialogs' screenshots.
        fonts-noto-cjk
        # A headless Wayland compositor, its idle daemon, screenshots and keys.
        sway swayidle grim wtype
        # KDE's compositor headless (KWin's virtual backend), its fake-input
        # protocol for the test's keys and pointer, kscreen-doctor to scale
        # one of its outputs, and a session bus of its own for it.
        kwin-wayland plasma-wayland-protocols libkf5screen-bin dbus
        # GNOME's saver and idle watcher: a headless shell (not a dependency
        # of the package, which runs wherever GNOME is).
        gnome-shell
        # ps, to see what a failed test left running.
        procps
        # Every file's licence checked the REUSE way; Debian's policy on the
        # package; the release's winget manifests against winget's schemas.
        reuse lintian python3-jsonschema python3-yaml
        # The release's portable zip.
        zip)
fi
if [ "$task" = windows ] || [ "$task" = release ]; then
    # The static Qt is built from Debian's source package (dpkg-dev unpacks
    # it) with MinGW-w64's posix-thread compilers; Wine runs the result.
    packages+=(perl python3 make g++-mingw-w64-x86-64-posix
        gcc-mingw-w64-x86-64-posix wine wine64
        # The setup program; the notices of the Qt inside it (Qt's own
        # scanner reads its attribution files); signing, where a maintainer
        # has a certificate (and openssl to check it and to make the tests' one).
        nsis qtattributionsscanner-qt5 osslsigncode openssl)
fi

# The test and Windows scripts may run side by side (CI): one installs at a time,
# and the second then finds what the first installed.
if [ "$(id -u)" -eq 0 ]; then
    exec 9>/run/lock/orbelune-deps.lock
    flock 9
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
