#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Live CPU of the saver on Wayland against the same on X11, at the same size:
# Orbelune /s on a headless sway (frames through Qt's shared-memory buffers)
# and on an Xvfb, turn about, ROUNDS times each. Every turn counts the CPU
# seconds (utime + stime from /proc/<pid>/stat) of the saver and of the
# display server in SECONDS_PER_TURN seconds after a settling pause. Then the
# time from a key to the saver's end on sway, KEYS times. Prints Markdown
# tables of medians. sway refuses root: as root the sway side runs as the
# tests' unprivileged user (tests/xscreensaver/testuser.sh).
#
#   scripts/measure-wayland-cpu.sh           # builds into build/ first
#   SIZE=3840x2160 ROUNDS=3 NO_BUILD=1 scripts/measure-wayland-cpu.sh
#   SCENE=random scripts/measure-wayland-cpu.sh   # a new scene every turn
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
turn=${SECONDS_PER_TURN:-10}
rounds=${ROUNDS:-3}
settle=${SETTLE_SECONDS:-3}
size=${SIZE:-1920x1080}
keys=${KEYS:-5}
ini=${INI:-"[General]\nContour=true\nCount=5\nMode=0\nColor=#808080\n"}

if [ -z "${NO_BUILD:-}" ]; then
    scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
[ -x "$build/bin/Orbelune" ] || { echo "missing $build/bin/Orbelune" >&2; exit 1; }

user=$(tests/xscreensaver/testuser.sh)
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv "--reuid=$user" "--regid=$user" --clear-groups --)
work=$(mktemp -d)
chmod 755 "$work"
cp "$build/bin/Orbelune" "$work/Orbelune"
printf '%b' "$ini" >"$work/Orbelune.ini"
chmod a+r "$work/Orbelune.ini"
runtime=$work/runtime
mkdir -m 700 "$runtime"
[ "$(id -u)" -eq 0 ] && chown "$user" "$runtime"
printf 'xwayland disable\noutput HEADLESS-1 resolution %s scale 1\n' "$size" >"$work/sway.conf"
chmod a+r "$work/sway.conf"

server_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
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
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

session=(env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" LANGUAGE=en)

start_sway() {
    "${as_user[@]}" "${session[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/sway.conf" >/dev/null 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do
        socket=$(cd "$runtime" && ls wayland-? 2>/dev/null | head -n1) || true
        [ -n "$socket" ] && break
        sleep 0.1
    done
    [ -n "$socket" ] || { echo "sway did not start" >&2; exit 1; }
    wayland=("${as_user[@]}" "${session[@]}" "${fixed_scene[@]}" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland)
}

start_xvfb() {
    exec 3< <(exec Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp 2>/dev/null)
    server_pid=$!
    local display
    read -r -t 15 display <&3
    x11=(env "${fixed_scene[@]}" DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime")
}

stop_server() {
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
}

# One turn of the saver started by the given command; prints "<saver s> <server s>".
measure() {
    "$@" "$work/Orbelune" /s >/dev/null 2>&1 &
    app_pid=$!
    sleep "$settle"
    local a0 s0 a1 s1
    a0=$(cpu_ticks "$app_pid")
    s0=$(cpu_ticks "$server_pid")
    sleep "$turn"
    a1=$(cpu_ticks "$app_pid")
    s1=$(cpu_ticks "$server_pid")
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    echo "$((a1 - a0)) $((s1 - s0))" | awk -v t="$ticks" '{ printf "%.2f %.2f\n", $1 / t, $2 / t }'
}

wl=() wls=() xl=() xls=()
for ((i = 0; i < rounds; i++)); do
    start_sway
    read -r a s < <(measure "${wayland[@]}")
    wl+=("$a"); wls+=("$s")
    stop_server
    start_xvfb
    read -r a s < <(measure "${x11[@]}")
    xl+=("$a"); xls+=("$s")
    stop_server
done
w=$(printf '%s\n' "${wl[@]}" | median)
x=$(printf '%s\n' "${xl[@]}" | median)
ws=$(printf '%s\n' "${wls[@]}" | median)
xs=$(printf '%s\n' "${xls[@]}" | median)
echo "| $size, $(printf '%b' "$ini" | grep -E '^(Count|Mode|Contour)' | tr '\n' ' ')| CPU s / ${turn} s (turns) | Share of a core | Display server CPU s |"
echo "|---|---|---|---|"
awk -v v="$w" -v r="${wl[*]}" -v t="$turn" -v s="$ws" 'BEGIN { printf "| Wayland (headless sway, pixman) | %.2f (%s) | %.0f %% | %.2f |\n", v, r, 100 * v / t, s }'
awk -v v="$x" -v r="${xl[*]}" -v t="$turn" -v s="$xs" 'BEGIN { printf "| X11 (Xvfb) | %.2f (%s) | %.0f %% | %.2f |\n", v, r, 100 * v / t, s }'
awk -v w="$w" -v x="$x" 'BEGIN { printf "| Wayland / X11 | %.2f× | | |\n", (x > 0 ? w / x : 0) }'

# From a key to the end on sway: one wtype, a 400 ms lead pause (a new virtual
# keyboard may get the focus with its key already down), then the key; the
# time counted from the pause's end, so it includes wtype's own start.
start_sway
times=() own=()
for ((i = 0; i < keys; i++)); do
    "${wayland[@]}" WAYLAND_DEBUG=client "$work/Orbelune" /s >/dev/null 2>"$work/key.log" &
    app_pid=$!
    sleep "$settle"
    start=$(date +%s%N)
    "${wayland[@]}" wtype -s 400 a -s 300 a >/dev/null 2>&1 &
    typer=$!
    while kill -0 "$app_pid" 2>/dev/null && [ -d "/proc/$app_pid" ] &&
        ! grep -q '^State:.*Z' "/proc/$app_pid/status" 2>/dev/null; do
        sleep 0.005
    done
    end=$(date +%s%N)
    wait "$app_pid" || true
    app_pid=
    wait "$typer" || true
    times+=("$(((end - start) / 1000000 - 400))")
    # The saver's own part, from its protocol log: the key's press reaching
    # it to its last request, in the log's milliseconds.
    own+=("$(awk -F'[][]' '/wl_keyboard@[0-9]+\.key\([0-9]+, [0-9]+, [0-9]+, 1\)/ && !p { p = $2 }
        /^\[/ { last = $2 } END { if (p) printf "%.0f", last - p; else print "none" }' "$work/key.log")")
done
stop_server
m=$(printf '%s\n' "${times[@]}" | median)
echo
echo "| Key to end on sway, $size | ms |"
echo "|---|---|"
echo "| wtype's start to the end, median of $keys (${times[*]}) | $m |"
o=$(printf '%s\n' "${own[@]}" | median)
echo "| the key reaching the saver to its last request, median of $keys (${own[*]}) | $o |"
