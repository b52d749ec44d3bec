# The editor window against the driver host with a simulated Pembrak and the
# engine, each a process of its own (included from the editor's CMakeLists).
# Its drags go through the window's peer on the test's own display.
linqora_add_test(pembrak_editor_engine_display_tests DISPLAY
  SOURCES tests/EditorEngineDisplayTest.cpp
  LIBRARIES linqora::pembrak_editor linqora::pembrak_editor_testsupport linqora::driverhost_testsupport
    linqora::editor_window_testsupport
  PROPERTIES ${LINQORA_ENGINE_MASTER_LOCK})
add_dependencies(pembrak_editor_engine_display_tests linqora_engine linqora_driverd)
target_compile_definitions(pembrak_editor_engine_display_tests PRIVATE
  LINQORA_ENGINE="$<TARGET_FILE:linqora_engine>"
  LINQORA_DRIVER_HOST="$<TARGET_FILE:linqora_driverd>"
  LINQORA_SCREENSHOT_FOLDER="${CMAKE_BINARY_DIR}/screenshots/pembrak-editor-unit")
