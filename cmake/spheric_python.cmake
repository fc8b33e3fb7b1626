# The interpreter the Python module is built for and tested with, and
# whether it can be built: pybind11 and numpy for that interpreter.
#
# The first python3 on PATH need not be the distribution's (a pyenv one
# without numpy, say), so the interpreter is named, never searched for:
# Debian's /usr/bin/python3 unless Python_EXECUTABLE (or pybind11's older
# PYTHON_EXECUTABLE) says otherwise. SPHERIC_PYTHON is on when everything is
# found; turned on by hand, a missing piece stops the configure.
if(DEFINED PYTHON_EXECUTABLE AND NOT DEFINED Python_EXECUTABLE)
  set(Python_EXECUTABLE ${PYTHON_EXECUTABLE} CACHE FILEPATH "The Python the module is built for")
elseif(EXISTS /usr/bin/python3)
  set(Python_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python the module is built for")
endif()
# pybind11 takes the interpreter CMake's FindPython found, Python_EXECUTABLE.
set(PYBIND11_FINDPYTHON ON)

# Found at the top level: pybind11's functions and FindPython's variables
# are needed where the module is added.
set(SPHERIC_PYTHON_MISSING "")
if(NOT DEFINED SPHERIC_PYTHON OR SPHERIC_PYTHON)
  find_package(Python 3.7 COMPONENTS Interpreter Development.Module QUIET)
  if(NOT Python_FOUND)
    set(SPHERIC_PYTHON_MISSING "the Python interpreter and headers (${Python_EXECUTABLE})")
  else()
    execute_process(COMMAND ${Python_EXECUTABLE} -c "import numpy" RESULT_VARIABLE spheric_numpy_status
                    OUTPUT_QUIET ERROR_QUIET)
    if(NOT spheric_numpy_status EQUAL 0)
      set(SPHERIC_PYTHON_MISSING "numpy for ${Python_EXECUTABLE}")
    endif()
    find_package(pybind11 2.6 CONFIG QUIET)
    if(NOT pybind11_FOUND)
      list(APPEND SPHERIC_PYTHON_MISSING "pybind11 (pybind11-dev)")
    endif()
  endif()
endif()
if(NOT DEFINED SPHERIC_PYTHON)
  if(SPHERIC_PYTHON_MISSING)
    set(spheric_python_default OFF)
  else()
    set(spheric_python_default ON)
  endif()
endif()
option(SPHERIC_PYTHON "Build the Python module (on when pybind11 and numpy are found)"
       ${spheric_python_default})
if(SPHERIC_PYTHON AND SPHERIC_PYTHON_MISSING)
  message(FATAL_ERROR "SPHERIC_PYTHON is on, but the Python module needs ${SPHERIC_PYTHON_MISSING}")
endif()
if(SPHERIC_PYTHON)
  message(STATUS "The Python module: for ${Python_EXECUTABLE} (Python ${Python_VERSION})")
elseif(SPHERIC_PYTHON_MISSING)
  message(STATUS "The Python module: not built (missing ${SPHERIC_PYTHON_MISSING})")
endif()
