# The manual page, and the Debian package that CPack makes of the installed
# tree: `cpack` in a build directory gives spheric_<version>_<arch>.deb.

# The page goes in compressed, as Debian keeps manual pages; man reads it so
# under any prefix.
set(SPHERIC_MAN_PAGE ${PROJECT_BINARY_DIR}/doc/spheric.1.gz)
add_custom_command(
  OUTPUT ${SPHERIC_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/doc/spheric.1 ${PROJECT_BINARY_DIR}/doc/spheric.1
  COMMAND gzip -9 -n -f ${PROJECT_BINARY_DIR}/doc/spheric.1
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/spheric.1
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(spheric_man ALL DEPENDS ${SPHERIC_MAN_PAGE})
install(FILES ${SPHERIC_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence, in Debian's machine-readable form, and the changelog, where
# Debian keeps them: share/doc/spheric/copyright and changelog.gz.
set(SPHERIC_CHANGELOG ${PROJECT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(
  OUTPUT ${SPHERIC_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/doc/changelog ${PROJECT_BINARY_DIR}/doc/changelog
  COMMAND gzip -9 -n -f ${PROJECT_BINARY_DIR}/doc/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(spheric_changelog ALL DEPENDS ${SPHERIC_CHANGELOG})
install(FILES ${PROJECT_SOURCE_DIR}/doc/copyright ${SPHERIC_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spheric)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "spheric maintainers <maintainers@spheric.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description; CPack puts the summary line above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A console program that solves a right spherical triangle from any two of
its five circular parts, in degrees, by the two rules of circular parts. It
draws a code-page-437 text window of 25 rows by 80 columns over the terminal.")
# The libraries the executable links, as the system's own tool finds them;
# by hand where that tool is missing.
find_program(SPHERIC_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(SPHERIC_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  if(SPHERIC_STATIC_CXX_RUNTIME)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
  endif()
endif()

include(CPack)
