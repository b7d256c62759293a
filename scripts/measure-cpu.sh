#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Live CPU cost of the saver against the floor: a full-screen widget that only
# fills itself every 25 ms. Each scenario gets its own Xvfb; the saver and the
# floor take turns on it, ROUNDS times each, and every turn counts the CPU
# seconds (utime + stime from /proc/<pid>/stat) that the process spends in
# SECONDS_PER_TURN seconds after a settling pause. Prints a Markdown table of
# medians with their ratio.
#
#   scripts/measure-cpu.sh            # builds into build/ first
#   BUILD_DIR=build-e ROUNDS=3 scripts/measure-cpu.sh
#   SCENE=random scripts/measure-cpu.sh   # a new scene every turn
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
turn=${SECONDS_PER_TURN:-10}
rounds=${ROUNDS:-2}
settle=${SETTLE_SECONDS:-2}

if [ -z "${NO_BUILD:-}" ]; then
    scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
saver_exe=$build/bin/Orbelune
floor_exe=$build/bin/orbelune_fillonly
for exe in "$saver_exe" "$floor_exe"; do
    [ -x "$exe" ] || { echo "missing $exe" >&2; exit 1; }
done

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Each turn draws the same scene: the saver seeds its bubbles with the time
# of day, which libfaketime (Debian's libfaketime) holds still while the
# monotonic clock that moves them runs on. SCENE=random, or no libfaketime,
# gives every turn a scene of its own, which varies a turn's CPU by up to 1.6x.
fixed_scene=()
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1
if [ "${SCENE:-fixed}" = fixed ] && [ -e "$faketime_lib" ]; then
    fixed_scene=(LD_PRELOAD="$faketime_lib" "FAKETIME=2027-01-01 12:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1)
fi

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks; fields counted after the ")" that
# ends the command name, which may itself hold spaces.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

start_xvfb() {
    exec 3< <(exec Xvfb -displayfd 1 -screen 0 "$1x24" -nolisten tcp 2>/dev/null)
    xvfb_pid=$!
    local display
    read -r -t 15 display <&3
    export DISPLAY=":$display"
}

stop_xvfb() {
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}

# Runs one program for one turn; prints "<its CPU s> <X server CPU s>".
measure() {
    "$@" &
    app_pid=$!
    sleep "$settle"
    # A window that missed the full screen would make the turn meaningless.
    if ! xwininfo -root -tree | grep -q " ${screen_geometry}+0+0 "; then
        echo "warning: $* shows no ${screen_geometry} window" >&2
    fi
    local a0 x0 a1 x1
    a0=$(cpu_ticks "$app_pid")
    x0=$(cpu_ticks "$xvfb_pid")
    sleep "$turn"
    a1=$(cpu_ticks "$app_pid")
    x1=$(cpu_ticks "$xvfb_pid")
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    echo "$(( a1 - a0 )) $(( x1 - x0 ))" | awk -v t="$ticks" '{ printf "%.2f %.2f\n", $1 / t, $2 / t }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "| Scenario | Saver CPU s / ${turn} s | Floor CPU s / ${turn} s | Saver / floor | Saver, share of a core | X server with saver / floor |"
echo "|---|---|---|---|---|---|"

scenario() {
    local name=$1 geometry=$2 ini=$3
    local dir=$work/$name
    mkdir -p "$dir"
    cp "$saver_exe" "$dir/Orbelune"
    [ -n "$ini" ] && printf '%b' "$ini" >"$dir/Orbelune.ini"
    screen_geometry=$geometry
    start_xvfb "$geometry"
    local saver=() floor=() xsaver=() xfloor=() s f
    for ((i = 0; i < rounds; i++)); do
        read -r s x < <(measure env "${fixed_scene[@]}" "$dir/Orbelune" /s)
        saver+=("$s"); xsaver+=("$x")
        read -r f x < <(measure "$floor_exe")
        floor+=("$f"); xfloor+=("$x")
    done
    stop_xvfb
    s=$(printf '%s\n' "${saver[@]}" | median)
    f=$(printf '%s\n' "${floor[@]}" | median)
    local xs xf
    xs=$(printf '%s\n' "${xsaver[@]}" | median)
    xf=$(printf '%s\n' "${xfloor[@]}" | median)
    awk -v n="$name" -v s="$s" -v f="$f" -v t="$turn" -v xs="$xs" -v xf="$xf" -v r="${saver[*]}" -v q="${floor[*]}" 'BEGIN {
        printf "| %s | %.2f (%s) | %.2f (%s) | %.1f× | %.0f %% | %.2f / %.2f |\n",
            n, s, r, f, q, (f > 0 ? s / f : 0), 100 * s / t, xs, xf }'
}

scenario "1920x1080, defaults" 1920x1080 ""
scenario "1920x1080, Multiply" 1920x1080 "[General]\nContour=true\nCount=5\nMode=13\nColor=#808080\n"
scenario "3840x2160, defaults" 3840x2160 ""
scenario "3840x2160, Multiply" 3840x2160 "[General]\nContour=true\nCount=5\nMode=13\nColor=#808080\n"
scenario "3840x2160, Difference, no rims" 3840x2160 "[General]\nContour=false\nCount=5\nMode=22\nColor=#808080\n"
# The cap with the dearest modes: frames drawn on all cores.
scenario "1920x1080, 50 bubbles, soft light, no rims" 1920x1080 "[General]\nContour=false\nCount=50\nMode=21\nColor=#808080\n"
scenario "1920x1080, 50 bubbles, colour dodge, no rims" 1920x1080 "[General]\nContour=false\nCount=50\nMode=18\nColor=#808080\n"
