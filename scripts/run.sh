#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Builds Orbelune and starts the saver. Without a display it runs the saver on a
# virtual X display, saves a screenshot (build/orbelune-screenshot.png, or
# $SCREENSHOT), ends it with a key press and prints the
# exit status.
set -euo pipefail
# A screenshot named by the caller is relative to the caller's folder; by
# default it goes into the build folder, which git ignores.
shot=${SCREENSHOT:+$(realpath -m -- "$SCREENSHOT")}
cd "$(dirname "$0")/.."
scripts/deps.sh run
# The program alone: the tests are scripts/test.sh's business.
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBELUNE_TESTS=OFF \
    -DORBELUNE_BENCHMARKS=OFF
exe=build/bin/Orbelune

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$exe" /s
fi

exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
read -r -t 15 display <&3
export DISPLAY=":$display"

"$exe" /s &
saver=$!
sleep 3
shot=${shot:-$PWD/build/orbelune-screenshot.png}
import -window root "$shot"
echo "Screenshot saved to $shot"
xdotool key space
status=0
wait "$saver" || status=$?
echo "Orbelune exited with status $status"
exit "$status"
