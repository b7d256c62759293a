#!/usr/bin/env bash
# Every file under src/ has its line in docs/design.md's layout, so the list
# cannot fall behind the code. The catalogues are one line for all of them.
# Usage: check-layout.sh <source-dir>
set -euo pipefail
cd "$1"
missing=0
while IFS= read -r file; do
    name=$(basename "$file")
    case $file in
    src/translations/orbelune_*.ts) continue ;;
    esac
    if ! grep -qF "\`$name\`" docs/design.md; then
        echo "docs/design.md does not name $file" >&2
        missing=1
    fi
done < <(find src -type f | sort)
exit "$missing"
