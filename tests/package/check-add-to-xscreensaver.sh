#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# The README's command that adds Orbelune to ~/.xscreensaver: a new file runs
# Orbelune only; in an existing one the entry goes last, so every other
# setting, program and the selected index stay. The file it edits is the one
# a symbolic link names, with its owner, group and mode, never writable by
# others; a link to nothing and another user's file are refused untouched; a
# second run changes nothing; no temporary file is left behind. A CRLF file
# keeps its line ends, and what it says of a file others could write names
# who could: its group, others, or both.
# Usage: check-add-to-xscreensaver.sh <script>
set -euo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
entry='  "Orbelune"  orbelune --root  \n'
root=false
[ "$(id -u)" -eq 0 ] && root=true

# The contents a case expects, by name.
made=$(printf 'mode:\t\tone\nselected:\t0\nprograms:\t\\\n%s' "$entry")
list_before=$(printf 'mode:\t\tone\nselected:\t1\nprograms:\t\t\\\n\t\t  maze -root\t\t\\n\\\n\t\t  deco -root\t\t\\n\n\nlock: True')
list_after=$(printf 'mode:\t\tone\nselected:\t1\nprograms:\t\t\\\n\t\t  maze -root\t\t\\n\\\n\t\t  deco -root\t\t\\n \\\n%s\n\nlock: True' "$entry")
single_before=$(printf 'programs: maze -root \\n\nlock: False')
single_after=$(printf 'programs: maze -root \\n \\\n%s\nlock: False' "$entry")
none_before='timeout: 0:10:00'
# The same lists as a Windows editor saves them: CR before every LF.
crlf() { printf '%s\n' "$1" | sed 's/$/\r/'; }
crlf_before=$(crlf "$list_before")
crlf_after=$(crlf "$list_after")
none_after=$(printf 'timeout: 0:10:00\nprograms:\t\\\n%s' "$entry")

# Each case makes its files in the current folder (its own) and sets:
#   name: what the script is given (XSCREENSAVER_FILE), relative to the folder
#   real: the file that should hold the result
#   umask_for_run: the umask the script runs with
write() { printf '%s\n' "$2" >"$1"; chmod "$3" "$1"; }
setup_new() { name=.xscreensaver real=$name umask_for_run=022; }
setup_new_umask_000() { name=.xscreensaver real=$name umask_for_run=000; }
setup_new_umask_077() { name=.xscreensaver real=$name umask_for_run=077; }
setup_list_600() { write .xscreensaver "$list_before" 600; name=.xscreensaver real=$name umask_for_run=022; }
setup_single() { write .xscreensaver "$single_before" 644; name=.xscreensaver real=$name umask_for_run=022; }
setup_no_list() { write .xscreensaver "$none_before" 640; name=.xscreensaver real=$name umask_for_run=022; }
setup_world_writable() { write .xscreensaver "$list_before" 666; name=.xscreensaver real=$name umask_for_run=000; }
setup_group_writable() { write .xscreensaver "$list_before" 664; name=.xscreensaver real=$name umask_for_run=002; }
setup_crlf() { write .xscreensaver "$crlf_before" 600; name=.xscreensaver real=$name umask_for_run=022; }
setup_absolute_link() {
    mkdir dots && write dots/xs "$list_before" 600
    ln -s "$PWD/dots/xs" .xscreensaver
    name=.xscreensaver real=dots/xs umask_for_run=022
}
setup_relative_link() {
    mkdir dots && write dots/xs "$list_before" 600
    ln -s dots/xs .xscreensaver
    name=.xscreensaver real=dots/xs umask_for_run=022
}
setup_link_to_link() {
    mkdir -p dots/deeper && write dots/deeper/xs "$single_before" 600
    ln -s deeper/xs dots/xs
    ln -s dots/xs .xscreensaver
    name=.xscreensaver real=dots/deeper/xs umask_for_run=022
}
setup_dangling_link() {
    ln -s dots/xs .xscreensaver
    name=.xscreensaver real=dots/xs umask_for_run=022
}
setup_link_loop() {
    ln -s .xscreensaver .xscreensaver
    name=.xscreensaver real=.xscreensaver umask_for_run=022
}
setup_another_users_file() {
    if $root; then
        # Root stands in for a user whose HOME points at someone else's file.
        write .xscreensaver "$list_before" 600
        chown 65534 .xscreensaver
        name=.xscreensaver real=.xscreensaver
    else
        # A file this user cannot own: root's, through a link.
        ln -s /etc/passwd .xscreensaver
        name=.xscreensaver real=/etc/passwd
    fi
    umask_for_run=022
}
setup_another_users_link_to_own_file() {
    # Only the real file's owner counts: a link owned by someone else that
    # names this user's own file is followed (on Linux a link's owner gives no
    # power over the file it names).
    write xs "$list_before" 600
    ln -s xs .xscreensaver
    if $root; then chown -h 65534 .xscreensaver; fi
    name=.xscreensaver real=xs umask_for_run=022
}
setup_group_kept() {
    write .xscreensaver "$list_before" 640
    if $root; then chgrp 100 .xscreensaver; fi
    name=.xscreensaver real=.xscreensaver umask_for_run=022
}
setup_present_world_writable() {
    write .xscreensaver "$list_after" 666
    name=.xscreensaver real=.xscreensaver umask_for_run=000
}
setup_present_group_writable() {
    write .xscreensaver "$list_after" 664
    name=.xscreensaver real=.xscreensaver umask_for_run=002
}
setup_directory() {
    mkdir .xscreensaver
    name=.xscreensaver real=.xscreensaver umask_for_run=022
}

