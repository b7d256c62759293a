#!/bin/sh
# Adds Orbelune to the programs XScreenSaver chooses from, in the user's
# ~/.xscreensaver, as the last entry of the list: every other setting and
# program stays as it is, and "selected:" still counts to the same one. Without the file it makes one that runs Orbelune.
# Running it again changes nothing.
set -eu
file=${XSCREENSAVER_FILE:-$HOME/.xscreensaver}
entry='  "Orbelune"  orbelune --root'

if [ -f "$file" ] && grep -q 'orbelune --root' "$file"; then
    echo "Orbelune is already in $file"
    exit 0
fi
if [ ! -f "$file" ]; then
    printf 'mode:\t\tone\nselected:\t0\nprograms:\t\\\n%s  \\n\n' "$entry" >"$file"
    echo "Made $file with Orbelune as its screen saver"
    exit 0
fi

# The list is one value continued over lines by backslashes: the entry goes
# after its last line, which is continued onto it.
new=$(mktemp "$file.XXXXXX")
trap 'rm -f "$new"' EXIT
awk -v entry="$entry" '
    function close_list() { print entry "  \\n"; state = 2 }
    state == 0 && /^programs:/ { state = 1 }
    state == 1 {
        line = $0
        sub(/[ \t]+$/, "", line)
        if (line ~ /\\$/) { print; next }
        if (line ~ /^programs:$/) { print line "\t\\"; close_list(); next }
        print line " \\"
        close_list()
        next
    }
    { print }
    END {
        if (state == 1) close_list()
        if (state == 0) { print "programs:\t\\"; close_list() }
    }
' "$file" >"$new"
# Same owner and mode as before, then in place in one step.
chmod "$(stat -c %a "$file")" "$new"
mv "$new" "$file"
trap - EXIT
echo "Added Orbelune to the programs in $file"
