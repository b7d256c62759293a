#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# The version a build carries comes from the release tags: a tagged commit
# gives the plain version, a later one grows in Debian's ordering so that a
# package built later upgrades the one installed; before any tag it counts
# from the first release; a source archive made by "git archive" knows its
# version from VERSION; a tree with neither is refused, never given a number.
# Usage: check-version.sh <source-dir>
set -euo pipefail
source=$1
script=$source/cmake/packageversion.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
version() { cmake -DSOURCE="${2:-$work/repo}" -DWHAT="${1:-}" -P "$script"; }

mkdir "$work/repo"
if version >/dev/null 2>"$work/err"; then fail "no git, no VERSION: $(version)"; fi
grep -q 'ORBELUNE_VERSION' "$work/err" || fail "no way out named: $(cat "$work/err")"

git_() { git -C "$work/repo" -c user.name=t -c user.email=t@localhost "$@" >/dev/null; }
git_ init -q
cp "$source/VERSION" "$source/.gitattributes" "$work/repo/"
echo one >"$work/repo/file"
git_ add .
git_ commit -qm one
first=$(version)
echo two >"$work/repo/file"
git_ commit -qam two
second=$(version)
echo "no tag: first commit $first, second $second (Windows $(version windows))"
[[ $first =~ ^1\.0\.0\+git1\.[0-9a-f]{7}$ ]] || fail "form of $first"
dpkg --compare-versions "$second" gt "$first" || fail "$second is not after $first"
dpkg --compare-versions "$first" gt 1.0.0 || fail "$first is not after the release"
[ "$(version windows)" = 1.0.0.2 ] || fail "Windows before a tag: $(version windows)"

git_ tag v1.0.0
[ "$(version)" = 1.0.0 ] || fail "tagged: $(version)"
echo three >"$work/repo/file"
git_ commit -qam three
third=$(version)
dpkg --compare-versions "$third" gt 1.0.0 || fail "$third is not after 1.0.0"
echo "OK: after the tag $third"

# A later release, tagged the way release.sh expects, and a commit after it.
git_ tag -a v1.2.3 -m 1.2.3
release=$(version)
[ "$release" = 1.2.3 ] || fail "tagged v1.2.3: $release"
[ "$(version windows)" = 1.2.3 ] || fail "Windows at v1.2.3: $(version windows)"
dpkg --compare-versions "$release" gt "$third" || fail "$release is not after $third"
echo four >"$work/repo/file"
git_ commit -qam four
after=$(version)
hash=$(git -C "$work/repo" rev-parse --short=7 HEAD)
[ "$after" = "1.2.3+git1.$hash" ] || fail "one commit after v1.2.3: $after"
[ "$(version windows)" = 1.2.3.1 ] || fail "Windows after v1.2.3: $(version windows)"
dpkg --compare-versions "$after" gt "$release" || fail "$after is not after $release"
# Tags that are not releases do not count.
git_ tag nightly
[ "$(version)" = "$after" ] || fail "a tag that is no release: $(version)"
echo "OK: v1.2.3 $release, after it $after (Windows $(version windows))"

# Source archives: the tagged commit's and the next one's know their versions
# without git; a plain copy of the tree without its history does not.
for rev in v1.2.3 HEAD; do
    rm -rf "$work/archive"
    mkdir "$work/archive"
    git -C "$work/repo" archive "$rev" | tar -x -C "$work/archive"
    expected=$release
    [ "$rev" = HEAD ] && expected=$after
    [ "$(version "" "$work/archive")" = "$expected" ] ||
        fail "archive of $rev: $(version "" "$work/archive")"
done
rm -rf "$work/repo/.git"
if version >/dev/null 2>"$work/err"; then fail "a copy without git: $(version)"; fi
grep -q 'VERSION holds no release' "$work/err" || fail "copy without git: $(cat "$work/err")"
echo "OK: archives $release and $after; a copy without git refused"
