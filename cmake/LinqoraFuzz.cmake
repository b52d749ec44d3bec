# Coverage-guided fuzz targets (libFuzzer) for the parsers of bytes that come
# from outside a process: sockets, files, units, hosts.
#
# The product builds with the project's compiler; a fuzz target needs its
# parser compiled by clang with -fsanitize=fuzzer,address,undefined. So the
# targets live in a second tree, build/fuzz-build, configured with clang from
# cmake/fuzz/ and built as part of the main build. Each target is declared once,
# beside its library in <library>/tests/fuzz/CMakeLists.txt:
#
#   linqora_add_fuzz_target(<name> SOURCES <target and parser sources>...
#                           [JUCE] [LIBRARIES <libraries of the fuzz tree>...]
#                           [MAX_LEN <bytes>] [MALLOC_LIMIT_MB <mb>])
#
# The sources are the parser's own files (never the gcc-built libraries) and
# the target's LLVMFuzzerTestOneInput; JUCE adds juce_core (and
# juce_data_structures) compiled in the fuzz tree. The seeds are the files in
# the folder seeds/<name>/ beside it. MALLOC_LIMIT_MB is the most one
# allocation may take (libFuzzer reports a larger one as a finding); it
# defaults to 64, above the largest cap any parser keeps.
#
# The same file is read by both trees. In the fuzz tree the function builds the
# target; in the main tree it registers the CTest case fuzz.<name> (label
# "fuzz"), which runs the target over its seeds and a few thousand generated
# inputs, and is reported skipped where clang with libFuzzer is missing.
# scripts/fuzz.sh runs the targets for longer.

if(NOT LINQORA_SOURCE_DIR)
  set(LINQORA_SOURCE_DIR ${CMAKE_SOURCE_DIR})
endif()
set(LINQORA_FUZZ_RUNS 4000 CACHE STRING "Generated inputs per fuzz target in a CTest run")
if(DEFINED ENV{JOBS})
  set(linqora_default_fuzz_jobs $ENV{JOBS})
else()
  cmake_host_system_information(RESULT linqora_default_fuzz_jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()
set(LINQORA_FUZZ_JOBS ${linqora_default_fuzz_jobs} CACHE STRING "Parallel jobs of the fuzz tree's build")
set(LINQORA_FUZZ_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/fuzz-check.sh)

function(linqora_add_fuzz_target name)
  cmake_parse_arguments(ARG "JUCE" "MAX_LEN;MALLOC_LIMIT_MB" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 4096)
  endif()
  if(NOT ARG_MALLOC_LIMIT_MB)
    set(ARG_MALLOC_LIMIT_MB 64)
  endif()
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})

  if(LINQORA_FUZZ_TREE)
    # The target's own files compile into it; the parsers' files, which many
    # targets share, compile once for every set of flags they are used with
    # (_linqora_share_fuzz_sources, once the folder has set its flags).
    set(own "")
    set(shared "")
    foreach(source IN LISTS ARG_SOURCES)
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      string(FIND "${path}" "${CMAKE_CURRENT_SOURCE_DIR}/" at)
      if(at EQUAL 0)
        list(APPEND own ${path})
      else()
        list(APPEND shared ${path})
      endif()
    endforeach()
    add_executable(${name} ${own})
    set_property(TARGET ${name} PROPERTY LINQORA_FUZZ_SHARED_SOURCES ${shared})
    # A deferred call reads its arguments when it runs: the name goes in as text.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _linqora_share_fuzz_sources [[${name}]])")
    target_include_directories(${name} PRIVATE ${LINQORA_SOURCE_DIR} ${LINQORA_SOURCE_DIR}/testsupport/include)
    target_link_libraries(${name} PRIVATE linqora_fuzz_flags ${ARG_LIBRARIES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    if(ARG_JUCE)
      target_link_libraries(${name} PRIVATE linqora_fuzz_juce)
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    # One line per target for scripts/fuzz.sh: name, binary, seeds, options.
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz-targets.txt
      "${name}|${CMAKE_BINARY_DIR}/bin/${name}|${seeds}|-max_len=${ARG_MAX_LEN} -malloc_limit_mb=${ARG_MALLOC_LIMIT_MB}\n")
    return()
  endif()

  add_test(NAME fuzz.${name}
    COMMAND bash ${LINQORA_FUZZ_CHECK_SCRIPT} ${LINQORA_FUZZ_BUILD_DIR}/bin/${name} ${seeds}
      ${CMAKE_BINARY_DIR}/fuzz-check/${name} ${LINQORA_FUZZ_RUNS}
      -max_len=${ARG_MAX_LEN} -malloc_limit_mb=${ARG_MALLOC_LIMIT_MB})
  # A run takes up to a minute: started among the first (COST).
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 300 SKIP_RETURN_CODE 77 COST 30
    ENVIRONMENT "LINQORA_FUZZ_MISSING=${LINQORA_FUZZ_MISSING}")
endfunction()

