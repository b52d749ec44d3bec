# Precompiled headers: JUCE's module headers (and GoogleTest's, for the test
# programs) are parsed once per group of targets instead of once per source
# file.
#
# A precompiled header is only valid for a compilation whose flags it was made
# with: position-independent code as a library (-fPIC) or as a program
# (-fPIE), and every macro it was made with defined the same way (those of the
# JUCE modules a target can see, GoogleTest's). So the project's targets fall
# into a few groups, one per such combination, and each group's header is
# compiled once, in a small object library of its own (linqora_pch_<n>), that
# the group's targets take it from (REUSE_FROM).
#
# The groups are made when every folder is configured (linqora_precompile_headers
# at the end of the top-level CMakeLists.txt), from what each target links:
#   * a target of JUCE's own (a layer, a plug-in wrapper) keeps its flags;
#   * a target that links no JUCE layer and no GoogleTest gets no header;
#   * otherwise its group is (program or library, the JUCE layers it sees,
#     whether it sees GoogleTest); a group of few sources gets no header.
# Should a target's flags still differ from its group's (a new definition that
# a JUCE header reads), the compiler refuses the header: -Werror=invalid-pch
# makes that a build error rather than a silent slow build.

# The headers of each JUCE layer (cmake/LinqoraJuce.cmake), lower layers first.
set(LINQORA_PCH_LAYER_HEADERS_juce_base
  juce_core/juce_core.h juce_events/juce_events.h juce_data_structures/juce_data_structures.h)
set(LINQORA_PCH_LAYER_HEADERS_juce_gui
  juce_graphics/juce_graphics.h juce_gui_basics/juce_gui_basics.h)
set(LINQORA_PCH_LAYER_HEADERS_juce_gui_extra juce_gui_extra/juce_gui_extra.h)
set(LINQORA_PCH_LAYER_HEADERS_juce_opengl "")
set(LINQORA_PCH_LAYER_HEADERS_juce_audio
  juce_audio_basics/juce_audio_basics.h juce_audio_devices/juce_audio_devices.h
  juce_audio_formats/juce_audio_formats.h)
set(LINQORA_PCH_LAYER_HEADERS_juce_processors
  juce_audio_processors/juce_audio_processors.h juce_audio_utils/juce_audio_utils.h)
set(LINQORA_PCH_LAYERS juce_base juce_gui juce_gui_extra juce_opengl juce_audio juce_processors)

# The targets `target` links, directly or through other targets, aliases
# resolved; generator expressions other than $<LINK_ONLY:...> are left out.
function(_linqora_link_closure target out)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      set(current ${aliased})
    endif()
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(item IN LISTS links)
      if(item MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
        set(item ${CMAKE_MATCH_1})
      endif()
      if(item MATCHES "^::@" OR item MATCHES "[$<>]")
        continue()
      endif()
      if(TARGET ${item})
        list(APPEND pending ${item})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_linqora_collect_targets directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    _linqora_collect_targets(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(linqora_precompile_headers)
  _linqora_collect_targets(${PROJECT_SOURCE_DIR} targets)
  # First pass: each target's group and the number of C++ sources per group.
  set(groups "")
  set(grouped "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    if(target MATCHES "^linqora_(juce_|pch_)")
      continue()
    endif()
    # JUCE's plug-in and program targets compile with JUCE's own settings.
    get_target_property(juce_kind ${target} JUCE_TARGET_KIND_STRING)
    get_target_property(juce_product ${target} JUCE_PRODUCT_NAME)
    get_target_property(own_pch ${target} PRECOMPILE_HEADERS)
    get_target_property(reused_pch ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(juce_kind OR juce_product OR own_pch OR reused_pch)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(cxx_sources 0)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\.(cpp|cc|cxx)$")
        math(EXPR cxx_sources "${cxx_sources} + 1")
      endif()
    endforeach()
    if(cxx_sources EQUAL 0)
      continue()
    endif()

    _linqora_link_closure(${target} closure)
    set(layers "")
    foreach(layer IN LISTS LINQORA_PCH_LAYERS)
      # A layer whose headers add nothing (OpenGL) does not split a group.
      if("linqora_${layer}" IN_LIST closure AND LINQORA_PCH_LAYER_HEADERS_${layer})
        list(APPEND layers ${layer})
      endif()
    endforeach()
    set(gtest FALSE)
    if("GTest::gtest" IN_LIST closure OR "GTest::gmock" IN_LIST closure)
      set(gtest TRUE)
    endif()
    if(NOT layers AND NOT gtest)
      continue()
    endif()
    if(type STREQUAL "EXECUTABLE")
      set(kind program)
    else()
      set(kind library)
    endif()
    list(JOIN layers "+" joined)
    string(MAKE_C_IDENTIFIER "${kind}_${joined}_${gtest}" group)
    if(NOT group IN_LIST groups)
      list(APPEND groups ${group})
      set(${group}_kind ${kind})
      set(${group}_layers ${layers})
      set(${group}_gtest ${gtest})
      set(${group}_sources 0)
      set(${group}_targets "")
    endif()
    math(EXPR ${group}_sources "${${group}_sources} + ${cxx_sources}")
    list(APPEND ${group}_targets ${target})
  endforeach()

  # Second pass: a header for each group with enough sources to repay it (a
  # header costs about as much as three sources to compile, and 100 to 400
  # MB of the build tree).
  set(made 0)
  foreach(group IN LISTS groups)
    if(${group}_sources LESS 40)
      continue()
    endif()
    math(EXPR made "${made} + 1")
    set(donor linqora_pch_${made})
    set(donor_source ${CMAKE_BINARY_DIR}/pch/${donor}.cpp)
    file(CONFIGURE OUTPUT ${donor_source} CONTENT "// The precompiled header of ${group}.\n")
    add_library(${donor} OBJECT ${donor_source})
    set(headers "")
    set(links "")
    foreach(layer IN LISTS ${group}_layers)
      list(APPEND headers ${LINQORA_PCH_LAYER_HEADERS_${layer}})
      list(APPEND links linqora::${layer})
    endforeach()
    if(${group}_gtest)
      list(APPEND headers gtest/gtest.h gmock/gmock.h)
      list(APPEND links GTest::gtest GTest::gmock)
    endif()
    target_link_libraries(${donor} PRIVATE ${links} linqora::warnings)
    if(${group}_kind STREQUAL "program")
      # An object library compiles as a library would (-fPIC); the group's
      # programs compile with -fPIE.
      set_target_properties(${donor} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${donor} PRIVATE -fPIE)
    endif()
    list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:<")
    list(TRANSFORM headers APPEND ">>")
    target_precompile_headers(${donor} PRIVATE ${headers})
    foreach(target IN LISTS ${group}_targets)
      target_precompile_headers(${target} REUSE_FROM ${donor})
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Werror=invalid-pch>)
    endforeach()
    if(LINQORA_PCH_VERBOSE)
      list(LENGTH ${group}_targets count)
      message(STATUS "Precompiled header ${donor}: ${group}, ${count} targets, ${${group}_sources} sources")
    endif()
  endforeach()
  message(STATUS "Precompiled headers: ${made}")
endfunction()
