#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

"""Writes winget's three manifests (version, installer, defaultLocale;
ManifestVersion 1.6.0) for a setup program, as scripts/release.sh does:

  winget-manifests.py --setup Orbelune-1.2.3-setup.exe --version 1.2.3
      --url https://example.org/.../Orbelune-1.2.3-setup.exe --date 2027-01-04
      --out dist/winget

PyYAML quotes whatever YAML would read as another type (the date), so the
schemas see strings where they want them.
"""

import argparse
import hashlib
import os
import re
import sys

import yaml

IDENTIFIER = "Orbelune.Orbelune"
MANIFEST_VERSION = "1.6.0"
PUBLISHER = "The Orbelune developers"
# installer/orbelune.nsi's UNINSTALL_KEY: the name under which "Installed
# apps" knows the program, which is what winget matches an installed one by.
PRODUCT_CODE = "Orbelune"


def document(kind, fields):
    header = ("# yaml-language-server: $schema=https://aka.ms/winget-manifest."
              f"{kind.lower()}.{MANIFEST_VERSION}.schema.json\n\n")
    return header + yaml.safe_dump(fields, sort_keys=False, allow_unicode=True, width=1000)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--setup", required=True, help="the setup program")
    parser.add_argument("--version", required=True, help="its version (DisplayVersion)")
    parser.add_argument("--url", required=True, help="where users download it")
    parser.add_argument("--date", required=True, help="the release date, YYYY-MM-DD")
    parser.add_argument("--out", required=True, help="folder for the manifests")
    args = parser.parse_args()
    if not re.fullmatch(r"https://[^\s]+", args.url):
        sys.exit(f"winget-manifests.py: {args.url}: not an https:// address")
    if not re.fullmatch(r"\d{4}-\d{2}-\d{2}", args.date):
        sys.exit(f"winget-manifests.py: {args.date}: not YYYY-MM-DD")
    with open(args.setup, "rb") as setup:
        sha256 = hashlib.sha256(setup.read()).hexdigest().upper()

    common = {"PackageIdentifier": IDENTIFIER, "PackageVersion": args.version}
    tail = {"ManifestVersion": MANIFEST_VERSION}
    manifests = {
        f"{IDENTIFIER}.yaml": document("version", {
            **common, "DefaultLocale": "en-US", "ManifestType": "version", **tail}),
        f"{IDENTIFIER}.installer.yaml": document("installer", {
            **common,
            "InstallerType": "nullsoft",
            "Scope": "machine",
            "InstallModes": ["interactive", "silent", "silentWithProgress"],
            "InstallerSwitches": {"Silent": "/S", "SilentWithProgress": "/S"},
            "UpgradeBehavior": "install",
            "ProductCode": PRODUCT_CODE,
            "ReleaseDate": args.date,
            "AppsAndFeaturesEntries": [{
                "DisplayName": "Orbelune", "Publisher": PUBLISHER,
                "DisplayVersion": args.version, "ProductCode": PRODUCT_CODE}],
            "Installers": [{
                "Architecture": "x64", "InstallerUrl": args.url, "InstallerSha256": sha256}],
            "ManifestType": "installer", **tail}),
        f"{IDENTIFIER}.locale.en-US.yaml": document("defaultLocale", {
            **common,
            "PackageLocale": "en-US",
            "Publisher": PUBLISHER,
            "PackageName": "Orbelune",
            "License": "MIT",
            "ShortDescription": "A screen saver of growing soap-bubble discs",
            "Description": "Orbelune fills every screen with growing soap-bubble discs, shows a "
                           "live miniature in the Screen Saver settings' preview and has a "
                           "settings dialog with a live preview of its own.",
            "Moniker": "orbelune",
            "Tags": ["screensaver"],
            "ManifestType": "defaultLocale", **tail}),
    }
    os.makedirs(args.out, exist_ok=True)
    for name, text in manifests.items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as out:
            out.write(text)


if __name__ == "__main__":
    main()
