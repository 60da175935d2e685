#!/usr/bin/env bash
# Builds and runs every test: the release build with GCC, the same with
# Clang, and the suite under AddressSanitizer + UndefinedBehaviorSanitizer.
# Pass preset names to run only those.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(release clang-release asan)
for p in "${presets[@]}"; do
  echo "=== $p"
  cmake --preset "$p" >/dev/null
  cmake --build --preset "$p"
  ctest --preset "$p"
done
