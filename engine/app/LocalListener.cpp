#include "engine/app/LocalListener.h"

namespace linqora::engine_app
{
std::unique_ptr<juce::StreamingSocket> acceptPendingConnection(juce::StreamingSocket& listener, int pollMs)
{
    const int ready = listener.waitUntilReady(true, pollMs);
    if (ready < 0)
    {
        // A closed listener (or a failing poll) answers at once: do not let
        // the caller's loop spin on it.
        juce::Thread::sleep(1);
        return nullptr;
    }
    if (ready == 0)
        return nullptr;

    std::unique_ptr<juce::StreamingSocket> accepted(listener.waitForNextConnection());
    if (accepted == nullptr || ! accepted->isConnected())
    {
        // An accept that fails while a peer waits (out of descriptors) would
        // be ready again at once.
        juce::Thread::sleep(1);
        return nullptr;
    }
    return accepted;
}
} // namespace linqora::engine_app
