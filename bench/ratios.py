#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

"""Reads the frame benchmark's JSON output and prints Markdown tables: every
mode's frame at each size on Qt's path beside the canvas's, the other canvas
rows as ratios to Qt's path and to the floor, the kernel's two builds, and the
heavy frames, the cap scene against its floor on one thread and on all, the
dearest frame of frozen scenes of several counts, and the peers on frozen
scenes against theirs. Times are the GUI thread's CPU milliseconds (on all
threads, the frame's length on an idle machine to within the wait for the last
band), the median where runs were repeated (--benchmark_repetitions).

    bin/orbelune_framebench --benchmark_out=frames.json --benchmark_out_format=json
    bench/ratios.py frames.json
"""
import json
import os
import re
import sys


def read_modes():
    """The modes' names, and which the kernel paints, from the one list of them."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "engine",
                        "compositionmodes.def")
    names, kernel = [], set()
    with open(path, encoding="utf-8") as f:
        for m in re.finditer(r"^MODE\((\d+), \w+, (\w+), (KERNEL|QT_PATH)", f.read(), re.M):
            assert int(m.group(1)) == len(names), "compositionmodes.def lists the modes in order"
            names.append(m.group(2))
            if m.group(3) == "KERNEL":
                kernel.add(int(m.group(1)))
    return names, kernel


MODES, KERNEL_MODES = read_modes()
SIZES = ("1920x1080", "3840x2160")


def timings(path):
    """CPU milliseconds of the benchmark's (the GUI) thread per row, the median
    where runs were repeated."""
    rows = {}
    for b in json.load(open(path))["benchmarks"]:
        if "cpu_time" not in b or b.get("aggregate_name", "median") != "median":
            continue
        name = re.sub(r"/(iterations:\d+|repeats:\d+)", "", b.get("run_name", b["name"]))
        rows[re.sub(r"_median$", "", name)] = b["cpu_time"]
    return rows


def main(path):
    rows = timings(path)

    print("| Mode | " + " | ".join("%s Qt ms | %s ours ms | Qt / ours" % (s, s) for s in SIZES)
          + " |")
    print("|---|" + "---|---|---|" * len(SIZES))
    for mode, name in enumerate(MODES):
        cells = []
        for size in SIZES:
            qt = rows.get("Reference/%s/n5/mode%d/rim1" % (size, mode))
            ours = rows.get("Canvas/%s/n5/mode%d/rim1" % (size, mode))
            if qt is None or ours is None:
                cells += ["–", "–", "–"]
                continue
            cells += ["%.2f" % qt, "%.2f" % ours, "%.1f×" % (qt / ours)]
        path_note = "" if mode in KERNEL_MODES else " (Qt's path)"
        print("| %d %s%s | %s |" % (mode, name, path_note, " | ".join(cells)))
    print()

    print("| Frame | Canvas ms | Qt's path ms | Qt / canvas | Canvas / floor |")
    print("|---|---|---|---|---|")
    for name, ms in rows.items():
        if not name.startswith("Canvas") or re.search(r"/n5/mode\d+/rim1$", name):
            continue
        size = name.split("/")[1]
        floor = rows.get("Floor/" + size)
        qt = rows.get(name.replace("Canvas", "Reference", 1))
        print("| %s | %.2f | %s | %s | %s |" % (
            name, ms, "%.2f" % qt if qt else "–", "%.1f×" % (qt / ms) if qt else "–",
            "%.1f" % (ms / floor) if floor else "–"))
    for size in SIZES:
        if "Floor/" + size in rows:
            print("| Floor/%s (fill only) | %.2f | | | 1.0 |" % (size, rows["Floor/" + size]))
    print()

    kernel = {k: v for k, v in rows.items() if k.startswith("Kernel/")}
    if kernel:
        print("| Frame, 5 bubbles | SSE2 ms | AVX2 ms | SSE2 / AVX2 |")
        print("|---|---|---|---|")
        for name in sorted(k for k in kernel if "/sse2/" in k):
            other = name.replace("/sse2/", "/avx2/")
            if other in kernel:
                print("| %s | %.2f | %.2f | %.1f× |" % (
                    name.replace("Kernel/sse2/", ""), kernel[name], kernel[other],
                    kernel[name] / kernel[other]))
        print()

    heavy = {}
    for name, ms in rows.items():
        m = re.match(r"Heavy/1920x1080/n(\d+)/mode(\d+)/rim(\d)", name)
        if m:
            heavy[(int(m.group(1)), int(m.group(2)), int(m.group(3)))] = ms
    if heavy:
        counts = sorted({k[0] for k in heavy})
        print("| Mode, 1920×1080, rims on / off | " + " | ".join("n=%d ms" % c for c in counts)
              + " |")
        print("|---|" + "---|" * len(counts))
        for mode, name in enumerate(MODES):
            cells = []
            for c in counts:
                on, off = heavy.get((c, mode, 1)), heavy.get((c, mode, 0))
                cells.append("%s / %s" % ("%.0f" % on if on else "–", "%.0f" % off if off else "–"))
            print("| %d %s | %s |" % (mode, name, " | ".join(cells)))
        worst = ["%.0f" % max(v for k, v in heavy.items() if k[0] == c) for c in counts]
        print("| dearest | " + " | ".join(worst) + " |")
        print()

    cap_floor = rows.get("DiscFloor/1920x1080/cap")
    cap = {}
    for name, ms in rows.items():
        m = re.match(r"Cap/1920x1080/mode(\d+)/rim(\d)/t(\d+)$", name)
        if m:
            cap[(int(m.group(1)), int(m.group(2)), int(m.group(3)))] = ms
    if cap and cap_floor:
        print("| Cap scene, mode | rims on, 1 thread ms | × floor | all threads ms | × floor "
              "| rims off, 1 thread ms | × floor | all threads ms | × floor |")
        print("|---|---|---|---|---|---|---|---|---|")
        print("| floor | %.2f | 1.0 | | | | | | |" % cap_floor)
        for mode, name in enumerate(MODES):
            cells = []
            for rim in (1, 0):
                for threads in (1, 0):
                    ms = cap.get((mode, rim, threads))
                    cells += ["%.1f" % ms, "%.1f" % (ms / cap_floor)] if ms else ["–", "–"]
            if all(c == "–" for c in cells):
                continue
            print("| %d %s | %s |" % (mode, name, " | ".join(cells)))
        print()

    frozen = {}
    for name, ms in rows.items():
        m = re.match(r"CapFrozen/1920x1080/n(\d+)/mode(\d+)/rim(\d)/t(\d+)$", name)
        if m:
            frozen.setdefault((int(m.group(1)), int(m.group(4))), []).append(
                (ms, int(m.group(2)), int(m.group(3))))
    if frozen:
        print("| Count, threads | floor ms | dearest mode | rims | ms | × floor | modes measured |")
        print("|---|---|---|---|---|---|---|")
        for (count, threads), measured in sorted(frozen.items()):
            floor = rows.get("CapFrozen/1920x1080/n%d/floor" % count)
            ms, mode, rim = max(measured)
            print("| %d, %s | %s | %d %s | %s | %.1f | %s | %d |" % (
                count, "all" if threads == 0 else threads, "%.2f" % floor if floor else "–",
                mode, MODES[mode], "on" if rim else "off", ms,
                "%.1f" % (ms / floor) if floor else "–", len(measured)))
        print()

    peers = {}
    for name, ms in rows.items():
        m = re.match(r"Peer/(.+)/mode(\d+)/rim(\d)/(\w+)$", name)
        if m:
            peers.setdefault((m.group(1), int(m.group(2)), int(m.group(3))), {})[m.group(4)] = ms
    if peers:
        print("| Scene, mode, rims | floor ms | Orbelune ms | × floor | QPainter / Orbelune "
              "| Cairo / Orbelune |")
        print("|---|---|---|---|---|---|")
        for (scene, mode, rim), who in sorted(peers.items()):
            ours, floor = who.get("orbelune"), rows.get("Peer/%s/floor" % scene)
            if not ours:
                continue
            ratio = lambda peer: "%.1f×" % (who[peer] / ours) if peer in who else "–"
            print("| %s, %d %s, %s | %s | %.2f | %s | %s | %s |" % (
                scene, mode, MODES[mode], "on" if rim else "off",
                "%.2f" % floor if floor else "–", ours, "%.1f" % (ours / floor) if floor else "–",
                ratio("qt"), ratio("cairo")))


if __name__ == "__main__":
    main(sys.argv[1])
