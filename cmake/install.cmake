# SPDX-License-Identifier: MIT
# Install rules and the two packages through which other programs find zellib:
#   - the CMake package zellib (zellibConfig.cmake, zellibConfigVersion.cmake and the exported
#     target zel::zellib), for find_package(zellib 1.0 REQUIRED);
#   - zellib.pc, for pkg-config.
# The library goes to lib, its headers (the generated zelversion.h among them) to include/zellib,
# the test program and the checker zelcheck to bin, their manual pages to share/man/man1 and
# the licence to share/doc/zellib (the folders as GNUInstallDirs names them on this platform).
# The test program's helper library testappl_core stays in the build tree.
#
# Two install components, so that packagers can split them: "zellib" (the library, its headers
# and both packages) and "testappl" (the test program and zelcheck, with their manual pages).
# A plain install installs both.

include(CMakePackageConfigHelpers)

set(ZELLIB_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zellib)
set(ZELLIB_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS zellib EXPORT zellibTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT zellib
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT zellib
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT zellib
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zellib COMPONENT zellib
)

# The test program and the checker zelcheck, each with its manual page.
foreach(program IN ITEMS testappl zelcheck)
  if(NOT TARGET ${program})
    continue()
  endif()
  # With a shared zellib the installed program finds the library relative to itself.
  get_target_property(zellib_type zellib TYPE)
  if(zellib_type STREQUAL "SHARED_LIBRARY")
    file(RELATIVE_PATH zellib_bin_to_lib
      ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/${zellib_bin_to_lib}")
  endif()
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT testappl)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT testappl)
endforeach()
# The licence goes to zellib's own doc folder under the data root. CMAKE_INSTALL_DOCDIR is not
# used: inside a parent project it names the parent's folder, whose own LICENSE this would
# overwrite.
set(ZELLIB_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/zellib)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${ZELLIB_INSTALL_DOCDIR} COMPONENT zellib)

# CMake package.
install(EXPORT zellibTargets
  NAMESPACE zel::
  FILE zellibTargets.cmake
  DESTINATION ${ZELLIB_CMAKE_DIR}
  COMPONENT zellib
)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/zellibConfig.cmake.in
  ${PROJECT_BINARY_DIR}/zellibConfig.cmake
  INSTALL_DESTINATION ${ZELLIB_CMAKE_DIR}
)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/zellibConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion
)
install(FILES
  ${PROJECT_BINARY_DIR}/zellibConfig.cmake
  ${PROJECT_BINARY_DIR}/zellibConfigVersion.cmake
  DESTINATION ${ZELLIB_CMAKE_DIR}
  COMPONENT zellib
)

# pkg-config file. Its prefix is found from the file's own place (${pcfiledir}), so the
# package stays usable when installed with cmake --install --prefix into another folder.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  message(FATAL_ERROR "zellib.pc needs CMAKE_INSTALL_LIBDIR and CMAKE_INSTALL_INCLUDEDIR "
                      "relative to the install prefix")
endif()
file(RELATIVE_PATH ZELLIB_PC_TO_PREFIX /prefix/${ZELLIB_PKGCONFIG_DIR} /prefix)
string(REGEX REPLACE "/$" "" ZELLIB_PC_TO_PREFIX "${ZELLIB_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/zellib.pc.in ${PROJECT_BINARY_DIR}/zellib.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zellib.pc DESTINATION ${ZELLIB_PKGCONFIG_DIR} COMPONENT zellib)
