# Cross-building for 32-bit x86 Linux with Debian's cross toolchain
# (g++-i686-linux-gnu); GoogleTest and MPFR come from the i386 multiarch
# packages (libgtest-dev:i386, libmpfr-dev:i386).  The tests run natively
# on an x86-64 kernel with 32-bit support; where it has none, set
# VEXAL_I686_EMULATOR=qemu-i386 in the environment.  The project's CMake adds
# -msse2 -mfpmath=sse for this processor: SSE2 arithmetic, never x87.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
if(DEFINED ENV{VEXAL_I686_EMULATOR})
  set(CMAKE_CROSSCOMPILING_EMULATOR $ENV{VEXAL_I686_EMULATOR} -L /)
endif()

# Libraries and headers of the target only; programs of the host.
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu /usr/lib/i386-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config reads the target's .pc files (MPFR), not the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
