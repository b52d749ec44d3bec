/*
 * Checks the functions that carry modulation slots between ModulationSlot records and the
 * parameters of a data object, and those that register and list sources. A destination parameter
 * keeps its index in the high byte: a read shifts it down and turns it into a code through a
 * table, while a write takes a plain index and shifts it up, so the two are not mirror images.
 * Tests share the constant tables below, but each builds its own object, so no value carries over
 * from one test to the next.
 */
#include "editor/core/ModulationSlots.h"

#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/UnitLink.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace linqora::editor_core
{
namespace
{
using testing::valueOf;

const juce::Identifier kDepth1("Slots_Depth1");
const juce::Identifier kDepth2("Slots_Depth2");
const juce::Identifier kDepth3("Slots_Depth3");
const juce::Identifier kDestination1("Slots_Destination1");
const juce::Identifier kDestination2("Slots_Destination2");
const juce::Identifier kDestination3("Slots_Destination3");
const juce::Identifier kUnregistered("Slots_Unregistered");

// A data object with one three-slot source, registered as the models do.
class SlotObject : public MachineDataObject
{
public:
    // Depths are signed and destinations start at 0. Both end at 32512, which is 127 << 8, the
    // highest index a destination's high byte may hold. The last argument is the flag that getFlag
    // reports, set for depths only.
    SlotObject()
    {
        for (const auto& id : {kDepth1, kDepth2, kDepth3})
            addParameter(id, 0, {-32768, 32512}, true);
        for (const auto& id : {kDestination1, kDestination2, kDestination3})
            addParameter(id, 0, {0, 32512}, false);
    }
    // Reports success without sending anything, so the tests need no unit.
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }
};

// Destinations come before depths in this initializer. A slot is the pair at the same position in
// both lists, so their order must agree.
const ModulationSource kSource{"Wheel", {kDestination1, kDestination2, kDestination3}, {kDepth1, kDepth2, kDepth3}};
// Index i goes as code 10 + i.
constexpr std::array<uint8_t, 5> kCodes{0, 11, 12, 13, 14};

TEST(ModulationSlots, ADestinationIndexGoesAsItsCodeAndAnyOtherAsNone)
{
    // Index 4 is the last entry of the five-entry table and 5 the first beyond it. The -1 case
    // shows that a negative index gives 0 and is not used to index the table.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 11}, {4, 14}, {5, 0}, {127, 0}, {-1, 0}};
    for (const auto& [index, code] : cases)
        EXPECT_EQ(destinationCodeOf(kCodes, index), code) << index;
}

TEST(ModulationSlots, SlotsAreReadAsDepthsAndTheCodesOfTheirDestinations)
{
    // Slot 2 is left at its registered zeros, so its destination must read as code 0.
    SlotObject object;
    object.setValueFromMachine(kDepth1, -256, false);
    // (2 << 8) | 0x7F is 639. Shifted down by 8 it gives index 2, and kCodes[2] is 12, the code
    // expected below.
    object.setValueFromMachine(kDestination1, (2 << 8) | 0x7F, false); // the low byte does not count
    object.setValueFromMachine(kDepth3, 0x7F00, false);
    object.setValueFromMachine(kDestination3, 9 << 8, false);           // beyond the table

    std::array<ModulationSlot, 3> slots{};
    ASSERT_TRUE(getModulationSlots(object, kSource, kCodes, slots));
    EXPECT_EQ(slots[0].depth, -256);
    EXPECT_EQ(slots[0].destination, 12);
    EXPECT_EQ(slots[1].destination, 0);
    EXPECT_EQ(slots[2].depth, 0x7F00);
    EXPECT_EQ(slots[2].destination, 0);

    // Fewer slots asked than the source has: only those are written; more:
    // the ones past the source stay as they were.
    std::array<ModulationSlot, 4> more{};
    // A marker that the object could not supply, so a write to the fourth slot would show.
    more[3] = {5, 5};
    ASSERT_TRUE(getModulationSlots(object, kSource, kCodes, more));
    EXPECT_EQ(more[3].depth, 5);
    EXPECT_EQ(more[3].destination, 5);
    std::array<ModulationSlot, 1> one{};
    ASSERT_TRUE(getModulationSlots(object, kSource, kCodes, one));
    // The value is again that of the first slot: a shorter array takes slots from the front.
    EXPECT_EQ(one[0].destination, 12);
}

TEST(ModulationSlots, AMissingValueFailsTheRead)
{
    SlotObject object;
    // The first slot is complete and the second lacks its depth, so a good start does not save the
    // read.
    const ModulationSource missingDepth{"Broken", {kDestination1, kDestination2}, {kDepth1, kUnregistered}};
    // Here the depth exists and the destination does not. Either half missing is enough to fail.
    const ModulationSource missingDestination{"Broken", {kUnregistered}, {kDepth1}};
    std::array<ModulationSlot, 2> slots{};
    EXPECT_FALSE(getModulationSlots(object, missingDepth, kCodes, slots));
    EXPECT_FALSE(getModulationSlots(object, missingDestination, kCodes, slots));
}

TEST(ModulationSlots, SlotsAreStoredAsTheUnitsValuesWithoutMovingTheHost)
{
    SlotObject object;
    // One counter serves both parameters of slot 2, so a call from either would show up in it.
    testing::CountingHostParameter host;
    object.setHostParameter(kDepth2, &host);
    object.setHostParameter(kDestination2, &host);

    // Four entries for a source with three slots: the last has no parameters to go to. The first
    // three take the lowest depth, the highest index and a zero destination.
    const std::vector<ModulationSlot> slots{{-32768, 1}, {0x1234, 127}, {7, 0}, {99, 99}};
    setModulationSlots(object, kSource, slots);
    EXPECT_EQ(host.calls, 0);
    EXPECT_EQ(valueOf(object, kDepth1), -32768);
    // Index 1 is stored as 1 << 8, which is 256, without going through a code table.
    EXPECT_EQ(valueOf(object, kDestination1), 256);
    EXPECT_EQ(valueOf(object, kDepth2), 0x1234);
    EXPECT_EQ(valueOf(object, kDestination2), 127 << 8);
    EXPECT_EQ(valueOf(object, kDepth3), 7);
    EXPECT_EQ(valueOf(object, kDestination3), 0);
    // The unit's values, so not sent back.
    EXPECT_EQ(object.getLastKnownValue(kDestination2), 127 << 8);

    // Fewer slots than the source has leave the rest alone.
    setModulationSlots(object, kSource, std::vector<ModulationSlot>{{1, 2}});
    // Index 2 gives 2 << 8, which is 512. The depth of slot 2 still holds the value of the
    // earlier, longer write.
    EXPECT_EQ(valueOf(object, kDestination1), 512);
    EXPECT_EQ(valueOf(object, kDepth2), 0x1234);
}

TEST(ModulationSlots, ASourceMapListsItsSourcesInKeyOrder)
{
    // The keys are entered as 8, 0, 3 so that the sorted result cannot come from the order of
    // insertion.
    const ModulationSourceMap sources{
        {8, {"Key", {kDestination3}, {kDepth3}}},
        {0, {"LFO", {kDestination1}, {kDepth1}}},
        {3, {"Wheel", {kDestination2, kDestination3}, {kDepth2, kDepth3}}},
    };
    EXPECT_EQ(listModulationSources(sources),
              (MachineDataObject::ModulationSources{{0, "LFO"}, {3, "Wheel"}, {8, "Key"}}));
    // The slot ids are those of the destinations, not of the depths.
    EXPECT_EQ(modulationSlotIds(sources, 3), (std::vector<juce::Identifier>{kDestination2, kDestination3}));
    // Key 2 is not in the map, which yields an empty list and no error.
    EXPECT_TRUE(modulationSlotIds(sources, 2).empty());
}

// A data object with nothing registered.
class BareObject : public MachineDataObject
{
public:
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }
};

