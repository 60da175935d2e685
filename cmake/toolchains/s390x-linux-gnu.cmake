# Cross-building for s390x Linux, the big-endian platform, with Debian's
# cross toolchain (g++-s390x-linux-gnu, whose C and C++ runtimes live below
# /usr/s390x-linux-gnu); the tests run under qemu-user.  GoogleTest and MPFR
# for s390x are unpacked from Debian's s390x packages into build/deps by
# scripts/setup.sh (no multiarch install, which needs every shared package
# at the host's exact version), and qemu finds their shared libraries there.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)

set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)

get_filename_component(VEXAL_S390X_DEPS ${CMAKE_CURRENT_LIST_DIR}/../../build/deps/s390x-linux-gnu
                       ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu
    -E LD_LIBRARY_PATH=${VEXAL_S390X_DEPS}/usr/lib/s390x-linux-gnu)

# GMP's header (which MPFR's includes) sits in the unpacked multiarch
# include directory, which the compiler searches only below its own root.
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${VEXAL_S390X_DEPS}/usr/include/s390x-linux-gnu)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${VEXAL_S390X_DEPS}/usr/include/s390x-linux-gnu)

# Libraries and headers of the target only; programs of the host.
set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu ${VEXAL_S390X_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the unpacked .pc files (MPFR) with their paths moved
# below the unpacked tree.
set(ENV{PKG_CONFIG_LIBDIR} ${VEXAL_S390X_DEPS}/usr/lib/s390x-linux-gnu/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${VEXAL_S390X_DEPS})
