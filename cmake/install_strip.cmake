# spheric_install_strip(<target> <destination> <component> <strip option>...)
#
# Strips the target's installed file once more, with the options given, when
# the install strips (CMAKE_INSTALL_DO_STRIP: every install here does, and
# CPack's). install(TARGETS) strips a program or a shared library with plain
# strip, which leaves the section naming the compiler (.comment), and never
# strips an archive; Debian strips both further. Call it after the target's
# install(TARGETS), with the same destination and component.
function(spheric_install_strip target destination component)
  list(JOIN ARGN "\" \"" options)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP AND NOT \"${CMAKE_STRIP}\" STREQUAL \"\")
      set(file \"${destination}/$<TARGET_FILE_NAME:${target}>\")
      if(NOT IS_ABSOLUTE \"\${file}\")
        set(file \"\${CMAKE_INSTALL_PREFIX}/\${file}\")
      endif()
      execute_process(COMMAND \"${CMAKE_STRIP}\" \"${options}\" \"\$ENV{DESTDIR}\${file}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()"
    COMPONENT ${component})
endfunction()
