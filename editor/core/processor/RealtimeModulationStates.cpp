/*
 * Turns a stream of modulation values per slot into ranges for listeners. setValue and addValue
 * gather a slot's value, accumulate folds it into a range packed in one atomic, and timerCallback
 * delivers the changed ranges. Two flags link the sides: changed announces a range to deliver, and
 * shown reports back that it was delivered, so that the next accumulate begins a new one. The
 * gathered values and running bounds are plain floats, so the calls that touch them belong on one
 * thread; the listener lists have no lock either and belong on the timer's.
 */
#include "editor/core/processor/RealtimeModulationStates.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

namespace linqora::editor_core
{
RealtimeModulationStates::RealtimeModulationStates(int count)
    : slotCount(std::max(count, 0)), slots(std::make_unique<Slot[]>(static_cast<std::size_t>(slotCount)))
{
}

// Both bounds travel in one 64-bit word, high in the upper half, so that a reader never pairs the
// low of one range with the high of another. pack(0, 1) is 0x3F80000000000000.
uint64_t RealtimeModulationStates::pack(float low, float high)
{
    uint32_t a = 0;
    uint32_t b = 0;
    std::memcpy(&a, &low, sizeof a);
    std::memcpy(&b, &high, sizeof b);
    return (static_cast<uint64_t>(b) << 32) | a;
}

std::pair<float, float> RealtimeModulationStates::unpack(uint64_t packed)
{
    const auto a = static_cast<uint32_t>(packed);
    const auto b = static_cast<uint32_t>(packed >> 32);
    float low = 0.0f;
    float high = 0.0f;
    std::memcpy(&low, &a, sizeof low);
    std::memcpy(&high, &b, sizeof high);
    return {low, high};
}

void RealtimeModulationStates::setValue(int slot, float value)
{
    if (! holdsSlot(slot))
        return;
    auto& s = slots[static_cast<std::size_t>(slot)];
    s.value = value;
    s.hasValue = 1;
}

void RealtimeModulationStates::addValue(int slot, float delta)
{
    if (! holdsSlot(slot))
        return;
    auto& s = slots[static_cast<std::size_t>(slot)];
    // A value left from before the last clear is ignored through hasValue. The sum is not clamped
    // until accumulate, so 0.75 + 0.5 - 0.5 ends at 0.75, not 0.5.
    s.value = (s.hasValue != 0 ? s.value : 0.0f) + delta;
    s.hasValue = 1;
}

// Drops the gathered values but leaves the ranges, so the next accumulate sees these slots as
// having no value.
void RealtimeModulationStates::clearValues()
{
    for (auto& s : std::span(slots.get(), static_cast<std::size_t>(slotCount)))
        s.hasValue = 0;
}

void RealtimeModulationStates::accumulate()
{
    for (auto& s : std::span(slots.get(), static_cast<std::size_t>(slotCount)))
    {
        // Taking the flag resets it, so one delivery starts one new range.
        const bool wasShown = s.shown.exchange(0) != 0;
        if (s.hasValue != 0)
        {
            const float value = std::clamp(s.value, -1.0f, 1.0f);
            s.hasValue = 0;
            if (! wasShown)
            {
                // The range has not been delivered yet, so it widens and no peak between two ticks
                // is lost: 0..0.2 with 0.6 becomes 0..0.6, then -0.1 makes it -0.1..0.6.
                s.rangeLow = std::min(value, s.rangeLow);
                s.rangeHigh = std::max(value, s.rangeHigh);
            }
            else
            {
                // A new range spans from zero to the value: 0.6 gives 0..0.6, and -0.3 gives
                // -0.3..0.
                s.rangeLow = std::min(value, 0.0f);
                s.rangeHigh = std::max(value, 0.0f);
            }
            // Stored before changed is set, so that a tick which sees the flag loads this range or
            // a newer one.
            s.range.store(pack(s.rangeLow, s.rangeHigh));
            s.changed.store(1);
        }
        else if (wasShown)
        {
            // The modulation has ended and its last range was delivered, so listeners get one zero
            // range. An undelivered range is left pending instead.
            s.rangeLow = 0.0f;
            s.rangeHigh = 0.0f;
            s.range.store(pack(0.0f, 0.0f));
            s.changed.store(1);
        }
    }
}

RealtimeModulationStates::ListenerHandle RealtimeModulationStates::addListener(int slot, RangeListener listener)
{
    if (! holdsSlot(slot) || ! listener)
        return {};
    const uint64_t id = nextListenerId++;
    // Each entry has its own allocation, so a listener that adds another while it runs does not
    // move itself when the list grows.
    slots[static_cast<std::size_t>(slot)].listeners.push_back(
        std::make_unique<Listener>(Listener{id, std::move(listener)}));
    return {slot, id};
}

void RealtimeModulationStates::removeListener(ListenerHandle handle)
{
    if (! handle.isValid() || ! holdsSlot(handle.slot))
        return;
    auto& listeners = slots[static_cast<std::size_t>(handle.slot)].listeners;
    if (notifying)
    {
        // The listener may be the one running: empty its entry now, free it
        // when the walk is over.
        for (auto& entry : listeners)
            if (entry->id == handle.id)
                entry->id = 0;
        removedWhileNotifying = true;
        return;
    }
    std::erase_if(listeners, [&](const auto& entry) { return entry->id == handle.id; });
}

int RealtimeModulationStates::getListenerCount(int slot) const
{
    if (! holdsSlot(slot))
        return 0;
    const auto& listeners = slots[static_cast<std::size_t>(slot)].listeners;
    // Entries removed during a walk stay in the list with id 0 until it ends, and are not counted.
    return static_cast<int>(std::count_if(listeners.begin(), listeners.end(),
                                          [](const auto& entry) { return entry->id != 0; }));
}

std::pair<float, float> RealtimeModulationStates::getRange(int slot) const
{
    if (! holdsSlot(slot))
        return {0.0f, 0.0f};
    return unpack(slots[static_cast<std::size_t>(slot)].range.load());
}

void RealtimeModulationStates::notify(Slot& slot, float low, float high)
{
    // By index and up to the count at the start: a listener added from a
    // call waits for the next change, and the list may grow meanwhile.
    const std::size_t count = slot.listeners.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        auto& entry = *slot.listeners[i];
        // Checked right before the call, so a listener removed by an earlier one in this walk is
        // no longer called.
        if (entry.id != 0)
            entry.call(low, high);
    }
}

void RealtimeModulationStates::timerCallback()
{
    notifying = true;
    for (auto& s : std::span(slots.get(), static_cast<std::size_t>(slotCount)))
    {
        // Cleared before the range is loaded: a range stored after that sets the flag again and is
        // delivered at the next tick.
        if (s.changed.exchange(0) == 0)
            continue;
        const auto [low, high] = unpack(s.range.load());
        // A zero range does not count as shown; otherwise an idle slot would be told zero again
        // after every delivery.
        if (low != 0.0f || high != 0.0f)
            s.shown.store(1);
        notify(s, low, std::max(high, low));
    }
    notifying = false;
    // Covers all slots, since a listener may remove one that belongs to another slot.
    if (std::exchange(removedWhileNotifying, false))
        for (auto& s : std::span(slots.get(), static_cast<std::size_t>(slotCount)))
            std::erase_if(s.listeners, [](const auto& entry) { return entry->id == 0; });
}
} // namespace linqora::editor_core
