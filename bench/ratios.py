#!/usr/bin/env python3
"""Reads the frame benchmark's JSON output and prints each canvas row as a
ratio to the straightforward path and to the floor of the same size.

    bin/orbelune_framebench --benchmark_out=frames.json --benchmark_out_format=json
    bench/ratios.py frames.json
"""
import json
import sys


def main(path):
    rows = {b["name"].split("/iterations")[0]: b for b in json.load(open(path))["benchmarks"]}
    cpu = {name: b["cpu_time"] for name, b in rows.items()}  # milliseconds
    print("| Frame | Canvas ms | Straightforward ms | Canvas / straightforward | Canvas / floor |")
    print("|---|---|---|---|---|")
    for name, ms in cpu.items():
        if not name.startswith("Canvas"):
            continue
        parts = name.split("/")
        size = parts[1]
        floor = cpu.get("Floor/" + size)
        reference = cpu.get(name.replace("Canvas", "Reference", 1))
        ref_text = "%.2f" % reference if reference else "–"
        ratio = "%.2f" % (ms / reference) if reference else "–"
        print("| %s | %.2f | %s | %s | %.1f |" % (name, ms, ref_text, ratio, ms / floor))
    for size in ("1920x1080", "3840x2160"):
        if "Floor/" + size in cpu:
            print("| Floor/%s (fill only) | %.2f | | | 1.0 |" % (size, cpu["Floor/" + size]))
    if "Rebuild/n1000" in rows:
        b = rows["Rebuild/n1000"]
        print("\nRebuild of 1,000 bubbles: %.0f %s" % (b["cpu_time"], b["time_unit"]))


if __name__ == "__main__":
    main(sys.argv[1])
