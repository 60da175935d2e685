# Cross-building for 64-bit little-endian POWER Linux with Debian's
# g++-powerpc64le-linux-gnu; see debian-cross.cmake.
set(VEXAL_CROSS_PROCESSOR ppc64le)
set(VEXAL_CROSS_TRIPLE powerpc64le-linux-gnu)
set(VEXAL_CROSS_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
