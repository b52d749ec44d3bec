#pragma once

// What every model's realtime states share. The trig lights of a model's tracks: the decoder of the unit's private
// data sets a track's light to 1 when the unit triggers it, and the message
// thread's timer halves every light each tick while it is above 0.01 and
// then puts it out (the eighth tick after a trig, 0.0078125 being the first
// value at or below 0.01). A trig that arrives during a tick is never lost
// to the tick's halving of the value before it.

#include <atomic>
#include <span>

namespace linqora::editor_core
{
inline void decayTrigLights(std::span<std::atomic<float>> lights) noexcept
{
    for (auto& light : lights)
    {
        float value = light.load();
        while (! light.compare_exchange_weak(value, value > 0.01f ? value * 0.5f : 0.0f))
        {
        }
    }
}

// The controller sources whose last values a model's realtime states keep
// for the editor, in the order they keep them.
enum RealtimeControllerSource : int
{
    kAftertouch = 0,
    kVelocity,
    kPitchBend,
    kModWheel,
    kBreath,
    kKeyTracking,
    kSources
};
} // namespace linqora::editor_core
