# linqora_add_model_deliverables(<Model>
#   [PRODUCT <name>]              the row's name, where it is no target name
#                                 ("Solvenar +FX" builds SolvenarFx); else <Model>
#   FILTER <source>               the model's createPluginFilter for every form
#   PROCESSOR <library>           the model's processor library (linqora::<model>_processor)
#   [LIBRARIES <library>...]      what the filter links beside it (the model's editor)
#   PROCESSOR_HEADER <path>       the processor's header, for the tests
#   NAMESPACE <name>              the namespace of the model's createPluginFilter, for the tests
#   UNIT <key>                    the simulated unit the tests stream from (linqora-driverd --unit)
#   VST_ID <number>               the VST unique id the host reads, as a number
#   SHOWS <text>                  a text the window shows of the simulated unit's defaults
#   [TONE <hz> <dBFS> <gain>]     the simulated unit's tone and the gain with which
#                                 the processor plays what the unit returns
#                                 (997 Hz at -12 dBFS, unity, when left out)
#   [RECALL <report key> <set-param arguments>])
#                                 for a model whose plug-in state puts a record
#                                 back into the unit: the unit's report line of
#                                 that record, and the driver host's set-param
#                                 arguments after the UID that change it on the
#                                 unit (the Ardour session checks the reopened
#                                 project writes the saved record back)
#
# Every model's deliverables from its row of builds/identities: the target
# <Model> (without its blanks: "Quillon II" builds QuillonII) with the
# standalone program build/bin/<name>, the VST3 bundle
# build/plugins/<name>_vst3.vst3 and, where the row has the form, the VST
# library build/plugins/<name>.so, the files keeping the row's name as it
# stands (<Model>, or PRODUCT: build/bin/"Solvenar +FX"); the product
# types compiled into the processor, and the tests of the forms,
# the program, its window, the editor on an 8-bit screen, the selector and the
# Ardour session, built from one source set
# (builds/tests) with the model's name and identity as definitions. The test
# binaries and their cases carry the model's name: <model>_plugin_forms_tests,
# <Model>Vst.*, and so on. A row whose VST3 category is an effect's ("Fx")
# builds effect plug-ins: no synth flag, no MIDI either way; every other row
# builds instruments that take MIDI.
include(${CMAKE_CURRENT_LIST_DIR}/LinqoraWriteIfChanged.cmake)
set(LINQORA_DELIVERABLE_TESTS ${CMAKE_CURRENT_LIST_DIR}/../builds/tests)
set(LINQORA_PLUGIN_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/plugin-exports.map)
# A simulated unit of every model with an editor (linqora-driverd --unit),
# editions and variants among them: the selector test puts one of each on
# the bus, and each build offers those of its product types alone.
set(LINQORA_EVERY_MODELS_UNITS pembrak torvasse torvasse-varn brennic brennic-varn halvern quillon quillon2
  marrowin marrowin-keys marrowin2 solvenar solvenar-varn solvenarfx)

# VST 2 through the system's free VST 2 headers; the wrapper includes them
# under the kit's own names, which a small folder in the build maps. One
# folder for every model.
function(_linqora_vst2_headers)
  if(TARGET juce_vst2_sdk)
    return()
  endif()
  foreach(header aeffect aeffectx)
    linqora_write_if_changed(${CMAKE_BINARY_DIR}/vst2-headers/pluginterfaces/vst2.x/${header}.h
      "#pragma once\n#include <pluginterfaces/fst/${header}.h>\n")
  endforeach()
  juce_set_vst2_sdk_path(${CMAKE_BINARY_DIR}/vst2-headers)
endfunction()

