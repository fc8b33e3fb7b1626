include(GoogleTest)

# spheric_add_test(<name> LIBS <libraries...> [LABELS <labels...>])
# Registers the test file <name>.cpp of the calling folder: one GoogleTest
# executable, target <name>, its cases registered with CTest one by one and
# labelled `unit` unless told otherwise. A file that is not there fails the
# configure, so a renamed or lost test file cannot drop its tests unnoticed.
# A case that calls GTEST_SKIP (the end-to-end tests without tmux) counts as
# skipped: CTest marks it "Skipped" and lists it under "The following tests
# did not run" after its summary, instead of counting it among the passed.
function(spheric_add_test name)
  cmake_parse_arguments(T "" "" "LIBS;LABELS" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "spheric_add_test(${name}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  if(NOT EXISTS ${source})
    file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
    message(FATAL_ERROR "spheric_add_test(${name}): the test file ${shown} is missing")
  endif()
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Beside bin/, not in it: bin/ holds what gets installed.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  set(labels unit)
  if(T_LABELS)
    set(labels ${T_LABELS})
  endif()
  # GoogleTest prints "[  SKIPPED ]" for a skipped case; newer CMake sets the
  # same expression itself, this states it for every version.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES LABELS "${labels}" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()
