# Run by CPack after it has made the Debian packages (CPACK_POST_BUILD_SCRIPTS,
# with CPACK_PACKAGE_FILES the packages made).
#
# CPack gives a package with a shared library in the loader's directories a
# postinst and a postrm whose only work is to run ldconfig. Debian updates the
# loader's cache by a dpkg trigger instead, which the package activates with
# the line "activate-noawait ldconfig" in its control file triggers. Each such
# package is rebuilt here with that file in place of the two scripts; its
# files, its control file and its checksums stay as CPack made them.
find_program(SPHERIC_DPKG_DEB dpkg-deb)
if(NOT SPHERIC_DPKG_DEB)
  message(FATAL_ERROR "dpkg-deb is needed to give the library package its ldconfig trigger")
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  get_filename_component(name "${package}" NAME)
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/ldconfig-trigger/${name}")
  file(REMOVE_RECURSE "${tree}")
  file(MAKE_DIRECTORY "${tree}")
  execute_process(COMMAND "${SPHERIC_DPKG_DEB}" --raw-extract "${package}" "${tree}"
                  COMMAND_ERROR_IS_FATAL ANY)
  set(control "${tree}/DEBIAN")
  set(calls_ldconfig FALSE)
  foreach(script postinst postrm)
    if(EXISTS "${control}/${script}")
      file(STRINGS "${control}/${script}" lines)
      # CPack's scripts: a shell header, `set -e`, and ldconfig under one
      # condition; a script with any other work is not CPack's and stays.
      list(FILTER lines EXCLUDE REGEX "^(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|\tldconfig|fi)?$")
      if(NOT lines)
        file(REMOVE "${control}/${script}")
        set(calls_ldconfig TRUE)
      endif()
    endif()
  endforeach()
  if(calls_ldconfig)
    file(WRITE "${control}/triggers" "activate-noawait ldconfig\n")
    file(CHMOD "${control}/triggers" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    execute_process(COMMAND "${SPHERIC_DPKG_DEB}" --root-owner-group --build "${tree}" "${package}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS "${name}: the ldconfig trigger in place of postinst and postrm")
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
