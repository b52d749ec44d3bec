include(GoogleTest)

# linqora_add_test(<name> SOURCES ... LIBRARIES ... [PROPERTIES ...])
# One test binary per library; every case runs in its own process with its
# own HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR and TMPDIR (testsupport's main).
function(linqora_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} linqora::testsupport_main linqora::warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 120 ${ARG_PROPERTIES})
endfunction()

# linqora_add_benchmark(<name> SOURCES ... LIBRARIES ...)
function(linqora_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark_main linqora::warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
endfunction()
