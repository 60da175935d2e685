#!/usr/bin/env bash
# Builds the libFuzzer harness and runs it for a bounded time (seconds, 60 by
# default) from the committed seed corpus; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/fuzz/fuzz/fuzz_exports -max_total_time="$seconds" -print_final_stats=1 "$work" fuzz/corpus
