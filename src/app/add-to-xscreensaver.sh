#!/bin/sh

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Adds Orbelune to the programs XScreenSaver chooses from, in the user's
# ~/.xscreensaver, as the last entry of the list: every other setting and
# program stays as it is, and "selected:" still counts to the same one.
# Without the file it makes one that runs Orbelune only ("mode: one",
# "selected: 0"). Running it again changes nothing.
#
# The daemon runs every program listed in that file through /bin/sh, so the
# file is handled as what it is, a list of commands run as its owner:
# - a symbolic link (a dotfile manager's) is followed, and the file it names
#   is edited; the link stays. A link to nothing is refused: where the file
#   should live is the user's choice, not this script's;
# - a file that belongs to another user is refused (root's HOME pointing at
#   a user's home, for one);
# - a file with CRLF line ends (edited on Windows) keeps them: each line
#   keeps its own end, and the lines added take the end of the line before;
# - the new contents go to a temporary file beside the real one, which takes
#   the real file's group and mode less any group or world write permission,
#   and replaces it in one rename: the file is never half written and never,
#   even for a moment, writable by others.
set -eu
file=${XSCREENSAVER_FILE:-$HOME/.xscreensaver}
entry='  "Orbelune"  orbelune --root'
me=$(id -u)

refuse() {
    echo "add-to-xscreensaver: $*; nothing was changed." >&2
    exit 1
}

# The file the name stands for, through any chain of links.
real=$file
if [ -L "$file" ]; then
    real=$(readlink -e -- "$file") ||
        refuse "$file is a symbolic link to $(readlink -- "$file"), which leads to no file (make that file, or remove the link)"
fi
if [ -e "$real" ]; then
    [ -f "$real" ] || refuse "$real is not a regular file"
    [ "$(stat -c %u -- "$real")" = "$me" ] ||
        refuse "$real belongs to $(stat -c %U -- "$real"), not to $(id -un)"
fi
dir=$(dirname -- "$real")

# Who besides the owner may write a file of the given mode, in words.
writers() {
    case $(($1 & 022)) in
    2) echo others ;;
    16) echo "its group" ;;
    *) echo "its group and others" ;;
    esac
}

if [ -f "$real" ] && grep -q 'orbelune --root' "$real"; then
    echo "Orbelune is already in $file"
    mode=$(stat -c 0%a -- "$real")
    if [ $((mode & 022)) -ne 0 ]; then
        echo "add-to-xscreensaver: warning: $(writers "$mode") may write $real, and so run commands as you (chmod go-w fixes that)." >&2
    fi
    exit 0
fi

new=$(mktemp -- "$dir/.orbelune-xscreensaver.XXXXXX") ||
    refuse "cannot make a file in $dir"
trap 'rm -f -- "$new"' EXIT

if [ ! -e "$real" ]; then
    printf 'mode:\t\tone\nselected:\t0\nprograms:\t\\\n%s  \\n\n' "$entry" >"$new"
    # As the user's umask would make it, but never writable by others.
    chmod "$(printf '%o' $((0666 & ~0$(umask) & ~022)))" -- "$new"
    sync -- "$new"
    mv -f -- "$new" "$real"
    trap - EXIT
    echo "Made $file with Orbelune as its only screen saver (mode: one, selected: 0)"
    exit 0
fi

# The list is one value continued over lines by backslashes: the entry goes
# after its last line, which is continued onto it. A line's CR, if any, is
# set aside while it is read and written back after it.
awk -v entry="$entry" '
    function out(text) { printf "%s%s\n", text, cr }
    function close_list() { out(entry "  \\n"); state = 2 }
    { cr = sub(/\r$/, "") ? "\r" : "" }
    state == 0 && /^programs:/ { state = 1 }
    state == 1 {
        line = $0
        sub(/[ \t]+$/, "", line)
        if (line ~ /\\$/) { out($0); next }
        if (line ~ /^programs:$/) { out(line "\t\\"); close_list(); next }
        out(line " \\")
        close_list()
        next
    }
    { out($0) }
    END {
        if (state == 1) close_list()
        if (state == 0) { out("programs:\t\\"); close_list() }
    }
' "$real" >"$new"
# The real file's owner (checked above: this user) and group; its mode
# without write permission for anyone else. The temporary file was made
# readable by this user only, so nobody else could open it meanwhile.
if [ "$(stat -c %g -- "$new")" != "$(stat -c %g -- "$real")" ]; then
    chgrp -- "$(stat -c %g -- "$real")" "$new" 2>/dev/null ||
        refuse "cannot give the new $real its group $(stat -c %G -- "$real")"
fi
mode=$(stat -c 0%a -- "$real")
chmod "$(printf '%o' $((mode & 07755)))" -- "$new"
sync -- "$new"
mv -f -- "$new" "$real"
trap - EXIT
echo "Added Orbelune to the programs in $file"
if [ $((mode & 022)) -ne 0 ]; then
    echo "add-to-xscreensaver: $real was writable by $(writers "$mode"); it is not any more." >&2
fi
