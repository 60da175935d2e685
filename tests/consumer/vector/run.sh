#!/usr/bin/env bash
# run.sh INCLUDE GENERATED_INCLUDE LIBDIR WORK CC CXX ARCH_FLAGS FORMS [EMULATOR...]
# Builds loops.c and loops.cpp, plain loops over the seventeen functions,
# with vectorisation on (-O3 and ARCH_FLAGS, e.g. -march=x86-64-v3, one
# argument of flags split at blanks) twice:
# with -fno-math-errno, and with -fopenmp-simd and the loops under
# `#pragma omp simd`, errno checked.  Each program must call the vector
# form FORMS (an ABI prefix, e.g. _ZGVdN8) of every function, and give the
# scalar calls' bits (and errno) when run (through EMULATOR if given).
set -euo pipefail
include=$1 generated=$2 libdir=$3 work=$4 cc=$5 cxx=$6 arch=$7 forms=$8
shift 8
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
functions="acoshf asinhf atanhf cbrtf erff erfcf expm1f lgammaf log1pf tgammaf roundf truncf"
binary="copysignf fmaxf fminf hypotf nextafterf"
# The compiler's own binutils: aarch64-linux-gnu-gcc's objdump is
# aarch64-linux-gnu-objdump.
objdump=${cc%gcc}objdump
command -v "$objdump" >/dev/null || objdump=objdump
# A processor without the forms' instruction set builds and inspects the
# programs but cannot run them.
run=yes
needs=
case "$forms" in _ZGVcN8) needs=avx ;; _ZGVdN8) needs=avx2 ;; _ZGVeN16) needs=avx512f ;; esac
[ -z "$needs" ] || grep -qw "$needs" /proc/cpuinfo || run=no

build() {  # build OUTPUT COMPILER SOURCE STANDARD FLAGS...
  local out=$1 compiler=$2 source=$3 standard=$4; shift 4
  # shellcheck disable=SC2086 # the flags, split
  "$compiler" "$standard" -O3 $arch "$@" -Wall -Wextra -Wpedantic -Werror -I"$include" \
    -I"$generated" "$source" -o "$out" -L"$libdir" -lvexal_math_c99f -Wl,-rpath,"$libdir"
  local called; called=$("$objdump" -d "$out" | grep -oE "${forms}v{1,2}_vexal_[a-z0-9]+" | sort -u)
  for f in $functions; do
    grep -qx "${forms}v_vexal_$f" <<<"$called" || { echo "FAIL: $out calls no ${forms}v_vexal_$f"; exit 1; }
  done
  for f in $binary; do
    grep -qx "${forms}vv_vexal_$f" <<<"$called" || { echo "FAIL: $out calls no ${forms}vv_vexal_$f"; exit 1; }
  done
  if [ "$run" = yes ]; then "${emulator[@]}" "$out"; else echo "$out: built, not run (no $needs)"; fi
}
emulator=("$@")
[ ${#emulator[@]} -gt 0 ] || emulator=(env)
build "$work/c-no-errno" "$cc" "$here/loops.c" -std=c99 -fno-math-errno
build "$work/c-omp-simd" "$cc" "$here/loops.c" -std=c99 -fopenmp-simd -DVEXAL_KEEP_ERRNO
build "$work/cxx-no-errno" "$cxx" "$here/loops.cpp" -std=c++17 -fno-math-errno
build "$work/cxx-omp-simd" "$cxx" "$here/loops.cpp" -std=c++17 -fopenmp-simd -DVEXAL_KEEP_ERRNO
echo "vector forms called from C and C++ loops ($forms), with the scalar results"
