#!/usr/bin/env bash
# The README's command that adds Orbelune to ~/.xscreensaver: a new file runs
# Orbelune; in an existing one the entry goes last, so every other setting,
# program and the selected index stay; a second run changes nothing.
# Usage: check-add-to-xscreensaver.sh <script>
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
add() { XSCREENSAVER_FILE="$work/$1" sh "$script" >/dev/null; }
entry='  "Orbelune"  orbelune --root  \n'

add new
[ "$(cat "$work/new")" = "$(printf 'mode:\t\tone\nselected:\t0\nprograms:\t\\\n%s' "$entry")" ] ||
    fail "new file: $(cat "$work/new")"

printf 'mode:\t\tone\nselected:\t1\nprograms:\t\t\\\n\t\t  maze -root\t\t\\n\\\n\t\t  deco -root\t\t\\n\n\nlock: True\n' >"$work/list"
chmod 600 "$work/list"
add list
expected=$(printf 'mode:\t\tone\nselected:\t1\nprograms:\t\t\\\n\t\t  maze -root\t\t\\n\\\n\t\t  deco -root\t\t\\n \\\n%s\n\nlock: True' "$entry")
[ "$(cat "$work/list")" = "$expected" ] || fail "list: $(cat -A "$work/list")"
[ "$(stat -c %a "$work/list")" = 600 ] || fail "mode of the file"
before=$(cat "$work/list")
add list
[ "$(cat "$work/list")" = "$before" ] || fail "second run changed the file"

printf 'programs: maze -root \\n\nlock: False\n' >"$work/single"
add single
[ "$(cat "$work/single")" = "$(printf 'programs: maze -root \\n \\\n%s\nlock: False' "$entry")" ] ||
    fail "single entry: $(cat -A "$work/single")"

printf 'timeout: 0:10:00\n' >"$work/none"
add none
[ "$(cat "$work/none")" = "$(printf 'timeout: 0:10:00\nprograms:\t\\\n%s' "$entry")" ] ||
    fail "no list: $(cat -A "$work/none")"
echo "OK"