# The shared sources of fuzz target `name`, each as the objects of a library
# of the flags the target compiles them with: its libraries, options and
# definitions, and the file's own properties. Targets that use a file with the
# same flags link the same objects.
function(_linqora_share_fuzz_sources name)
  get_target_property(shared ${name} LINQORA_FUZZ_SHARED_SOURCES)
  if(NOT shared)
    return()
  endif()
  get_target_property(libraries ${name} LINK_LIBRARIES)
  get_target_property(options ${name} COMPILE_OPTIONS)
  get_target_property(definitions ${name} COMPILE_DEFINITIONS)
  foreach(source IN LISTS shared)
    get_source_file_property(source_options ${source} COMPILE_OPTIONS)
    get_source_file_property(source_definitions ${source} COMPILE_DEFINITIONS)
    string(MD5 key "${source}|${libraries}|${options}|${definitions}|${source_options}|${source_definitions}")
    string(SUBSTRING ${key} 0 16 key)
    set(objects linqora_fuzz_objects_${key})
    if(NOT TARGET ${objects})
      add_library(${objects} OBJECT ${source})
      target_include_directories(${objects} PRIVATE ${LINQORA_SOURCE_DIR} ${LINQORA_SOURCE_DIR}/testsupport/include)
      target_link_libraries(${objects} PRIVATE ${libraries})
      if(options)
        target_compile_options(${objects} PRIVATE ${options})
      endif()
      if(definitions)
        target_compile_definitions(${objects} PRIVATE ${definitions})
      endif()
    endif()
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:${objects}>)
  endforeach()
endfunction()

# linqora_add_fuzz_seeds(<name> SOURCES ... LIBRARIES ...): the program that
# makes the seeds of the folder's targets with the project's own encoders
# (main tree only; scripts/fuzz.sh seeds runs every one of them). It writes
# into the seeds/ folder beside it unless given another folder.
function(linqora_add_fuzz_seeds name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  if(LINQORA_FUZZ_TREE)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} linqora::testsupport linqora::warnings)
  target_compile_definitions(${name} PRIVATE LINQORA_FUZZ_SEEDS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/seeds")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-seeds)
  add_dependencies(linqora_fuzz_seed_generators ${name})
endfunction()

# Main tree: find clang with libFuzzer, build the fuzz tree from the folders'
# tests/fuzz/ and register their CTest cases.
function(linqora_add_fuzz_tree)
  cmake_parse_arguments(ARG "" "" "FOLDERS" ${ARGN})
  set(fuzz_folders "")
  foreach(folder IN LISTS ARG_FOLDERS)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/tests/fuzz/CMakeLists.txt)
      list(APPEND fuzz_folders ${folder})
    endif()
  endforeach()

  find_program(LINQORA_CLANGXX NAMES clang++ clang++-14)
  find_program(LINQORA_CLANG NAMES clang clang-14)
  set(missing "")
  if(NOT LINQORA_CLANGXX OR NOT LINQORA_CLANG)
    set(missing "clang is not installed (scripts/setup.sh installs clang and libfuzzer-14-dev)")
  else()
    set(probe_dir ${CMAKE_BINARY_DIR}/CMakeFiles/linqora-fuzz-probe)
    file(MAKE_DIRECTORY ${probe_dir})
    file(WRITE ${probe_dir}/probe.cpp
      "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
    execute_process(
      COMMAND ${LINQORA_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe_dir}/probe.cpp -o ${probe_dir}/probe
      RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
    if(NOT probe_result EQUAL 0)
      set(missing "clang cannot link -fsanitize=fuzzer (scripts/setup.sh installs libfuzzer-14-dev)")
    endif()
  endif()

  set(LINQORA_FUZZ_BUILD_DIR ${CMAKE_BINARY_DIR}/fuzz-build)
  set(LINQORA_FUZZ_MISSING "${missing}")
  add_custom_target(linqora_fuzz_seed_generators)
  if(missing)
    message(STATUS "Fuzz targets not built: ${missing}")
    add_custom_target(linqora_fuzz_targets COMMAND ${CMAKE_COMMAND} -E echo "Fuzz targets not built: ${missing}")
  else()
    include(ExternalProject)
    list(JOIN fuzz_folders "|" joined_folders)
    ExternalProject_Add(linqora_fuzz_targets
      SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/fuzz
      BINARY_DIR ${LINQORA_FUZZ_BUILD_DIR}
      CMAKE_GENERATOR ${CMAKE_GENERATOR}
      CMAKE_ARGS
        -DCMAKE_CXX_COMPILER=${LINQORA_CLANGXX}
        -DCMAKE_C_COMPILER=${LINQORA_CLANG}
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
        -DLINQORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}
        -DLINQORA_FUZZ_FOLDERS=${joined_folders}
      BUILD_COMMAND ${CMAKE_COMMAND} --build ${LINQORA_FUZZ_BUILD_DIR} --parallel ${LINQORA_FUZZ_JOBS}
      BUILD_ALWAYS TRUE
      INSTALL_COMMAND "")
  endif()

  foreach(folder IN LISTS fuzz_folders)
    add_subdirectory(${folder}/tests/fuzz ${CMAKE_BINARY_DIR}/fuzz-tests/${folder})
  endforeach()
endfunction()
