#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; with
# the argument "windows", also those of the Windows build and its tests under
# Wine. As root it installs what is missing with apt-get; otherwise it names them.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qtbase5-dev qtbase5-dev-tools libxcb1-dev libxcb-randr0-dev
    fonts-dejavu-core
    xvfb xdotool x11-utils imagemagick
    binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64
    clang libclang-rt-14-dev valgrind libbenchmark-dev
    dpkg-dev fakeroot
    xscreensaver
)
if [ "${1:-}" = windows ]; then
    # The static Qt is built from Debian's source package (dpkg-dev unpacks
    # it) with MinGW-w64's posix-thread compilers; Wine runs the result.
    packages+=(dpkg-dev perl python3 make g++-mingw-w64-x86-64-posix
        gcc-mingw-w64-x86-64-posix wine wine64)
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
