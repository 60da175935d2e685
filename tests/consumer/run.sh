#!/usr/bin/env bash
# run.sh BUILD WORK CC CXX SOURCE CMAKE
# Uses the library as its users do, against installed copies only:
#  1. installs the build (shared library) into a fresh prefix and checks what
#     the install holds, the manual pages indexed by mandb included; builds
#     and runs C99 and C++11 programs through pkg-config and C and C++20
#     programs through find_package, all with warnings as errors; checks
#     that a tr1 call on anything but a float fails to compile; installs to a
#     relative prefix and to one with a blank in it, and builds a C program
#     from elsewhere with the flags pkg-config gives for each;
#  2. builds the library as a static archive inside a parent project (a
#     subproject: no tests of its own), installs it with the parent, and
#     links a C program with `pkg-config --static` alone and another through
#     find_package;
#  3. with VEXAL_MATH_C99F_INSTALL=OFF the parent installs nothing of ours;
#  4. a top-level configure with no build type compiles optimised; built
#     static, its installed vexal-eval has no RUNPATH (the shared one of 1
#     has one, to its own library directory).
set -euo pipefail
build=$1 work=$2 cc=$3 cxx=$4 source=$5 cmake=$6
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
# shellcheck source=tests/consumer/install_checks.sh
source "$here/install_checks.sh"

# --- 1. the shared library
prefix=$work/shared
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
libdir=$(cd "$prefix" && dirname "$(find . -name 'libvexal_math_c99f.so' | head -n 1)" | sed 's|^\./||')
expect_files "$prefix" "$libdir" shared bin/vexal-eval share/man/man1/vexal-eval.1
# Indexed, the pages list every export and the tool (where man-db is).
if command -v mandb >/dev/null; then
  mandb -q "$prefix/share/man"
  listed=$(man -M "$prefix/share/man" -k vexal | sed 's/ .*//' | sort)
  for symbol in $(grep -v '^#' "$here/../exports.txt"); do
    name=$(c++filt "$symbol" | sed 's/^[a-z]* //; s/<.*//; s/(.*//')
    grep -q -x -F "$name" <<<"$listed" || fail "man -k vexal does not list $name"
  done
  grep -q -x vexal-eval <<<"$listed" || fail "man -k vexal does not list vexal-eval"
else
  echo "man -k vexal: not checked (no man-db)"
fi
flags=$(check_pc "$prefix" "$libdir")
"$cc" -std=c99 "${warn[@]}" "$here/consumer.c" -o "$work/c99" $flags -Wl,-rpath,"$prefix/$libdir"
"$work/c99"
"$cxx" -std=c++11 "${warn[@]}" "$here/cxx_consumer.cpp" -o "$work/cxx11" $flags \
  -Wl,-rpath,"$prefix/$libdir"
"$work/cxx11"
run_package "$prefix" "$work/package-shared" 20
# Each case but 0 (a float, which compiles) stops with the header's message.
cflags=$(PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig pkg-config --cflags vexal_math_c99f)
for case in 0 1 2 3 4 5 6; do
  if "$cxx" -std=c++11 "${warn[@]}" -fsyntax-only $cflags -DVEXAL_CASE=$case \
       "$here/tr1_not_float.cpp" 2>"$work/tr1_not_float.log"; then
    [ "$case" = 0 ] || fail "tr1_not_float.cpp case $case compiles"
  elif [ "$case" = 0 ] || ! grep -q "tr1 classifies float only" "$work/tr1_not_float.log"; then
    cat "$work/tr1_not_float.log"; fail "tr1_not_float.cpp case $case"
  fi
done
echo "tr1 on anything but float: refused at compile time, with the header's message"
"$prefix/bin/vexal-eval" --version
runpath=$(readelf -d "$prefix/bin/vexal-eval" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[ "$runpath" = "\$ORIGIN/../$libdir" ] || fail "the installed vexal-eval's RUNPATH is '$runpath'"
# vexal-eval is a component of its own.
"$cmake" --install "$build" --prefix "$work/eval-only" --component vexal-eval >/dev/null
[ "$(cd "$work/eval-only" && find . -type f | sort | tr '\n' ' ')" = \
  "./bin/vexal-eval ./share/man/man1/vexal-eval.1 " ] || fail "the vexal-eval component"

# A relative prefix is made absolute, a blank escaped as pkg-config expects:
# the flags, split as a shell splits them, build and run a program from
# another directory.
(cd "$work" && "$cmake" --install "$build" --prefix ./relative >/dev/null)
"$cmake" --install "$build" --prefix "$work/my libs" >/dev/null
for p in "$work/relative" "$work/my libs"; do
  pc_flags=$(cd / && PKG_CONFIG_PATH="$p/$libdir/pkgconfig" pkg-config --cflags --libs vexal_math_c99f)
  eval "pc_args=($pc_flags)"
  [ "${pc_args[0]}" = "-I$p/include" ] || fail "pkg-config for the prefix '$p' gives $pc_flags"
  (cd / && "$cc" -std=c99 "${warn[@]}" "$here/consumer.c" -o "$work/c99-pc" "${pc_args[@]}" \
     -Wl,-rpath,"$p/$libdir" && "$work/c99-pc" >/dev/null) || fail "the consumer for the prefix '$p'"
done
echo "pkg-config from a relative prefix and from one with a blank: ok"

# --- 2. the static archive in a parent project, built as Debian builds
# (build type None with the packager's -O2 and no NDEBUG, so that
# check_exports.sh sees that no check of the library hangs on it)
parent=$work/parent
"$cmake" -S "$here/parent" -B "$parent" -DVEXAL_SOURCE_DIR="$source" -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2 \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
"$cmake" --build "$parent" --parallel 4 >/dev/null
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
"$cmake" --build "$parent" --parallel 4 >/dev/null
nprefix=$work/without
"$cmake" --install "$parent" --prefix "$nprefix" >/dev/null
left=$(cd "$nprefix" && find . -type f | sort | tr '\n' ' ')
[ "$left" = "./bin/parent_app " ] || fail "with VEXAL_MATH_C99F_INSTALL=OFF the install holds $left"

# --- 4. no build type: Release's optimisation; static: no RUNPATH (built
# unoptimised, which is quicker)
"$cmake" -S "$source" -B "$work/default" -DVEXAL_BUILD_TESTS=OFF -DVEXAL_BUILD_TOOLS=OFF \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
grep -q -e '-O[23s] ' "$work/default/compile_commands.json" ||
  fail "with no build type the library compiles without optimisation"
"$cmake" -S "$source" -B "$work/static-tools" -DVEXAL_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=OFF \
  -DCMAKE_BUILD_TYPE=None -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
"$cmake" --build "$work/static-tools" --target vexal-eval --parallel 4 >/dev/null
"$cmake" --install "$work/static-tools" --prefix "$work/static-eval" --component vexal-eval >/dev/null
if readelf -d "$work/static-eval/bin/vexal-eval" | grep -q -E 'RUNPATH|RPATH'; then
  fail "the statically linked vexal-eval has a RUNPATH"
fi
echo "consumers: all ok"
