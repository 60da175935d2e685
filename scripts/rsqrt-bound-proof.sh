#!/usr/bin/env bash
# Proves acoshf and asinhf on every input with the approximate reciprocal
# square root of their sum estimate (kernels/ln_above_one.hpp) replaced by
# the exact value moved to each end of its documented bound (1.5 2^-12
# relative), so that their results cannot depend on the processor's maker.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for end in -1 +1; do
  build=build/rsqrt-bound$end
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXAL_BUILD_TESTS=OFF \
        -DCMAKE_CXX_FLAGS="-DVEXAL_PROOF_RSQRT_AT_BOUND=$end" >/dev/null
  cmake --build "$build" --target vexal-kernel-proof
  echo "rsqrtss result at the $end end of its bound:"
  "$build/tools/kernel-proof/vexal-kernel-proof" acoshf asinhf
done