# case                          status  contents after         mode after
cases=(
    "new                            0  made                  644"
    "new_umask_000                  0  made                  644"
    "new_umask_077                  0  made                  600"
    "list_600                       0  list_after            600"
    "single                         0  single_after          644"
    "no_list                        0  none_after            640"
    "world_writable                 0  list_after            644"
    "group_writable                 0  list_after            644"
    "crlf                           0  crlf_after            600"
    "absolute_link                  0  list_after            600"
    "relative_link                  0  list_after            600"
    "link_to_link                   0  single_after          600"
    "another_users_link_to_own_file 0  list_after            600"
    "group_kept                     0  list_after            640"
    "present_world_writable         0  list_after            666"
    "present_group_writable         0  list_after            664"
    "dangling_link                  1  -                     -"
    "link_loop                      1  -                     -"
    "another_users_file             1  unchanged             unchanged"
    "directory                      1  -                     -"
)

# Everything a run may change: every entry of the folder (and the real file
# when it lies outside), with its type, link target, owner, group, mode,
# inode and contents.
snapshot() {
    (
        cd "$1"
        find . -mindepth 1 | LC_ALL=C sort | while read -r f; do
            stat -c '%n %F %U %G %a %i' -- "$f"
            if [ -L "$f" ]; then readlink -- "$f"; elif [ -f "$f" ]; then md5sum <"$f"; fi
        done
        if [[ $2 == /* ]]; then stat -c '%n %F %U %G %a %i' -- "$2" && md5sum <"$2"; fi
    )
}

run() { (cd "$1" && umask "$2" && XSCREENSAVER_FILE=$3 sh "$script") >"$1.out" 2>"$1.err"; }

for row in "${cases[@]}"; do
    read -r case status contents mode <<<"$row"
    dir=$work/$case
    mkdir "$dir"
    # In this shell: the set-up sets name, real and umask_for_run.
    cd "$dir"
    "setup_$case"
    cd "$work"
    real_path=$real outside=$real
    [[ $real == /* ]] || real_path=$dir/$real outside=
    before=$(snapshot "$dir" "$outside")
    [ "$contents" = unchanged ] && kept=$(cat "$real_path") && kept_mode=$(stat -c %a "$real_path")

    got=0
    run "$dir" "$umask_for_run" "$name" || got=$?
    [ "$got" = "$status" ] || fail "$case: status $got, expected $status; stderr: $(cat "$dir.err")"

    if [ "$status" != 0 ]; then
        # Refused: one line that says why, and nothing in the folder changed.
        [ "$(wc -l <"$dir.err")" -eq 1 ] && grep -q 'nothing was changed' "$dir.err" ||
            fail "$case: refusal message: $(cat "$dir.err")"
        [ "$(snapshot "$dir" "$outside")" = "$before" ] || fail "$case: refused, yet changed"
        if [ "$contents" = unchanged ]; then
            [ "$(cat "$real_path")" = "$kept" ] || fail "$case: contents changed"
            [ "$(stat -c %a "$real_path")" = "$kept_mode" ] || fail "$case: mode changed"
        fi
        echo "ok: $case (refused: $(cat "$dir.err"))"
        continue
    fi

    [ "$(cat "$real_path")" = "${!contents}" ] ||
        fail "$case: contents of $real: $(cat -A "$real_path")"
    [ "$(stat -c %a "$real_path")" = "$mode" ] ||
        fail "$case: mode $(stat -c %a "$real_path"), expected $mode"
    [ "$(stat -c %U "$real_path")" = "$(id -un)" ] || fail "$case: owner"
    if [ "$case" = group_kept ] && $root; then
        [ "$(stat -c %g "$real_path")" = 100 ] || fail "$case: group $(stat -c %g "$real_path")"
    fi
    # The name given is still what it was: a link stays a link to the same place.
    if [ "$name" != "$real" ]; then
        [ -L "$dir/$name" ] || fail "$case: the link was replaced"
        [ "$(readlink -f "$dir/$name")" = "$(readlink -f "$real_path")" ] ||
            fail "$case: the link moved"
    fi
    # No temporary file left; nothing new but what was asked for.
    leftovers=$(find "$dir" -name '.orbelune-xscreensaver.*')
    [ -z "$leftovers" ] || fail "$case: left $leftovers"
    # No file in the folder writable by others, unless it was so and the
    # script had nothing to write.
    writable=$(find "$dir" -type f -perm /022)
    [ -z "$writable" ] || [[ $case == present_* ]] ||
        fail "$case: writable by others: $writable"
    # Who could write it, truthfully: 664 is its group's, 666 everyone's.
    case $case in
    world_writable) said='was writable by its group and others; it is not any more' ;;
    group_writable) said='was writable by its group; it is not any more' ;;
    present_world_writable) said='warning: its group and others may write .*chmod go-w' ;;
    present_group_writable) said='warning: its group may write .*chmod go-w' ;;
    *) said= ;;
    esac
    if [ -n "$said" ]; then
        grep -q "$said" "$dir.err" || fail "$case: says $(cat "$dir.err")"
    fi
    if [[ $case == new* ]]; then
        grep -q 'mode: one, selected: 0' "$dir.out" || fail "$case: says not what it made"
    fi

    # A second run changes nothing at all, not even the inode.
    after=$(snapshot "$dir" "$outside")
    run "$dir" "$umask_for_run" "$name" || fail "$case: second run failed: $(cat "$dir.err")"
    grep -q 'already in' "$dir.out" || fail "$case: second run says $(cat "$dir.out")"
    [ "$(snapshot "$dir" "$outside")" = "$after" ] || fail "$case: second run changed something"
    echo "ok: $case"
done
echo "OK"
