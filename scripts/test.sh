#!/usr/bin/env bash
# Builds Orbelune with its tests and runs every test. Each end-to-end test starts
# and stops its own virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBELUNE_TESTS=ON
(cd build && ctest --output-on-failure -j2)
