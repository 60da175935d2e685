#!/usr/bin/env python3
"""Reruns the coefficient generators (tools/generators) and compares every
number they print with the tables in the headers.

Usage: scripts/check-generators.py [--jobs N] [--quick] [GENERATOR ...]

--quick leaves out the generators whose certified bounds take minutes
(SLOW below); CI runs it so.

A generator's data are the numbers on the lines of its output that are not
comments ("// ...", and the part of a line after "//"), with a leading
"NAME =" dropped; Sollya's own messages are skipped.  The headers' numbers
are the literals of the initialisers of the identifiers that TABLES lists
for the generator, in that order, each identifier found by name anywhere
under include/vexal/math/special_functions, so that a table may move between
headers.  Both sides are compared as exact values; any difference, in a
value or in the count, fails the check and is reported with its table,
entry, and header line.  Each generator's output, with its error
figures, is kept in build/generators/.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GENERATORS = ROOT / "tools" / "generators"
OUTPUTS = ROOT / "build" / "generators"
sys.path.insert(0, str(GENERATORS))
from tables import NUMBER, Literal, definitions  # noqa: E402


def names(prefix, letter, first, last):
    return [f"{prefix}{letter}{k}" for k in range(first, last + 1)]


# Generator -> the identifiers its output fills, in the order it prints them.
# "ns::name" is the definition of name inside a namespace ns.
TABLES = {
    "asinhf.sollya": names("asinhf_detail::", "C", 0, 9),
    "asinhf_lanes.sollya": names("vector::asinhf_detail::", "S", 0, 7),
    "atanhf.sollya": names("atanhf_detail::", "A", 1, 3) + ["atanhf_detail::atanh_table"],
    "cbrtf.sollya": names("cbrtf_detail::", "B", 1, 3) + names("cbrtf_detail::", "A", 1, 6)
    + ["cbrtf_detail::inverse_centre", "cbrtf_detail::root_centre"],
    "cbrtf_lanes.sollya": names("vector::cbrtf_detail::", "C", 1, 5)
    + ["vector::cbrtf_detail::inverse_sixteenth", "vector::cbrtf_detail::root_sixteenth",
       "vector::cbrtf_detail::two_to_thirds"],
    "erf_tables.sollya": ["erf_detail::near_zero", "erf_detail::erf_table",
                          "erf_detail::erfc_table", "erf_detail::erfc_scaled_table"],
    "erff_lanes.sollya": ["vector::erf_lanes::erff_starts", "vector::erf_lanes::erff_centres",
                          "vector::erf_lanes::erff_polynomials"],
    "exp_core.sollya": names("exp_core_detail::", "C", 2, 5)
    + ["exp_core_detail::ln2_128_high", "exp_core_detail::ln2_128_low",
       "exp_core_detail::inv_ln2_128", "exp_core_detail::exp2_table"],
    "expm1f.sollya": names("expm1f_detail::", "C", 2, 4) + names("expm1f_detail::", "E", 2, 9)
    + names("expm1f_detail::", "D", 2, 12),
    "expm1f_lanes.sollya": names("vector::expm1f_detail::", "P", 2, 5),
    "lgammaf.sollya": ["lgammaf_detail::S1", "lgammaf_detail::K", "lgammaf_detail::half_ln_2pi",
                       "lgammaf_detail::ln_pi"] + names("lgammaf_detail::", "L", 3, 6)
    + ["lgammaf_detail::table"],
    "ln_above_one.sollya": ["ln_above_one_detail::log_table", "ln_above_one_detail::ln2"]
    + names("ln_above_one_detail::", "D", 3, 6) + ["ln_above_one_detail::centre"],
    "ln_accurate.sollya": names("ln_accurate_detail::", "C", 3, 7)
    + ["ln_accurate_detail::log_table", "ln_accurate_detail::ln2_high",
       "ln_accurate_detail::ln2_low"],
    "ln_above_one_lanes.sollya": names("vector::ln_above_one_lanes::", "A", 0, 4),
    "ln_short.sollya": names("ln_short_detail::", "C", 3, 6),
    "ln_sixteen.sollya": ["ln_sixteen_lanes::invc", "ln_sixteen_lanes::minus_log"]
    + names("ln_sixteen_lanes::", "P", 0, 5),
    "ln_twice_rest.sollya": names("ln_above_one_detail::", "R", 1, 5),
    "log1pf.sollya": ["log1pf_detail::inv_one_plus_c", "log1pf_detail::log_one_plus_c"],
    "sin_pi.sollya": names("sin_pi_detail::", "s", 0, 7),
    "tgammaf.sollya": ["tgamma_table_detail::gamma_rows"],
    "factorials.py": ["unchecked_factorial::factorials"],
}

SOLLYA_CHATTER = re.compile(r"^(Display mode|The precision|The verbosity|Warning|This \()")
LABEL = re.compile(r"^\s*[A-Za-z_]\w*\s*=\s*")


def generator_numbers(output):
    numbers = []
    for n, line in enumerate(output.splitlines(), 1):
        if SOLLYA_CHATTER.match(line) or line.lstrip().startswith("//"):
            continue
        line = LABEL.sub("", line.split("//")[0])
        for m in NUMBER.finditer(line):
            numbers.append(Literal(m.group(1), m.group(2), m.group(3), f"output line {n}"))
    return numbers


def header_numbers(generator, found):
    numbers, spans = [], []
    for qualified in TABLES[generator]:
        *scope, name = qualified.split("::")
        matches = [d for d in found[name] if d.scopes[-len(scope):] == scope or not scope]
        if len(matches) != 1:
            places = ", ".join(f"{'::'.join(d.scopes)} at {d.where()}" for d in found[name])
            raise LookupError(f"{qualified} is defined {len(matches)} times "
                              f"(the definitions of {name}: {places or 'none'})")
        values = matches[0].literals(qualified)
        spans.append((qualified, len(numbers), len(values)))
        numbers.extend(values)
    return numbers, spans


def run(generator):
    path = GENERATORS / generator
    command = ["python3", str(path)] if path.suffix == ".py" else ["sollya", "--warnonstderr", str(path)]
    began = time.monotonic()
    done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    OUTPUTS.mkdir(parents=True, exist_ok=True)
    (OUTPUTS / (path.stem + ".out")).write_text(done.stdout)
    return done, time.monotonic() - began


def compare(generator, output, found):
    printed = generator_numbers(output)
    try:
        tables, spans = header_numbers(generator, found)
    except LookupError as e:
        return [str(e)], 0
    faults = []
    for qualified, first, count in spans:
        for k in range(first, first + count):
            if k >= len(printed):
                break
            if not tables[k].same(printed[k]):
                faults.append(f"{tables[k].where}: {qualified} entry {k - first} is {tables[k].text}, "
                              f"{generator} prints {printed[k].text} ({printed[k].where})")
    if len(printed) != len(tables):
        faults.append(f"{generator} prints {len(printed)} numbers, its tables "
                      f"({', '.join(TABLES[generator])}) hold {len(tables)}")
    return faults, len(tables)


# Minutes each on one core (certified bounds over many intervals): 28 for
# lgammaf's 176, 3.5 for erf_tables, 2.5 for tgammaf; the rest take seconds.
SLOW = {"lgammaf.sollya", "erf_tables.sollya", "tgammaf.sollya"}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    parser.add_argument("--quick", action="store_true", help="leave out " + ", ".join(sorted(SLOW)))
    parser.add_argument("generators", nargs="*", default=sorted(TABLES))
    args = parser.parse_args()
    if args.quick:
        args.generators = [g for g in args.generators if g not in SLOW]
    unknown = set(args.generators) - set(TABLES)
    if unknown:
        sys.exit(f"no table list for {', '.join(sorted(unknown))}")
    unlisted = {p.name for p in GENERATORS.glob("*.sollya")} - set(TABLES)
    if unlisted:
        sys.exit(f"generators without a table list: {', '.join(sorted(unlisted))}")
    found = definitions({q.split("::")[-1] for g in args.generators for q in TABLES[g]})

    began = time.monotonic()
    failed = 0
    # The slowest first, so that they do not finish last on their own.
    order = sorted(args.generators, key=lambda g: -(GENERATORS / g).stat().st_size)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = {g: pool.submit(run, g) for g in order}
        for generator in sorted(args.generators):
            done, seconds = runs[generator].result()
            if done.returncode != 0:
                print(f"FAIL {generator}: exit status {done.returncode}\n{done.stderr}")
                failed += 1
                continue
            faults, count = compare(generator, done.stdout, found)
            if faults:
                failed += 1
                print(f"FAIL {generator} ({seconds:.0f} s):")
                for fault in faults[:20]:
                    print(f"  {fault}")
                if len(faults) > 20:
                    print(f"  ... and {len(faults) - 20} more")
            else:
                print(f"ok   {generator}: {count} numbers ({seconds:.0f} s)")
    print(f"{len(args.generators) - failed} passed, {failed} failed "
          f"in {time.monotonic() - began:.0f} s with {args.jobs} jobs")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
