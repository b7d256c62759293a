#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Peak memory of a preview in host windows of growing size, and how long it
# takes to end once the host is destroyed; each run on a virtual X display of
# its own (1280x800). Prints a Markdown table.
# Usage: scripts/measure-preview-memory.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() { # width height switch
    local xvfb host app display id arg canvas rss start ms
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    display=:$(head -1 "$work/display")
    mkfifo "$work/in"
    DISPLAY=$display "$build/tests/e2e/testhost" 0 0 "$1" "$2" 0000ff <"$work/in" >"$work/out" &
    host=$!
    exec 4>"$work/in"
    for _ in $(seq 100); do [ -s "$work/out" ] && break; sleep 0.1; done
    id=$(head -1 "$work/out")
    if [ "$3" = /p ]; then arg=$id; else arg=$(printf '0x%x' "$id"); fi
    DISPLAY=$display "$build/bin/Orbelune" "$3" "$arg" </dev/null >/dev/null 2>&1 &
    app=$!
    sleep 4
    canvas=$(DISPLAY=$display xwininfo -id "$id" -children </dev/null |
        sed -n 's/.*"Orbelune": ("Orbelune" "Orbelune") *\([0-9]*x[0-9]*\)+.*/\1/p')
    rss=$(awk '/VmHWM/ {printf "%.0f", $2 / 1024}' "/proc/$app/status")
    start=$(date +%s%N)
    echo destroy >&4
    wait "$app" || true
    ms=$((($(date +%s%N) - start) / 1000000))
    echo "| ${1}x${2} | $3 | $canvas | $rss | $ms |"
    exec 4>&-
    wait "$host" || true
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    rm -f "$work/in" "$work/out" "$work/display"
}

echo "| Host window | Switch | Canvas | Peak RSS (MiB) | End after the host is destroyed (ms) |"
echo "|---|---|---|---|---|"
for size in "320 200" "1280 800" "10000 10000" "32767 32767"; do
    for switch in /p --window-id; do
        # shellcheck disable=SC2086
        measure $size "$switch"
    done
done
