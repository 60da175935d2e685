#!/usr/bin/env bash
# Builds the benchmarks and prints the performance tables (repetitions as the
# first argument, 5 by default); redirect into docs/performance.md after
# reviewing, or pass --write.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target vexal-bench vexal-bench-road
python3 scripts/bench-report.py "${1:-5}"
