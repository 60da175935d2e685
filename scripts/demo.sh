#!/usr/bin/env bash
# Builds the library and prints vexal-eval's table of every function.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vexal-eval
build/release/tools/vexal-eval/vexal-eval "$@"
