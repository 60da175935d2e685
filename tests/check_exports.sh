#!/usr/bin/env bash
# Fails when the library's dynamic symbol table defines anything but the
# export list, or lacks an entry of it; also checks that it has an SONAME and
# that nothing in it can throw.
set -euo pipefail
lib=$1 expected=$2
actual=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TtWwDdBbRrVvi]$/ {print $3}' | sed 's/@.*//' | sort -u)
want=$(grep -v '^#' "$expected" | sed '/^$/d' | sort -u)
if [ "$actual" != "$want" ]; then
  echo "exported symbols differ from $expected:"
  diff <(echo "$want") <(echo "$actual") || true
  exit 1
fi
if nm -D --undefined-only "$lib" | grep -q -E '__cxa_(throw|allocate_exception)'; then
  echo "the library can throw an exception"; exit 1
fi
readelf -d "$lib" | grep -q 'SONAME.*libvexal_math_c99f\.so\.[0-9]' || { echo "no SONAME"; exit 1; }
echo "exports match: $(echo "$actual" | wc -l) symbols"
