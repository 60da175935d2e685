#!/usr/bin/env bash
# vexal-eval on good and bad command lines: results and errno names for good
# ones, each argument as read with a note when it was rounded or out of
# range; for bad ones a clear message and exit status 2, never a crash; the
# help, the version, and --compare beside the system library and MPFR; and
# output that cannot be written is an error.
set -uo pipefail
eval_bin=$1
failures=0 cases=0
expect() {  # expect STATUS PATTERN ARGS...
  local status=$1 pattern=$2; shift 2
  local out; out=$("$eval_bin" "$@" 2>&1); local got=$?
  cases=$((cases + 1))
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

# The argument as read.
expect 0 "x = 0.100000001 (0x1.99999ap-4, bits 0x3dcccccd): rounded to float$" erff 0.1
expect 0 "x = 0.5 (0x1p-1, bits 0x3f000000)$" erff 0.5
expect 0 "x = inf (inf, bits 0x7f800000): out of float range" erff 1e39
expect 0 "x = -inf (-inf, bits 0xff800000): out of float range" erff -1e39
expect 0 "x = 0 (0x0p+0, bits 0x00000000): below the smallest float" erff 1e-50
expect 0 "bits 0x000116c2): rounded to a subnormal float" erff 1e-40
expect 0 "y = 1.0000000000000999" nexttowardf 1 1.0000000000001
expect 0 "y = inf (inf): out of long double range" nexttowardf 1 1e5000

# Names, help and version.
expect 2 "did you mean \`erff\`?" erf 1
expect 2 "did you mean \`expm1f\`?" vexal_exp1mf 1
expect 2 "did you mean \`tr1::isnan\`?" isnanf 1
expect 2 "unknown option '--nosuch'" --nosuch
expect 0 "hypotf X Y *float vexal_hypotf(float x, float y)" --help
expect 0 "nexttowardf X Y *float vexal_nexttowardf(float x, long double y)" --help
expect 0 "tr1::isnan X *bool vexal::math::tr1::isnan(float x)" --help
expect 0 "^vexal-eval [0-9]*\.[0-9]*\.[0-9]* (libvexal_math_c99f" --version

# Blanks around a number count for nothing, on either side; names match
# exactly, and an unknown one, in any case, gets the nearest.
expect 0 "x = 1 (0x1p+0, bits 0x3f800000)$" erff "1.0 "
expect 0 "x = 1 (0x1p+0, bits 0x3f800000)$" erff " 1.0	"
expect 0 "y = 2 (0x8p-2)$" nexttowardf 1 " 2 "
expect 0 "bits 0x3f800000)$" erff " bits:3f800000 "
expect 2 "cannot read 'bits: 1' as a float" erff "bits: 1"
expect 2 "cannot read 'bits:-1' as a float" erff "bits:-1"
expect 2 "unknown function 'ERFF'; did you mean \`erff\`?" ERFF 1
expect 2 "unknown function 'VEXAL_TGAMMAF'; did you mean \`tgammaf\`?" VEXAL_TGAMMAF 1
expect 2 "unknown function 'foo'; did you mean \`[a-z]" foo 1
expect 2 "unknown function 'vexal_tr1::isnan'; did you mean \`tr1::isnan\`?" vexal_tr1::isnan 1
expect 2 "unknown function ' erff'" " erff" 1
expect 0 "^true  errno none" vexal::math::tr1::isnan nan
expect 0 "^true  errno none" isnan nan

# Options come first; -- ends them; --help and --version stand alone.
expect 0 "bits 0xbf57bb3d)  errno none" -- erff -1
expect 0 "^vexal  *-0.842700779" --compare -- erff -1
expect 2 "unknown function '--compare'" -- --compare erff 1
expect 2 "--version takes no other argument" --version extra
expect 2 "--help takes no other argument" --help erff

# Output that cannot be written (a full disk, a closed descriptor, a pipe
# whose reader is gone while SIGPIPE is ignored) fails with a message.
write_fails() {  # write_fails HOW(full|closed|pipe) ARGS...
  local how=$1; shift
  local err got w
  case "$how" in
  full) err=$("$eval_bin" "$@" 2>&1 >/dev/full); got=$? ;;
  closed) err=$("$eval_bin" "$@" 2>&1 >&-); got=$? ;;
  pipe)
    exec {w}> >(exec true)
    wait $!
    err=$(trap '' PIPE; "$eval_bin" "$@" 2>&1 >&"$w"); got=$?
    exec {w}>&- ;;
  esac
  cases=$((cases + 1))
  if [ "$got" -eq 0 ] || ! grep -q "^vexal-eval: cannot write the output: " <<<"$err"; then
    echo "FAIL: vexal-eval $* >$how -> status $got, stderr: $err"
    failures=$((failures + 1))
  fi
}
for how in full closed pipe; do
  write_fails "$how" erff 1
  write_fails "$how" --help
  write_fails "$how" --version
  write_fails "$how" --compare erff 1
  write_fails "$how"
done

# --compare: ours, the system's, and the exact or correctly rounded value.
expect 0 "^vexal  *-1.40129846e-45 (-0x1p-149, bits 0x80000001) *0 ulp *none" --compare nextafterf 0 -1
expect 0 "^exact  *-1.40129846e-45" --compare nextafterf 0 -1
expect 0 "^system  *0.52049.* ulp  *none" --compare erff 0.5
expect 0 "^vexal  *nan.*EDOM" --compare lgammaf -2
expect 2 "did you mean \`erfcf\`?" --compare erfc 1
expect 2 "takes 2 arguments, got 1" --compare fmaxf 1
expect 2 "needs a function" --compare
if "$eval_bin" --version | grep -q "MPFR"; then
  expect 0 "^correctly rounded  *1.7724539 (0x1.c5bf8ap+0, bits 0x3fe2dfc5) *0.447 ulp" --compare tgammaf 0.5
  expect 0 "^vexal  *1.7724539 (0x1.c5bf8ap+0, bits 0x3fe2dfc5) *0.447 ulp *none" --compare tgammaf 0.5
  expect 0 "^exact value  *1.7724538509055160272" --compare tgammaf 0.5
  expect 0 "^vexal  *inf .*overflow *ERANGE" --compare expm1f 89
  expect 0 "^vexal  *3 *exact *none" --compare lroundf 2.5
  expect 0 "does not fit the result type" --compare lroundf 1e30
else
  expect 0 "built without MPFR" --compare tgammaf 0.5
fi
echo "$((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
