#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# What a process of each mode weighs and how soon it shows a window, beside
# the bare Qt floor in the same run: orbelune_fillonly (a window that only
# fills itself) with Qt's OpenGL integration off and no session bus, as
# Orbelune starts itself. For each size, on an Xvfb and on a headless sway
# (as the tests' unprivileged user when run as root), ROUNDS turns of each
# process: its resident memory (VmRSS) SETTLE_SECONDS after the start, and
# the time from just before exec to its first mapped window (X11: the
# server's MapNotify, seen by xev; Wayland: the client's first buffer
# attached to a surface, from WAYLAND_DEBUG). The preview runs in a 400x300
# host window (tests/e2e/testhost); the preview and XScreenSaver's window are
# X11 only. "GL asked for" is /s with the user's environment asking Qt for
# its GL integration, which Orbelune leaves as asked: what every mode
# weighed before. The text floor (orbelune_fillonly --text, a 400x300 window
# with one line of text, which has Qt load its font database) is the floor
# of any window with text: the dialog's ratios are given against both. Each
# server's first client is a warm-up, not measured. Prints one Markdown
# table of medians, the turns in brackets.
#
#   scripts/measure-footprint.sh                  # builds into build/ first
#   ROUNDS=5 SIZES=1920x1080 NO_BUILD=1 scripts/measure-footprint.sh
#   FONTCONFIG_FILE=/path/to/fonts.conf scripts/measure-footprint.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
rounds=${ROUNDS:-3}
sizes=${SIZES:-"1920x1080 3840x2160"}
settle=${SETTLE_SECONDS:-5}
# Another set of fonts (a fontconfig file naming fewer folders, say): how
# much of a window with text is the machine's font list.
fonts=()
[ -n "${FONTCONFIG_FILE:-}" ] && fonts=(FONTCONFIG_FILE="$FONTCONFIG_FILE")

if [ -z "${NO_BUILD:-}" ]; then
    scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBELUNE_TESTS=ON \
        -DORBELUNE_BENCHMARKS=ON >/dev/null
fi
for f in bin/Orbelune bin/orbelune_fillonly tests/e2e/testhost; do
    [ -x "$build/$f" ] || { echo "missing $build/$f" >&2; exit 1; }
done

user=$(tests/xscreensaver/testuser.sh)
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv "--reuid=$user" "--regid=$user" --clear-groups --)
work=$(mktemp -d)
chmod 755 "$work"
cp "$build/bin/Orbelune" "$build/bin/orbelune_fillonly" "$work/"
runtime=$work/runtime
mkdir -m 700 "$runtime"
[ "$(id -u)" -eq 0 ] && chown "$user" "$runtime"

