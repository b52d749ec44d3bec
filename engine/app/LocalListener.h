#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace linqora::engine_app
{
// The accept step that the engine's listening threads share. Waits at most
// pollMs for a pending connection on a listening socket and accepts it. Gives
// null when none arrived in time, when the listener has been closed (closing
// it from another thread ends the wait at once) or when the accepted socket is
// not connected. Bounding the wait keeps a server thread able to see its exit
// request even when no peer ever connects.
std::unique_ptr<juce::StreamingSocket> acceptPendingConnection(juce::StreamingSocket& listener, int pollMs);
} // namespace linqora::engine_app
