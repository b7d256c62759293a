#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

"""How long the saver takes to end after a user touches it, with heavy settings.

One Xvfb with two 1920x1080 screens. For every mode and rim setting the real
saver runs (/s) with Count at the bubble cap until its discs are large, then
gets a key press, a click or twelve moves (each from xdotool); the time from
starting the xdotool that sends the input (the twelfth move) to the end of the
process is measured and its exit status checked. The preview (/p) in a host window of 1920x1080 is
measured the same way for the host's destruction. Prints a Markdown table of
milliseconds ("!" marks an exit status other than 0) and each column's largest,
after a first row with no bubbles at all: what ending costs on the machine.

    scripts/measure-exit.py [--build build] [--modes 0 13 18] [--rims 1 0]
                            [--inputs key click moves host] [--count N]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def cap():
    """The bubble cap: the highest Count the settings' table gives."""
    table = open(os.path.join(ROOT, "src/engine/settings/settings.def")).read()
    return int(re.search(r"^SETTING\(Count, \w+, Int, -?\d+, -?\d+, (\d+),", table, re.M).group(1))


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24",
         "-screen", "1", "1920x1080x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    # Xvfb writes the display number and a newline once it accepts clients.
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 64)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    number = number.decode().strip()
    return server, ":" + number


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=False, stderr=subprocess.DEVNULL)


def wait_end(process, start):
    """Milliseconds from start to the end of process, with its status."""
    try:
        status = process.wait(timeout=20)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return "timeout"
    ms = round((time.monotonic() - start) * 1000)
    return str(ms) if status == 0 else "%d!" % ms


def run(work, exe, host, mode, rim, count, what, settle):
    with open(os.path.join(work, "Orbelune.ini"), "w") as ini:
        ini.write("[General]\nContour=%s\nCount=%d\nMode=%d\nColor=#808080\n"
                  % ("true" if rim else "false", count, mode))
    xdotool("mousemove", "--screen", "0", "960", "540")
    quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if what == "host":
        testhost = subprocess.Popen([host, "0", "0", "1920", "1080", "202020"],
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        window = testhost.stdout.readline().strip()
        saver = subprocess.Popen([exe, "/p", window], **quiet)
        time.sleep(settle)
        start = time.monotonic()
        testhost.stdin.write("destroy\n")
        testhost.stdin.flush()
        testhost.stdout.readline()
        result = wait_end(saver, start)
        testhost.stdin.close()
        testhost.wait()
        return result
    saver = subprocess.Popen([exe, "/s"], **quiet)
    time.sleep(settle)
    if what == "moves":
        # Eleven moves are tolerated; the twelfth ends the saver.
        for _ in range(11):
            xdotool("mousemove_relative", "--", "4", "3")
    # The time runs from the start of the xdotool that sends the input, so it
    # includes starting that program.
    start = time.monotonic()
    if what == "key":
        xdotool("key", "a")
    elif what == "click":
        xdotool("click", "1")
    else:
        xdotool("mousemove_relative", "--", "4", "3")
    return wait_end(saver, start)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--modes", type=int, nargs="*", default=list(range(38)))
    parser.add_argument("--rims", type=int, nargs="*", default=[1, 0])
    parser.add_argument("--inputs", nargs="*", default=["key", "click", "moves", "host"])
    parser.add_argument("--count", type=int, default=cap())
    parser.add_argument("--settle", type=float, default=4.0)
    args = parser.parse_args()

    exe = os.path.join(ROOT, args.build, "bin/Orbelune")
    host = os.path.join(ROOT, args.build, "tests/e2e/testhost")
    work = tempfile.mkdtemp()
    shutil.copy(exe, work)
    os.environ.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp())
    server, display = start_xvfb()
    os.environ["DISPLAY"] = display
    titles = {"key": "Key press ms", "click": "Click ms", "moves": "12th move ms",
              "host": "Preview host gone ms"}
    print("Count=%d, two screens of 1920x1080 (preview: a host window of 1920x1080), %s"
          % (args.count, time.strftime("%Y-%m-%d")))
    print()
    print("| Mode | Rims | " + " | ".join(titles[i] for i in args.inputs) + " |")
    print("|---|---|" + "---|" * len(args.inputs))
    worst = {i: 0 for i in args.inputs}
    try:
        # The same with no bubbles at all: what ending costs on this machine.
        cells = [run(work, os.path.join(work, "Orbelune"), host, 0, 1, 0, what, args.settle)
                 for what in args.inputs]
        print("| no bubbles | | %s |" % " | ".join(cells))
        for mode in args.modes:
            for rim in args.rims:
                cells = []
                for what in args.inputs:
                    result = run(work, os.path.join(work, "Orbelune"), host, mode, rim,
                                 args.count, what, args.settle)
                    cells.append(result)
                    value = result.rstrip("!")
                    worst[what] = max(worst[what], 10**9 if value == "timeout" else int(value))
                print("| %d | %s | %s |" % (mode, "on" if rim else "off", " | ".join(cells)))
                sys.stdout.flush()
        print("| largest | | " + " | ".join(
            "timeout" if worst[i] == 10**9 else str(worst[i]) for i in args.inputs) + " |")
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
