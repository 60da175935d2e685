# shellcheck shell=bash disable=SC2034,SC2154 # sourced: the caller sets and reads these
# The checks of an install that tests/consumer/run.sh and windows.sh share
# (sourced, with here, cc, cxx and cmake set): what the install holds, the
# flags its pkg-config file gives, and the find_package consumers.
fail() { echo "FAIL: $*"; exit 1; }
# The consumers compile with warnings as errors.
warn=(-Wall -Wextra -Wpedantic -Werror)

# Runs a program built for the target; windows.sh runs it under wine.
run_program() { "$@"; }

# What the install must hold, as paths below the prefix.
expect_files() {  # expect_files PREFIX LIBDIR KIND(shared|static|dll) [extra...]
  local prefix=$1 libdir=$2 kind=$3; shift 3
  local want=(include/vexal/math_c99f.h include/vexal/math_c99f_version.h
              "$libdir/cmake/vexal_math_c99f/vexal_math_c99f-config.cmake"
              "$libdir/cmake/vexal_math_c99f/vexal_math_c99f-config-version.cmake"
              "$libdir/pkgconfig/vexal_math_c99f.pc" share/doc/vexal_math_c99f/LICENSE
              share/man/man3/libvexal_math_c99f.3 share/man/man3/vexal_erff.3
              share/man/man3/vexal_erfcf.3 "share/man/man3/vexal::math::tr1::isnan.3" "$@")
  case "$kind" in
  shared) want+=("$libdir/libvexal_math_c99f.so" "$libdir/libvexal_math_c99f.so.1") ;;
  static) want+=("$libdir/libvexal_math_c99f.a") ;;
  # Windows: the DLL beside the programs, its import library to link.
  dll) want+=(bin/libvexal_math_c99f.dll "$libdir/libvexal_math_c99f.dll.a") ;;
  esac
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
run_package() {  # run_package PREFIX BUILD_DIR CXX_STANDARD [CMAKE_ARGS...]
  "$cmake" -S "$here/package" -B "$2" -DCMAKE_PREFIX_PATH="$1" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DVEXAL_CXX_STANDARD="$3" "${@:4}" >/dev/null
  "$cmake" --build "$2" >/dev/null
  run_program "$2/c_consumer"
  run_program "$2/cxx_consumer"
}
