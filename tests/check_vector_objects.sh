#!/usr/bin/env bash
# check_vector_objects.sh OBJECT...
# Each instruction set's vector file (x86_avx2.cpp.o, ...) may define code
# only under its own names: the forms (_ZGV...) and its array loops
# (vexal_vector_<set>_<name>).  Any other function it defined with outside
# linkage, an inline function or template of a shared header, say, would be
# compiled for that set, and the linker could keep that copy for the scalar
# exports, which then fail on processors without the set.  Data is free.
set -euo pipefail
status=0 checked=0
for object in "$@"; do
  case "$(basename "$object")" in x86_*.o | aarch64_*.o) ;; *) continue ;; esac
  checked=$((checked + 1))
  # POSIX format: name, type, value, size.  Code outside the object: T, W, i.
  stray=$(nm --defined-only -P "$object" |
    awk '$2 ~ /^[TWi]$/ && $1 !~ /^(_ZGV|vexal_vector_)/ {print $1}')
  if [ -n "$stray" ]; then
    echo "FAIL: $object defines code shared with other files:"
    c++filt <<<"$stray" | sed 's/^/  /'
    status=1
  fi
done
[ "$checked" -gt 0 ] || { echo "FAIL: no vector object among the arguments"; exit 1; }
[ "$status" -ne 0 ] || echo "$checked vector objects define code under their own names only"
exit "$status"
