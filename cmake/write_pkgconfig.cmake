# Run by `cmake --install`: writes the .pc file for the prefix being
# installed to (VEXAL_PC_TEMPLATE -> VEXAL_PC_FILE), known only then.
#  - A relative prefix (`--prefix ./pfx`) is where the files go from the
#    directory the install runs in, and means nothing to a consumer
#    elsewhere: it is made absolute, from that directory as for the files.
#  - pkg-config splits its fields at blanks as a shell does: a blank, a
#    quote or a backslash in a path is escaped with a backslash, and
#    pkg-config prints it escaped (`-I/opt/my\ libs/include`).
#  - The directories below the prefix (VEXAL_PC_LIBDIR, VEXAL_PC_INCLUDEDIR,
#    CMAKE_INSTALL_<dir> as configured) are written through ${prefix}, so
#    that `pkg-config --define-prefix` finds a moved tree.
function(vexal_pc_escape out path)
  string(REGEX REPLACE "([\\\\ \t\"'])" "\\\\\\1" escaped "${path}")
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
if(NOT prefix STREQUAL "/")
  string(REGEX REPLACE "/+$" "" prefix "${prefix}")
endif()
vexal_pc_escape(VEXAL_PC_PREFIX "${prefix}")
foreach(dir LIBDIR INCLUDEDIR)
  vexal_pc_escape(escaped "${VEXAL_PC_${dir}}")
  if(IS_ABSOLUTE "${VEXAL_PC_${dir}}")
    set(VEXAL_PC_${dir} "${escaped}")
  else()
    set(VEXAL_PC_${dir} "\${prefix}/${escaped}")
  endif()
endforeach()
configure_file("${VEXAL_PC_TEMPLATE}" "${VEXAL_PC_FILE}" @ONLY)
