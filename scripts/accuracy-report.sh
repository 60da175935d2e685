#!/usr/bin/env bash
# Regenerates docs/accuracy.md: the exhaustive measurement of every special
# function against the correctly rounded result (ours and the system
# library's), the sampled table that CI gates on, and the exhaustive
# reproducibility digests of every export, and the proof of the float
# kernels against the reference evaluation.  Takes a few minutes on 16 cores.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh reports
cmake --preset release >/dev/null
cmake --build --preset release --target vexal-accuracy vexal-kernel-proof
tool=build/release/tools/accuracy/vexal-accuracy
proof=build/release/tools/kernel-proof/vexal-kernel-proof
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start=$(date +%s)
"$tool" --exhaustive --csv docs/accuracy-exhaustive.csv > "$work/exhaustive.md"
"$tool" > "$work/sampled.md"
"$tool" --digest --exhaustive > "$work/digests.md"
proof_start=$(date +%s)
"$proof" > "$work/proof.txt"
proof_seconds=$(( $(date +%s) - proof_start ))
minutes=$(( ($(date +%s) - start + 59) / 60 ))
# The summary's figures, from the tables.
worst_ours=$(awk -F'|' '$3 ~ /vexal/ && $2 !~ /hypotf/ {gsub(/ /, "", $7); if ($7 + 0 > m) m = $7 + 0} END {print m}' "$work/exhaustive.md")
# Rows: function inputs results errno payloads | NaN domain rest | libm time;
# the exports' own rows (no ":variant") count the libm calls.
reached_libm=$(awk '$6 == "|" && $10 == "|" && $1 !~ /:/ {s += $11} END {print s}' "$work/proof.txt")
mismatches=$(awk '$6 == "|" && $10 == "|" {s += $3 + $4} END {print s}' "$work/proof.txt")

