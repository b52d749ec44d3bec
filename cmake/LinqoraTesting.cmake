include(GoogleTest)

# Timing tests (streaming end to end, latency, callbacks on time) carry the
# label "timing" and run alone: `ctest -L timing` runs only them, `ctest -LE
# timing` everything else. Inside, testsupport's runTimed judges every
# attempt strictly and makes a failed one again only when the machine stole
# CPU time during it (linqora/testing/TimedRun.h).
set(LINQORA_TIMING_TEST LABELS timing RUN_SERIAL TRUE)

# linqora_add_test(<name> [TIMING] [TIMING_CASES <gtest filter>]
#                  SOURCES ... LIBRARIES ... [PROPERTIES ...])
# One test binary per library; every case runs in its own process with its
# own HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR and TMPDIR (testsupport's main).
# TIMING makes every case of the binary a timing test; TIMING_CASES only the
# cases the filter names ("Suite.*:Other.Case"), the others stay ordinary.
function(linqora_add_test name)
  cmake_parse_arguments(ARG "TIMING" "TIMING_CASES" "SOURCES;LIBRARIES;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} linqora::testsupport_main linqora::warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # A binary's own LABELS stay beside "timing"; the list goes through the
  # discovery script as one value, its semicolon escaped.
  cmake_parse_arguments(PROP "" "LABELS" "" ${ARG_PROPERTIES})
  set(ordinary TIMEOUT 120 ${PROP_UNPARSED_ARGUMENTS})
  set(timing ${ordinary} ${LINQORA_TIMING_TEST})
  if(PROP_LABELS)
    list(APPEND ordinary LABELS ${PROP_LABELS})
    list(APPEND timing LABELS "${PROP_LABELS}\\;timing")
  endif()
  set(properties ${ordinary})
  if(ARG_TIMING)
    set(properties ${timing})
  endif()
  if(ARG_TIMING_CASES)
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      DISCOVERY_MODE PRE_TEST
      TEST_FILTER "-${ARG_TIMING_CASES}"
      PROPERTIES ${properties})
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      DISCOVERY_MODE PRE_TEST
      TEST_FILTER "${ARG_TIMING_CASES}"
      PROPERTIES ${timing})
  else()
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ${properties})
  endif()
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
