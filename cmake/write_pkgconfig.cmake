# Run by `cmake --install`: writes the .pc file with the prefix being
# installed to (VEXAL_PC_TEMPLATE -> VEXAL_PC_FILE).
set(VEXAL_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
if(NOT VEXAL_PC_PREFIX STREQUAL "/")
  string(REGEX REPLACE "/+$" "" VEXAL_PC_PREFIX "${VEXAL_PC_PREFIX}")
endif()
configure_file("${VEXAL_PC_TEMPLATE}" "${VEXAL_PC_FILE}" @ONLY)