cpu=$(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')
glibc=$(ldd --version | head -n1 | sed 's/.* //')
compiler=$(g++ --version | head -n1)
{
cat <<DOC
# Accuracy

- The ten unary special functions return the correctly rounded float on
  every one of the 2^32 inputs but at most $worst_ours each; the system C
  library's float functions miss on 10^7 to 6·10^8 each.
- Their float kernels return the reference evaluation's result and
  \`errno\` on every input ($mismatches mismatches over 10 · 2^32 inputs,
  in $proof_seconds s); $reached_libm inputs in all reach the C library's
  mathematical functions there, the only ones whose results depend on it.
- \`hypotf\` works in float by a scaled formula: within 2 floats of the
  correctly rounded result.

Measured on $(date -u +%Y-%m-%d) on $(nproc) cores of $cpu, Debian with
glibc $glibc, built with $compiler (preset \`release\`); the whole run took
about $minutes minutes. Regenerate with

    scripts/accuracy-report.sh

Each of the eleven special functions is evaluated on every one of the 2^32
float inputs (\`hypotf\`: 2^30 seeded random pairs plus the cross product of
32 special values), and so is the system C library's float function of the
same name, on the same inputs. Both are compared with the correctly rounded
binary32 result.

How the reference is obtained. For most inputs the system's double function
of the widened argument serves: its documented error is a few double ulps,
and it is trusted only to 2^-40 relative, several hundred times that. When
every value within that bound rounds to the same float, that float is the
correctly rounded result. Otherwise the exact value lies near a rounding
boundary and MPFR decides, at 24 bits within the binary32 exponent range
with subnormalisation, so subnormal and overflowing results are judged as
a float would be; so it does for exact zeros (their sign). The column "MPFR
calls" counts those inputs. The counts of the system library's incorrectly
rounded results reproduce independent exhaustive counts exactly, which
checks the method.

Columns: the largest error in ulps of the exact result's binary32 exponent
and the input where it occurs; results that are not the correctly rounded
float, as a count, a share and a histogram by their distance in floats; and,
apart from those, results that differ only in the sign of zero, and NaN
where a number is right or a number where NaN is. NaN matches NaN and
infinities are compared as values.

What our differences are. \`lgammaf\` returns NaN with \`EDOM\` at the poles
(negative integers, -infinity, zeros), where the exact value is +infinity;
\`tgammaf\` returns NaN with \`EDOM\` at +0 and -0, and +0 (with \`ERANGE\`)
for every negative argument whose result underflows, also where Gamma is
negative; \`erff(-0)\` is +0. All are the library's behaviour by design (README.md, "Where results
differ from the C library").
\`hypotf\` works in float by the scaled formula, hence its larger error.

## Exhaustive

![Results not correctly rounded per function, ours and the system library's](accuracy.png)

DOC
cat "$work/exhaustive.md"
cat <<DOC

The same table as CSV: [accuracy-exhaustive.csv](accuracy-exhaustive.csv).

## Sampled gate

<!-- sampled gate -->
\`vexal-accuracy\` without \`--exhaustive\` measures a fixed sample: every
997th bit pattern, dense ranges around each function's branch boundaries,
and the special regions (near zero, the subnormals, the normal boundary,
around one, near overflow, infinities and NaNs); it takes seconds. The CI test
\`accuracy_gate\` runs it and fails when one of our functions' max error or
not-correctly-rounded share exceeds this table.

DOC
cat "$work/sampled.md"
cat <<DOC

## Reproducibility digests

Each digest covers the result bits (every NaN counted as the same NaN, since
which payload an operation on two NaNs passes on is the compiler's choice)
and \`errno\` of one export on every
float input (binary functions: the 2^26 seeded pairs of
\`vexal-accuracy --digest\`), in order. Run

    build/release/tools/accuracy/vexal-accuracy --digest --exhaustive

on your machine and compare: equal digests mean equal results and \`errno\`
on every input. The special functions' results depend on the C library's
\`exp\`, \`log\`, \`log1p\`, \`pow\` and \`sin\` (glibc $glibc here) only on
the inputs on which their reference evaluation reaches those functions (the
column "reached libm" below); everything else is the library's own arithmetic,
the same on every platform. The test \`digest_test\` checks digests over
every 4099th input in CI.

DOC
cat "$work/digests.md"
cat <<DOC

## Float kernels against the reference evaluation

Each special function's export runs a float kernel; the reference
evaluation, the double arithmetic that defines the results, stays in the
code. \`vexal-kernel-proof\` (\`scripts/kernel-proof.sh\`) compares the two
on every float input: result bits (every NaN counted as one NaN; "NaN bits"
counts NaNs that differ only in their payload) and \`errno\`.

Beside the mismatches it counts, per function:

- "handed to the reference": the inputs on which the kernel returns false,
  so that the export evaluates the reference instead, counted at that
  hand-over: the NaNs (2^24 - 2 of them; four kernels return NaNs
  themselves), the domain errors of numbers (\`errno\` \`EDOM\`: \`acoshf\` below
  1, \`atanhf\` beyond 1, \`log1pf\` below -1, the gamma functions at the
  non-positive integers and -infinity), and the rest: inputs whose rounding
  the kernel's error bound leaves in doubt, poles, and the ranges a kernel
  leaves to the reference (\`erfcf\` below -27.3, where the reference's \`exp\`
  underflows).
- "reached libm": the inputs on which the export called the platform's
  mathematical library, counted where the calls happen (the proof defines
  the functions the library calls there; \`libm_calls_counted\` checks the
  list against the library's undefined symbols). Only these results can
  depend on the C library's version.

The run took $proof_seconds s; CI proves every input too (\`kernel_proof\` in
the release preset, about 8 minutes on two cores), so a kernel change that
breaks one input does not land.

\`\`\`
$(cat "$work/proof.txt")
\`\`\`
DOC
cat <<DOC

## On AArch64

On AArch64 Linux (GCC 12 cross build, glibc 2.36, qemu-user 7.2),
\`qemu-aarch64 -L / build/aarch64/tools/accuracy/vexal-accuracy --digest
--exhaustive\` gives every digest above, all 26 exports on every input (40
minutes under emulation, measured on 2026-12-21); CI checks the strided
digests there (\`digest_test\` in the \`aarch64\` preset). The system's float
functions do differ between the two platforms (on AArch64 \`lroundf\` of a
NaN is 0 and out-of-range arguments saturate; the last places of \`erff\`,
\`lgammaf\` and others), so the README's table of differences describes
x86-64's glibc and its test runs there only.
DOC
} > docs/accuracy.md
/usr/bin/python3 scripts/plots.py accuracy
echo "wrote docs/accuracy.md and docs/accuracy.png"
