# Cross-building for 64-bit RISC-V Linux with Debian's
# g++-riscv64-linux-gnu; see debian-cross.cmake.
set(VEXAL_CROSS_PROCESSOR riscv64)
set(VEXAL_CROSS_TRIPLE riscv64-linux-gnu)
set(VEXAL_CROSS_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
# GCC 12 implements RISC-V's one- and two-byte atomics (std::atomic<bool>
# in the thread tests) in libatomic, which it does not link by itself.
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "-latomic")
