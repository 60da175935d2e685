#!/usr/bin/env python3
"""Runs the benchmark suite with repetitions and writes docs/performance.md:
a summary, then per function and range the fastest ns per call of both
libraries in reciprocal throughput and in latency and their ratio; the
vector and array forms per element beside the system's vector library;
then instructions per call.  With --vector-only it reruns the vector
benchmarks alone and replaces that section of the existing file."""
import datetime
import json
import math
import os
import platform
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCH = os.path.join(ROOT, "build", "bench", "bench", "vexal-bench")
ROAD = os.path.join(ROOT, "build", "bench", "bench", "vexal-bench-road")
VECTOR = os.path.join(ROOT, "build", "bench", "bench", "vexal-bench-vector")
DOC = os.path.join(ROOT, "docs", "performance.md")
# One core, so that the scheduler does not move the benchmark around.
PIN = ["taskset", "-c", "1"] if subprocess.run(["which", "taskset"], capture_output=True).returncode == 0 else []

SPECIAL = ["acoshf", "asinhf", "atanhf", "cbrtf", "erff", "erfcf", "expm1f", "lgammaf", "log1pf",
           "tgammaf"]

# Where a kernel leaves inputs to the reference evaluation (the double
# arithmetic that defines the results), beyond the few whose rounding its
# error bound does not decide; docs/accuracy.md counts them all.
FALLBACK_NOTES = """Each special function runs on a float kernel: a double evaluation made for a
float result, without the platform's mathematical library, whose proven
error bound decides the rounding; where it does not (a result too close to
a halfway point between two floats), the reference evaluation takes over.
That happens on 16 to 1027 of the 2^32 inputs per function, besides the
arguments a kernel leaves to the reference (NaNs, domain errors, poles,
`erfcf` below -27.3; [docs/accuracy.md](accuracy.md) counts them all),
too few to show in any range
here. The manipulation functions and `hypotf` work on the bits in their
common case and keep their general form for the rare inputs (|x| below 0.5
or 1, beyond 2^23, non-finite, the ends of the normal range). The system
functions are the C library's own, called at their entry points as ours are
(for `copysignf` and `truncf` a compiler that sees the call expands it
inline instead, with no call at all, which no library function can match).
`hypotf` orders its arguments' magnitudes with AVX-512DQ's vrangess where
the processor has it. valgrind runs the baseline paths of `copysignf`,
`truncf` and `hypotf`, and the x86-64-v3 variants of the eight special
functions that have one, as this machine does."""


# What bounds the smallest exports, from the instruction sequences (and, for
# hypotf's chain, a separate measurement of the sequences alone).
LIMIT_NOTES = """The smallest exports are at the floor the call sets. In throughput
`copysignf`, `truncf`, `fmaxf`, `fminf`, `lroundf`, `llroundf`, `roundf` and
`nextafterf` run at the cost of a call to a function that only returns (the
call line above), on either library. In latency the result of `truncf`,
`fmaxf` and `fminf` is one instruction from the arguments in both libraries
(roundss, maxss, minss), so neither can lead; the differences there are within
a few hundredths either way between runs. `hypotf` keeps its float formula,
a division, a product, a sum, a square root and a product, each waiting for
the one before: that chain alone, on arguments already ordered, measured
0.97-0.99x the system's whole latency on (-1e3,1e3) on this machine (a
separate harness, 2026-12-21), and ordering the magnitudes puts at least one
instruction in front of the division (vrangess; an and and a max or min
without AVX-512DQ), which is the 1.05-1.09x seen here."""


