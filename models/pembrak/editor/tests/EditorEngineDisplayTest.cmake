# The editor window against the driver host with a simulated Pembrak and the
# engine, each a process of its own (included from the editor's CMakeLists).
# Its drags go through the window's peer; a knob may hide and warp the
# pointer while it turns, so no other test that moves it runs beside.
set(pembrak_editor_engine_locks linqora_display_pointer)
if(LINQORA_ENGINE_MASTER_LOCK)
  list(APPEND pembrak_editor_engine_locks linqora_engine_master)
endif()
list(JOIN pembrak_editor_engine_locks "\\;" pembrak_editor_engine_locks)
linqora_add_test(pembrak_editor_engine_display_tests DISPLAY
  SOURCES tests/EditorEngineDisplayTest.cpp
  LIBRARIES linqora::pembrak_editor linqora::pembrak_editor_testsupport linqora::driverhost_testsupport
    linqora::editor_window_testsupport
  PROPERTIES RESOURCE_LOCK "${pembrak_editor_engine_locks}")
add_dependencies(pembrak_editor_engine_display_tests linqora_engine linqora_driverd)
target_compile_definitions(pembrak_editor_engine_display_tests PRIVATE
  LINQORA_ENGINE="$<TARGET_FILE:linqora_engine>"
  LINQORA_DRIVER_HOST="$<TARGET_FILE:linqora_driverd>"
  LINQORA_SCREENSHOT_FOLDER="${CMAKE_BINARY_DIR}/screenshots/pembrak-editor-unit")
