# Mends of faults in Debian's JUCE 7.0.5 that every program built on it would
# carry. The module is copied into the build tree at configure time, each
# mended passage is replaced there, and the module's target compiles the
# copy. Each mend names the exact text it replaces: a JUCE whose text differs
# stops the configuration rather than building unmended. linqora_mend_juce()
# makes them all.
include(${CMAKE_CURRENT_LIST_DIR}/LinqoraWriteIfChanged.cmake)

# _linqora_copy_juce_module(<module> <file name>...)
# Copies <module> into the build tree but for the files of those names, which
# the mends write, and moves the module target's compiled sources to the copy.
function(_linqora_copy_juce_module module)
  if(NOT TARGET ${module})
    message(FATAL_ERROR "linqora_mend_juce: find_package(JUCE) first")
  endif()
  get_target_property(modules ${module} INTERFACE_JUCE_MODULE_PATH)
  set(original "${modules}/${module}")
  set(copy "${CMAKE_BINARY_DIR}/juce-mended/${module}")

  # Only files that changed are copied, so that a new configuration compiles
  # nothing again.
  set(excluded)
  foreach(name IN LISTS ARGN)
    list(APPEND excluded PATTERN "${name}" EXCLUDE)
  endforeach()
  file(COPY "${original}" DESTINATION "${CMAKE_BINARY_DIR}/juce-mended" ${excluded})

  # Only the module's own compiled sources (juce_events.cpp, juce_opengl.cpp)
  # move to the copy; they include the module's other files by relative
  # paths, so the mended ones are the copy's too. Where module source groups
  # are on (pluginval turns them on, so from its second configuration), the
  # interface sources list every file of the module too, and JUCE marks those
  # "header only" by their original paths: moved to the copy, they would be
  # compiled one by one.
  get_target_property(sources ${module} INTERFACE_SOURCES)
  get_target_property(built ${module} INTERFACE_JUCE_MODULE_SOURCES)
  set(mended_sources)
  foreach(source IN LISTS sources)
    if(source IN_LIST built)
      string(REPLACE "${original}/" "${copy}/" source "${source}")
    endif()
    list(APPEND mended_sources "${source}")
  endforeach()
  set_property(TARGET ${module} PROPERTY INTERFACE_SOURCES "${mended_sources}")
endfunction()

# _linqora_mend_juce_file(<module> <file> <what> <passage> <replacement>...)
# Writes the copy of <file> (a path inside <module>, left out of the module's
# copy by _linqora_copy_juce_module) with each <passage> replaced by the
# <replacement> after it. <what> names the passages in the error for a JUCE
# whose text differs; each passage must occur exactly once. The pairs are read
# one by one as ARGV<n>: C++ has semicolons, which a CMake list would split at.
function(_linqora_mend_juce_file module mended_file what)
  get_target_property(modules ${module} INTERFACE_JUCE_MODULE_PATH)
  set(original "${modules}/${module}")
  set(copy "${CMAKE_BINARY_DIR}/juce-mended/${module}")

  # file(READ) gives JUCE's CR LF line ends as LF, which the copy keeps.
  file(READ "${original}/${mended_file}" text)
  math(EXPR last_argument "${ARGC} - 1")
  foreach(index RANGE 3 ${last_argument} 2)
    math(EXPR next "${index} + 1")
    set(passage "${ARGV${index}}")
    set(replacement "${ARGV${next}}")
    string(FIND "${text}" "${passage}" first)
    string(FIND "${text}" "${passage}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
      message(FATAL_ERROR "linqora_mend_juce: ${original}/${mended_file} is not the JUCE 7.0.5 text "
        "this mend replaces (${what})")
    endif()
    string(REPLACE "${passage}" "${replacement}" text "${text}")
  endforeach()

  # Written only when it changed, so that a new configuration compiles
  # nothing again.
  linqora_write_if_changed("${copy}/${mended_file}" "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}/${mended_file}")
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
  set(grant "            mm->threadWithLock = Thread::getCurrentThreadId();")
  _linqora_copy_juce_module(juce_events juce_MessageManager.cpp)
  _linqora_mend_juce_file(juce_events "messages/juce_MessageManager.cpp"
    "the lock's grant in MessageManager::Lock::tryAcquire"
    "${grant}"
    "            { const ScopedLock messageThreadLeft (blockingMessage->ownerCriticalSection); }\n${grant}")
endfunction()

# The OpenGL context on X11. Its native context chooses a framebuffer
# configuration from the server's GLX configurations and, when none matches
# (a server without GLX, or a screen of fewer bits than the 8 per colour the
# context asks for, such as an 8-bit one), stays without one, yet tells the
# context that it was made: the render thread then starts and dereferences
# the missing configuration (SIGSEGV in initialiseOnRenderThread). The mended
# native context says it was made only with a configuration, so that the
# context drops it and no render thread starts. The context's image then
# has no native context, which the one place that moves the native window
# when the component shows assumed it had; mended, it has nothing to move.
# The component is left without OpenGL, which its owner can see
# (OpenGLContext::isAttached is false) and detach.
function(linqora_mend_juce_opengl)
  _linqora_copy_juce_module(juce_opengl juce_OpenGL_linux_X11.h juce_OpenGLContext.cpp)
  _linqora_mend_juce_file(juce_opengl "native/juce_OpenGL_linux_X11.h"
    "the X11 native context's createdOk"
    "    bool createdOk() const noexcept             { return true; }"
    "    bool createdOk() const noexcept             { return bestConfig != nullptr; }")
  _linqora_mend_juce_file(juce_opengl "opengl/juce_OpenGLContext.cpp"
    "the window's move in CachedImage::updateViewportSize"
    "                nativeContext->updateWindowPosition (peer->getAreaCoveredBy (component));"
    "                if (nativeContext != nullptr)\n                    nativeContext->updateWindowPosition (peer->getAreaCoveredBy (component));")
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
  _linqora_copy_juce_module(juce_audio_processors juce_VST3PluginFormat.cpp)
  _linqora_mend_juce_file(juce_audio_processors format_types/juce_VST3PluginFormat.cpp
    "VST3HostContext::setPlugin, VST3PluginInstance::cleanup, VST3HostContext::restartComponentOnMessageThread"
    "        jassert (plugin == nullptr);\n        plugin = instance;"
    "        jassert (plugin == nullptr || instance == nullptr);\n        plugin = instance;"
    "        editController->setComponentHandler (nullptr);\n"
    "        editController->setComponentHandler (nullptr);\n        holder->host->setPlugin (nullptr);\n"
    "void VST3HostContext::restartComponentOnMessageThread (int32 flags)\n{\n    if (plugin == nullptr)\n    {\n        jassertfalse;\n        return;\n    }"
    "void VST3HostContext::restartComponentOnMessageThread (int32 flags)\n{\n    // Asked for before the instance went, carried out after it: nothing is left to restart.\n    if (plugin == nullptr)\n        return;")
endfunction()

function(linqora_mend_juce)
  linqora_mend_juce_events()
  linqora_mend_juce_opengl()
  linqora_mend_juce_audio_processors()
endfunction()
