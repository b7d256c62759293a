#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# docs/design.md's layout is the map of src/ and tests/: every file there has
# its line under its own folder's paragraph ("`src/engine` (...):" followed by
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

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files src tests)
else
    files=$(find src tests -type f | sort)
fi

listed() {
    local folder=$1 name=$2 entry_folder entry_name
    while IFS=$'\t' read -r entry_folder entry_name; do
        # shellcheck disable=SC2053 # the name is a pattern on purpose
        [[ $entry_folder == "$folder" && $name == $entry_name ]] && return 0
    done <<<"$entries"
    return 1
}

missing=0
while IFS= read -r file; do
    if ! listed "$(dirname "$file")" "$(basename "$file")"; then
        echo "docs/design.md does not list $file under \`$(dirname "$file")\`" >&2
        missing=1
    fi
done <<<"$files"

while IFS=$'\t' read -r folder name; do
    found=0
    while IFS= read -r file; do
        # shellcheck disable=SC2053
        if [[ $(dirname "$file") == "$folder" && $(basename "$file") == $name ]]; then
            found=1
            break
        fi
    done <<<"$files"
    if [ "$found" = 0 ]; then
        echo "docs/design.md lists $folder/$name, which is not there" >&2
        missing=1
    fi
done <<<"$entries"
exit "$missing"
