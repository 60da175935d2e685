# Cross-building for a Linux target of Debian's cross toolchains whose test
# dependencies are not installed through multiarch: included by the
# toolchain files of s390x (big-endian), ppc64le and riscv64, which set
# VEXAL_CROSS_PROCESSOR, VEXAL_CROSS_TRIPLE (the GNU triple and the
# directory name of the target's libraries) and VEXAL_CROSS_QEMU.  The
# cross toolchain (g++-TRIPLE) brings the C and C++ runtimes below
# /usr/TRIPLE; the tests run under qemu-user.  GoogleTest and MPFR for the
# target are unpacked from Debian's packages of that architecture into
# build/deps/TRIPLE by scripts/setup.sh (no multiarch install, which needs
# every shared package at the host's exact version), and qemu finds their
# shared libraries there.  Where Debian has no such packages (riscv64 in
# Debian 12), GoogleTest is built from its sources (the riscv64 preset) and
# what needs MPFR is left out.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${VEXAL_CROSS_PROCESSOR})
set(CMAKE_LIBRARY_ARCHITECTURE ${VEXAL_CROSS_TRIPLE})

set(CMAKE_C_COMPILER ${VEXAL_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VEXAL_CROSS_TRIPLE}-g++)

get_filename_component(vexal_deps ${CMAKE_CURRENT_LIST_DIR}/../../build/deps/${VEXAL_CROSS_TRIPLE}
                       ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VEXAL_CROSS_QEMU} -L /usr/${VEXAL_CROSS_TRIPLE}
    -E LD_LIBRARY_PATH=${vexal_deps}/usr/lib/${VEXAL_CROSS_TRIPLE})

# GMP's header (which MPFR's includes) sits in the unpacked multiarch
# include directory, which the compiler searches only below its own root.
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${vexal_deps}/usr/include/${VEXAL_CROSS_TRIPLE})
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${vexal_deps}/usr/include/${VEXAL_CROSS_TRIPLE})

# Libraries and headers of the target only; programs of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VEXAL_CROSS_TRIPLE} ${vexal_deps})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the unpacked .pc files (MPFR) with their paths moved
# below the unpacked tree.
set(ENV{PKG_CONFIG_LIBDIR} ${vexal_deps}/usr/lib/${VEXAL_CROSS_TRIPLE}/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${vexal_deps})
