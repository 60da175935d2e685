#!/usr/bin/env bash
# The exhaustive digests of every export on one platform against the table in
# docs/accuracy.md: builds vexal-accuracy with the preset given (aarch64,
# i686, s390x, mingw64, or a host preset), runs `--digest --exhaustive` on
# THREADS threads (default: all cores; under the preset's emulator, if it has
# one: qemu-user, wine) and prints each function with "same" or "DIFFERENT".
# Where long has 32 bits, lroundf is compared with its own row ("lroundf,
# 32-bit long"); on Windows, tr1::fpclassify too, since it returns the
# runtime's FP_ values ("tr1::fpclassify, mingw-w64 FP_ values").  Exits
# with 1 when anything differs.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?usage: scripts/platform-digests.sh PRESET [THREADS]}
threads=${2:-$(nproc)}
scripts/setup.sh "$preset"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target vexal-accuracy
build=build/$preset
emulator=$(sed -n 's/^VEXAL_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$build/CMakeCache.txt" | tr ';' ' ')
# The programs go where the preset puts them (mingw64: bin/, beside the DLL).
tool=$build/tools/accuracy/vexal-accuracy
runtime_dir=$(sed -n 's/^CMAKE_RUNTIME_OUTPUT_DIRECTORY:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$runtime_dir" ] && tool=$runtime_dir/vexal-accuracy
[ -f "$tool.exe" ] && tool=$tool.exe
out=$build/digests.md
# wine's own notes off; Windows ends its lines with CR LF.
# shellcheck disable=SC2086 # the emulator is a command with its arguments
WINEDEBUG=-all $emulator "$tool" --digest --exhaustive --threads "$threads" | tr -d '\r' | tee "$out"
# The presets whose long has 32 bits.
long_bits=8
case "$preset" in i686 | mingw*) long_bits=4 ;; esac
status=0
while IFS='|' read -r _ name inputs digest _; do
  name=$(echo "$name" | xargs)
  digest=$(echo "$digest" | xargs)
  key="| $name |"
  [ "$name" = lroundf ] && [ "$long_bits" = 4 ] && key="| lroundf, 32-bit long |"
  case "$preset:$name" in mingw*:tr1::fpclassify) key="| tr1::fpclassify, mingw-w64 FP_ values |" ;; esac
  want=$(grep -F "$key" docs/accuracy.md | grep -E '\| [0-9a-f]{16} \|$' | head -1 |
         awk -F'|' '{gsub(/ /, "", $4); print $4}')
  if [ "$digest" = "$want" ]; then
    echo "$name: same"
  else
    echo "$name: DIFFERENT (docs/accuracy.md: ${want:-none})"
    status=1
  fi
done < <(grep -E '^\| [a-z0-9:]+ \| [0-9]+ \| [0-9a-f]{16} \|$' "$out")
exit $status
