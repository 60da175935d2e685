#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if missing.
# Pass the presets about to run (as scripts/test.sh does): the aarch64 one
# also needs the cross toolchain, qemu-user and the arm64 builds of the test
# dependencies, which come through Debian's multiarch (arm64 added to dpkg's
# architectures once); `reports` adds what the report scripts need,
# `package` what scripts/package-check.sh needs.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libgtest-dev libmpfr-dev libgmp-dev
          libbenchmark-dev binutils man-db)
cross=false
for p in "$@"; do
  [ "$p" = aarch64 ] && cross=true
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
if $cross && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "adding the arm64 architecture to dpkg"
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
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