def run(binary, repetitions, extra=(), counter=None):
    """Benchmark name -> ns per call, the fastest of the repetitions: the
    other tenants of a shared machine only ever slow a repetition down, by
    up to half for the smallest functions (the median of nine moved by a
    fifth between runs, the fastest of twenty by a few hundredths)."""
    out = subprocess.run(
        PIN + [binary, f"--benchmark_repetitions={repetitions}", "--benchmark_format=json",
         "--benchmark_min_time=0.05", "--benchmark_enable_random_interleaving=true", *extra],
        check=True, capture_output=True, text=True).stdout
    fastest = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration":
            ns = 1e9 * b[counter] if counter else 1e9 / b["items_per_second"]
            fastest[b["run_name"]] = min(ns, fastest.get(b["run_name"], ns))
    return fastest


def cpu_model():
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return platform.processor()


def geomean(values):
    return math.exp(sum(math.log(v) for v in values) / len(values))


def peer_table(rows, peers, peer_args):
    """Ours and each peer's time over the system's, on the functions the
    peers have, from the same interleaved run."""
    def over_system(v, lib, mode):
        return f"{v[(lib, mode)] / v[('system', mode)]:.2f}" if (lib, mode) in v else ""

    libs = ["vexal"] + peers
    lines = ["", "## Beside peer libraries", "",
             "Time over the system library's, measured in the same run: "
             + "; ".join(f"`{a.split('=', 1)[0]}` is `{os.path.basename(a.split('=', 1)[1].rsplit(':', 1)[0])}`"
                         for a in peer_args)
             + ". Reproduce with `scripts/bench-report.sh 20 "
             + " ".join(f"--peer {a.split('=', 1)[0]}=PATH:PREFIX" for a in peer_args) + "`.", "",
             "| function | range | " + " | ".join(f"{l} throughput" for l in libs) + " | "
             + " | ".join(f"{l} latency" for l in libs) + " |",
             "|---|---|" + "--:|" * (2 * len(libs))]
    for (fn, rng), v in sorted(rows.items()):
        if not any((p, "throughput") in v for p in peers):
            continue
        cells = [over_system(v, l, "throughput") for l in libs] + \
                [over_system(v, l, "latency") for l in libs]
        lines.append(f"| {fn} | {rng} | " + " | ".join(cells) + " |")
    return lines


# The vector function ABI's sets, as vexal-bench-vector names them.
SETS = [("sse", "SSE `_ZGVbN4`"), ("avx2", "AVX2 `_ZGVdN8`"), ("avx512", "AVX-512 `_ZGVeN16`")]
VECTOR_HEADING = "## Vector and array forms"


