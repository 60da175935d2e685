#!/usr/bin/env bash
# Proves the float kernels on every input: each special function's export
# against its reference evaluation on all 2^32 floats, result bits and errno,
# and so every variant of an export that this processor runs (the fused
# ones, which CI's kernel_proof samples, included).
# Extra arguments go to vexal-kernel-proof (function names, --from/--to).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vexal-kernel-proof
build/release/tools/kernel-proof/vexal-kernel-proof "$@"
