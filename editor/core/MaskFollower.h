#pragma once

// A bit mask a data object follows from value to value, and whether each new
// value clears a bit the one before set: a settings object whose unit hands
// a block back to the kit when the block's bit is cleared asks for the kit
// then. Values may arrive on any thread. The sign bit is not one of the
// mask's bits: clearing it alone clears nothing.

#include <atomic>

namespace linqora::editor_core
{
class MaskFollower
{
public:
    explicit MaskFollower(int initial = 0) noexcept : last(initial) {}

    // Replaces the last value without a verdict.
    void set(int value) noexcept { last = value; }

    // Takes the new value; true when it clears a bit of the last one.
    bool clearsBits(int value) noexcept
    {
        const int previous = last.exchange(value);
        return (previous & ~value) > 0;
    }

private:
    std::atomic<int> last;
};
} // namespace linqora::editor_core
