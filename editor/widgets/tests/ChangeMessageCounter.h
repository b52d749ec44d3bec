#pragma once

#include "foundation/SafeChangeBroadcaster.h"

#include "linqora/testing/MessagePump.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

namespace linqora::widgets::testing
{
// Counts the change messages of one broadcaster. The messages travel through
// the message queue, so a count is read after pumping the loop up to a
// marker posted behind them (bounded: false when the marker did not come).
class ChangeMessageCounter : public foundation::SafeChangeListener
{
public:
    explicit ChangeMessageCounter(foundation::SafeChangeBroadcaster& source) : source(source)
    {
        source.addChangeListener(this);
    }
    ~ChangeMessageCounter() override { source.removeChangeListener(this); }

    void changeListenerCallback(foundation::SafeChangeBroadcaster* from) override
    {
        if (from == &source && from->getCurrentMessage().isNull())
            ++count;
    }

    // The messages delivered since the last call; -1 when the loop did not
    // get through the queue by the deadline.
    int take()
    {
        const bool delivered = deliverPending();
        const int taken = count;
        count = 0;
        return delivered ? taken : -1;
    }

    static bool deliverPending()
    {
        auto done = std::make_shared<std::atomic<bool>>(false);
        juce::MessageManager::callAsync([done] { done->store(true); });
        return testsupport::pumpMessagesUntil([done] { return done->load(); });
    }

private:
    foundation::SafeChangeBroadcaster& source;
    int count = 0;
};
} // namespace linqora::widgets::testing
