#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Runs the settings-path fuzz target of a build configured with ORBELUNE_FUZZ:
# first every input of fuzz/corpus once, then new inputs for a bounded time.
# Usage: fuzz/run.sh <build-dir> [seconds, default 60]. Fails on any crash,
# sanitizer report, leak or input slower than 10 s; the input that did it is
# left in <build-dir>/fuzz/artifacts/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: fuzz/run.sh <build-dir> [seconds]}" && pwd)
seconds=${2:-60}
target="$build/fuzz/fuzz_settings"
[ -x "$target" ] || { echo "no fuzz target in $build (configure with -DORBELUNE_FUZZ=ON)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/fuzz/artifacts" "$work/corpus"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../tests/reliability/lsan.supp:print_suppressions=0}

common=(-timeout=10 -rss_limit_mb=2048 -max_len=4096 -artifact_prefix="$build/fuzz/artifacts/")
# New inputs go to the first directory, so the repository's corpus stays as it is.
"$target" "${common[@]}" -runs=0 "$here/corpus"
"$target" "${common[@]}" -max_total_time="$seconds" -print_final_stats=1 "$work/corpus" "$here/corpus"
