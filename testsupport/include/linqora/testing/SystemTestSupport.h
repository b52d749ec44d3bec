#pragma once

// Helpers of the tests that start the system's real programs (driver host,
// engine, editors) and read what they leave behind.

#include <filesystem>
#include <string>

namespace linqora::testsupport
{
// The whole file as text ("" when it cannot be read).
std::string readFile(const std::filesystem::path& path);

// How often `part` occurs in `text`, not overlapping.
int countOf(const std::string& text, const std::string& part);

// Whether a listener could be made on 127.0.0.1 at this port right now.
bool canListenOnLoopback(int port);

// A port for an engine master of the test's own whose first `slaves` slave
// port triples (the master's port plus 10, 20, ...) are free as well; where
// the search starts depends on the process id, so that tests running at the
// same time seldom try the same ports. -1 when none is free.
int findFreeEngineMasterPort(int slaves = 3);

// Moves this test process (and every process it starts later) into mount and
// network namespaces of its own: a private /dev/shm and /var/tmp and a
// network with only the loopback device, so that the engine's fixed port and
// shared-memory names meet nothing of other tests. Needs root and must run
// while the process has one thread (call it from a namespace-scope constant's
// initialiser). False, with nothing changed that matters, where the machine
// does not allow it; aborts when the private network's loopback cannot be
// brought up (every later connection would fail in puzzling ways).
bool enterPrivateNamespaces();

// Whether the tests that need an outside tool (pluginval, Ardour) must run:
// where LINQORA_REQUIRE_PLUGINVAL is set to anything but "" or "0" (CI), a
// missing tool fails them; elsewhere they skip and say why.
bool outsideToolsRequired();
} // namespace linqora::testsupport
