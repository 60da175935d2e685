#!/usr/bin/env bash
# Builds and runs every test: the release build with GCC, the same with
# Clang, the suite under AddressSanitizer + UndefinedBehaviorSanitizer, the
# thread tests under ThreadSanitizer, a bounded fuzzing run, one quick pass
# of each benchmark so that they cannot rot, and the release build
# cross-compiled for 64-bit Arm with its tests under qemu-user (`aarch64`),
# for 32-bit x86 with SSE2, run natively (`i686`), and for big-endian s390x
# under qemu-user (`s390x`; these two build and run the tests of the exports
# only, `i686-all` and `s390x-all` everything), and for
# 64-bit Windows with mingw-w64, the tests that need neither MPFR nor POSIX
# under wine (`mingw64`; the exhaustive digests: scripts/platform-digests.sh),
# and the coefficient tables against a rerun of their quick generators
# (`generators`; scripts/check-generators.py without --quick reruns all).
# Pass preset names to run only those; `package` (not in the default list)
# builds the Debian packages and runs lintian on them, and `riscv64` (not in
# it either) cross-builds for 64-bit RISC-V, the tests that need no MPFR
# under qemu-user.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(release clang-release asan tsan fuzz bench aarch64 i686 s390x mingw64 generators)
scripts/setup.sh "${presets[@]}"
for p in "${presets[@]}"; do
  echo "=== $p"
  case "$p" in
    fuzz) scripts/fuzz.sh "${VEXAL_FUZZ_SECONDS:-60}" ;;
    package) scripts/package-check.sh ;;
    generators) python3 scripts/check-generators.py --quick ;;
    bench)
      cmake --preset bench >/dev/null
      cmake --build --preset bench --target vexal-bench vexal-bench-road count_calls vexal-bench-vector
      build/bench/bench/vexal-bench --benchmark_min_time=0.0001 >/dev/null
      build/bench/bench/vexal-bench-road --benchmark_min_time=0.0001 >/dev/null
      build/bench/bench/vexal-bench-vector --benchmark_min_time=0.0001 >/dev/null
      echo "benchmarks ran" ;;
    *)
      cmake --preset "${p%-all}" >/dev/null # i686-all: the i686 configuration
      cmake --build --preset "$p"
      ctest --preset "$p" ;;
  esac
done
