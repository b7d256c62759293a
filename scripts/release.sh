#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Makes a release of the commit checked out into dist/: builds (no tests; that
# is scripts/test.sh's job) the Windows files with scripts/windows.sh and the
# Debian package with scripts/package.sh, then writes
#   Orbelune-<v>-setup.exe, Orbelune-<v>-portable.zip, orbelune_<v>_amd64.deb,
#   orbelune-<v>.tar.gz (git archive), winget/ (the three manifests), SHA256SUMS
# with every time the commit's (SOURCE_DATE_EPOCH), entries sorted and no
# owner in the archives, so two runs from clean clones of one tag give the same
# SHA256SUMS (unsigned; the signing variables of scripts/windows.sh sign).
#   --allow-dirty  release a tree with changes not committed (its archive is
#                  still the commit's)
#   --no-build     use what build-win64/bin and build-package/deb already hold
# ORBELUNE_RELEASE_URL: where the setup program will be downloaded from, the
# folder of the release's files, for the winget manifest; the default is a
# placeholder to be replaced.
# Prints dist/'s path on stdout, everything else on stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
die() { echo "release.sh: $*" >&2; exit 1; }

allow_dirty=0
build=1
for arg in "$@"; do
    case $arg in
    --allow-dirty) allow_dirty=1 ;;
    --no-build) build=0 ;;
    *) die "unknown argument $arg (--allow-dirty, --no-build)" ;;
    esac
done

git rev-parse --verify -q HEAD >/dev/null 2>&1 || die "$PWD is no git checkout with a commit"
if [ "$allow_dirty" = 0 ] && [ -n "$(git status --porcelain)" ]; then
    die "the tree has changes not committed (git status): commit them, or pass --allow-dirty"
fi
version=$(cmake -DSOURCE="$PWD" -P cmake/packageversion.cmake)
windows=$(cmake -DSOURCE="$PWD" -DWHAT=windows -P cmake/packageversion.cmake)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
date=$(date -u -d "@$SOURCE_DATE_EPOCH" +%F)
url=${ORBELUNE_RELEASE_URL:-https://example.org/replace-with-the-release-folder/v$version}
echo "Orbelune $version (Windows $windows), commit $(git rev-parse --short HEAD) of $date" >&2

if [ "$build" = 1 ]; then
    scripts/deps.sh release >&2
    ORBELUNE_WINDOWS_TESTS=0 scripts/windows.sh >&2
    scripts/package.sh >/dev/null
fi
bin="build-win64/bin"
setup=$bin/Orbelune-$windows-setup.exe
for file in "$bin/Orbelune.scr" "$setup" "$bin/LICENSE.txt" "$bin/THIRD-PARTY-NOTICES.txt"; do
    [ -f "$file" ] || die "$file is missing: scripts/windows.sh did not make it"
done
deb=build-package/deb/orbelune_${version}_amd64.deb
[ -f "$deb" ] || die "$deb is missing: scripts/package.sh did not make it"

rm -rf dist
mkdir dist
out=$PWD/dist
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$setup" "dist/Orbelune-$windows-setup.exe"
cp "$deb" dist/

# The portable zip: its files at the commit's time, read-only for others, in
# name order, without the owner fields zip would add (-X); zip stores local
# times, so UTC.
mkdir "$work/portable"
cp "$bin/Orbelune.scr" "$bin/LICENSE.txt" "$bin/THIRD-PARTY-NOTICES.txt" "$work/portable/"
sed -e "s/@VERSION@/$windows/g" -e 's/$/\r/' installer/portable-readme.txt >"$work/portable/README.txt"
chmod 644 "$work/portable"/*
touch -d "@$SOURCE_DATE_EPOCH" "$work/portable"/*
(cd "$work/portable" && TZ=UTC zip -X -D -q -9 "$out/Orbelune-$windows-portable.zip" \
    LICENSE.txt Orbelune.scr README.txt THIRD-PARTY-NOTICES.txt)

# The source: git archive gives the commit's time and no owner; VERSION in it
# names the version (.gitattributes).
git archive --format=tar --prefix="orbelune-$version/" HEAD | gzip -9n >"dist/orbelune-$version.tar.gz"

if [ -z "${ORBELUNE_RELEASE_URL:-}" ]; then
    echo "release.sh: the winget manifest points at the placeholder $url: set ORBELUNE_RELEASE_URL" >&2
fi
# Debian's Python, which has Debian's python3-yaml.
/usr/bin/python3 scripts/winget-manifests.py --setup "dist/Orbelune-$windows-setup.exe" --version "$windows" \
    --url "${url%/}/Orbelune-$windows-setup.exe" --date "$date" --out dist/winget

(cd dist && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort |
    xargs sha256sum >SHA256SUMS)
cat dist/SHA256SUMS >&2
echo "$PWD/dist"
