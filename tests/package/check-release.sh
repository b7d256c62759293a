#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# scripts/release.sh on a scratch clone tagged v1.2.3, with stand-ins for what
# the Windows build and the package make (--no-build): what it refuses, each
# with one line and nothing in dist/; what it writes: the files, their
# checksums, the portable zip and the source archive with the commit's times
# and no owner, the same bytes again when the stand-ins' times change; and the
# winget manifests valid against winget's schemas (tests/package/winget-schemas).
# Usage: check-release.sh <source-dir>
set -euo pipefail
source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The clone carries this tree's release files, committed, so that the test
# checks them and not the last commit's.
repo=$work/repo
git clone -q "$source" "$repo"
for file in scripts/release.sh scripts/winget-manifests.py cmake/packageversion.cmake \
    installer/portable-readme.txt installer/orbelune.nsi VERSION .gitattributes; do
    cp "$source/$file" "$repo/$file"
done
git_() { git -C "$repo" -c user.name=t -c user.email=t@localhost "$@" >/dev/null; }
git_ add -A
# An odd second, which zip's two-second times must round the same way each run.
GIT_COMMITTER_DATE=2027-01-04T12:00:01Z git_ commit -q --allow-empty -m "release files under test"
git_ tag v1.2.3
epoch=$(git -C "$repo" log -1 --format=%ct)

# Refusals: exit status, one line naming the cause, nothing on stdout, no dist/.
refuses() {
    local why=$1
    shift
    if (cd "$repo" && "$@") >"$work/stdout" 2>"$work/stderr"; then
        fail "release.sh made a release: $why"
    fi
    [ ! -s "$work/stdout" ] || fail "$why: stdout $(cat "$work/stdout")"
    [ "$(grep -c '^release\.sh: ' "$work/stderr")" = 1 ] || fail "$why: $(cat "$work/stderr")"
    grep -q "^release\.sh: .*$why" "$work/stderr" || fail "$why: $(cat "$work/stderr")"
    [ ! -e "$repo/dist" ] || fail "$why: dist/ made"
    echo "refused: $(grep '^release\.sh: ' "$work/stderr")"
}
refuses "unknown argument --fast" scripts/release.sh --fast
echo changed >>"$repo/README.md"
refuses "changes not committed" scripts/release.sh --no-build
git -C "$repo" checkout -q README.md
touch "$repo/new-file"
refuses "changes not committed" scripts/release.sh --no-build
rm "$repo/new-file"

bin=$repo/build-win64/bin
mkdir -p "$bin" "$repo/build-package/deb"
refuses "build-win64/bin/Orbelune.scr is missing" scripts/release.sh --no-build
head -c 70000 /dev/urandom >"$bin/Orbelune.scr"
head -c 90000 /dev/urandom >"$bin/Orbelune-1.2.3-setup.exe"
echo "MIT licence stand-in" >"$bin/LICENSE.txt"
refuses "THIRD-PARTY-NOTICES.txt is missing" scripts/release.sh --no-build
echo "notices stand-in" >"$bin/THIRD-PARTY-NOTICES.txt"
refuses "orbelune_1.2.3_amd64.deb is missing" scripts/release.sh --no-build
head -c 30000 /dev/urandom >"$repo/build-package/deb/orbelune_1.2.3_amd64.deb"
mkdir "$work/nogit"
git -C "$repo" archive HEAD scripts cmake | tar -x -C "$work/nogit"
(cd "$work/nogit" && git init -q) # a folder of its own, not the clone's
refuses "no git checkout with a commit" "$work/nogit/scripts/release.sh" --no-build