def vector_section(reps):
    """Per element over arrays of 4096 floats: our scalar export in a loop,
    our array form, and per instruction set our vector form beside
    libmvec's, from one interleaved run."""
    m = run(VECTOR, reps, counter="per_element")
    rows = {}
    for name, ns in m.items():
        fn, rng, who = name.split("/", 2)
        rows.setdefault((fn, rng), {})[who] = ns
    sets_here = [s for s in SETS if any(f"vexal/{s[0]}" in v for v in rows.values())]
    widest = sets_here[-1][0]

    def ratios(key, fns=None):
        """Per function the geometric mean over its ranges of ours over the
        other; then over the functions."""
        per = {}
        for (fn, _), v in rows.items():
            if (fns is None or fn in fns) and key(v) is not None:
                per.setdefault(fn, []).append(key(v))
        return {fn: geomean(r) for fn, r in per.items()}

    with_mvec = sorted({fn for (fn, _), v in rows.items() if f"libmvec/{widest}" in v})
    lines = [VECTOR_HEADING, "",
             "Nanoseconds per element over arrays of 4096 floats (`vexal-bench-vector`, the fastest of "
             f"{reps} randomly interleaved repetitions), on the ranges above: our scalar export called "
             "in a loop, our array form, and for each instruction set our vector form beside glibc's "
             "libmvec (`libmvec.so.1`, loaded with dlopen) under the same vector function ABI name, "
             "where libmvec has the function. Every lane of ours is the scalar export's result, `errno` "
             "included; libmvec's are its own, not those of any scalar function.", ""]
    for s, label in sets_here:
        r = ratios(lambda v, s=s: v[f"vexal/{s}"] / v[f"libmvec/{s}"] if f"libmvec/{s}" in v else None)
        if r:
            slow = ", ".join(f"`{fn}` {x:.2f}" for fn, x in sorted(r.items()) if x > 1.0) or "none"
            lines.append(f"- {label}: ours over libmvec's time, geometric mean over the {len(r)} "
                         f"functions libmvec has: {geomean(list(r.values())):.2f}x; above 1: {slow}.")
    speedup = ratios(lambda v: v["scalar"] / v[f"vexal/{widest}"])
    lines.append(f"- The widest form ({dict(SETS)[widest]}) over the scalar loop: "
                 + ", ".join(f"`{fn}` {x:.1f}x" for fn, x in sorted(speedup.items()) if fn not in with_mvec)
                 + " faster for the functions libmvec lacks.")
    array = [v["array"] / v[f"vexal/{widest}"] for v in rows.values()]
    lines += [f"- The array form takes {min(array):.2f}x to {max(array):.2f}x the time of the widest "
              "vector form it chooses here.", "",
              "![Per-element time of our vector forms over libmvec's and over our scalar loop]"
              "(performance-vector.png)", "",
              "| function | range | scalar | array | " + " | ".join(
                  f"ours {l.split()[0]} | libmvec {l.split()[0]}" for _, l in sets_here)
              + f" | {dict(SETS)[widest].split()[0]}: ours / libmvec | widest / scalar |",
              "|---|---|--:|--:|" + "--:|--:|" * len(sets_here) + "--:|--:|"]
    for (fn, rng), v in sorted(rows.items()):
        cells = [f"{v['scalar']:.2f}", f"{v['array']:.2f}"]
        for s, _ in sets_here:
            cells += [f"{v[f'vexal/{s}']:.2f}", f"{v[f'libmvec/{s}']:.2f}" if f"libmvec/{s}" in v else ""]
        mv = v.get(f"libmvec/{widest}")
        cells += [f"{v[f'vexal/{widest}'] / mv:.2f}" if mv else "",
                  f"{v[f'vexal/{widest}'] / v['scalar']:.2f}"]
        lines.append(f"| {fn} | {rng} | " + " | ".join(cells) + " |")
    return lines


def replace_vector_section(reps):
    with open(DOC) as f:
        old = f.read().split("\n")
    start = old.index(VECTOR_HEADING)
    end = next((i for i in range(start + 1, len(old)) if old[i].startswith("## ")), len(old))
    new = old[:start] + vector_section(reps) + [""] + old[end:]
    with open(DOC, "w") as f:
        f.write("\n".join(new))


