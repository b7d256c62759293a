#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Every file under src/ has its line in docs/design.md's layout, and its
# folder a heading there, so the list cannot fall behind the code. The catalogues are one line for all of them.
# Usage: check-layout.sh <source-dir>
set -euo pipefail
cd "$1"
missing=0
while IFS= read -r file; do
    name=$(basename "$file")
    case $file in
    src/translations/orbelune_*.ts) continue ;;
    esac
    # Named by its whole path, or by its name with its folder named too.
    grep -qF "\`$file\`" docs/design.md && continue
    if ! grep -qF "\`$name\`" docs/design.md; then
        echo "docs/design.md does not name $file" >&2
        missing=1
    elif ! grep -qF "\`$(dirname "$file")\`" docs/design.md; then
        echo "docs/design.md does not name the folder of $file" >&2
        missing=1
    fi
done < <(find src -type f | sort)
exit "$missing"
