#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Checks that every C++ file is formatted as .clang-format says; builds
# Orbelune with its tests and runs every test, first in a normal build, then in
# a sanitizer build; then the renderer's threads under ThreadSanitizer; then
# fuzzes the settings path for a minute. Each end-to-end test starts and stops
# its own virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

# Seconds, so first: a file without its licence, or one that drifted, fails
# before any build.
reuse lint >/dev/null || {
    reuse lint | sed -n '/MISSING/,/^$/p' >&2
    echo "A file above has no licence: add the SPDX header (or a line in .reuse/dep5)." >&2
    exit 1
}
find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' -o -name '*.c' |
    sort | xargs clang-format --dry-run --Werror || {
    echo "Formatting differs: run clang-format -i on the files above." >&2
    exit 1
}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

status=0
# Each stage says how long it took, so a slow one shows in CI's log.
stage() { echo "== $1: $((SECONDS - start)) s"; start=$SECONDS; }
start=$SECONDS
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBELUNE_TESTS=ON
(cd build && ctest --output-on-failure -j2) || status=1
stage "Normal build and tests"

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer,
# end-to-end tests included (they start the sanitized executable). Every
# process writes its report, leaks included, into one directory: any file there
# fails the run, even from a child whose exit status a test expects non-zero.
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBELUNE_TESTS=ON \
    -DORBELUNE_SANITIZE=ON -DORBELUNE_BENCHMARKS=OFF
reports=$(mktemp -d)
(
    export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:log_path=$reports/asan"
    export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
    export LSAN_OPTIONS="suppressions=$PWD/tests/reliability/lsan.supp:print_suppressions=0"
    # No QT_XCB_GL_INTEGRATION=none here: the program, and the tests that
    # start Qt on X11 in their own process, tell Qt to set up no OpenGL
    # themselves (src/app/platform/x11/x11_windowsystem.cpp), and the e2e
    # tests check that no GL driver is mapped.
    cd build-asan && ctest --output-on-failure -j2
) || status=1
if [ -n "$(ls -A "$reports")" ]; then
    cat "$reports"/* >&2
    # Notes such as a thread that could not be suspended for the leak scan are
    # no reports.
    if grep -qE "ERROR: |runtime error|SUMMARY: " "$reports"/*; then
        echo "Sanitizer reports above." >&2
        status=1
    fi
fi
rm -rf "$reports"
stage "Sanitizer build and tests"

# The renderer's threads under ThreadSanitizer: only the renderer's own test,
# in a build of just what it needs, to keep the run short.
BUILD_TARGET=tst_discrenderer scripts/build.sh build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORBELUNE_TESTS=ON -DORBELUNE_SANITIZE_THREAD=ON -DORBELUNE_BENCHMARKS=OFF
(
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/engine/tsan.supp"
    cd build-tsan && ctest --output-on-failure -R '^tst_discrenderer$'
) || status=1
stage "ThreadSanitizer"

# The settings path under libFuzzer (clang) for a bounded time.
scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DORBELUNE_FUZZ=ON -DORBELUNE_TESTS=OFF -DORBELUNE_BENCHMARKS=OFF
fuzz/run.sh build-fuzz "${ORBELUNE_FUZZ_SECONDS:-60}" || status=1
stage "Fuzzing"

exit "$status"
