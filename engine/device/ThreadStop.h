#pragma once

// Ending a juce::Thread without JUCE's forced kill. A thread killed by force
// may die holding a lock or in the middle of a send, and a stop that waits
// without a word may hang its caller unseen. So: ask the thread to exit, wake
// it, and wait; every wait of such a thread on a peer has a bound of its own,
// and expectedMs is what those bounds add up to. A thread still running past
// that is named in the log, and the wait goes on until it has ended.

#include <juce_core/juce_core.h>

namespace linqora::engine_device
{
// True when the thread ended within expectedMs. wake (may be null) is the
// event the thread sleeps on.
bool endThreadWithoutForce(juce::Thread& thread, int expectedMs, juce::WaitableEvent* wake = nullptr);
} // namespace linqora::engine_device
