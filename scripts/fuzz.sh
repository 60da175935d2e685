#!/usr/bin/env bash
# Builds the libFuzzer harness and runs it for a bounded time (seconds, 60 by
# default) from the committed seed corpus; any finding fails.  The fuzzer's
# progress goes to a log, of which the end is shown.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work=$(mktemp -d)
mkdir -p "$work/corpus"
trap 'rm -rf "$work"' EXIT
status=0
build/fuzz/fuzz/fuzz_exports -max_total_time="$seconds" -print_final_stats=1 "$work/corpus" \
  fuzz/corpus >"$work/log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/log"
  echo "fuzzing found a violation (status $status)"
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$work/log"
