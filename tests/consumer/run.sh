#!/usr/bin/env bash
# run.sh BUILD WORK CC CXX SOURCE CMAKE
# Uses the library as its users do, against installed copies only:
#  1. installs the build (shared library) into a fresh prefix and checks what
#     the install holds; builds and runs C99 and C++11 programs through
#     pkg-config and C and C++20 programs through find_package, all with
#     warnings as errors; checks that a tr1 call on a double fails to compile;
#  2. builds the library as a static archive inside a parent project (a
#     subproject: no tests of its own), installs it with the parent, and
#     links a C program with `pkg-config --static` alone and another through
#     find_package;
#  3. with VEXAL_MATH_C99F_INSTALL=OFF the parent installs nothing of ours.
set -euo pipefail
build=$1 work=$2 cc=$3 cxx=$4 source=$5 cmake=$6
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
warn=(-Wall -Wextra -Wpedantic -Werror)
fail() { echo "FAIL: $*"; exit 1; }

# What the install must hold, as paths below the prefix.
expect_files() {  # expect_files PREFIX LIBDIR KIND(shared|static) [extra...]
  local prefix=$1 libdir=$2 kind=$3; shift 3
  local want=(include/vexal/math_c99f.h include/vexal/math_c99f_version.h
              "$libdir/cmake/vexal_math_c99f/vexal_math_c99f-config.cmake"
              "$libdir/cmake/vexal_math_c99f/vexal_math_c99f-config-version.cmake"
              "$libdir/pkgconfig/vexal_math_c99f.pc" share/doc/vexal_math_c99f/LICENSE "$@")
  if [ "$kind" = shared ]; then
    want+=("$libdir/libvexal_math_c99f.so" "$libdir/libvexal_math_c99f.so.1")
  else
    want+=("$libdir/libvexal_math_c99f.a")
  fi
  for f in "${want[@]}"; do [ -e "$prefix/$f" ] || fail "the install lacks $f"; done
  # Only the public header: the generic core stays in the build.
  local headers; headers=$(cd "$prefix/include" && find . -type f | sort | tr '\n' ' ')
  [ "$headers" = "./vexal/math_c99f.h ./vexal/math_c99f_version.h " ] ||
    fail "installed headers: $headers"
}

# The prefix-relative pkg-config paths are normalised: no "..".
check_pc() {  # check_pc PREFIX LIBDIR [--static]
  local flags; flags=$(PKG_CONFIG_PATH=$1/$2/pkgconfig pkg-config "${@:3}" --cflags --libs vexal_math_c99f)
  case "$flags" in *..*) fail "pkg-config gives $flags" ;; esac
  grep -q -- "-I$1/include" <<<"$flags" || fail "pkg-config gives $flags"
  echo "$flags"
}

# The find_package consumers, C and C++, built against an installed prefix
# and run.
run_package() {  # run_package PREFIX BUILD_DIR CXX_STANDARD
  "$cmake" -S "$here/package" -B "$2" -DCMAKE_PREFIX_PATH="$1" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DVEXAL_CXX_STANDARD="$3" >/dev/null
  "$cmake" --build "$2" >/dev/null
  "$2/c_consumer"
  "$2/cxx_consumer"
}

# --- 1. the shared library
prefix=$work/shared
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
libdir=$(cd "$prefix" && dirname "$(find . -name 'libvexal_math_c99f.so' | head -n 1)" | sed 's|^\./||')
expect_files "$prefix" "$libdir" shared bin/vexal-eval
flags=$(check_pc "$prefix" "$libdir")
"$cc" -std=c99 "${warn[@]}" "$here/consumer.c" -o "$work/c99" $flags -Wl,-rpath,"$prefix/$libdir"
"$work/c99"
"$cxx" -std=c++11 "${warn[@]}" "$here/cxx_consumer.cpp" -o "$work/cxx11" $flags \
  -Wl,-rpath,"$prefix/$libdir"
"$work/cxx11"
run_package "$prefix" "$work/package-shared" 20
if "$cxx" -std=c++11 -fsyntax-only $flags "$here/tr1_double.cpp" 2>"$work/tr1_double.log"; then
  fail "vexal::math::tr1::isnan(1.0) compiles"
fi
grep -q "deleted function" "$work/tr1_double.log" || { cat "$work/tr1_double.log"; fail "unclear message"; }
echo "tr1 on a double: refused at compile time"
"$prefix/bin/vexal-eval" --version
# vexal-eval is a component of its own.
"$cmake" --install "$build" --prefix "$work/eval-only" --component vexal-eval >/dev/null
[ "$(cd "$work/eval-only" && find . -type f)" = "./bin/vexal-eval" ] || fail "the vexal-eval component"

# --- 2. the static archive in a parent project
parent=$work/parent
"$cmake" -S "$here/parent" -B "$parent" -DVEXAL_SOURCE_DIR="$source" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
"$cmake" --build "$parent" >/dev/null
tests=$(cd "$parent" && "${cmake%cmake}ctest" -N | sed -n 's/^Total Tests: //p')
[ "$tests" = 1 ] || fail "the parent sees $tests tests, not its own one"
"$parent/parent_app"
sprefix=$work/static
"$cmake" --install "$parent" --prefix "$sprefix" >/dev/null
slibdir=$(cd "$sprefix" && dirname "$(find . -name 'libvexal_math_c99f.a' | head -n 1)" | sed 's|^\./||')
expect_files "$sprefix" "$slibdir" static bin/parent_app
[ ! -e "$sprefix/bin/vexal-eval" ] || fail "a subproject installs vexal-eval"
# The vector forms' names of the processor this runs on, where it has them.
arch_exports=$here/../exports-$(uname -m).txt
[ -e "$arch_exports" ] || arch_exports=
"$here/../check_exports.sh" "$sprefix/$slibdir/libvexal_math_c99f.a" \
  "$here/../exports.txt${arch_exports:+,$arch_exports}"
sflags=$(check_pc "$sprefix" "$slibdir" --static)
# pkg-config's flags are all a C program needs: the library uses no C++
# runtime.
"$cc" -std=c99 "${warn[@]}" "$here/consumer.c" -o "$work/c99-static" $sflags
if readelf -d "$work/c99-static" | grep -q 'NEEDED.*vexal'; then
  fail "the static consumer loads the shared library"
fi
if readelf -d "$work/c99-static" | grep -q 'NEEDED.*libstdc++'; then
  fail "the static consumer needs libstdc++"
fi
"$work/c99-static"
run_package "$sprefix" "$work/package-static" 11

# --- 3. a parent that leaves the library out of its install
"$cmake" -DVEXAL_MATH_C99F_INSTALL=OFF "$parent" >/dev/null
"$cmake" --build "$parent" >/dev/null
nprefix=$work/without
"$cmake" --install "$parent" --prefix "$nprefix" >/dev/null
left=$(cd "$nprefix" && find . -type f | sort | tr '\n' ' ')
[ "$left" = "./bin/parent_app " ] || fail "with VEXAL_MATH_C99F_INSTALL=OFF the install holds $left"
echo "consumers: all ok"
