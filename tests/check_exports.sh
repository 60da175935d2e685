#!/usr/bin/env bash
# check_exports.sh LIBRARY EXPORT_LIST[,EXPORT_LIST...] [plain|sanitized]
# Fails when the library (shared, or a static archive) defines anything but
# the export list with default visibility, or lacks an entry of it; also
# checks that nothing in it can throw, that the shared library has an
# SONAME, (plain builds) that it needs libc and libm only: no C++ runtime,
# so that a C program links it alone, and that it calls __assert_fail
# nowhere: its checks do not hang on NDEBUG, whatever the build type, nor
# fma: the kernels' fused multiply-adds are instructions, never calls.
set -euo pipefail
lib=$1 expected=$2 builds=${3:-plain}
IFS=, read -r -a lists <<<"$expected"
want=$(cat "${lists[@]}" | grep -v '^#' | sed '/^$/d' | sort -u)

case "$lib" in
*.a)
  # Global or weak, defined, default visibility: what a program can link to.
  # Read from the end of the line: the type of an ifunc can take several
  # words ("<OS specific>: 10").
  symbols=$(readelf -sW "$lib" | awk 'NF >= 8 {print $(NF - 3), $(NF - 2), $(NF - 1), $NF}')
  actual=$(awk '($1 == "GLOBAL" || $1 == "WEAK") && $2 == "DEFAULT" && $3 != "UND" {print $4}' <<<"$symbols" | sort -u)
  undefined=$(awk '$3 == "UND" {print $4}' <<<"$symbols" | sort -u)
  needed=""
  ;;
*.dll)
  # A Windows DLL: the names of its export table, the functions it imports
  # and the DLLs they come from.
  dump=$(x86_64-w64-mingw32-objdump -p "$lib")
  actual=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | awk '/\[ *[0-9]+\]/ {print $NF}' | sort -u)
  imports=$(sed -n '/DLL Name:/,/^$/p' <<<"$dump")
  undefined=$(awk 'NF == 3 && $2 ~ /^[0-9]+$/ {print $3}' <<<"$imports" | sort -u)
  needed=$(awk '/DLL Name:/ {print $3}' <<<"$imports" | sort -u)
  ;;
*)
  actual=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TtWwDdBbRrVvi]$/ {print $3}' | sed 's/@.*//' | sort -u)
  undefined=$(nm -D --undefined-only "$lib" | awk '{print $NF}' | sed 's/@.*//' | sort -u)
  needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u)
  readelf -d "$lib" | grep -q 'SONAME.*libvexal_math_c99f\.so\.[0-9]' || { echo "no SONAME"; exit 1; }
  ;;
esac

if [ "$actual" != "$want" ]; then
  echo "exported symbols differ from $expected:"
  diff <(echo "$want") <(echo "$actual") || true
  exit 1
fi
if grep -q -E '^__cxa_(throw|allocate_exception)$' <<<"$undefined"; then
  echo "the library can throw an exception"; exit 1
fi

if [ "$builds" = plain ]; then
  # __cxa_atexit, __cxa_finalize and __cxa_thread_atexit_impl are libc's.
  cxx=$(grep -E '^(_Z|__cxa_|__gxx_|_Unwind_)' <<<"$undefined" |
        grep -v -E '^__cxa_(atexit|finalize|thread_atexit_impl)$' || true)
  cxx=$(sed '/^$/d' <<<"$cxx")
  if [ -n "$cxx" ]; then
    echo "the library uses the C++ runtime:"; echo "$cxx"; exit 1
  fi
  for n in $needed; do
    case "$n" in
    libc.so.* | libm.so.* | KERNEL32.dll | msvcrt.dll) ;;
    *) echo "the library needs $n"; exit 1 ;;
    esac
  done
fi
if grep -q -x -E '__assert_fail|_assert|_wassert' <<<"$undefined"; then
  echo "the library calls an assertion handler: its checks depend on NDEBUG"; exit 1
fi
if grep -q -x -E 'fma|fmaf' <<<"$undefined"; then
  echo "the library calls fma: a fused kernel built for a processor without it"; exit 1
fi
echo "exports match: $(echo "$actual" | wc -l) symbols${needed:+; needs }$(echo $needed)"