server_pid=
app_pid=
watch_pid=
host_id=
host_pid=
cleanup() {
    [ -s "$work/xev.pid" ] && kill "$(cat "$work/xev.pid")" 2>/dev/null
    for pid in "$app_pid" "$watch_pid" "$host_pid" "$server_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# What Orbelune sets for itself before Qt starts; the floor gets the same.
floor_env=(QT_XCB_GL_INTEGRATION=none QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none
    DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null)

start_xvfb() { # size
    exec 3< <(exec Xvfb -displayfd 1 -screen 0 "${1}x24" -nolisten tcp 2>/dev/null)
    server_pid=$!
    read -r -t 15 display <&3
    session=(env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" LANGUAGE=en
        "${fonts[@]}"
        DISPLAY=":$display")
}

start_sway() { # size
    printf 'xwayland disable\noutput HEADLESS-1 resolution %s scale 1\n' "$1" >"$work/sway.conf"
    chmod a+r "$work/sway.conf"
    local base=(env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" LANGUAGE=en
        "${fonts[@]}")
    "${as_user[@]}" "${base[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/sway.conf" >/dev/null 2>&1 &
    server_pid=$!
    local socket=
    for _ in $(seq 100); do
        socket=$(cd "$runtime" && ls wayland-? 2>/dev/null | head -n1) || true
        [ -n "$socket" ] && break
        sleep 0.1
    done
    [ -n "$socket" ] || { echo "sway did not start" >&2; exit 1; }
    session=("${as_user[@]}" "${base[@]}" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland
        WAYLAND_DEBUG=client)
}

stop_server() {
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
    rm -f "$runtime"/wayland-* "$runtime"/sway-ipc.*
}

# Every line xev prints about the window's children, stamped as it comes.
# Not by a shell loop: its read takes a byte a system call, so a process
# with more events before its map (Qt's leader window, a reparenting) would
# be stamped later for them.
watch_maps() { # window
    : >"$work/maps"
    xev -display ":$display" -id "$1" -event substructure </dev/null 2>/dev/null > >(
        exec python3 -u -c 'import sys, time
for line in sys.stdin:
    print(time.time_ns() // 1000, line, end="")' >"$work/maps"
    ) &
    watch_pid=$!
    echo "$watch_pid" >"$work/xev.pid"
    sleep 0.5
}

# One turn: prints "<RSS MiB> <ms to the first window>".
turn() { # x11|wayland, then the command
    local system=$1 t0 rss shown
    shift
    if [ "$system" = x11 ]; then
        local parent
        parent=$(xwininfo -display ":$display" -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
        [ -n "$host_pid" ] && parent=$(printf '0x%x' "$host_id")
        watch_maps "$parent"
    fi
    t0=${EPOCHREALTIME/./}
    "${session[@]}" "$@" >/dev/null 2>"$work/stderr" &
    app_pid=$!
    sleep "$settle"
    # A process that has ended already has no figure.
    rss=$(awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$app_pid/status" 2>/dev/null) || true
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    if [ "$system" = x11 ]; then
        kill "$watch_pid" 2>/dev/null || true
        wait "$watch_pid" 2>/dev/null || true
        watch_pid=
        sleep 0.2
        shown=$(awk -v t0="$t0" '$2 == "MapNotify" { printf "%.1f", ($1 - t0) / 1000; exit }' "$work/maps")
    else
        # WAYLAND_DEBUG stamps its lines with the real-time clock's
        # microseconds modulo 2^32, written as milliseconds.
        shown=$(awk -v t0="$t0" '/wl_surface@[0-9]+\.attach\(wl_buffer@/ {
                    sub(/^\[ */, ""); sub(/\].*/, "")
                    d = $0 * 1000 - t0 % 4294967296
                    if (d < 0) d += 4294967296
                    printf "%.1f", d / 1000; exit }' "$work/stderr")
    fi
    echo "${rss:-?} ${shown:-?}"
}

start_host() {
    mkfifo "$work/host.in"
    DISPLAY=":$display" "$build/tests/e2e/testhost" 0 0 400 300 0000ff <"$work/host.in" \
        >"$work/host.out" &
    host_pid=$!
    exec 4>"$work/host.in"
    for _ in $(seq 100); do [ -s "$work/host.out" ] && break; sleep 0.1; done
    host_id=$(head -1 "$work/host.out")
}

stop_host() {
    exec 4>&-
    kill "$host_pid" 2>/dev/null || true
    wait "$host_pid" 2>/dev/null || true
    host_pid=
    rm -f "$work/host.in" "$work/host.out"
}

# name|system|command: the floor first, each ratio is against it.
cases=(
    "bare Qt floor (fill-only, GL off)|x11|$work/orbelune_fillonly"
    "/s|x11|$work/Orbelune /s"
    "/p, 400x300 host|x11|$work/Orbelune /p HOST"
    "--root|x11|$work/Orbelune --root"
    "text floor (fill-only with text, 400x300, GL off)|x11|$work/orbelune_fillonly --text"
    "settings dialog|x11|$work/Orbelune /c"
    "/s, GL asked for (QT_XCB_GL_INTEGRATION=xcb_glx)|x11|env QT_XCB_GL_INTEGRATION=xcb_glx $work/Orbelune /s"
    "bare Qt floor (fill-only, GL off)|wayland|$work/orbelune_fillonly"
    "/s|wayland|$work/Orbelune /s"
    "text floor (fill-only with text, 400x300, GL off)|wayland|$work/orbelune_fillonly --text"
    "settings dialog|wayland|$work/Orbelune"
    "/s, GL asked for (QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=wayland-egl)|wayland|env QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=wayland-egl $work/Orbelune /s"
)

echo "| Display, size | Process | RSS after ${settle} s, MiB (turns) | / floor | Start to first window, ms (turns) | / floor |"
echo "|---|---|---|---|---|---|"
for size in $sizes; do
    for system in x11 wayland; do
        declare -A rss=() shown=()
        for ((i = 0; i < rounds; i++)); do
            if [ "$system" = x11 ]; then start_xvfb "$size"; else start_sway "$size"; fi
            # A fresh server's first client pays for what the server sets up
            # then: no process of the table does.
            # shellcheck disable=SC2086
            settle=1 turn "$system" env "${floor_env[@]}" $work/orbelune_fillonly >/dev/null
            for c in "${cases[@]}"; do
                IFS='|' read -r name sys command <<<"$c"
                [ "$sys" = "$system" ] || continue
                [[ $name == /p* ]] && start_host
                command=${command/HOST/$host_id}
                # shellcheck disable=SC2086
                if [[ $name == *floor* ]]; then
                    read -r r s < <(turn "$system" env "${floor_env[@]}" $command)
                else
                    read -r r s < <(turn "$system" $command)
                fi
                [[ $name == /p* ]] && stop_host
                rss[$name]+="$r " shown[$name]+="$s "
            done
            stop_server
        done
        floor_rss= floor_shown= text_rss= text_shown=
        for c in "${cases[@]}"; do
            IFS='|' read -r name sys _ <<<"$c"
            [ "$sys" = "$system" ] || continue
            r=$(printf '%s\n' ${rss[$name]} | median)
            s=$(printf '%s\n' ${shown[$name]} | median)
            [ -z "$floor_rss" ] && floor_rss=$r floor_shown=$s
            [[ $name == text* ]] && text_rss=$r text_shown=$s
            # The dialog against the text floor too.
            tr= ts=
            [[ $name == settings* ]] && tr=$text_rss ts=$text_shown
            awk -v d="$([ "$system" = x11 ] && echo Xvfb || echo 'headless sway'), $size" \
                -v n="$name" -v r="$r" -v rt="${rss[$name]% }" -v s="$s" -v st="${shown[$name]% }" \
                -v fr="$floor_rss" -v fs="$floor_shown" -v tr="$tr" -v ts="$ts" '
                function ratio(v, f, t) {
                    out = sprintf("%.2f×", f > 0 ? v / f : 0)
                    if (t > 0) out = out sprintf(" (text floor: %.2f×)", v / t)
                    return out
                }
                BEGIN {
                    printf "| %s | %s | %.1f (%s) | %s | %.1f (%s) | %s |\n",
                        d, n, r, rt, ratio(r, fr, tr), s, st, ratio(s, fs, ts) }'
        done
        unset rss shown
    done
done
