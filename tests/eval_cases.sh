#!/usr/bin/env bash
# vexal-eval on good and bad command lines: results and errno names for good
# ones; for bad ones a clear message and exit status 2, never a crash.
set -uo pipefail
eval_bin=$1
failures=0
expect() {  # expect STATUS PATTERN ARGS...
  local status=$1 pattern=$2; shift 2
  local out; out=$("$eval_bin" "$@" 2>&1); local got=$?
  if [ "$got" -ne "$status" ] || ! grep -q -- "$pattern" <<<"$out"; then
    echo "FAIL: vexal-eval $* -> status $got, output: $out"
    failures=$((failures + 1))
  fi
}
expect 0 "erfcf"
expect 0 "errno ERANGE" erfcf 9.5
expect 0 "bits 0x80000000" truncf bits:0xbf333333
expect 0 "errno EDOM" vexal_tgammaf -1
expect 0 "bits 0x3f800001" nexttowardf 1 0x1.0000000001p0
expect 0 "9223372036854775807  errno ERANGE" lroundf 0x1p63
expect 0 "FP_SUBNORMAL" fpclassify 1e-40
expect 2 "unknown function 'nosuch'" nosuch 1
expect 2 "takes 1 argument, got 2" erff 1 2
expect 2 "takes 2 arguments, got 1" hypotf 3
expect 2 "cannot read 'abc' as a float" erff abc
expect 2 "cannot read 'bits:0x1ffffffff' as a float" erff bits:0x1ffffffff
expect 2 "cannot read '' as a float" erff ""
expect 2 "as a long double" nexttowardf 1 zz
echo "$((14 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
