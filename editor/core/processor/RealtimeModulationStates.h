#pragma once

// The live modulation of the unit's parameters (how far an LFO or envelope
// moves each one right now), carried from the thread that decodes the unit's
// private data to the knobs that draw a range around themselves. One producer
// thread writes values and calls accumulate() once per decoded packet; the
// message thread's timer hands each changed range to the slot's listeners.
// The handshake is two flags and one 64-bit store per slot, no lock.
//
// A listener is registered for one slot and removed by the handle its
// registration answered; several listeners (several controls of one
// parameter) may follow one slot. A listener keeps its address until it is
// removed, even while others come and go, and may remove itself or another
// listener from inside its own call.

#include "editor/core/processor/ModulationListenerHandle.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace linqora::editor_core
{
class RealtimeModulationStates : public juce::Timer
{
public:
    using RangeListener = std::function<void(float low, float high)>;
    using ListenerHandle = ModulationListenerHandle;

    // Each model has its own number of modulation destinations per track.
    explicit RealtimeModulationStates(int slotCount);
    ~RealtimeModulationStates() override { stopTimer(); }

    int getSlotCount() const noexcept { return slotCount; }
    bool holdsSlot(int slot) const noexcept { return slot >= 0 && slot < slotCount; }

    // Producer thread.
    void setValue(int slot, float value);
    // Producer thread: adds to the slot's value of this frame (from 0 when
    // it has none yet).
    void addValue(int slot, float delta);
    // Producer thread: forgets every value of this frame.
    void clearValues();
    // Producer thread, once per decoded packet.
    void accumulate();

    // Message thread. Answers the listener's handle, or an invalid one (and
    // keeps nothing) for a slot outside the states or an empty listener.
    ListenerHandle addListener(int slot, RangeListener listener);
    // Message thread. A handle of no current listener (removed already, of
    // other states) is ignored.
    void removeListener(ListenerHandle handle);
    // Message thread: how many listeners follow the slot.
    int getListenerCount(int slot) const;

    // Message thread.
    void timerCallback() override;

    // The range the producer last stored for a slot (low, high).
    std::pair<float, float> getRange(int slot) const;
    bool isShown(int slot) const { return slots[static_cast<std::size_t>(slot)].shown.load() != 0; }
    // Message thread: a panel drew the slot's range, so the next frame starts
    // a fresh one.
    void markShown(int slot)
    {
        if (holdsSlot(slot))
            slots[static_cast<std::size_t>(slot)].shown.store(1);
    }

private:
    struct Listener
    {
        uint64_t id = 0; // 0 once removed
        RangeListener call;
    };

    struct Slot
    {
        float value = 0.0f;
        uint8_t hasValue = 0;
        float rangeLow = 0.0f;
        float rangeHigh = 0.0f;
        // Both halves of the range in one store.
        std::atomic<uint64_t> range{0};
        std::atomic<uint8_t> shown{0};
        std::atomic<uint8_t> changed{0};
        // Each listener on the heap, so that its address holds while the
        // list grows or shrinks; entries removed during a walk are emptied
        // and dropped after it.
        std::vector<std::unique_ptr<Listener>> listeners;
    };

    static uint64_t pack(float low, float high);
    static std::pair<float, float> unpack(uint64_t packed);

    void notify(Slot& slot, float low, float high);

    const int slotCount;
    std::unique_ptr<Slot[]> slots;
    uint64_t nextListenerId = 1;
    // Set while the timer walks the listeners: removals then wait for the
    // walk's end.
    bool notifying = false;
    bool removedWhileNotifying = false;
};

// A processor's per-track states, all of one slot count.
template <std::size_t Tracks>
std::array<RealtimeModulationStates, Tracks> makeRealtimeModulationStates(int slotCount)
{
    return [slotCount]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<RealtimeModulationStates, Tracks>{((void)I, RealtimeModulationStates(slotCount))...};
    }(std::make_index_sequence<Tracks>{});
}
} // namespace linqora::editor_core
