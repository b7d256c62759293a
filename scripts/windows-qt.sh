#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Builds a static Qt for 64-bit Windows from Debian's own Qt source package with
# MinGW-w64, once, into a cache outside the repository, and prints its prefix.
# The cache is keyed by the source version, the configure line and what the
# prefix keeps beside Qt's own install, so a change to any builds a new one
# beside the old.
set -euo pipefail

cache=${ORBELUNE_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orbelune}
jobs=${ORBELUNE_QT_JOBS:-$(nproc)}

# Qt's Windows platform plugin needs a thread model with std::thread: the -posix
# variant of MinGW-w64's compilers, not Debian's default win32 one.
configure_line=(
    -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
    -static -static-runtime -release -opensource -confirm-license
    -nomake examples -nomake tests
    -no-opengl -no-direct2d -no-vulkan
    -qt-zlib -qt-pcre -qt-libpng -no-libjpeg -qt-harfbuzz -no-freetype
    -no-dbus -no-icu -no-openssl
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-testlib
    -no-feature-concurrent -no-feature-printer
    # Debian's repack drops src/3rdparty/wintab, which tablet input needs.
    -no-feature-tabletevent
)

# Beside Qt's install the prefix keeps share/qt-attributions: Qt's own
# qt_attribution.json files with the licence files they name, the source's
# version and the configure line, which the notices of a program linked with
# this Qt are made from (installer/notices.cmake decides which parts of them
# this configure line builds in). Bump it when that changes.
kept=attributions-1

log() { echo "windows-qt: $*" >&2; }

# The source version comes from the same archive the machine already installs
# from: a deb-src entry mirroring its deb entries.
ensure_deb_src() {
    if apt-cache showsrc qtbase-opensource-src 2>/dev/null | grep -q '^Version:'; then
        return
    fi
    [ "$(id -u)" -eq 0 ] || { log "needs a deb-src entry for Debian's archive (run as root once)"; exit 1; }
    local list=/etc/apt/sources.list.d/orbelune-src.sources
    {
        for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] && [ "$f" != "$list" ] || continue
            grep -q 'debian.org/debian$' "$f" || continue
            awk 'BEGIN{RS="";ORS="\n\n"} /Types: deb/ && /debian.org\/debian\n/ {sub(/Types: deb/,"Types: deb-src"); print}' "$f"
            break
        done
    } >"$list.tmp"
    if ! [ -s "$list.tmp" ]; then
        # Classic one-line lists.
        grep -hE '^deb .*debian.org/debian ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' >"${list%.sources}.list" || true
        rm -f "$list.tmp"
    else
        mv "$list.tmp" "$list"
    fi
    apt-get update -qq
}

# Qt's attribution files and the licence files they name, in the source's
# layout (their paths are relative), so that Qt's scanner reads them as it
# reads the source.
keep_attributions() {
    local src=$1 dest=$2
    qtattributionsscanner --output-format json -s -o "$work/attributions.json" "$src/src"
    python3 - "$src" "$dest" "$work/attributions.json" <<'EOF'
import json, os, re, shutil, sys
src, dest, scanned = sys.argv[1:]
files = set()
for root, _, names in os.walk(os.path.join(src, "src")):
    if "qt_attribution.json" in names:
        files.add(os.path.join(root, "qt_attribution.json"))
# With the licence files the scanner names, the others beside them: a file
# that offers a choice ("FTL or GPL-2.0") names the chosen texts there.
for entry in json.load(open(scanned)):
    if entry.get("LicenseFile"):
        named = os.path.normpath(entry["LicenseFile"])
        files.add(named)
        folder = os.path.dirname(named)
        files.update(os.path.join(folder, n) for n in os.listdir(folder)
                     if re.search(r"licen[cs]e|copying|^ftl|^gpl", n, re.I)
                     and os.path.isfile(os.path.join(folder, n)))
for f in sorted(files):
    target = os.path.join(dest, os.path.relpath(f, src))
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(f, target)
EOF
    echo "$version" >"$dest/version"
    echo "${configure_line[*]}" >"$dest/configure"
}

ensure_deb_src
version=$(apt-cache showsrc qtbase-opensource-src | sed -n 's/^Version: //p' | sort -V | tail -n1)
key=$(printf '%s\n' "$version" "${configure_line[@]}" "$kept" | sha256sum | cut -c1-12)
prefix="$cache/qt-win64-${version%%+*}-$key"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$work/bin"
log "building static Qt $version for Windows into $prefix (about an hour on two cores)"

(cd "$work/src" && apt-get source --download-only "qtbase-opensource-src=$version" >/dev/null 2>&1 \
    || apt-get source --download-only qtbase-opensource-src >/dev/null)
dsc=$(ls "$work"/src/qtbase-opensource-src_*.dsc | head -n1)
dpkg-source --no-check -x "$dsc" "$work/qtbase" >/dev/null

for tool in gcc g++ c++; do
    ln -sf "/usr/bin/x86_64-w64-mingw32-$tool-posix" "$work/bin/x86_64-w64-mingw32-$tool"
done
export PATH="$work/bin:$PATH"

# Progress: a line a minute with the number of objects built so far.
(
    while sleep 60; do
        n=$(find "$work/build" -name '*.o' 2>/dev/null | wc -l)
        log "still building: $n objects"
    done
) &
ticker=$!
trap 'kill $ticker 2>/dev/null || true' EXIT

mkdir -p "$work/build"
cd "$work/build"
log "configure"
nice ../qtbase/configure -prefix "$prefix" "${configure_line[@]}" >configure.log 2>&1 \
    || { tail -n 40 configure.log >&2; exit 1; }
log "make -j$jobs"
nice make -j"$jobs" >make.log 2>&1 || { tail -n 60 make.log >&2; exit 1; }
make install >install.log 2>&1 || { tail -n 40 install.log >&2; exit 1; }
keep_attributions "$work/qtbase" "$prefix/share/qt-attributions"
touch "$prefix/.complete"
cd / && rm -rf "$work"
log "done"
echo "$prefix"
