#pragma once

// What the browser tests share: a listener that notes which broadcasters
// sent, read after the loop has delivered everything queued before it.

#include "foundation/SafeChangeBroadcaster.h"
#include "linqora/testing/MessagePump.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace linqora::editor_components::testing
{
using testsupport::deliverQueuedMessages;

class SenderLog : public foundation::SafeChangeListener
{
public:
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override { senders.push_back(source); }

    // The senders since the last call, in order; empty too when the loop
    // did not get through (the caller asserts on the flag).
    std::vector<foundation::SafeChangeBroadcaster*> take(bool* delivered = nullptr)
    {
        const bool ok = deliverQueuedMessages();
        if (delivered != nullptr)
            *delivered = ok;
        return std::exchange(senders, {});
    }

private:
    std::vector<foundation::SafeChangeBroadcaster*> senders;
};
} // namespace linqora::editor_components::testing
