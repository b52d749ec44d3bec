# Mends of faults in Debian's JUCE 7.0.5 that every program built on it would
# carry. The module is copied into the build tree at configure time, the one
# passage is replaced there, and the module's target compiles the copy. Each
# mend names the exact text it replaces: a JUCE whose text differs stops the
# configuration rather than building unmended.

# MessageManager::Lock. The message thread grants the lock by setting the
# waiting lock's flags and then signalling its event, holding the blocking
# message's owner section. A waiter that sees the flags before the signal
# returns, runs its locked code and destroys the lock (a MessageManagerLock
# on its stack) while the message thread is still inside signal(): it then
# locks a mutex in freed stack memory, which aborts ("mutex->__data.__owner
# == 0") or deadlocks, mostly when the machine is loaded and threads are
# preempted at that point. The mended lock enters and leaves the owner section
# once it has seen the grant, so the message thread is out of the callback
# before the lock can go.
function(linqora_mend_juce_events)
  if(NOT TARGET juce_events)
    message(FATAL_ERROR "linqora_mend_juce_events: find_package(JUCE) first")
  endif()
  get_target_property(modules juce_events INTERFACE_JUCE_MODULE_PATH)
  set(original "${modules}/juce_events")
  set(copy "${CMAKE_BINARY_DIR}/juce-mended/juce_events")
  set(mended_file "messages/juce_MessageManager.cpp")

  # file(READ) gives JUCE's CR LF line ends as LF, which the copy keeps.
  file(READ "${original}/${mended_file}" text)
  set(grant "            mm->threadWithLock = Thread::getCurrentThreadId();")
  string(FIND "${text}" "${grant}" first)
  string(FIND "${text}" "${grant}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "linqora_mend_juce_events: ${original}/${mended_file} is not the JUCE 7.0.5 text "
      "this mend replaces (the lock's grant in MessageManager::Lock::tryAcquire)")
  endif()
  string(REPLACE "${grant}"
    "            { const ScopedLock messageThreadLeft (blockingMessage->ownerCriticalSection); }\n${grant}"
    text "${text}")

  # Only files that changed are copied or written, so that a new configuration
  # compiles nothing again.
  file(COPY "${original}" DESTINATION "${CMAKE_BINARY_DIR}/juce-mended"
    PATTERN "juce_MessageManager.cpp" EXCLUDE)
  set(existing "")
  if(EXISTS "${copy}/${mended_file}")
    file(READ "${copy}/${mended_file}" existing)
  endif()
  if(NOT existing STREQUAL text)
    file(WRITE "${copy}/${mended_file}" "${text}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}/${mended_file}")

  # Only the module's own compiled sources (juce_events.cpp) move to the copy.
  # Where module source groups are on (pluginval turns them on, so from its
  # second configuration), the interface sources list every file of the
  # module too, and JUCE marks those "header only" by their original paths:
  # moved to the copy, they would be compiled one by one.
  get_target_property(sources juce_events INTERFACE_SOURCES)
  get_target_property(built juce_events INTERFACE_JUCE_MODULE_SOURCES)
  set(mended_sources)
  foreach(source IN LISTS sources)
    if(source IN_LIST built)
      string(REPLACE "${original}/" "${copy}/" source "${source}")
    endif()
    list(APPEND mended_sources "${source}")
  endforeach()
  set_property(TARGET juce_events PROPERTY INTERFACE_SOURCES "${mended_sources}")
endfunction()
