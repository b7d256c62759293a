#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# docs/design.md's layout is the map of the source folders (src/, tests/ and
# the others in `folders` below): every file there has its line under its own
# folder's paragraph ("`src/engine` (...):" followed by
# "- `name`, `other`: what they do"), and every line names a file that is
# there, so the map can neither fall behind the code nor outlive it. A name
# may hold a * (the catalogues).
# Usage: check-layout.sh <source-dir>
set -euo pipefail
cd "$1"

# "folder<TAB>name" for each name on a bullet under a folder's paragraph, in
# the Layout section only.
entries=$(awk '
    /^## / { inLayout = ($0 == "## Layout"); folder = ""; next }
    !inLayout { next }
    /^`[^`]+` \(.*:$/ { folder = $0; sub(/^`/, "", folder); sub(/`.*/, "", folder); next }
    /^- `/ && folder != "" {
        head = $0; sub(/: .*/, "", head)
        while (match(head, /`[^`]+`/)) {
            print folder "\t" substr(head, RSTART + 1, RLENGTH - 2)
            head = substr(head, RSTART + RLENGTH)
        }
        next
    }
    /^$/ { next }
    { folder = "" }
' docs/design.md)

folders=(src tests bench fuzz cmake scripts installer tools .ci)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files "${folders[@]}")
else
    files=$(find "${folders[@]}" -type f | sort)
fi

# Each file against the entries of its own folder, and each entry against
# the files: both ways in one pass.
awk -F '\t' '
    function pattern(name) {
        gsub(/[].[^$()+?{}|\\]/, "\\\\&", name)
        gsub(/\*/, "[^/]*", name)
        return "^" name "$"
    }
    FNR == NR { folder[NR] = $1; name[NR] = pattern($2); label[NR] = $1 "/" $2; n = NR; next }
    {
        dir = $0; sub(/\/[^\/]*$/, "", dir)
        base = $0; sub(/.*\//, "", base)
        found = 0
        for (i = 1; i <= n; ++i)
            if (folder[i] == dir && base ~ name[i]) { found = 1; used[i] = 1 }
        if (!found) {
            printf "docs/design.md does not list %s under `%s`\n", $0, dir > "/dev/stderr"
            missing = 1
        }
    }
    END {
        for (i = 1; i <= n; ++i)
            if (!used[i]) {
                printf "docs/design.md lists %s, which is not there\n", label[i] > "/dev/stderr"
                missing = 1
            }
        exit missing
    }
' <(printf '%s\n' "$entries") <(printf '%s\n' "$files")
