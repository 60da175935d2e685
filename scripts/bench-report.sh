#!/usr/bin/env bash
# Builds the benchmarks and writes docs/performance.md (repetitions as the
# first argument, 20 by default; then any --peer NAME=PATH:PREFIX, a library
# measured beside ours, as vexal-bench takes it; or --vector-only, to rerun
# the vector forms' section alone).  Run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh reports
cmake --preset bench >/dev/null
cmake --build --preset bench --target vexal-bench vexal-bench-road vexal-bench-vector count_calls
python3 scripts/bench-report.py "${1:-20}" "${@:2}"
/usr/bin/python3 scripts/plots.py performance
echo "wrote docs/performance.md and docs/performance.png"
