# The manual page and the papers, and the Debian packages that CPack makes of
# the installed tree: `cpack` in a build directory gives, one a component,
#   spheric_<version>_<arch>.deb        the program (component program)
#   libspheric1_<version>_<arch>.deb    the shared library (component runtime)
#   libspheric-dev_<version>_<arch>.deb the headers, the link to the shared
#                                       library, the static library, the CMake
#                                       package and spheric.pc (development)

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
install(FILES ${SPHERIC_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)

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
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)

# The packages' names. The library package carries the soname's number, so
# that a library of another ABI installs beside it.
set(SPHERIC_RUNTIME_PACKAGE libspheric${SPHERIC_LIBRARY_VERSION_MAJOR})
set(SPHERIC_DEVELOPMENT_PACKAGE libspheric-dev)

# Every Debian package carries the two papers in its own share/doc/<package>.
# Only the packages want the library packages' copies: an install that is not
# of one component (cmake --install without --component) leaves them out.
foreach(component runtime development)
  string(TOUPPER ${component} upper)
  install(FILES ${PROJECT_SOURCE_DIR}/doc/copyright ${SPHERIC_CHANGELOG}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${SPHERIC_${upper}_PACKAGE}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spheric)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "spheric maintainers <maintainers@spheric.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install runs with DESTDIR under CPack's staging directory and the prefix
# /usr, as a distribution's does: spheric.pc, written at install time, names
# /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

# One package a component. A component the list leaves out (an install rule
# without one, "Unspecified") makes no package.
#
# The Python module's install rules (python/CMakeLists.txt) take the
# component `python`, which the list leaves out: it makes no package. The
# module holds the static library, so a package of it would need no
# libspheric1.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program runtime development)
set(CPACK_COMPONENTS_GROUPING IGNORE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE spheric)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Each package's description is its summary line and the text below it. CPack
# puts CPACK_PACKAGE_DESCRIPTION_SUMMARY above every description unless it is
# CPack's own default, which it is here.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME spheric)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "${PROJECT_DESCRIPTION}
A console program that solves a right spherical triangle from any two of
its five circular parts, in degrees, by the two rules of circular parts. It
draws a code-page-437 text window of 25 rows by 80 columns over the terminal.")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${SPHERIC_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
    "library of spherical triangles and the navigator's triangles
A C++ library that solves the right spherical triangle from two of its
circular parts and any spherical triangle from three of its six elements,
with the reasons when there is none, the navigator's sight reduction,
great-circle course and amplitude, and angles read and written as text.
.
This package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${SPHERIC_DEVELOPMENT_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "library of spherical triangles and the navigator's triangles (development)
A C++ library that solves the right spherical triangle from two of its
circular parts and any spherical triangle from three of its six elements,
with the reasons when there is none, the navigator's sight reduction,
great-circle course and amplitude, and angles read and written as text.
.
This package holds the headers, the static library, the CMake package
(find_package(spheric)) and the pkg-config file (spheric.pc).")
# The development package needs the shared library of its own version, and
# SLEEF's development files where the library has its array kernels: the
# static library links SLEEF, and spheric.pc requires sleef.pc.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
if(SPHERIC_HAVE_SLEEF)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libsleef-dev")
endif()

# The libraries the program and the shared library link, as the system's own
# tool finds them; by hand where that tool is missing. The library package
# states its soname for the packages built against it (its shlibs file): any
# version from this one on. (CPack reads the files' kinds with `file` and the
# soname with `readelf`.)
find_program(SPHERIC_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(SPHERIC_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  if(SPHERIC_STATIC_CXX_RUNTIME)
    set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "libc6")
  else()
    set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
  endif()
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
  if(SPHERIC_HAVE_SLEEF)
    string(APPEND CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS ", libsleef3")
  endif()
endif()
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

# CPack gives the library package a postinst and a postrm that run ldconfig;
# Debian has the package activate the ldconfig trigger instead. The script
# puts the trigger in their place once the packages are made.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_ldconfig_trigger.cmake)

include(CPack)
