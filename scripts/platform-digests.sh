#!/usr/bin/env bash
# The exhaustive digests of every export on one platform against the table in
# docs/accuracy.md: builds vexal-accuracy with the preset given (aarch64,
# i686, s390x, or a host preset), runs `--digest --exhaustive` (under the
# preset's emulator, if it has one) and prints each function with "same" or
# "DIFFERENT".  Where long has 32 bits, lroundf is compared with its own row
# ("lroundf, 32-bit long").  Exits with 1 when anything differs.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?usage: scripts/platform-digests.sh PRESET}
scripts/setup.sh "$preset"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target vexal-accuracy
build=build/$preset
emulator=$(sed -n 's/^VEXAL_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$build/CMakeCache.txt" | tr ';' ' ')
out=$build/digests.md
# shellcheck disable=SC2086 # the emulator is a command with its arguments
$emulator "$build/tools/accuracy/vexal-accuracy" --digest --exhaustive | tee "$out"
# The presets whose long has 32 bits.
long_bits=8
case "$preset" in i686 | mingw*) long_bits=4 ;; esac
status=0
while IFS='|' read -r _ name inputs digest _; do
  name=$(echo "$name" | xargs)
  digest=$(echo "$digest" | xargs)
  key="| $name |"
  [ "$name" = lroundf ] && [ "$long_bits" = 4 ] && key="| lroundf, 32-bit long |"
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
