#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# What the live saver costs while it is seen and while nobody can see it:
# CPU seconds per minute and wake-ups per second of each of its threads (the
# third field of /proc/<pid>/task/<tid>/schedstat: times a thread was put on a
# processor), in each state, one Xvfb at 1920x1080:
#   drawing   the saver alone on the screen
#   covered   an override-redirect window over the whole screen (a locker's)
#   unmapped  the saver's window unmapped (xdotool windowunmap)
#   uncovered the cover unmapped again: drawing as before
# Xvfb has no DPMS extension, so the display switched off cannot be measured
# here; the saver then pauses the same way and asks DPMS every 5 s.
#
#   scripts/measure-unseen.sh                # builds into build/ first
#   BUILD_DIR=build-e SECONDS_PER_STATE=20 INI='[General]\nCount=50\n' scripts/measure-unseen.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
turn=${SECONDS_PER_STATE:-10}
geometry=${GEOMETRY:-1920x1080}

if [ -z "${NO_BUILD:-}" ]; then
    scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBELUNE_TESTS=ON >/dev/null
fi
saver_exe=$build/bin/Orbelune
cover_exe=$build/tests/e2e/testhost
for exe in "$saver_exe" "$cover_exe"; do
    [ -x "$exe" ] || { echo "missing $exe" >&2; exit 1; }
done

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    exec 4>&- 2>/dev/null || true
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

ticks=$(getconf CLK_TCK)
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# "<tid> <name> <times run>" for every thread of the process; the renderer's
# threads carry the program's name, the GUI thread's id is the process's.
threads() {
    local name
    for task in /proc/"$1"/task/*; do
        name=$(tr ' ' _ <"$task/comm")
        if [ "${task##*/}" = "$1" ]; then
            name=GUI
        elif [ "$name" = Orbelune ]; then
            name=renderer
        fi
        printf '%s %s %s\n' "${task##*/}" "$name" "$(awk '{ print $3 }' "$task/schedstat")"
    done
}

exec 3< <(exec Xvfb -displayfd 1 -screen 0 "${geometry}x24" -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 15 display <&3
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb

cp "$saver_exe" "$work/Orbelune"
[ -n "${INI:-}" ] && printf '%b' "$INI" >"$work/Orbelune.ini"
"$work/Orbelune" /s &
app_pid=$!
sleep 3
window=$(xwininfo -root -tree | awk '/"Orbelune": \("Orbelune" "Orbelune"\)/ { print $1; exit }')

measure() {
    local name=$1 c0 c1 before after
    sleep 1
    before=$(threads "$app_pid")
    c0=$(cpu_ticks "$app_pid")
    sleep "$turn"
    c1=$(cpu_ticks "$app_pid")
    after=$(threads "$app_pid")
    # Wake-ups per second, per thread name, summed over threads of one name.
    local wakes
    wakes=$(join <(sort <<<"$before") <(sort <<<"$after") |
        awk -v t="$turn" '{ w[$2] += ($5 - $3) / t } END {
            for (n in w) printf "%s %.1f, ", n, w[n] }' | sed 's/, $//')
    awk -v n="$name" -v c=$((c1 - c0)) -v k="$ticks" -v t="$turn" -v w="$wakes" 'BEGIN {
        printf "| %s | %.2f | %s |\n", n, 60 * c / k / t, w }'
}

echo "| State | Saver CPU s / min | Wake-ups per second, by thread |"
echo "|---|---|---|"
measure drawing
# A locker's window over it all, from a program that holds it until its input ends.
coproc COVER { "$cover_exe" 0 0 "${geometry%x*}" "${geometry#*x}" 000000 override-redirect; }
read -r _ <&"${COVER[0]}"
measure covered
echo unmap >&"${COVER[1]}"
read -r _ <&"${COVER[0]}"
measure uncovered
xdotool windowunmap --sync "$window"
measure unmapped
xdotool windowmap --sync "$window"
measure "mapped again"
exec {COVER[1]}>&-
