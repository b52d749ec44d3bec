#pragma once

// What the sample tables' tests share: a real sample file system on a device
// face that records what reaches it, project slots the test fills, the ticks
// of the tables' timers in the test's hands, and the held space key.

#include "models/torvasse/model/shared/tests/SharedTestSupport.h"
#include "models/torvasse/editor/widgets/tests/WidgetTesting.h"

#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace linqora::torvasse::testing
{
using Call = RecordingMachine::Call;
using Calls = std::vector<Call>;

// Slot 0 is "OFF"; a slot not in `listed` is one the project does not list.
class FakeSlots : public SampleSlotIfc
{
public:
    struct Slot
    {
        juce::String name;
        int hash = 0;
        int size = 0;
    };

    bool getSampleName(int slot, juce::String& name) const override
    {
        if (slot == 0)
        {
            name = "OFF";
            return true;
        }
        const auto found = listed.find(slot);
        if (found == listed.end())
            return false;
        name = found->second.name;
        return name != kNameNotYetKnown;
    }
    bool getSampleSize(int slot, int& size) const override
    {
        const auto found = listed.find(slot);
        if (found == listed.end())
            return false;
        size = found->second.size;
        return true;
    }
    bool getSampleHash(int slot, int& hash) const override
    {
        const auto found = listed.find(slot);
        if (found == listed.end())
            return false;
        hash = found->second.hash;
        return true;
    }

    std::map<int, Slot> listed;
};

// A sample as the storage library table drags it.
inline juce::var sampleItem(const juce::String& name, const juce::var& hash, const juce::var& size)
{
    return juce::Array<juce::var>{name, hash, size};
}

inline juce::var itemList(std::initializer_list<juce::var> items)
{
    return juce::Array<juce::var>(items);
}

struct SampleTablesTest : FamilyLookAndFeelTest
{
    // The calls that reached the device since the last take.
    Calls take() { return std::exchange(machine.calls, {}); }

    RecordingMachine machine;
    SampleFileSystem fileSystem{machine};
    foundation::testing::ManualTimer timer;
    bool spaceHeld = false;
};
} // namespace linqora::torvasse::testing
