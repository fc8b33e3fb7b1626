# FindSLEEF: the SLEEF vectorised math library (Debian's libsleef-dev),
# which installs a pkg-config file but no CMake package.
#   SLEEF_FOUND, SLEEF_LIBRARY, SLEEF_INCLUDE_DIR
#   SLEEF::sleef  the imported library, with its include directory
find_library(SLEEF_LIBRARY NAMES sleef)
find_path(SLEEF_INCLUDE_DIR NAMES sleef.h)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(SLEEF REQUIRED_VARS SLEEF_LIBRARY SLEEF_INCLUDE_DIR)
if(SLEEF_FOUND AND NOT TARGET SLEEF::sleef)
  add_library(SLEEF::sleef UNKNOWN IMPORTED)
  set_target_properties(SLEEF::sleef PROPERTIES IMPORTED_LOCATION "${SLEEF_LIBRARY}"
                                                INTERFACE_INCLUDE_DIRECTORIES "${SLEEF_INCLUDE_DIR}")
endif()
mark_as_advanced(SLEEF_LIBRARY SLEEF_INCLUDE_DIR)
