/*
 * Tests the base data object by itself, on a subclass that republishes its declaration and
 * modulation members. Parameters must be declared before values can be set or read, so each test
 * declares its own small set first. Values then travel from the GUI into the stored modulation
 * block and back through a decoded block, or arrive as an array of words placed by group index.
 * The expected numbers show where the range clamps and where precision is lost on the way.
 */
#include "models/brennic/model/BrennicDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"
#include "models/brennic/model/tests/BrennicTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::brennic
{
namespace
{
// The declarations and the modulation block of the base, on an object of
// the test's own.
class Declarations : public BrennicDataObject
{
public:
    using BrennicDataObject::BrennicDataObject;
    using BrennicDataObject::addMachineParameter;
    using BrennicDataObject::addMachineParameterByNumber;
    using BrennicDataObject::applyModulation;
    using BrennicDataObject::applyWordsByGroupIndex;
    using BrennicDataObject::BipolarFlagPlace;
    using BrennicDataObject::declareModulationParameters;
    using BrennicDataObject::modulationBlock;

    // Both overrides report that nothing was sent, so a value set in a test stays inside the
    // object.
    bool transmitValueToMachine(const juce::Identifier&, int) override { return false; }
    bool transmitToMachine(const juce::Identifier&) override { return false; }
};

// The members depend on their order: the object is built from the clock and the unit's processor,
// so both come before it and outlive it.
struct BrennicDataObjectFixture : ::testing::Test
{
    foundation::testing::ManualClock clock;
    testing::UnitLink unit;
    Declarations object{unit.processor(), testing::manualHooks(clock)};

    int value(const juce::Identifier& id) const
    {
        // The start value of -1 shows up in the comparison if the lookup fails and leaves v
        // untouched.
        int v = -1;
        EXPECT_TRUE(object.getValue(id, v)) << id.toString();
        return v;
    }
};

TEST_F(BrennicDataObjectFixture, MachineParametersCarryTheirRow)
{
    const juce::Identifier mute1("Test_Mute1"), mute3("Test_Mute3"), outside("Test_Outside"),
        below("Test_Below");
    // The third argument makes a host parameter, the fourth gives the track. Both mutes share row
    // 31 and differ only in their track. Rows 287 and -1 lie outside the table.
    object.addMachineParameterByNumber(Sound_Osc1Tune, 40, true);
    object.addMachineParameterByNumber(mute1, 31, true, 0);
    object.addMachineParameterByNumber(mute3, 31, true, 2);
    object.addMachineParameterByNumber(outside, 287, false);
    object.addMachineParameterByNumber(below, -1, false);

    struct Case
    {
        juce::Identifier id;
        // The two row numbers differ only for a number outside the table: the object keeps the
        // number it was given but takes its values from row 0.
        int row;          // the number kept
        int tableRow;     // the row the values come from
        const char* name; // the host's name
        int track;
    };
    const Case cases[] = {
        {Sound_Osc1Tune, 40, 40, "Osc1 Coarse Tune", -1},
        {mute3, 31, 31, "T3 Track Mute", 2},
        {outside, 287, 0, "Invalid parameter", -1},
        {below, -1, 0, "Invalid parameter", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString().toStdString());
        const auto& row = getParameterDescription(c.tableRow);
        const auto info = object.getParameterInfo(c.id);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->logicalNumber, c.row);
        EXPECT_EQ(info->destinationNumber, row.groupIndex);
        EXPECT_EQ(info->deviceParameterId, row.wireNumber);
        EXPECT_EQ(info->availabilityMask, row.modulationFlags);
        EXPECT_EQ(info->trackIndex, c.track);
        EXPECT_EQ(info->displayName.value_or(""), juce::String(c.name));
        // A parameter without a host group also passes here.
        EXPECT_EQ(info->hostGroup.value_or(0), 0);
        // An inverted range to start with, so the comparison cannot pass on leftovers.
        int min = 1, max = -1;
        ASSERT_TRUE(object.getRange(c.id, min, max));
        EXPECT_EQ(std::pair(min, max), std::pair(row.minimum, row.maximum));
        EXPECT_EQ(value(c.id), row.defaultValue);
        EXPECT_EQ(object.getHighResolutionFlag(c.id), row.highResolution != 0);
    }
    // The first of two declarations from one row keeps the row.
    EXPECT_EQ(object.getIdentifierForRowNumber(31), mute1);
    EXPECT_EQ(object.getIdentifierForRowNumber(287), outside);
    EXPECT_EQ(object.getIdentifierForGroupIndex(0), Sound_Osc1Tune);
    // The three are the tune and the two mutes; the two out-of-table parameters were declared
    // without the host flag.
    EXPECT_EQ(object.getParameterIds(0).size(), 3u) << "every host parameter is in host group 0";
}

TEST_F(BrennicDataObjectFixture, ModulationParametersMeetTheStoredBlock)
{
    const auto& keys = fxModulationKeys();
    object.declareModulationParameters(keys, Declarations::BipolarFlagPlace::afterVelocity);
    const auto ids = object.getAllParameterIds();
    // Five sources with one value and five depth and destination pairs each make 55, and the
    // bipolar flag is one more. The flag's place, after velocity's eleven, pushes aftertouch to
    // index 12.
    ASSERT_EQ(ids.size(), 56u);
    EXPECT_EQ(ids[0], FX_Velocity);
    EXPECT_EQ(ids[11], FX_VelocityBipolar);
    EXPECT_EQ(ids[12], FX_Aftertouch);
    // The middle of the 16-bit range, which is stored as a depth of 0.
    EXPECT_EQ(value(FX_ModWheelADepth), 32768);

    struct Slot
    {
        juce::Identifier depthId, destinationId;
        int depth, destination;
        int16_t storedDepth;
        int8_t storedParamId;
        int readDepth, readDestination; // after the block comes back
    };
    // A depth is stored minus 32768, so 40000 becomes 7232. 65536 would need 32768, one more than
    // a signed 16-bit field holds, so it is stored as 32767 and reads back as 65535. A destination
    // keeps only its high byte: 300 is stored as 1 and comes back as 256.
    const Slot slots[] = {
        {FX_ModWheelADepth, FX_ModWheelADestination, 40000, 300, 7232, 1, 40000, 256},
        {FX_VelocityBDepth, FX_VelocityBDestination, 32768, 0, 0, 0, 32768, 0},
        {FX_VelocityCDepth, FX_VelocityCDestination, 0, 32512, -32768, 127, 0, 32512},
        {FX_BreathEDepth, FX_BreathEDestination, 65536, 2560, 32767, 10, 65535, 2560},
    };
    for (const auto& s : slots)
    {
        ASSERT_TRUE(object.setValueFromGui(s.depthId, s.depth));
        ASSERT_TRUE(object.setValueFromGui(s.destinationId, s.destination));
    }
    ASSERT_TRUE(object.setValueFromGui(FX_VelocityBipolar, 1));

    const auto block = object.modulationBlock(keys);
    ASSERT_TRUE(block);
    // In the order of the slots above, since the loop pairs the two by index. A, B, C and E are
    // entries 0, 1, 2 and 4.
    const Brennic::modDestinationStorage_t* stored[] = {&block->modWheel[0], &block->velocity.entries[1],
                                                       &block->velocity.entries[2], &block->breath[4]};
    for (size_t i = 0; i < std::size(slots); ++i)
    {
        SCOPED_TRACE(slots[i].depthId.toString().toStdString());
        const Brennic::modDestinationStorage_t entry = *stored[i];
        EXPECT_EQ(entry.depth, slots[i].storedDepth);
        EXPECT_EQ(entry.paramId, slots[i].storedParamId);
        EXPECT_EQ(entry.track, 0);
    }
    EXPECT_EQ(block->velocity.bipolar, 1);
    EXPECT_EQ(block->velocity.value, 0);

    // Back through a decoded block, as a read from the unit gives it.
    modSources_t decoded{};
    decoded.velocity.bipolar = block->velocity.bipolar;
    auto copyEntries = [](modDestination_t* out, const Brennic::modDestinationStorage_t* in) {
        for (int e = 0; e < Brennic::kDestinationsPerSource; ++e)
        {
            const Brennic::modDestinationStorage_t entry = in[e];
            // The stored bytes are signed and the decoded ones unsigned. The casts keep the bits,
            // and the object must restore the sign itself.
            out[e] = {entry.depth, static_cast<uint8_t>(entry.track), static_cast<uint8_t>(entry.paramId)};
        }
    };
    copyEntries(decoded.velocity.entries, block->velocity.entries);
    copyEntries(decoded.pitchBend, block->pitchBend);
    copyEntries(decoded.modWheel, block->modWheel);
    copyEntries(decoded.breath, block->breath);
    copyEntries(decoded.aftertouch, block->aftertouch);
    object.applyModulation(keys, decoded);
    for (const auto& s : slots)
    {
        EXPECT_EQ(value(s.depthId), s.readDepth) << s.depthId.toString();
        EXPECT_EQ(value(s.destinationId), s.readDestination) << s.destinationId.toString();
    }

    // A destination byte read as signed: 0xF4 is -12, which the range clamps.
    decoded.pitchBend[0].paramId = 0xF4;
    // The lowest stored depth maps to 0, because -32768 + 32768 = 0.
    decoded.pitchBend[0].depth = -32768;
    object.applyModulation(keys, decoded);
    EXPECT_EQ(value(FX_PitchBendADestination), 0);
    EXPECT_EQ(value(FX_PitchBendADepth), 0);
}

TEST_F(BrennicDataObjectFixture, StoredWordsGoToTheirGroupIndex)
{
    object.addMachineParameterByNumber(Sound_Osc1Tune, 40, true); // group index 0
    object.addMachineParameterByNumber(Sound_Osc2Tune, 53, true); // group index 1
    // 0xFFFF reads as -1 and ends at 128, the lower limit of that row; read as unsigned it would
    // not. No parameter here has group index 2, so 1234 has nowhere to go.
    const uint16_t words[] = {20000, 0xFFFF, 1234};
    object.applyWordsByGroupIndex(words, 3);
    EXPECT_EQ(value(Sound_Osc1Tune), 20000);
    EXPECT_EQ(value(Sound_Osc2Tune), 128) << "a word is signed, and the range clamps it";
}
} // namespace
} // namespace linqora::brennic