# A release from the stand-ins.
release() {
    (cd "$repo" && ORBELUNE_RELEASE_URL=https://example.org/orbelune/v1.2.3/ \
        scripts/release.sh --no-build) >"$work/stdout" 2>"$work/stderr" ||
        { cat "$work/stderr"; fail "release.sh failed"; }
    [ "$(cat "$work/stdout")" = "$repo/dist" ] || fail "stdout: $(cat "$work/stdout")"
}
release
dist=$repo/dist
listing=$(cd "$dist" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
expected="Orbelune-1.2.3-portable.zip
Orbelune-1.2.3-setup.exe
SHA256SUMS
orbelune-1.2.3.tar.gz
orbelune_1.2.3_amd64.deb
winget/Orbelune.Orbelune.installer.yaml
winget/Orbelune.Orbelune.locale.en-US.yaml
winget/Orbelune.Orbelune.yaml"
[ "$listing" = "$expected" ] || fail "dist/ holds: $listing"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS"
[ "$(wc -l <"$dist/SHA256SUMS")" = 7 ] || fail "SHA256SUMS lines"
cmp -s "$bin/Orbelune-1.2.3-setup.exe" "$dist/Orbelune-1.2.3-setup.exe" || fail "setup copied"
cp "$dist/SHA256SUMS" "$work/first-sums"

/usr/bin/python3 - "$dist" "$bin" "$epoch" <<'EOF' || fail "portable zip"
import sys, time, zipfile
dist, bin, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
with zipfile.ZipFile(f"{dist}/Orbelune-1.2.3-portable.zip") as z:
    names = [i.filename for i in z.infolist()]
    assert names == ["LICENSE.txt", "Orbelune.scr", "README.txt", "THIRD-PARTY-NOTICES.txt"], names
    for info in z.infolist():
        # The commit's time (zip keeps even seconds, rounding up), no owner fields.
        assert info.date_time == time.gmtime(epoch + epoch % 2)[:6], (info.filename, info.date_time)
        assert info.extra == b"", (info.filename, info.extra)
        assert info.external_attr >> 16 == 0o100644, (info.filename, oct(info.external_attr >> 16))
    for name in ["LICENSE.txt", "Orbelune.scr", "THIRD-PARTY-NOTICES.txt"]:
        assert z.read(name) == open(f"{bin}/{name}", "rb").read(), name
    readme = z.read("README.txt").decode()
    assert "\r\n" in readme and "\n" not in readme.replace("\r\n", ""), "CRLF lines"
    for text in ["Orbelune 1.2.3", "C:\\Windows\\System32", "Orbelune-1.2.3-setup.exe",
                 "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"]:
        assert text in readme, text
EOF

# The source archive: the commit's files under orbelune-1.2.3/, its time, no
# owner, and a VERSION that builds 1.2.3 without git.
tar -tvzf "$dist/orbelune-1.2.3.tar.gz" >"$work/tar"
! grep -vq ' root/root .* orbelune-1\.2\.3/' "$work/tar" || fail "tar entries: $(grep -v ' root/root ' "$work/tar" | head -n3)"
tar -xzf "$dist/orbelune-1.2.3.tar.gz" -C "$work"
[ "$(stat -c %Y "$work/orbelune-1.2.3/CMakeLists.txt")" = "$epoch" ] || fail "tar times"
[ "$(cmake -DSOURCE="$work/orbelune-1.2.3" -P "$source/cmake/packageversion.cmake")" = 1.2.3 ] ||
    fail "the archive's version"

# The manifests, against winget's schemas, and what they say of the setup.
/usr/bin/python3 - "$dist/winget" "$source/tests/package/winget-schemas" \
    "$(sha256sum "$dist/Orbelune-1.2.3-setup.exe" | cut -d' ' -f1)" \
    "$(sed -n 's/^!define UNINSTALL_KEY ".*\\\([^\\"]*\)"$/\1/p' "$source/installer/orbelune.nsi")" \
    "$(date -u -d "@$epoch" +%F)" <<'EOF' || fail "winget manifests"
import json, sys, yaml, jsonschema
folder, schemas, sha256, product, date = sys.argv[1:]
def load(kind):
    with open(f"{schemas}/manifest.{kind}.1.6.0.json", encoding="utf-8") as f:
        return jsonschema.Draft7Validator(json.load(f))
manifests = {}
for kind, name in [("version", "Orbelune.Orbelune.yaml"),
                   ("installer", "Orbelune.Orbelune.installer.yaml"),
                   ("defaultLocale", "Orbelune.Orbelune.locale.en-US.yaml")]:
    with open(f"{folder}/{name}", encoding="utf-8") as f:
        manifest = yaml.safe_load(f)
    errors = [e.message for e in load(kind).iter_errors(manifest)]
    assert not errors, (name, errors)
    assert manifest["ManifestType"] == kind and manifest["ManifestVersion"] == "1.6.0", name
    assert manifest["PackageVersion"] == "1.2.3", name
    manifests[kind] = manifest
    print(f"valid: {name}")
installer = manifests["installer"]
assert product == "Orbelune", product
assert installer["ProductCode"] == product
assert installer["InstallerType"] == "nullsoft" and installer["Scope"] == "machine"
assert installer["UpgradeBehavior"] == "install"
assert installer["InstallerSwitches"] == {"Silent": "/S", "SilentWithProgress": "/S"}
assert installer["ReleaseDate"] == date, installer["ReleaseDate"]
[entry] = installer["Installers"]
assert entry["InstallerSha256"].lower() == sha256, entry
assert entry["InstallerUrl"] == "https://example.org/orbelune/v1.2.3/Orbelune-1.2.3-setup.exe", entry
assert manifests["defaultLocale"]["License"] == "MIT"
# The schemas catch what winget would refuse.
broken = dict(installer, InstallerType="nsis", Installers=[dict(entry, InstallerSha256="00")])
assert len(list(load("installer").iter_errors(broken))) == 2, "schema let a broken manifest pass"
EOF

# Again, with the stand-ins' times changed and without ORBELUNE_RELEASE_URL:
# the same bytes but for the manifest's address, a placeholder that says so.
touch "$bin"/* "$repo/build-package/deb"/*
(cd "$repo" && scripts/release.sh --no-build) >/dev/null 2>"$work/stderr" ||
    { cat "$work/stderr"; fail "release.sh without ORBELUNE_RELEASE_URL"; }
grep -q '^release\.sh: .*placeholder https://example\.org/.*ORBELUNE_RELEASE_URL' "$work/stderr" ||
    fail "no word of the placeholder: $(cat "$work/stderr")"
diff <(grep -v installer.yaml "$work/first-sums") <(grep -v installer.yaml "$dist/SHA256SUMS") ||
    fail "a second release differs"
echo "OK: $(tr '\n' ' ' <<<"$listing")"
