#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Builds the Debian package from a build directory and checks what it holds:
# the program where XScreenSaver looks for it, its description where the
# settings program reads it, MATE's entry, the settings dialog's menu entry,
# the manual page, dependencies on the libraries it links, and what Debian's
# policy asks (lintian: no error, no warning).
# Usage: check-deb.sh <build-dir>
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = orbelune ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt5widgets5 libqt5gui5 libqt5core5a libqt5dbus5 libxcb1 libc6 libstdc++6 \
    liblayershellqtinterface5 libwayland-client0 qtwayland5 layer-shell-qt; do
    grep -q "\b$lib\b" <<<"$depends" || fail "no dependency on $lib"
done
# GNOME's saver needs Mutter where it runs, not the package.
! grep -qE '\b(gnome-shell|mutter)\b' <<<"$depends" || fail "depends on GNOME"
[ "$(dpkg-deb -f "$deb" Recommends)" = xscreensaver ] || fail "recommends xscreensaver"

files=$(dpkg-deb -c "$deb")
echo "$files"
grep -qE '^-rwxr-xr-x .* \./usr/libexec/xscreensaver/orbelune$' <<<"$files" || fail "program"
grep -qE '^-rw-r--r-- .* \./usr/share/xscreensaver/config/orbelune\.xml$' <<<"$files" ||
    fail "description"
grep -qE '^-rwxr-xr-x .* \./usr/share/orbelune/add-to-xscreensaver$' <<<"$files" ||
    fail "the README's command"
grep -qE '^-rwxr-xr-x .* \./usr/share/orbelune/add-to-gnome$' <<<"$files" ||
    fail "the README's command for GNOME"
grep -qE '^-rw-r--r-- .* \./usr/share/applications/screensavers/orbelune\.desktop$' <<<"$files" ||
    fail "MATE's desktop file"
grep -qE '^-rw-r--r-- .* \./usr/share/applications/orbelune-settings\.desktop$' <<<"$files" ||
    fail "the settings dialog's menu entry"
grep -qE '^-rw-r--r-- .* \./usr/share/man/man6/orbelune\.6\.gz$' <<<"$files" ||
    fail "manual page"
for doc in copyright changelog.gz; do
    grep -qE "^-rw-r--r-- .* \./usr/share/doc/orbelune/$doc\$" <<<"$files" || fail "$doc"
done
grep -qE '^-rw-r--r-- .* \./usr/share/lintian/overrides/orbelune$' <<<"$files" ||
    fail "lintian's overrides"
# The short command for swayidle and KDE: a link to the one program.
grep -qE '^lrwxrwxrwx .* \./usr/bin/orbelune -> \.\./libexec/xscreensaver/orbelune$' <<<"$files" ||
    fail "/usr/bin/orbelune"
# Nothing else: no build or test files in the package.
[ "$(grep -c '^-' <<<"$files")" -eq 10 ] || fail "unexpected files"

# Debian's policy, as lintian checks it; an override only with its reason.
lintian --fail-on error,warning "$deb" || fail "lintian"

# A purge removes only what the package installed: nothing under /etc (the
# administrator's /etc/xdg/orbelune/Orbelune.ini), no maintainer scripts that
# could remove a user's ~/.config/orbelune.
! grep -q ' \./etc/' <<<"$files" || fail "files under /etc"
dpkg-deb -e "$deb" "$out/control"
for script in preinst postinst prerm postrm conffiles; do
    [ ! -e "$out/control/$script" ] || fail "maintainer file $script"
done

# The packaged program is the one built, stripped, and runs.
dpkg-deb -x "$deb" "$out/root"
awk '/^#/ { reason = 1; next } /^orbelune: / && !reason { bad = 1 } { reason = 0 }
    END { exit bad }' "$out/root/usr/share/lintian/overrides/orbelune" ||
    fail "a lintian override without its reason"
desktop-file-validate "$out/root/usr/share/applications/screensavers/orbelune.desktop" ||
    fail "desktop file"
grep -qx 'Exec=/usr/libexec/xscreensaver/orbelune --root' \
    "$out/root/usr/share/applications/screensavers/orbelune.desktop" || fail "desktop Exec"
# The menu entry: in every desktop's menus (no OnlyShowIn), named as the
# README says, running the program with no argument, which is the dialog.
settings=$out/root/usr/share/applications/orbelune-settings.desktop
desktop-file-validate "$settings" || fail "settings desktop file"
grep -qx 'Name=Orbelune Settings' "$settings" || fail "settings entry's name"
grep -qx 'Exec=/usr/libexec/xscreensaver/orbelune' "$settings" || fail "settings entry's Exec"
grep -q '^Categories=Settings;' "$settings" || fail "settings entry's menu"
! grep -qE '^(OnlyShowIn|NotShowIn|NoDisplay|Hidden)=' "$settings" || fail "settings entry hidden"
# What the entry runs, from the unpacked package on a virtual display of its
# own, shows the settings dialog (the window titled "Settings").
program=$out/root$(sed -n 's/^Exec=//p' "$settings")
XDG_CONFIG_HOME=$out/config xvfb-run -a sh -c '
    "$1" & pid=$!
    for i in $(seq 300); do
        if xdotool search --name "^Settings\$" >/dev/null 2>&1; then
            kill $pid; wait $pid; exit 0
        fi
        sleep 0.2
    done
    kill $pid; exit 1' sh "$program" >"$out/dialog.log" 2>&1 ||
    { cat "$out/dialog.log"; fail "the menu entry's command shows no settings dialog"; }
help=$("$out/root/usr/bin/orbelune" --help)
grep -q -- "--root" <<<"$help" || fail "--help"

# The manual page: no warning from groff, every option --help prints, every
# file of the package but itself, and the sections it promises.
man=$out/orbelune.6
gzip -dc "$out/root/usr/share/man/man6/orbelune.6.gz" >"$man"
warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$man" 2>&1)
[ -z "$warnings" ] || fail "manual page: $warnings"
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$man" 2>/dev/null)
for option in $(grep -oE '^  --[a-z-]+' <<<"$help"); do
    grep -q -- "$option" <<<"$text" || fail "manual page lacks $option"
done
for path in $(awk '/^-/ && $6 !~ /^\.\/usr\/share\/(doc|lintian)\// { print substr($6, 2) }' <<<"$files"); do
    [ "$path" = /usr/share/man/man6/orbelune.6.gz ] || grep -qF -- "$path" <<<"$text" ||
        fail "manual page lacks $path"
done
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT SIGNALS EXAMPLES; do
    grep -qx "$section" <<<"$text" || fail "manual page lacks $section"
done
# One version everywhere: the package's is the one the program prints.
version=$(dpkg-deb -f "$deb" Version)
[ "$(head -n1 <<<"$help")" = "Orbelune $version" ] || fail "version $version against --help"
grep -q "^\.TH ORBELUNE 6 .* \"Orbelune $version\" " "$man" || fail "version in the manual page"
[ "$(zcat "$out/root/usr/share/doc/orbelune/changelog.gz" | sed -n '1s/^orbelune (\(.*\)) .*/\1/p')" = \
    "$version" ] || fail "the changelog's newest entry is not $version"
[[ $version == 1.* ]] || fail "version $version"
echo "OK: $(basename "$deb")"
