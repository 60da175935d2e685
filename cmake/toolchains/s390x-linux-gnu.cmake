# Cross-building for s390x Linux, the big-endian platform (the `s390x` preset) with Debian's
# g++-s390x-linux-gnu; see debian-cross.cmake.
set(VEXAL_CROSS_PROCESSOR s390x)
set(VEXAL_CROSS_TRIPLE s390x-linux-gnu)
set(VEXAL_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