TEST(ModulationSlots, ASourceRegistersItsValueThenItsDepthsThenItsDestinations)
{
    const juce::Identifier sourceId("Slots_Wheel");
    BareObject object;
    // The text function doubles its input, so the text for 7 is "14". A plain conversion would
    // give "7" and could not pass for it.
    addModulationSourceParameters(object, kSource, sourceId, [](int value) { return std::to_string(value * 2); });

    struct Case
    {
        juce::Identifier id;
        int min;
        int max;
        bool fine;
        const char* name;
        const char* textOf7; // nullptr: no text function
    };
    const Case cases[] = {
        {sourceId, 0, 32512, true, "Slots_Wheel", nullptr},
        {kDepth1, -32768, 32512, true, "Wheel Depth 1", "14"},
        {kDepth3, -32768, 32512, true, "Wheel Depth 3", "14"},
        {kDestination1, 0, 32512, false, "Wheel Destination 1", nullptr},
        {kDestination3, 0, 32512, false, "Wheel Destination 3", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString());
        // Both start at 1, a limit that no case expects, so a getRange that left one unwritten
        // would fail.
        int min = 1, max = 1;
        ASSERT_TRUE(object.getRange(c.id, min, max));
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(object.getFlag(c.id), c.fine);
        EXPECT_EQ(valueOf(object, c.id), 0);
        EXPECT_EQ(object.getParameterName(c.id), juce::String(c.name));
        const auto text = object.getStringFunction(c.id);
        // Stops here when a function is expected but absent, or the reverse. After this check,
        // having a text means that textOf7 is not null.
        ASSERT_EQ(text.has_value(), c.textOf7 != nullptr);
        if (text)
            EXPECT_EQ((*text)(7), c.textOf7);
    }
    // The vectors are compared in order and in full, so this also covers the second slot, which
    // the cases leave out, and shows that nothing else was registered.
    EXPECT_EQ(object.getAllParameterIds(), (std::vector<juce::Identifier>{sourceId, kDepth1, kDepth2, kDepth3,
                                                                          kDestination1, kDestination2,
                                                                          kDestination3}));

    // Without a text function the depths have none either.
    BareObject plain;
    addModulationSourceParameters(plain, kSource, sourceId);
    EXPECT_FALSE(plain.getStringFunction(kDepth2).has_value());
    EXPECT_EQ(plain.getParameterName(kDepth2), "Wheel Depth 2");
}
} // namespace
} // namespace linqora::editor_core
