#!/bin/sh

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Makes GNOME start Orbelune's idle watcher at login: writes
# ~/.config/autostart/orbelune.desktop, which runs
# `orbelune --watch-idle SECONDS` in GNOME sessions only. MINUTES (default 5)
# is how long the session is idle before the saver starts. Running it again
# with the same MINUTES changes nothing; --remove takes the file out.
# GNOME's own blanking and lock stay as they are.
# Usage: add-to-gnome [MINUTES | --remove]
set -eu
dir=${XDG_CONFIG_HOME:-$HOME/.config}/autostart
file=$dir/orbelune.desktop

refuse() {
    echo "add-to-gnome: $*; nothing was changed." >&2
    exit 1
}

[ $# -le 1 ] || refuse "one argument at most: the minutes of idle before the saver, or --remove"
case ${1-5} in
--remove)
    if [ -e "$file" ] || [ -L "$file" ]; then
        rm -f -- "$file"
        echo "Removed $file: GNOME no longer starts Orbelune (from your next login; the watcher running now ends with the session)"
    else
        echo "GNOME does not start Orbelune: there is no $file"
    fi
    exit 0
    ;;
*[!0-9]* | '' | 0 | 0*)
    refuse "'$1' is not a number of minutes from 1 to 1440"
    ;;
esac
minutes=${1-5}
if [ ${#minutes} -gt 4 ] || [ "$minutes" -gt 1440 ]; then
    refuse "'$minutes' is not a number of minutes from 1 to 1440"
fi
seconds=$((minutes * 60))

entry="[Desktop Entry]
Type=Application
Name=Orbelune
Comment=Starts the Orbelune screen saver when the session has been idle for $minutes min
Exec=orbelune --watch-idle $seconds
OnlyShowIn=GNOME;
NoDisplay=true
X-GNOME-Autostart-enabled=true"

if [ -L "$file" ] || { [ -e "$file" ] && [ ! -f "$file" ]; }; then
    refuse "$file is not a regular file"
fi
if [ -f "$file" ] && [ "$(cat -- "$file")" = "$entry" ]; then
    echo "GNOME already starts Orbelune after $minutes min idle ($file)"
    exit 0
fi

mkdir -p -- "$dir" || refuse "cannot make $dir"
# A temporary file beside it, renamed over it: never half written.
new=$(mktemp -- "$dir/.orbelune.desktop.XXXXXX") || refuse "cannot make a file in $dir"
trap 'rm -f -- "$new"' EXIT
printf '%s\n' "$entry" >"$new"
chmod 644 -- "$new"
mv -f -- "$new" "$file"
trap - EXIT
echo "GNOME starts Orbelune after $minutes min idle from your next login ($file)."
echo "To start it now: orbelune --watch-idle $seconds &"

# GNOME's own shield (blank, then lock if set) covers the saver: it must come later.
delay=$(gsettings get org.gnome.desktop.session idle-delay 2>/dev/null | sed 's/^uint32 //') || delay=
case $delay in
'' | *[!0-9]*) ;;
0) ;;
*)
    if [ "$delay" -le "$seconds" ]; then
        echo "add-to-gnome: GNOME blanks the screen after $((delay / 60)) min idle, before the saver; set Settings → Power → Screen Blank longer than $minutes min, or the saver never shows." >&2
    fi
    ;;
esac
