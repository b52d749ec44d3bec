# Mends of faults in Debian's JUCE 7.0.5 that every program built on it would
# carry. The module is copied into the build tree at configure time, the
# passages are replaced there, and the module's target compiles the copy. Each
# mend names the exact text it replaces: a JUCE whose text differs stops the
# configuration rather than building unmended.

# The module `target` (juce_events, ...) copied into the build tree with
# `mended_file` (a path in the module) rewritten: after `what` (what the
# passages are, for the message when they are missing) come pairs of a
# passage that must occur exactly once and the text it becomes (read one by
# one as ARGV<n>: C++ has semicolons, which a CMake list would split at).
# Only files that changed are copied or written, so that a new configuration
# compiles nothing again.
function(_linqora_mend_juce_module target mended_file what)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "linqora_mend_${target}: find_package(JUCE) first")
  endif()
  get_target_property(modules ${target} INTERFACE_JUCE_MODULE_PATH)
  set(original "${modules}/${target}")
  set(copy "${CMAKE_BINARY_DIR}/juce-mended/${target}")

  # file(READ) gives JUCE's CR LF line ends as LF, which the copy keeps.
  file(READ "${original}/${mended_file}" text)
  math(EXPR last "${ARGC} - 1")
  foreach(index RANGE 3 ${last} 2)
    math(EXPR next "${index} + 1")
    set(passage "${ARGV${index}}")
    set(replacement "${ARGV${next}}")
    string(FIND "${text}" "${passage}" first)
    string(FIND "${text}" "${passage}" final REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL final)
      message(FATAL_ERROR "linqora_mend_${target}: ${original}/${mended_file} is not the JUCE 7.0.5 text "
        "this mend replaces (${what})")
    endif()
    string(REPLACE "${passage}" "${replacement}" text "${text}")
  endforeach()

  get_filename_component(name "${mended_file}" NAME)
  file(COPY "${original}" DESTINATION "${CMAKE_BINARY_DIR}/juce-mended" PATTERN "${name}" EXCLUDE)
  set(existing "")
  if(EXISTS "${copy}/${mended_file}")
    file(READ "${copy}/${mended_file}" existing)
  endif()
  if(NOT existing STREQUAL text)
    file(WRITE "${copy}/${mended_file}" "${text}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}/${mended_file}")

  # Only the module's own compiled sources (<module>.cpp, ...) move to the
  # copy. Where module source groups are on (pluginval turns them on, so from
  # its second configuration), the interface sources list every file of the
  # module too, and JUCE marks those "header only" by their original paths:
  # moved to the copy, they would be compiled one by one.
  get_target_property(sources ${target} INTERFACE_SOURCES)
  get_target_property(built ${target} INTERFACE_JUCE_MODULE_SOURCES)
  set(mended_sources)
  foreach(source IN LISTS sources)
    if(source IN_LIST built)
      string(REPLACE "${original}/" "${copy}/" source "${source}")
    endif()
    list(APPEND mended_sources "${source}")
  endforeach()
  set_property(TARGET ${target} PROPERTY INTERFACE_SOURCES "${mended_sources}")
endfunction()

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
  _linqora_mend_juce_module(juce_events messages/juce_MessageManager.cpp
    "the lock's grant in MessageManager::Lock::tryAcquire"
    "            mm->threadWithLock = Thread::getCurrentThreadId();"
    "            { const ScopedLock messageThreadLeft (blockingMessage->ownerCriticalSection); }\n            mm->threadWithLock = Thread::getCurrentThreadId();")
endfunction()

# The VST3 host's context of a plug-in instance (VST3HostContext). It outlives
# the instance: JUCE's plug-in factory keeps the host context it was given
# last, so the context of the last instance stays until the next instance or
# the module's end. A restart the plug-in asks for from a thread other than
# the host's message thread (a JUCE plug-in on Linux asks from its own
# message thread, for a latency that changed while the unit streamed) is
# carried out on the host's message thread later; when it comes after the
# instance was deleted, the context calls into the freed instance: it reads
# the freed block and locks the mutex of the instance's listeners in it,
# which on a block already reused aborts ("mutex->__data.__owner == 0") or
# never returns. The mended instance takes itself from its context when it
# cleans up, and a restart that arrives after that does nothing. Only a
# program that hosts VST3 plug-ins compiles this code: pluginval
# (cmake/pluginval) and the host teardown test (builds/validation).
function(linqora_mend_juce_audio_processors)
  _linqora_mend_juce_module(juce_audio_processors format_types/juce_VST3PluginFormat.cpp
    "VST3HostContext::setPlugin, VST3PluginInstance::cleanup, VST3HostContext::restartComponentOnMessageThread"
    "        jassert (plugin == nullptr);\n        plugin = instance;"
    "        jassert (plugin == nullptr || instance == nullptr);\n        plugin = instance;"
    "        editController->setComponentHandler (nullptr);\n"
    "        editController->setComponentHandler (nullptr);\n        holder->host->setPlugin (nullptr);\n"
    "void VST3HostContext::restartComponentOnMessageThread (int32 flags)\n{\n    if (plugin == nullptr)\n    {\n        jassertfalse;\n        return;\n    }"
    "void VST3HostContext::restartComponentOnMessageThread (int32 flags)\n{\n    // Asked for before the instance went, carried out after it: nothing is left to restart.\n    if (plugin == nullptr)\n        return;")
endfunction()
