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

# Tests that run the engine master meet its fixed shared-memory names
# ("LQ0x1", ...) and its port. They put themselves in mount and network
# namespaces of their own where the machine allows it; where it does not, they
# must not run beside each other: pass ${LINQORA_ENGINE_MASTER_LOCK} among
# their PROPERTIES.
execute_process(COMMAND unshare --mount --net true
  RESULT_VARIABLE linqora_unshare_result OUTPUT_QUIET ERROR_QUIET)
if(linqora_unshare_result EQUAL 0)
  set(LINQORA_ENGINE_MASTER_LOCK "")
else()
  set(LINQORA_ENGINE_MASTER_LOCK RESOURCE_LOCK linqora_engine_master)
endif()

# End-to-end tests that stream audio through real processes (driver host,
# engine, editors) run several realtime threads each; counted as four
# processors, so that at most two of them share the machine with the quick
# tests and none of them starves the others' audio.
set(LINQORA_STREAMING_TEST PROCESSORS 4)
