# Cross-building for 64-bit Arm Linux with Debian's cross toolchain
# (g++-aarch64-linux-gnu); the arm64 builds of GoogleTest and MPFR come from
# the multiarch packages (libgtest-dev:arm64, libmpfr-dev:arm64), and the
# tests run under qemu-user, which needs no binfmt registration this way.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The programs run under qemu-user against the arm64 multiarch runtime
# (libc6:arm64, libstdc++6:arm64 in /lib/aarch64-linux-gnu).  Not the cross
# toolchain's copy below /usr/aarch64-linux-gnu: its dynamic loader would be
# paired with the multiarch C library found through the host's loader cache,
# two different builds, and threads then hang.
set(VEXAL_AARCH64_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)

# The 128-bit long double arithmetic of nexttowardf (comparisons and
# conversions) calls libgcc's soft-float helpers: linked in, so that the
# library needs libc and libm alone, as on x86-64.
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static-libgcc)

# Libraries and headers of the target only; programs of the host.
set(CMAKE_FIND_ROOT_PATH ${VEXAL_AARCH64_SYSROOT} /usr/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config reads the target's .pc files (MPFR), not the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
