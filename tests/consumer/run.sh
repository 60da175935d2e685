#!/usr/bin/env bash
# Installs the built library into a fresh prefix, then builds and runs a C
# program through pkg-config and a C++ program through find_package against
# the installed copy only.
set -euo pipefail
build=$1 work=$2 cc=$3 cxx=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

libdir=$(find "$prefix" -name 'libvexal_math_c99f.so' -printf '%h\n' | head -n 1)
export PKG_CONFIG_PATH=$libdir/pkgconfig
"$cc" -std=c99 -Wall -Wextra -Wpedantic -Werror "$here/consumer.c" -o "$work/c_consumer" \
  $(pkg-config --cflags --libs vexal_math_c99f) -Wl,-rpath,"$libdir"
"$work/c_consumer"

cmake -S "$here/cxx" -B "$work/cxx" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$work/cxx" >/dev/null
"$work/cxx/cxx_consumer"
