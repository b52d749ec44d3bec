include(GoogleTest)

# Timing tests (streaming end to end, latency, callbacks on time) carry the
# label "timing": `ctest -L timing` runs only them, `ctest -LE timing`
# everything else. They run beside the others: each judges its figures with a
# margin that holds on a loaded machine, and testsupport's runTimed makes a
# failed attempt again only when the machine stole CPU time during it
# (linqora/testing/TimedRun.h).
#
# CTest starts the costlier tests first (COST), so that the long ones do not
# trail at the end of a run: timing tests (seconds each), then display tests.
set(LINQORA_TIMING_TEST LABELS timing COST 10)

# GUI tests and display tests. A GUI test binary (GUI) links the main that
# holds the process's one JUCE GUI initialiser and runs without a display.
# A display test binary (DISPLAY, implies GUI) carries the label "display":
# each of its processes draws on an Xvfb server of its own, which the main
# starts and stops (testsupport/PrivateDisplay.h), so display tests run side
# by side and meet no other test's windows. There is no window manager, so no
# window is ever active. `ctest -LE display` runs without Xvfb. The server's
# screen has 24 bits and OpenGL; DISPLAY_DEPTH <bits> (implies DISPLAY) gives
# a binary's servers another depth, DISPLAY_WITHOUT_GLX (implies DISPLAY)
# servers without OpenGL.
set(LINQORA_DISPLAY_TEST COST 3)

# linqora_add_test(<name> [TIMING] [GUI] [DISPLAY] [DISPLAY_DEPTH <bits>]
#                  [DISPLAY_WITHOUT_GLX] [TIMING_CASES <gtest filter>]
#                  SOURCES ... LIBRARIES ... [PROPERTIES ...])
# One test binary per library; every case runs in its own process with its
# own HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR and TMPDIR (testsupport's main).
# TIMING makes every case of the binary a timing test; TIMING_CASES only the
# cases the filter names ("Suite.*:Other.Case"), the others stay ordinary.
# GUI and DISPLAY: see above.
function(linqora_add_test name)
  cmake_parse_arguments(ARG "TIMING;GUI;DISPLAY;DISPLAY_WITHOUT_GLX" "TIMING_CASES;DISPLAY_DEPTH"
    "SOURCES;LIBRARIES;PROPERTIES" ${ARGN})
  # The screen the main starts its server with, in the one variable that
  # makes it a display test (testsupport/PrivateDisplay.h): a second variable
  # would not come through the discovery script.
  set(display_screen 1)
  if(ARG_DISPLAY_DEPTH)
    set(ARG_DISPLAY TRUE)
    string(APPEND display_screen " depth=${ARG_DISPLAY_DEPTH}")
  endif()
  if(ARG_DISPLAY_WITHOUT_GLX)
    set(ARG_DISPLAY TRUE)
    string(APPEND display_screen " glx=no")
  endif()
  set(main linqora::testsupport_main)
  if(ARG_GUI OR ARG_DISPLAY)
    set(main linqora::testsupport_gui_main)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} ${main} linqora::warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # A binary's own LABELS stay beside "timing" and "display"; the list goes
  # through the discovery script as one value, its semicolons escaped.
  cmake_parse_arguments(PROP "" "LABELS" "" ${ARG_PROPERTIES})
  # The kind's defaults first, the binary's own PROPERTIES over them.
  set(ordinary TIMEOUT 120)
  set(labels ${PROP_LABELS})
  if(ARG_DISPLAY)
    list(APPEND ordinary ENVIRONMENT "LINQORA_PRIVATE_DISPLAY=${display_screen}" ${LINQORA_DISPLAY_TEST})
    list(APPEND labels display)
  endif()
  set(timing ${ordinary} ${LINQORA_TIMING_TEST})
  list(APPEND ordinary ${PROP_UNPARSED_ARGUMENTS})
  list(APPEND timing ${PROP_UNPARSED_ARGUMENTS})
  if(labels)
    list(JOIN labels "\\;" joined)
    list(APPEND ordinary LABELS "${joined}")
    list(APPEND timing LABELS "${joined}\\;timing")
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
