# Builds a static library from a set of JUCE modules, so that JUCE's sources are
# compiled once and every target links the same objects. A layer compiles only
# its own modules' sources and takes the lower layers through DEPENDS, so no
# module is ever compiled into two libraries.
include(${CMAKE_CURRENT_LIST_DIR}/LinqoraWriteIfChanged.cmake)
set(LINQORA_JUCE_DEFINITIONS
  JUCE_WEB_BROWSER=0
  JUCE_USE_CURL=0
  JUCE_USE_OGGVORBIS=0
  JUCE_USE_FLAC=0
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_REPORT_APP_USAGE=0
  JUCE_STRICT_REFCOUNTEDPOINTER=1
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

function(linqora_add_juce_layer name)
  cmake_parse_arguments(ARG "" "" "MODULES;DEPENDS" ${ARGN})
  add_library(${name} STATIC)
  string(REPLACE "linqora_" "" alias ${name})
  add_library(linqora::${alias} ALIAS ${name})

  set(known_modules juce_analytics juce_audio_basics juce_audio_devices juce_audio_formats
    juce_audio_plugin_client juce_audio_processors juce_audio_utils juce_box2d juce_core
    juce_cryptography juce_data_structures juce_dsp juce_events juce_graphics juce_gui_basics
    juce_gui_extra juce_opengl juce_osc juce_product_unlocking juce_video)

  foreach(module IN LISTS ARG_MODULES)
    get_target_property(sources juce::${module} INTERFACE_SOURCES)
    get_target_property(definitions juce::${module} INTERFACE_COMPILE_DEFINITIONS)
    get_target_property(includes juce::${module} INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(libraries juce::${module} INTERFACE_LINK_LIBRARIES)
    target_sources(${name} PRIVATE ${sources})
    target_compile_definitions(${name} PUBLIC ${definitions})
    target_include_directories(${name} SYSTEM PUBLIC ${includes})
    foreach(library IN LISTS libraries)
      if(NOT library IN_LIST known_modules AND NOT library MATCHES "^juce::juce_(core|events|data_structures|graphics|gui_basics|gui_extra|audio_.*)$")
        target_link_libraries(${name} PUBLIC ${library})
      endif()
    endforeach()
  endforeach()

  target_compile_definitions(${name} PUBLIC ${LINQORA_JUCE_DEFINITIONS})
  target_link_libraries(${name}
    PUBLIC ${ARG_DEPENDS} juce::juce_recommended_config_flags
    PRIVATE juce::juce_recommended_lto_flags)
  set_target_properties(${name} PROPERTIES
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)
endfunction()

# juce_add_binary_data as JUCE 7.0.5 has it, but for two things: the list of
# inputs its generator reads is written only when it changed (JUCE rewrites it
# at every configure, and the generator depends on it, so every configure
# regenerated and recompiled every model's data), and the generator also
# depends on the inputs themselves, so that an edited picture is embedded
# again.
function(juce_add_binary_data target)
  cmake_parse_arguments(JUCE_ARG "" "NAMESPACE;HEADER_NAME" "SOURCES" ${ARGN})
  list(LENGTH JUCE_ARG_SOURCES count)
  if(count LESS 1)
    message(FATAL_ERROR "juce_add_binary_data must be passed at least one file to encode")
  endif()
  if(NOT JUCE_ARG_NAMESPACE)
    set(JUCE_ARG_NAMESPACE BinaryData)
  endif()
  if(NOT JUCE_ARG_HEADER_NAME)
    set(JUCE_ARG_HEADER_NAME BinaryData.h)
  endif()

  add_library(${target} STATIC)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_${target}/JuceLibraryCode")
  file(MAKE_DIRECTORY ${folder})
  set(outputs)
  foreach(index RANGE 1 ${count})
    list(APPEND outputs "${folder}/BinaryData${index}.cpp")
  endforeach()
  list(APPEND outputs "${folder}/${JUCE_ARG_HEADER_NAME}")

  set(inputs)
  set(listed "")
  foreach(name IN LISTS JUCE_ARG_SOURCES)
    _juce_make_absolute_and_check(name)
    list(APPEND inputs "${name}")
    string(APPEND listed "${name}\n")
  endforeach()
  set(input_file_list "${folder}/input_file_list")
  linqora_write_if_changed("${input_file_list}" "${listed}")

  add_custom_command(OUTPUT ${outputs}
    COMMAND juce::juceaide binarydata "${JUCE_ARG_NAMESPACE}" "${JUCE_ARG_HEADER_NAME}"
      ${folder} "${input_file_list}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
    DEPENDS "${input_file_list}" ${inputs}
    VERBATIM)

  target_sources(${target} PRIVATE ${outputs})
  target_include_directories(${target} INTERFACE ${folder})
  target_compile_features(${target} PRIVATE cxx_std_17)
  if(JUCE_ARG_HEADER_NAME STREQUAL "BinaryData.h")
    target_compile_definitions(${target} INTERFACE JUCE_TARGET_HAS_BINARY_DATA=1)
  endif()
endfunction()
