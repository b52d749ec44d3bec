# Warnings for the system's own code (JUCE's sources keep their own flags).
add_library(linqora_warnings INTERFACE)
add_library(linqora::warnings ALIAS linqora_warnings)
target_compile_options(linqora_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)
