#!/usr/bin/env bash
# check_libm_calls.sh LIBRARY PROOF_EXECUTABLE LIBM NM
# The kernel proof counts the inputs that reach the platform's mathematical
# library by defining each function the library calls there (libm_calls.c).
# A call it does not define would go uncounted: fail when the library needs
# a function that libm defines and the proof executable does not export.
set -euo pipefail
lib=$1 proof=$2 libm=$3 nm=${4:-nm}

names() { sed 's/@.*//' | sort -u; }
needed=$("$nm" -D --undefined-only "$lib" | awk '{print $NF}' | names)
from_libm=$("$nm" -D --defined-only "$libm" | awk '{print $NF}' | names)
counted=$("$nm" -D --defined-only "$proof" | awk '{print $NF}' | names)

# The floating-point environment functions (fe*, which the load-time
# evaluations call to leave the caller's flags as they were) compute no value.
calls=$(comm -12 <(echo "$needed") <(echo "$from_libm") | grep -v '^fe' || true)
[ -n "$calls" ] || { echo "no libm function found among the library's needs: wrong LIBM?"; exit 1; }
uncounted=$(comm -23 <(echo "$calls") <(echo "$counted"))
if [ -n "$uncounted" ]; then
  echo "libm functions the library calls that the kernel proof does not count:"
  echo "$uncounted"
  exit 1
fi
echo "every libm call is counted: $(echo $calls)"
