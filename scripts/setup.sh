#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if missing.
# Pass the presets about to run (as scripts/test.sh does): the aarch64 one
# also needs the cross toolchain, qemu-user and the arm64 builds of the test
# dependencies, which come through Debian's multiarch (arm64 added to dpkg's
# architectures once); `reports` adds what the report scripts need,
# `package` what scripts/package-check.sh needs.
# i686 takes the i386 multiarch builds the same way; s390x (and ppc64le,
# which has a toolchain file but no preset) unpack their test dependencies
# into build/deps instead (see cmake/toolchains/debian-cross.cmake);
# mingw64 takes mingw-w64, wine and GoogleTest's sources, and riscv64 (no
# riscv64 packages in Debian 12) its cross toolchain, qemu-user and
# GoogleTest's sources.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libgtest-dev libmpfr-dev libgmp-dev
          libbenchmark-dev binutils man-db)
cross=false
foreign=()
unpacked=()
for p in "$@"; do
  p=${p%-all} # i686-all, s390x-all: what i686, s390x need
  [ "$p" = aarch64 ] && cross=true
  if [ "$p" = i686 ]; then
    foreign+=(i386)
    packages+=(g++-i686-linux-gnu libc6:i386 libstdc++6:i386 libgtest-dev:i386 libmpfr-dev:i386
               libgmp-dev:i386)
  fi
  # Windows: mingw-w64, wine to run the programs, GoogleTest's sources.
  [ "$p" = mingw64 ] && packages+=(g++-mingw-w64-x86-64 wine64 googletest)
  [ "$p" = riscv64 ] && packages+=(g++-riscv64-linux-gnu qemu-user googletest)
  # Cross targets whose test dependencies are unpacked: Debian architecture
  # and GNU triple (ppc64le has a toolchain file, no preset).
  case "$p" in
  s390x) unpacked+=("s390x s390x-linux-gnu") ;;
  ppc64le) unpacked+=("ppc64el powerpc64le-linux-gnu") ;;
  esac
  # The report scripts: callgrind, the pictures, and the generators' Sollya.
  [ "$p" = reports ] && packages+=(valgrind python3-matplotlib sollya)
  # scripts/package-check.sh: the Debian packages and lintian.
  [ "$p" = package ] && packages+=(dpkg-dev lintian)
  [ "$p" = generators ] && packages+=(python3 sollya)
done
if $cross; then
  packages+=(g++-aarch64-linux-gnu qemu-user libc6:arm64 libstdc++6:arm64 libgtest-dev:arm64
             libmpfr-dev:arm64 libgmp-dev:arm64)
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
updated=false
$cross && foreign+=(arm64)
for target in "${unpacked[@]}"; do
  foreign+=("${target% *}")
  packages+=("g++-${target#* }" qemu-user)
done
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

# The test dependencies of the unpacked targets, not installed, so that they
# need not match the host's versions of the packages they share with it.
for target in "${unpacked[@]}"; do
  arch=${target% *} triple=${target#* }
  deps="$(dirname "$0")/../build/deps/$triple"
  [ -f "$deps/.unpacked" ] && continue
  echo "unpacking the $arch test dependencies into build/deps/$triple"
  debs=$(mktemp -d)
  # (apt-get warns that root downloads unsandboxed; nothing else is said.)
  if (cd "$debs" && apt-get download -qq libgtest-dev:"$arch" libmpfr-dev:"$arch" libmpfr6:"$arch" \
        libgmp-dev:"$arch" libgmp10:"$arch" libgmpxx4ldbl:"$arch" 2>/dev/null); then
    mkdir -p "$deps"
    for d in "$debs"/*.deb; do dpkg-deb -x "$d" "$deps"; done
    touch "$deps/.unpacked"
  else
    echo "Debian has no $arch GoogleTest and MPFR here: the tests of that target are left out"
  fi
  rm -rf "$debs"
done
