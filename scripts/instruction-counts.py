#!/usr/bin/env python3
"""Instructions per call under callgrind (repeatable on a noisy machine),
ours split into the platform's libm functions and our own code, beside the
system library's float function.  Prints a Markdown table."""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COUNT = os.path.join(ROOT, "build", "bench", "bench", "count_calls")
CALLS = 20000
CASES = [("acoshf", 1.5, 1e4), ("asinhf", -0.5, 0.5), ("atanhf", -0.5, 0.5), ("cbrtf", 1e-6, 1e6),
         ("erff", 0.5, 5.8), ("erfcf", 1.5, 4.5), ("expm1f", -0.5, 0.5), ("log1pf", -0.5, 0.5),
         ("lgammaf", 0.1, 3), ("lgammaf", 3, 15), ("lgammaf", 15, 100), ("lgammaf", 100, 1e30),
         ("tgammaf", 0.1, 35), ("tgammaf", -20, -0.1)]


# The manipulation functions and hypot: the whole export, which has no
# separate core, beside the system's.
MANIPULATION_CASES = [("roundf", -1e6, 1e6), ("truncf", -1e6, 1e6), ("lroundf", -1e6, 1e6),
                      ("llroundf", -1e6, 1e6), ("copysignf", -1e6, 1e6), ("fmaxf", -1e6, 1e6),
                      ("fminf", -1e6, 1e6), ("nextafterf", -1e6, 1e6),
                      ("nextafterf", 2**-126, 2**-101), ("nexttowardf", -1e6, 1e6),
                      ("hypotf", -1e3, 1e3), ("hypotf", 1e-30, 1e30)]

ROAD_CASES = [("acoshf", 1.5, 1e4), ("erff", 0.5, 5.8), ("expm1f", -0.5, 0.5),
              ("lgammaf", 0.1, 15), ("tgammaf", 0.1, 35)]


def profile(library, fn, lo, hi):
    """Per call: (all instructions of the calls, of which in libm)."""
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "cg.out")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                        "--toggle-collect=*measured_loop*", COUNT, library, fn, str(lo), str(hi),
                        str(CALLS)], check=True, capture_output=True)
        ann = subprocess.run(["callgrind_annotate", "--threshold=100", out], check=True,
                             capture_output=True, text=True).stdout
    calls = platform = 0
    for line in ann.splitlines():
        m = re.match(r"\s*([\d,]+)\s+\([^)]*\)\s+(.*)", line)
        if not m or "PROGRAM TOTALS" in m.group(2):
            continue
        n, where = int(m.group(1).replace(",", "")), m.group(2)
        if "measured_loop" in where or "ld-linux" in where or "/elf/" in where:
            continue  # the loop itself and the first call's symbol binding
        calls += n
        if library != "system" and "libvexal_math" not in where and "count_calls" not in where:
            platform += n
    return calls / CALLS, platform / CALLS


def main():
    rows = ["| function | range | vexal | of which libm | our own code | system |",
            "|---|---|--:|--:|--:|--:|"]
    for fn, lo, hi in CASES:
        ours, platform = profile("vexal", fn, lo, hi)
        system, _ = profile("system", fn, lo, hi)
        rows.append(f"| {fn} | [{lo:g}, {hi:g}) | {ours:.0f} | {platform:.0f} | "
                    f"{ours - platform:.0f} | {system:.0f} |")
    rows += ["", "The road: instructions per call of the export beside its float kernel alone (on the "
             "widened argument, converted without checks):", "",
             "| function | range | export | kernel alone | road |", "|---|---|--:|--:|--:|"]
    for fn, lo, hi in ROAD_CASES:
        ours, _ = profile("vexal", fn, lo, hi)
        core, _ = profile("core", fn, lo, hi)
        rows.append(f"| {fn} | [{lo:g}, {hi:g}) | {ours:.0f} | {core:.0f} | {ours - core:+.0f} |")
    rows += ["", "The manipulation functions and `hypotf`, whole exports (they have no separate "
             "core):", "", "| function | range | vexal | system |", "|---|---|--:|--:|"]
    for fn, lo, hi in MANIPULATION_CASES:
        ours, _ = profile("vexal", fn, lo, hi)
        system, _ = profile("system", fn, lo, hi)
        rows.append(f"| {fn} | [{lo:g}, {hi:g}) | {ours:.0f} | {system:.0f} |")
    sys.stdout.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
