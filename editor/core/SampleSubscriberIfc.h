#pragma once

namespace linqora::editor_core
{
// A widget that watches audio (a level meter or the like). Every call comes
// on the "SamplePublisher" thread.
class SampleSubscriberIfc
{
public:
    virtual ~SampleSubscriberIfc() = default;
    // At most 1024 samples, valid only during the call.
    virtual void receiveSamples(const float* samples, int count) = 0;
    // The delay (samples) of the stream the subscriber is attached to.
    virtual void delayChanged(int delay) = 0;
    virtual void reset() = 0;
};
} // namespace linqora::editor_core