function(linqora_add_model_deliverables model)
  cmake_parse_arguments(ARG "" "PRODUCT;FILTER;PROCESSOR;PROCESSOR_HEADER;NAMESPACE;UNIT;VST_ID;SHOWS"
    "LIBRARIES;TONE;RECALL" ${ARGN})
  foreach(required FILTER PROCESSOR PROCESSOR_HEADER NAMESPACE UNIT VST_ID SHOWS)
    if(NOT ARG_${required})
      message(FATAL_ERROR "linqora_add_model_deliverables(${model}): no ${required}")
    endif()
  endforeach()
  # The names: the row's prefix, the test binaries' lower-case stem and the
  # cases' suite prefix, each from the model's name.
  if(ARG_PRODUCT)
    set(product "${ARG_PRODUCT}")
  else()
    set(product "${model}")
  endif()
  string(MAKE_C_IDENTIFIER "${model}" identifier)
  string(MAKE_C_IDENTIFIER "${product}" row_identifier)
  string(TOUPPER "${row_identifier}" prefix)
  string(TOLOWER "${identifier}" lower)
  string(REPLACE "_" "" suite "${identifier}")
  string(REPLACE " " "" target "${model}")
  linqora_read_identity("${product}" ${prefix})
  set(name "${${prefix}_NAME}")
  if(NOT ARG_TONE)
    set(ARG_TONE 997 -12 1)
  endif()
  list(LENGTH ARG_TONE tone_values)
  list(LENGTH ARG_RECALL recall_values)
  if(NOT tone_values EQUAL 3 OR NOT (recall_values EQUAL 0 OR recall_values EQUAL 2))
    message(FATAL_ERROR "linqora_add_model_deliverables(${model}): TONE <hz> <dBFS> <gain>, RECALL <report key> <arguments>")
  endif()
  list(GET ARG_TONE 0 tone_hz)
  list(GET ARG_TONE 1 tone_db)
  list(GET ARG_TONE 2 return_gain)

  # An effect plays the host's audio through the unit and takes no notes.
  list(GET ${prefix}_VST3_CATEGORIES 0 kind)
  if(kind STREQUAL "Fx")
    set(is_effect 1)
    set(instrument FALSE)
  else()
    set(is_effect 0)
    set(instrument TRUE)
  endif()

  # AAX is not built on Linux (see the README); its values stay in the row.
  set(formats ${${prefix}_FORMATS})
  list(REMOVE_ITEM formats AAX)
  set(plugin_forms VST3)
  set(has_vst 0)
  if("VST" IN_LIST formats)
    list(APPEND plugin_forms VST)
    set(has_vst 1)
    _linqora_vst2_headers()
  endif()
  juce_add_plugin(${target}
    PRODUCT_NAME "${name}"
    PLUGIN_NAME "${name}"
    COMPANY_NAME "${${prefix}_COMPANY}"
    PLUGIN_MANUFACTURER_CODE ${${prefix}_MANUFACTURER_CODE}
    PLUGIN_CODE ${${prefix}_PLUGIN_CODE}
    FORMATS ${formats}
    VST3_CATEGORIES ${${prefix}_VST3_CATEGORIES}
    IS_SYNTH ${instrument}
    NEEDS_MIDI_INPUT ${instrument}
    NEEDS_MIDI_OUTPUT FALSE
    VERSION ${${prefix}_VERSION})
  get_filename_component(filter ${ARG_FILTER} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  target_sources(${target} PRIVATE ${filter})
  # JUCE's own standalone wrapper supplies main and calls the shell's
  # application.
  target_compile_definitions(${target} PUBLIC JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1 JUCE_VST3_CAN_REPLACE_VST2=0)
  # Public, so that the wrapper targets see the layers' headers and definitions.
  target_link_libraries(${target}
    PUBLIC ${ARG_PROCESSOR} linqora::juce_processors
    PRIVATE ${ARG_LIBRARIES} linqora::warnings)
  # The shell's entry (it names the model) goes into the program alone: the
  # plug-ins neither compile nor carry it.
  target_link_libraries(${target}_Standalone PRIVATE linqora::standalone_entry)
  set_target_properties(${target}_Standalone PROPERTIES
    OUTPUT_NAME "${name}"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

  # The model's product types go into its processor from the same row.
  linqora_compile_product_types(${ARG_PROCESSOR} "${product}")

  # The plug-in libraries export only their entry points (the static layers
  # inside are position-independent), and the forms are copied into
  # build/plugins under their deliverable names.
  list(TRANSFORM plugin_forms PREPEND ${target}_ OUTPUT_VARIABLE plugin_targets)
  set(bundle ${LINQORA_PLUGIN_OUTPUT_DIRECTORY}/${name}_vst3.vst3)
  set(vst ${LINQORA_PLUGIN_OUTPUT_DIRECTORY}/${name}.so)
  foreach(form IN LISTS plugin_forms)
    target_link_options(${target}_${form} PRIVATE
      -Wl,--version-script=${LINQORA_PLUGIN_EXPORTS} -Wl,--exclude-libs,ALL)
    set_property(TARGET ${target}_${form} APPEND PROPERTY LINK_DEPENDS ${LINQORA_PLUGIN_EXPORTS})
  endforeach()
  # Every model's forms under one target, for the tests over all of them
  # (builds/validation, the identity table), in whichever order the folders
  # come.
  if(NOT TARGET linqora_deliverables)
    add_custom_target(linqora_deliverables)
  endif()
  add_dependencies(linqora_deliverables ${target}_Standalone ${plugin_targets})
  add_custom_command(TARGET ${target}_VST3 POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${bundle}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bundle}/Contents/x86_64-linux
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}_VST3> ${bundle}/Contents/x86_64-linux/${name}_vst3.so
    VERBATIM)
  if(has_vst)
    add_custom_command(TARGET ${target}_VST POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${LINQORA_PLUGIN_OUTPUT_DIRECTORY}
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}_VST> ${vst}
      VERBATIM)
  endif()

  # The tests' view of the model: its name as text and as a suite prefix,
  # the row's values, the units it streams from and chooses between.
  string(REPLACE "." ";" version_parts ${${prefix}_VERSION})
  list(GET version_parts 0 major)
  list(GET version_parts 1 minor)
  list(GET version_parts 2 patch)
  math(EXPR version_code "(${major} << 16) + (${minor} << 8) + ${patch}")
  string(REPLACE ";" "|" vst3_category "${${prefix}_VST3_CATEGORIES}")
  list(JOIN LINQORA_EVERY_MODELS_UNITS "," every_models_units)
  set(identity
    LINQORA_MODEL_SUITE=${suite}
    LINQORA_IDENTITY_NAME="${name}"
    LINQORA_IDENTITY_COMPANY="${${prefix}_COMPANY}"
    LINQORA_IDENTITY_VERSION="${${prefix}_VERSION}"
    LINQORA_IDENTITY_VERSION_CODE=${version_code}
    LINQORA_IDENTITY_MANUFACTURER_CODE="${${prefix}_MANUFACTURER_CODE}"
    LINQORA_IDENTITY_PLUGIN_CODE="${${prefix}_PLUGIN_CODE}"
    LINQORA_IDENTITY_VST3_CATEGORY="${vst3_category}"
    LINQORA_IDENTITY_VST_ID=${ARG_VST_ID}
    "LINQORA_IDENTITY_PRODUCT_TYPES=$<JOIN:${${prefix}_TYPES},$<COMMA>>"
    LINQORA_MODEL_NAMESPACE=${ARG_NAMESPACE}
    LINQORA_MODEL_UNIT="${ARG_UNIT}"
    LINQORA_MODEL_IS_EFFECT=${is_effect}
    LINQORA_MODEL_TONE_HZ=${tone_hz}
    LINQORA_MODEL_TONE_DB=${tone_db}
    LINQORA_MODEL_RETURN_GAIN=${return_gain}
    LINQORA_MODEL_VST="${vst}"
    LINQORA_MODEL_HAS_VST=${has_vst}
    LINQORA_MODEL_VST3_BUNDLE="${bundle}"
    LINQORA_MODEL_PROGRAM="$<TARGET_FILE:${target}_Standalone>"
    LINQORA_ENGINE="$<TARGET_FILE:linqora_engine>"
    LINQORA_DRIVER_HOST="$<TARGET_FILE:linqora_driverd>")
  set(tests ${LINQORA_DELIVERABLE_TESTS})
  find_package(X11 REQUIRED)

  # The program as a user starts it, under the test's own X server: its keys
  # go through that server to the program's window.
  linqora_add_test(${lower}_standalone_program_tests DISPLAY
    SOURCES ${tests}/StandaloneProgramTest.cpp
    LIBRARIES linqora::testsupport X11::X11)
  add_dependencies(${lower}_standalone_program_tests ${target}_Standalone)
  target_compile_definitions(${lower}_standalone_program_tests PRIVATE ${identity})

  # The program on the whole system: driver host, engine master and the program.
  linqora_add_test(${lower}_standalone_system_tests DISPLAY TIMING
    SOURCES ${tests}/StandaloneSystemTest.cpp
    LIBRARIES linqora::testsupport linqora::foundation X11::X11 fmt::fmt
    PROPERTIES ${LINQORA_ENGINE_MASTER_LOCK})
  add_dependencies(${lower}_standalone_system_tests ${target}_Standalone linqora_engine linqora_driverd)
  target_compile_definitions(${lower}_standalone_system_tests PRIVATE ${identity})

  # The program's window, built in the test's process with the deliverables'
  # own factory, against the driver host and the engine: what it shows of the
  # unit.
  linqora_add_test(${lower}_standalone_window_tests DISPLAY
    SOURCES ${tests}/StandaloneWindowSystemTest.cpp ${filter}
    LIBRARIES linqora::standalone linqora::audiodevice ${ARG_PROCESSOR} ${ARG_LIBRARIES} linqora::testsupport fmt::fmt
    PROPERTIES ${LINQORA_ENGINE_MASTER_LOCK})
  add_dependencies(${lower}_standalone_window_tests linqora_engine linqora_driverd)
  target_compile_definitions(${lower}_standalone_window_tests PRIVATE ${identity}
    LINQORA_MODEL_SHOWS="${ARG_SHOWS}")

  # The plug-in's editor on an 8-bit screen, in the test's process with the
  # deliverables' own factory: it opens or says why not, and the host goes on;
  # the program on that screen says why it has no window and ends.
  linqora_add_test(${lower}_eight_bit_screen_tests DISPLAY_DEPTH 8
    SOURCES ${tests}/EightBitScreenTest.cpp ${filter}
    LIBRARIES ${ARG_PROCESSOR} ${ARG_LIBRARIES} linqora::desktop linqora::foundation linqora::testsupport)
  add_dependencies(${lower}_eight_bit_screen_tests ${target}_Standalone)
  target_compile_definitions(${lower}_eight_bit_screen_tests PRIVATE ${identity}
    LINQORA_SCREENSHOT_FOLDER="${CMAKE_BINARY_DIR}/screenshots/eight-bit-screen")

  # The unit selector on the model's processor against the engine and a unit
  # of every model.
  linqora_add_test(${lower}_selector_system_tests GUI TIMING
    SOURCES ${tests}/SelectorSystemTest.cpp
    LIBRARIES linqora::standalone ${ARG_PROCESSOR} linqora::unit linqora::testsupport fmt::fmt
    PROPERTIES ${LINQORA_ENGINE_MASTER_LOCK})
  add_dependencies(${lower}_selector_system_tests linqora_engine linqora_driverd)
  target_compile_definitions(${lower}_selector_system_tests PRIVATE ${identity}
    LINQORA_MODEL_PROCESSOR_HEADER="${ARG_PROCESSOR_HEADER}"
    LINQORA_EVERY_MODELS_UNITS="${every_models_units}")

  # The plug-in files as a host loads them, against the identity row.
  linqora_add_test(${lower}_plugin_forms_tests
    SOURCES ${tests}/PluginFormsTest.cpp
    LIBRARIES linqora::testsupport ${CMAKE_DL_LIBS})
  add_dependencies(${lower}_plugin_forms_tests ${plugin_targets})
  target_compile_definitions(${lower}_plugin_forms_tests PRIVATE ${identity})

  # The VST3 in Ardour's headless host beside the driver host and the engine;
  # skipped where Ardour is not installed. Ardour is slow to start: CTest
  # starts these among the first.
  linqora_add_test(${lower}_ardour_session_tests GUI
    SOURCES ${tests}/ArdourSessionTest.cpp
    LIBRARIES linqora::testsupport linqora::driverhost_testsupport linqora::editor_core linqora::foundation fmt::fmt
    PROPERTIES ${LINQORA_ENGINE_MASTER_LOCK} COST 20)
  add_dependencies(${lower}_ardour_session_tests ${target}_VST3 linqora_engine linqora_driverd)
  target_compile_definitions(${lower}_ardour_session_tests PRIVATE ${identity}
    LINQORA_ARDOUR_SESSION_SCRIPT="${tests}/ArdourSession.lua"
    LINQORA_ARDOUR_SESSION_NAME="${lower}")
  if(ARG_RECALL)
    list(GET ARG_RECALL 0 recall_report)
    list(GET ARG_RECALL 1 recall_change)
    target_compile_definitions(${lower}_ardour_session_tests PRIVATE
      LINQORA_MODEL_RECALL_REPORT="${recall_report}"
      LINQORA_MODEL_RECALL_CHANGE="${recall_change}")
  endif()
endfunction()
