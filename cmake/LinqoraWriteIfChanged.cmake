# Writes a generated file only when its text changed, so that a configure run
# over a built tree leaves the file's time, and so everything built from it,
# alone.
function(linqora_write_if_changed path text)
  set(existing "")
  if(EXISTS "${path}")
    file(READ "${path}" existing)
  endif()
  if(NOT existing STREQUAL text)
    file(WRITE "${path}" "${text}")
  endif()
endfunction()
