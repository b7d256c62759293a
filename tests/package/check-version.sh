#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# The version a build carries grows with every commit in Debian's ordering, so
# that a package built later upgrades the one installed; a release tag gives
# the plain version, and a source tree without git the same.
# Usage: check-version.sh <source-dir>
set -euo pipefail
script=$1/cmake/packageversion.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
version() { cmake -DSOURCE="$work/repo" -DVERSION=1.0.0 -P "$script"; }

mkdir "$work/repo"
[ "$(version)" = 1.0.0 ] || fail "no git: $(version)"

git_() { git -C "$work/repo" -c user.name=t -c user.email=t@localhost "$@" >/dev/null; }
git_ init -q
echo one >"$work/repo/file"
git_ add file
git_ commit -qm one
first=$(version)
echo two >"$work/repo/file"
git_ commit -qam two
second=$(version)
echo "first commit: $first, second: $second"
[[ $first =~ ^1\.0\.0\+git1\.[0-9a-f]{7}$ ]] || fail "form of $first"
dpkg --compare-versions "$second" gt "$first" || fail "$second is not after $first"
dpkg --compare-versions "$first" gt 1.0.0 || fail "$first is not after the release"

git_ tag v1.0.0
[ "$(version)" = 1.0.0 ] || fail "tagged: $(version)"
echo three >"$work/repo/file"
git_ commit -qam three
third=$(version)
dpkg --compare-versions "$third" gt "$second" || fail "$third is not after $second"
echo "OK: after the tag $third"
