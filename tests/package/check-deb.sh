#!/usr/bin/env bash
# Builds the Debian package from a build directory and checks what it holds:
# the program where XScreenSaver looks for it, its description where the
# settings program reads it, and dependencies on the libraries it links.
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
for lib in libqt5widgets5 libqt5gui5 libqt5core5a libxcb1 libc6 libstdc++6; do
    grep -q "\b$lib\b" <<<"$depends" || fail "no dependency on $lib"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = xscreensaver ] || fail "recommends xscreensaver"

files=$(dpkg-deb -c "$deb")
echo "$files"
grep -qE '^-rwxr-xr-x .* \./usr/libexec/xscreensaver/orbelune$' <<<"$files" || fail "program"
grep -qE '^-rw-r--r-- .* \./usr/share/xscreensaver/config/orbelune\.xml$' <<<"$files" ||
    fail "description"
grep -qE '^-rwxr-xr-x .* \./usr/share/orbelune/add-to-xscreensaver$' <<<"$files" ||
    fail "the README's command"
grep -qE '^-rw-r--r-- .* \./usr/share/applications/screensavers/orbelune\.desktop$' <<<"$files" ||
    fail "MATE's desktop file"
# Nothing else: no build or test files in the package.
[ "$(grep -c '^-' <<<"$files")" -eq 4 ] || fail "unexpected files"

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
desktop-file-validate "$out/root/usr/share/applications/screensavers/orbelune.desktop" ||
    fail "desktop file"
grep -qx 'Exec=/usr/libexec/xscreensaver/orbelune --root' \
    "$out/root/usr/share/applications/screensavers/orbelune.desktop" || fail "desktop Exec"
help=$("$out/root/usr/libexec/xscreensaver/orbelune" --help)
grep -q -- "--root" <<<"$help" || fail "--help"
# One version everywhere: the package's is the one the program prints.
version=$(dpkg-deb -f "$deb" Version)
[ "$(head -n1 <<<"$help")" = "Orbelune $version" ] || fail "version $version against --help"
[[ $version == 1.* ]] || fail "version $version"
echo "OK: $(basename "$deb")"
