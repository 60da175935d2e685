#!/usr/bin/env python3
"""Runs the benchmark suite with repetitions and writes docs/performance.md:
per function and range, the median ns per call of both libraries in
reciprocal throughput and in latency, and their ratio."""
import json
import os
import platform
import subprocess
import sys
import datetime

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCH = os.path.join(ROOT, "build", "bench", "bench", "vexal-bench")
ROAD = os.path.join(ROOT, "build", "bench", "bench", "vexal-bench-road")
# One core, so that the scheduler does not move the benchmark around.
PIN = ["taskset", "-c", "1"] if subprocess.run(["which", "taskset"], capture_output=True).returncode == 0 else []


def run(binary, repetitions):
    out = subprocess.run(
        PIN + [binary, f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true",
         "--benchmark_format=json", "--benchmark_min_time=0.02",
         "--benchmark_enable_random_interleaving=true"],
        check=True, capture_output=True, text=True).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            ns_per_call = 1e9 / b["items_per_second"]
            medians[b["run_name"]] = ns_per_call
    return medians


def cpu_model():
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return platform.processor()


# Measured before the performance pass (throughput, ns per call, same machine
# and method); the results are identical on every input, as the exhaustive
# digests and comparisons show.
PASS_BEFORE = [
    ("copysignf", "(-1e6,1e6)", 4.72, "the sign bit is chosen by masking, not by a branch on the signs"),
    ("truncf", "(-1e6,1e6)", 4.51, "floor for x >= 0, ceil below, computed as the one truncation, without a branch on the sign"),
    ("roundf", "(-1e6,1e6)", 6.20, "the step away from zero is derived from the exact fraction, without a branch on the sign"),
    ("lroundf", "(-1e6,1e6)", 6.03, "through roundf"),
    ("llroundf", "(-1e6,1e6)", 6.93, "through roundf"),
    ("nextafterf", "(-1e6,1e6)", 19.49, "frexp of a normal value and the power-of-two step are read and built on the bits, where the platform's frexpf and ldexpf are exact and report nothing"),
    ("nextafterf", "[2^-126,2^-101)", 27.03, "the scaling by 2^48 and back is an exact multiplication, as ldexpf's is there"),
]

# Instructions per call before the pass, where the exact frexp/ldexp replaced
# C library calls (the split of z^2 in erf, the exponent in cbrt).
PASS_INSTRUCTIONS_BEFORE = {("erff", "[0.5, 5.8)"): 318, ("erfcf", "[1.5, 4.5)"): 353,
                            ("cbrtf", "[1e-06, 1e+06)"): 137}

PASS_NOTES = """The narrowing to float now tests the common case first (a result between
the smallest normal and the largest float, where none of its three checks
can fire): the road fell from 16-19 to 9-15 instructions per call (see the
road table under the instruction counts).

Looked at and left: the road (forwarding, generic function, narrowing) is
inlined into each export; the coefficient tables are constant data, so no
guard is checked on any call but the min-shift value's, which is built while
the library loads; `errno` is touched only where something is reported; the
packed Lanczos path is the one used. What remains slower than the system library is the specified
arithmetic itself: the instruction counts below show where it goes.
"""


def main():
    reps = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    m = run(BENCH, reps)
    road = run(ROAD, reps)
    rows = {}
    for name, ns in m.items():
        fn, rng, lib, mode = name.split("/")
        rows.setdefault((fn, rng), {})[(lib, mode)] = ns
    compiler = subprocess.run(["g++", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    lines = [
        "# Performance",
        "",
        f"Measured on {datetime.date.today()} on {cpu_model()} ({os.cpu_count()} cores), "
        f"{compiler}, preset `bench` (release, -O2), pinned to one core; median of {reps} repetitions, randomly interleaved so that drift of the machine falls on both libraries alike. "
        "Regenerate with `scripts/bench-report.sh`.",
        "",
        "ns per call through a function pointer. Throughput: independent calls over 4096 inputs; "
        "latency: each argument depends on the previous result. Ratio: ours over the system "
        "library's (below 1 is faster). Times on this shared virtual machine drift by up to half "
        "between runs; the instruction counts at the end are the repeatable measure.",
        "",
        "| function | range | vexal throughput | system throughput | ratio | vexal latency | system latency | ratio |",
        "|---|---|--:|--:|--:|--:|--:|--:|",
    ]
    for (fn, rng), v in sorted(rows.items()):
        vt, st = v[("vexal", "throughput")], v[("system", "throughput")]
        vl, sl = v[("vexal", "latency")], v[("system", "latency")]
        lines.append(f"| {fn} | {rng} | {vt:.2f} | {st:.2f} | {vt / st:.2f} | {vl:.2f} | {sl:.2f} | {vl / sl:.2f} |")
    lines += ["", "## The road", "",
              "Each export beside a plain function that calls the same core on the widened argument "
              "and converts without checks (throughput, ns per call):", "",
              "| function | exported | core only | difference |", "|---|--:|--:|--:|"]
    fns = sorted({k.split("/")[0] for k in road})
    for fn in fns:
        e, c = road[f"{fn}/exported"], road[f"{fn}/core"]
        lines.append(f"| {fn} | {e:.2f} | {c:.2f} | {e - c:+.2f} |")
    lines += ["", "## The performance pass", "",
              "The whole table as measured before the pass: "
              "[performance-before-pass.md](performance-before-pass.md).", "",
              "| function | range | before | after | after / before | what changed |",
              "|---|---|--:|--:|--:|---|"]
    for fn, rng, before, what in PASS_BEFORE:
        after = rows[(fn, rng)][("vexal", "throughput")]
        lines.append(f"| {fn} | {rng} | {before:.2f} | {after:.2f} | {after / before:.2f} | {what} |")
    counts = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "instruction-counts.py")],
                            check=True, capture_output=True, text=True).stdout
    measured = {}
    for line in counts.splitlines():
        cells = [c.strip() for c in line.strip("|").split("|")]
        if len(cells) == 6 and cells[2].isdigit():
            measured[(cells[0], cells[1])] = int(cells[2])
    lines += ["", "Instructions per call (callgrind) where frexp and ldexp became exact operations "
              "on the exponent field:", "",
              "| function | range | before | after | what changed |", "|---|---|--:|--:|---|"]
    for (fn, rng), before in PASS_INSTRUCTIONS_BEFORE.items():
        after = measured.get((fn, rng), 0)
        what = "frexp, ldexp, ldexp of the split of z^2" if fn != "cbrtf" else "frexp of the argument"
        lines.append(f"| {fn} | {rng} | {before} | {after} | {what} |")
    lines += ["", PASS_NOTES]
    lines += ["## Instructions per call", "",
              "From `valgrind --tool=callgrind` (`scripts/instruction-counts.py`), 20000 calls "
              "spread evenly over the range: ours split into the platform's libm functions that the "
              "arithmetic calls (`exp`, `log`, `log1p`, `pow`, `sin`, `frexp`, `ldexp`) and our own "
              "code, beside the system library's float function.", "", counts]
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
