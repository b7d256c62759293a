#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# The README's command that makes GNOME start Orbelune's idle watcher: it
# writes a valid autostart entry for GNOME only with the minutes given (5 by
# default) in seconds; a second run with the same minutes leaves the file as
# it was, other minutes replace it; --remove takes it out; a bad argument
# changes nothing; XDG_CONFIG_HOME is honoured; no temporary file is left.
# Usage: check-add-to-gnome.sh <script>
set -euo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export HOME=$work/home XDG_CONFIG_HOME='' GSETTINGS_BACKEND=memory
mkdir -p "$HOME"
file=$HOME/.config/autostart/orbelune.desktop
run() { sh "$script" "$@" >"$work/out" 2>"$work/err"; }
expect_exec() {
    grep -qx "Exec=orbelune --watch-idle $1" "$file" || fail "$2: no Exec for $1 s: $(cat "$file")"
    [ "$(grep -c '^Exec=' "$file")" -eq 1 ] || fail "$2: one Exec line"
}
only_file() {
    [ "$(ls -A "$(dirname "$file")")" = orbelune.desktop ] || fail "$1: other files: $(ls -A "$(dirname "$file")")"
}

# Default: 5 minutes, for GNOME only, enabled, valid.
run || fail "first run: $(cat "$work/err")"
expect_exec 300 "default"
grep -qx 'OnlyShowIn=GNOME;' "$file" || fail "not for GNOME only"
grep -qx 'X-GNOME-Autostart-enabled=true' "$file" || fail "not enabled"
grep -q '^Name=.' "$file" || fail "no name"
grep -q '^Comment=.' "$file" || fail "no comment"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$file" || fail "not a valid desktop file"
fi
[ "$(stat -c %a "$file")" = 644 ] || fail "mode $(stat -c %a "$file")"
only_file "default"

# Again: nothing changes, not even the file's inode or time.
before=$(stat -c '%i %Y %s' "$file")
sleep 1
run || fail "second run"
[ "$(stat -c '%i %Y %s' "$file")" = "$before" ] || fail "second run changed the file"
run 5 || fail "5 given"
[ "$(stat -c '%i %Y %s' "$file")" = "$before" ] || fail "5 given changed the file"

# Other minutes replace it.
run 12 || fail "12 minutes"
expect_exec 720 "12 minutes"
only_file "12 minutes"

# Bad arguments: one line, status 1, the file as it was.
before=$(cat "$file")
for bad in 0 00 -3 +3 abc 1441 12x "" "1 2" "99999999999999999999"; do
    if run "$bad"; then fail "'$bad' accepted"; fi
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'$bad': not one line: $(cat "$work/err")"
    [ "$(cat "$file")" = "$before" ] || fail "'$bad' changed the file"
done
if run 3 4; then fail "two arguments accepted"; fi
[ "$(cat "$file")" = "$before" ] || fail "two arguments changed the file"

# --remove takes it out; again, it is still gone and all is well.
run --remove || fail "--remove"
[ ! -e "$file" ] || fail "--remove left the file"
run --remove || fail "second --remove"

# XDG_CONFIG_HOME names the folder.
XDG_CONFIG_HOME=$work/xdg run 1 || fail "XDG_CONFIG_HOME"
grep -qx 'Exec=orbelune --watch-idle 60' "$work/xdg/autostart/orbelune.desktop" ||
    fail "XDG_CONFIG_HOME not honoured"
[ ! -e "$file" ] || fail "wrote beside XDG_CONFIG_HOME"

# A link or a folder in its place is refused untouched.
mkdir -p "$(dirname "$file")"
ln -s /etc/passwd "$file"
if run 5; then fail "a link accepted"; fi
[ "$(readlink "$file")" = /etc/passwd ] || fail "the link changed"
echo "add-to-gnome: all cases pass"
