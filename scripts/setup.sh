#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if missing.
# Pass the presets about to run (as scripts/test.sh does): the aarch64 one
# also needs the cross toolchain, qemu-user and the arm64 builds of the test
# dependencies, which come through Debian's multiarch (arm64 added to dpkg's
# architectures once); `reports` adds what the report scripts need.
# i686 takes the i386 multiarch builds the same way; s390x unpacks its test
# dependencies into build/deps instead (see cmake/toolchains/s390x-linux-gnu.cmake);
# mingw64 takes mingw-w64, wine and GoogleTest's sources.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libgtest-dev libmpfr-dev libgmp-dev
          libbenchmark-dev binutils)
cross=false
foreign=()
s390x_deps=(libgtest-dev libmpfr-dev libmpfr6 libgmp-dev libgmp10 libgmpxx4ldbl)
for p in "$@"; do
  [ "$p" = aarch64 ] && cross=true
  if [ "$p" = i686 ]; then
    foreign+=(i386)
    packages+=(g++-i686-linux-gnu libc6:i386 libstdc++6:i386 libgtest-dev:i386 libmpfr-dev:i386
               libgmp-dev:i386)
  fi
  # Windows: mingw-w64, wine to run the programs, GoogleTest's sources.
  [ "$p" = mingw64 ] && packages+=(g++-mingw-w64-x86-64 wine64 googletest)
  if [ "$p" = s390x ]; then
    foreign+=(s390x)
    packages+=(g++-s390x-linux-gnu qemu-user)
  fi
  # The report scripts: callgrind, the pictures, and the generators' Sollya.
  [ "$p" = reports ] && packages+=(valgrind python3-matplotlib sollya)
done
if $cross; then
  packages+=(g++-aarch64-linux-gnu qemu-user libc6:arm64 libstdc++6:arm64 libgtest-dev:arm64
             libmpfr-dev:arm64 libgmp-dev:arm64)
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
updated=false
$cross && foreign+=(arm64)
added=false
for arch in "${foreign[@]}"; do
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    echo "adding the $arch architecture to dpkg"
    "${sudo_cmd[@]}" dpkg --add-architecture "$arch"
    added=true
  fi
done
if $added; then
  "${sudo_cmd[@]}" apt-get update -qq
  updated=true
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $updated || "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

# s390x: the test dependencies unpacked, not installed, so that they need not
# match the host's versions of the packages they share with it.
deps="$(dirname "$0")/../build/deps/s390x-linux-gnu"
if [[ " ${foreign[*]} " == *" s390x "* ]] && [ ! -f "$deps/.unpacked" ]; then
  echo "unpacking the s390x test dependencies into build/deps"
  debs=$(mktemp -d)
  # (apt-get warns that root downloads unsandboxed; nothing else is said.)
  (cd "$debs" && apt-get download -qq "${s390x_deps[@]/%/:s390x}" 2>/dev/null)
  mkdir -p "$deps"
  for d in "$debs"/*.deb; do dpkg-deb -x "$d" "$deps"; done
  rm -rf "$debs"
  touch "$deps/.unpacked"
fi
