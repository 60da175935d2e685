#!/usr/bin/env bash
# windows.sh BUILD WORK CC CXX CMAKE TOOLCHAIN OBJDUMP EMULATOR...
# The DLL as a Windows program uses it, against an installed copy only
# (run.sh's step 1 for a mingw-w64 build): installs the build into a
# fresh prefix and checks what it holds (the DLL in bin/, its import
# library in lib/); builds the C and C++20 consumers through find_package
# with the build's toolchain file, and C99 and C++11 ones with the flags
# pkg-config gives, all with warnings as errors and linked through the
# import library; and runs them under the emulator (wine), which finds the
# DLL on the install's bin/ alone, as a Windows user's PATH would.
set -euo pipefail
build=$1 work=$2 cc=$3 cxx=$4 cmake=$5 toolchain=$6 objdump=$7
shift 7
emulator=("$@")
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
# shellcheck source=tests/consumer/install_checks.sh
source "$here/install_checks.sh"
export WINEDEBUG=-all # wine's own notes

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
expect_files "$prefix" lib dll

# The install's bin/ as Windows names it: wine's drive Z: is /.
windows_bin="Z:${prefix//\//\\}\\bin"
# Each program imports the DLL by name (the import library's work), and
# starts only where the installed one is found.
run_program() {
  local imports; imports=$("$objdump" -p "$1.exe")
  grep -q 'DLL Name: libvexal_math_c99f.dll' <<<"$imports" ||
    fail "$1.exe does not import libvexal_math_c99f.dll"
  if "${emulator[@]}" "$1.exe" >/dev/null 2>&1; then
    fail "$1.exe runs without the installed DLL on its path"
  fi
  WINEPATH=$windows_bin "${emulator[@]}" "$1.exe"
}

# The toolchain file searches packages below the target's root only: the
# package's directory is named, as a cross-building user names it.
run_package "$prefix" "$work/package" 20 -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -Dvexal_math_c99f_DIR="$prefix/lib/cmake/vexal_math_c99f"
flags=$(check_pc "$prefix" lib)
# shellcheck disable=SC2086 # the flags split as a shell splits them
"$cc" -std=c99 "${warn[@]}" "$here/consumer.c" -o "$work/c99.exe" $flags
run_program "$work/c99"
# The C++ runtime linked in, as the toolchain file does for the package's.
# shellcheck disable=SC2086
"$cxx" -std=c++11 "${warn[@]}" "$here/cxx_consumer.cpp" -o "$work/cxx11.exe" $flags \
  -static-libgcc -static-libstdc++
run_program "$work/cxx11"
echo "Windows consumers: all ok"
