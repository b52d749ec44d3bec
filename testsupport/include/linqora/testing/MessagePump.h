#pragma once

// The message loop of GUI tests. A GUI test binary's main (linqora_add_test
// with GUI or DISPLAY) holds the process's one JUCE GUI initialiser, so the
// test's own thread is the message thread; a test that needs posted messages,
// timers or a juce::Value's callback to run turns the loop with this, which
// always ends by its deadline.
//
//   value = true;
//   ASSERT_TRUE(pumpMessagesUntil([&] { return widget.wheelEnabled; }));

#include "linqora/testing/WaitFor.h"

#include <chrono>
#include <functional>

namespace linqora::testsupport
{
// Runs the message loop until done() holds (checked before every turn); false
// when it still does not at the deadline.
bool pumpMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kWaitDeadline);

// Turns the loop until a marker posted now has come through, so that every
// message queued before the call has been delivered (bounded as above).
bool deliverQueuedMessages(std::chrono::milliseconds timeout = kWaitDeadline);
} // namespace linqora::testsupport