def main():
    # bench-report.py [REPETITIONS] [--peer NAME=PATH:PREFIX ...] [--vector-only]
    args = sys.argv[1:]
    reps = int(args.pop(0)) if args and args[0].isdigit() else 20
    if "--vector-only" in args:
        replace_vector_section(reps)
        return
    peer_args = [a for a in args if a != "--peer"]
    peers = [a.split("=", 1)[0] for a in peer_args]
    m = run(BENCH, reps, [f"--peer={a}" for a in peer_args])
    road = run(ROAD, reps)
    rows, floor = {}, {}
    for name, ns in m.items():
        fn, rng, lib, mode = name.split("/")
        # The call alone, the same function measured as both libraries.
        (floor if fn == "call" else rows).setdefault((fn, rng), {})[(lib, mode)] = ns
    ratio = {k: (v[("vexal", "throughput")] / v[("system", "throughput")],
                 v[("vexal", "latency")] / v[("system", "latency")]) for k, v in rows.items()}

    def per_function(fns, mode):
        return [geomean([r[mode] for (f, _), r in ratio.items() if f == fn]) for fn in fns]

    special_t = geomean(per_function(SPECIAL, 0))
    special_l = geomean(per_function(SPECIAL, 1))
    worst = max(((max(r), k) for k, r in ratio.items()), key=lambda t: t[0])
    worst_special = max(((max(r), k) for k, r in ratio.items() if k[0] in SPECIAL),
                        key=lambda t: t[0])
    above = sorted(f"`{k[0]}` {k[1]} ({mode} {r[i]:.2f})" for k, r in ratio.items()
                   for i, mode in enumerate(("throughput", "latency")) if r[i] > 1.0)
    one, two = floor[("call", "one argument")], floor[("call", "two arguments")]
    same = [one[("vexal", mode)] / one[("system", mode)] for mode in ("throughput", "latency")] + \
           [two[("vexal", mode)] / two[("system", mode)] for mode in ("throughput", "latency")]
    compiler = subprocess.run(["g++", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    lines = [
        "# Performance",
        "",
        f"- The ten special functions take {special_t:.2f}x the system library's time in throughput "
        f"and {special_l:.2f}x in latency (geometric means over the functions of each one's ranges); "
        f"the slowest of their ranges is `{worst_special[1][0]}` {worst_special[1][1]} at "
        f"{worst_special[0]:.2f}x.",
        "- Ranges where ours is slower than the system's: "
        + (", ".join(above) if above else "none") + ".",
        f"- The call alone (a function in a shared library that returns its argument) takes "
        f"{one[('vexal', 'throughput')]:.2f} ns in throughput and {one[('vexal', 'latency')]:.2f} ns "
        f"in latency; measured twice, as both libraries, it gives ratios from {min(same):.2f} to "
        f"{max(same):.2f}, the resolution of this run for the smallest functions.",
        f"- Measured on {datetime.date.today()} on {cpu_model()}, {compiler}, preset `bench` "
        f"(release, -O2), pinned to one core; the fastest of {reps} randomly interleaved repetitions of 0.05 s. "
        "Regenerate with `scripts/bench-report.sh`.",
        "",
        "ns per call through a function pointer. Throughput: independent calls over 4096 inputs; "
        "latency: each argument depends on the previous result. Ratio: ours over the system "
        "library's (below 1 is faster). Times on this shared virtual machine drift between runs; the instruction counts below are "
        "the repeatable measure.",
        "",
        "![Our time over the system library's per function and range](performance.png)",
        "",
        "| function | range | vexal throughput | system throughput | ratio | vexal latency | system latency | ratio |",
        "|---|---|--:|--:|--:|--:|--:|--:|",
    ]
    for (fn, rng), v in sorted(rows.items()):
        vt, st = v[("vexal", "throughput")], v[("system", "throughput")]
        vl, sl = v[("vexal", "latency")], v[("system", "latency")]
        lines.append(f"| {fn} | {rng} | {vt:.2f} | {st:.2f} | {vt / st:.2f} | {vl:.2f} | "
                     f"{sl:.2f} | {vl / sl:.2f} |")
    if peers:
        lines += peer_table(rows, peers, peer_args)
    lines += [""] + vector_section(reps)
    lines += ["", "## How", "", FALLBACK_NOTES, "", "## What bounds the smallest functions", "",
              LIMIT_NOTES, "",
              "## The road", "",
              "Each special function's export beside a plain function that calls the same float "
              "kernel on the widened argument and converts without checks (throughput, ns per call):",
              "", "| function | exported | kernel only | difference |", "|---|--:|--:|--:|"]
    for fn in sorted({k.split("/")[0] for k in road}):
        e, c = road[f"{fn}/exported"], road[f"{fn}/core"]
        lines.append(f"| {fn} | {e:.2f} | {c:.2f} | {e - c:+.2f} |")
    counts = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "instruction-counts.py")],
                            check=True, capture_output=True, text=True).stdout
    lines += ["", "## Instructions per call", "",
              "From `valgrind --tool=callgrind` (`scripts/instruction-counts.py`), 20000 calls "
              "spread evenly over the range: ours split into the platform's libm functions called "
              "(only on inputs handed to the reference evaluation) and our own code, beside the "
              "system library's float function.", "", counts]
    with open(DOC, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
