/*
 * Runs the sound and settings objects against a simulated unit and checks both directions: what a
 * change sends, and what a received record sets. Values arrive from the GUI, the host or the
 * machine and are read back through valueOf(), through getCurrentPreset() or as the entries and
 * records the unit collected. The sound keeps two views of a preset, parameters limited to their
 * bounds and the unit's own words, and several tests compare them. The fixture is built anew for
 * each test, so no state passes between them.
 */
#include "editor/core/DeviceCharacterSet.h"
#include "editor/core/testing/UnitLink.h"
#include "editor/core/tests/AllocationCounter.h"
#include "foundation/testing/ManualClock.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/model/Settings.h"
#include "models/solvenarfx/model/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace linqora::solvenarfx::Solvenar
{
namespace
{
using namespace linqora::solvenar;
using editor_core::testing::Entry;

// Preset words of the table's entries the cases use.
constexpr int kCircuitWord = 2;
constexpr int kDriveWord = 3;
// The position in the preset's words, not the number sent to the unit: the delay time is word 77
// but leaves as parameter 340.
constexpr int kDelayTimeWord = 77;

struct FxObjects : ::testing::Test
{
    // The clock and the unit stand before the two objects because those are built from them.
    // Members are destroyed in reverse order, so the objects go first; keep this order when adding
    // members.
    foundation::testing::ManualClock clock;
    editor_core::testing::UnitLink unit;
    Sound sound{unit.processor(), nullptr, editor_core::testing::manualHooks(clock)};
    Settings settings{unit.processor(), nullptr, editor_core::testing::manualHooks(clock)};
};

// Uses EXPECT because the fatal ASSERT macros can't be used in a function that returns a value.
int valueOf(const editor_core::MachineDataObject& object, const juce::Identifier& id)
{
    // A start value outside the 16-bit range, so a failed read can't pass for an expected result.
    int value = 0x7FFFFFFF;
    EXPECT_TRUE(object.getValue(id, value)) << id.toString();
    return value;
}

TEST_F(FxObjects, TheHostSeesTheDriveBlockAndModulationThenTheDigitalEffectsAndNoSettings)
{
    // The argument picks a group of host parameters: 0 and 1 are filled, 2 is empty. The sizes and
    // the first and last ids pin the order, so an added or moved parameter has to be entered here.
    const auto first = sound.getParameterIds(0);
    const auto second = sound.getParameterIds(1);
    ASSERT_EQ(first.size(), 54u);
    ASSERT_EQ(second.size(), 50u);
    EXPECT_EQ(first.front(), Preset_DistCircuitSelect);
    EXPECT_EQ(first.back(), Preset_Lfo3Depth2);
    EXPECT_EQ(second.front(), Preset_SRR);
    EXPECT_EQ(second.back(), Preset_OutputGain) << "registered behind the chain";
    EXPECT_TRUE(sound.getParameterIds(2).empty());
    EXPECT_TRUE(settings.getParameterIds(0).empty());
    // The chain slots are ordinary parameters of the sound but must stay out of what the host
    // sees.
    for (const auto& id : Sound::chainIds())
        EXPECT_EQ(std::count(second.begin(), second.end(), id), 0) << id.toString();

    // The full list also holds what the host doesn't get, such as the name at its head, and the 37
    // settings.
    const auto all = sound.getAllParameterIds();
    EXPECT_EQ(all.front(), Preset_Name);
    EXPECT_EQ(all[1], Preset_None);
    EXPECT_EQ(all.back(), Preset_OutputGain);
    EXPECT_EQ(settings.getAllParameterIds().size(), 37u);
}

TEST_F(FxObjects, TheChainStartsInItsOwnOrderWithEveryEffectActive)
{
    for (int position = 0; position < kChainLength; ++position)
        EXPECT_EQ(valueOf(sound, Sound::chainIds()[static_cast<size_t>(position)]), position) << position;
    // All 16 bits set, read as the positive 65535 and not as -1.
    EXPECT_EQ(valueOf(sound, Preset_EffectMuteMask), 0xFFFF);
    juce::String name;
    ASSERT_TRUE(sound.getStringValue(Preset_Name, name));
    EXPECT_EQ(name, "NEW PRESET");
}

TEST_F(FxObjects, EachValueLeavesAsOneParameterEntryOfItsObjectsKind)
{
    struct Case
    {
        // A reference, so the rows act on the fixture's own objects and share the one simulated
        // unit.
        SolvenarDataObject& object;
        juce::Identifier id;
        int value;
        Entry sent;
    };
    // In the expected entry, the first number tells the object apart, 4 for the sound and 7 for
    // the settings. The fourth is the parameter's number and the last its value, passed on
    // unscaled.
    const Case cases[] = {
        {sound, Preset_DistDrive, 0x4000, {4, 0, 0, 21, 0x4000}},
        {sound, Preset_DelayTime, 0x1700, {4, 0, 0, 340, 0x1700}},
        {settings, Settings_Active, 1, {7, 0, 0, 200, 1}},
        {settings, Settings_MidiChannelMain, 3, {7, 0, 0, 108, 3}},
        {settings, Settings_MidiChannelFX, 4, {7, 0, 0, 109, 4}},
    };
    for (const auto& c : cases)
    {
        // With false as the last argument the value is set without being sent. The comparison
        // below allows exactly one entry, so a second one from this call would fail it.
        c.object.setValueFromMachine(c.id, c.value, false);
        EXPECT_TRUE(c.object.transmitToMachine(c.id)) << c.id.toString();
        EXPECT_EQ(unit.takeEntries(), std::vector<Entry>{c.sent}) << c.id.toString();
    }

    // The chain is the routing's to send; strangers send nothing.
    EXPECT_FALSE(sound.transmitToMachine(Preset_EffectSlot3));
    EXPECT_FALSE(sound.transmitToMachine(Preset_EffectMuteMask));
    EXPECT_FALSE(sound.transmitToMachine(juce::Identifier("Preset_NotOneOfOurs")));
    // An id that belongs to the other object is refused just like an unknown one.
    EXPECT_FALSE(settings.transmitToMachine(Preset_DistDrive));
    EXPECT_FALSE(settings.transmitToMachine(Preset_Name));
    EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(FxObjects, TheNameLeavesAsThirtyTwoBytesOfRecordFive)
{
    struct Case
    {
        std::string typed;
        std::string sent; // the 32 bytes up to their zeros
    };
    const Case cases[] = {
        {"abc", "abc"},
        {std::string(40, 'x'), std::string(32, 'x')},
    };
    for (const auto& c : cases)
    {
        // Setting the name from the GUI sends it at once, with no call to transmitToMachine.
        ASSERT_TRUE(sound.setValueFromGui2(Preset_Name, juce::String(c.typed)));
        const auto records = unit.takeRecords();
        // Stops before front() is used on an empty list.
        ASSERT_EQ(records.size(), 1u) << c.typed;
        EXPECT_EQ(records.front().header.cmd, editor_core::kRecordCommand);
        EXPECT_EQ(records.front().header.type, 5);
        // Zero-filled to the full length, so "abc" is followed by 29 zeros. The 40-character name
        // is cut to 32 and leaves no zero at all.
        std::vector<uint8_t> expected(kStoredNameLength, 0);
        std::memcpy(expected.data(), c.sent.data(), c.sent.size());
        EXPECT_EQ(records.front().payload, expected) << c.typed;
    }
}

TEST_F(FxObjects, AnAppliedPresetSetsEveryClaimedWordTheNameAndTheChain)
{
    preset_t received{};
    std::memcpy(received.name, "Big Room", 8);
    received.words[kCircuitWord] = 0x0300;
    received.words[kDriveWord] = 0x3000;
    received.words[kDelayTimeWord] = 0x2000;
    received.words[Sound::kAnalogModeWord] = 1;
    // Keeps the ids within 0..7, so no slot is limited here: slot 1 gets 7, slot 8 gets 0 and slot
    // 10 gets 7 - 9 % 8 = 6.
    for (int position = 0; position < kChainLength; ++position)
        received.words[kFirstChainWord + position] = static_cast<int16_t>(7 - position % 8);
    // The words are signed 16-bit, so 0x8201 is stored as -32255. The parameter must give back
    // 33281, which needs the word widened without its sign.
    received.words[kMuteMaskWord] = static_cast<int16_t>(0x8201);
    ASSERT_TRUE(sound.updateFromDevice(received));

    EXPECT_EQ(valueOf(sound, Preset_DistCircuitSelect), 0x0300);
    EXPECT_EQ(valueOf(sound, Preset_DistDrive), 0x3000);
    EXPECT_EQ(valueOf(sound, Preset_DelayTime), 0x2000);
    EXPECT_EQ(valueOf(sound, Preset_AnalogMode), 1);
    EXPECT_EQ(valueOf(sound, Preset_EffectSlot1), 7);
    EXPECT_EQ(valueOf(sound, Preset_EffectSlot8), 0);
    EXPECT_EQ(valueOf(sound, Preset_EffectSlot10), 6);
    EXPECT_EQ(valueOf(sound, Preset_EffectMuteMask), 0x8201) << "the word's 16 bits, not a clamped sign";
    juce::String name;
    ASSERT_TRUE(sound.getStringValue(Preset_Name, name));
    EXPECT_EQ(name, "Big Room");
}

TEST_F(FxObjects, TheCurrentPresetIsTheUnitsRecordWhereAValueIsBeyondItsParametersBounds)
{
    preset_t received{};
    std::memcpy(received.name, "Chain", 5);
    for (int position = 0; position < kChainLength; ++position)
        received.words[kFirstChainWord + position] = static_cast<int16_t>(position);
    received.words[kMuteMaskWord] = static_cast<int16_t>(0x03ff);
    ASSERT_TRUE(sound.updateFromDevice(received));

    // The record holds 9 for this slot, and the parameter limits it to 7. Taking the preset from
    // the parameters would therefore lose the unit's value.
    EXPECT_EQ(valueOf(sound, Preset_EffectSlot10), 7) << "the effect id within its bounds";
    const auto current = sound.getCurrentPreset();
    ASSERT_NE(current, nullptr);
    // Compares the whole struct, so the name's unused bytes and the words no parameter claims must
    // survive as well.
    EXPECT_EQ(std::memcmp(current.get(), &received, sizeof received), 0) << "the unit's own words, 8 and 9 among them";

    // The routing record's chain as well.
    sound.updateRoutingFromDevice(LqAsyncFxRouting{{4, 0, 1, 2, 3, 5, 6, 7, 9, 8}, 0x00F3});
    // Slot 9 was sent 9 and shows 7, while the words below keep the 9 and 8 as received.
    EXPECT_EQ(valueOf(sound, Preset_EffectSlot9), 7);
    EXPECT_EQ(sound.getCurrentPreset()->words[kFirstChainWord + 8], 9);
    EXPECT_EQ(sound.getCurrentPreset()->words[kFirstChainWord + 9], 8);
}

TEST_F(FxObjects, EveryChangeReachesTheCurrentPresetTheChainsAndTheNamesToo)
{
    ASSERT_TRUE(sound.updateFromDevice(preset_t{}));
    // Later single changes are written into this same preset, so the holder sees them. A whole new
    // preset from the device replaces it instead, which the end of the test relies on.
    const auto mirrored = sound.getCurrentPreset();

    sound.setValueFromGui(Preset_DelayTime, 0x1200);
    sound.setValueFromMachine(Preset_DistDrive, 0x2100, true);
    // Ten effect ids for the ten slots, then the mask. They must show up in the preset's words and
    // in the parameters alike.
    LqAsyncFxRouting routing{{4, 0, 1, 2, 3, 5, 6, 7, 0, 0}, 0x00F3};
    sound.updateRoutingFromDevice(routing);
    const auto current = sound.getCurrentPreset();
    EXPECT_EQ(current->words[kDelayTimeWord], 0x1200) << "a word above 47 too";
    EXPECT_EQ(current->words[kDriveWord], 0x2100);
    EXPECT_EQ(current->words[kFirstChainWord], 4);
    EXPECT_EQ(current->words[kFirstChainWord + 7], 7);
    EXPECT_EQ(current->words[kMuteMaskWord], 0x00F3);
    EXPECT_EQ(valueOf(sound, Preset_EffectSlot1), 4);
    EXPECT_EQ(valueOf(sound, Preset_EffectMuteMask), 0x00F3);

    // The name enters the preset in the unit's own bytes.
    const auto typed = juce::String::fromUTF8("Caf\xc3\xa9 Room");
    sound.setValueFromGui2(Preset_Name, typed);
    EXPECT_EQ(std::string(sound.getCurrentPreset()->name), editor_core::toDeviceCharacterSet(typed));
    // The typed text is ten bytes in UTF-8, since the accented letter takes two. Nine shows that
    // the preset holds the converted name.
    EXPECT_EQ(std::strlen(sound.getCurrentPreset()->name), 9u) << "one byte for the accented letter";

    // Holders of the old preset keep it whole.
    sound.updateFromDevice(preset_t{});
    // The old holder still has the edit made after it took the pointer, and the replacement with
    // zeros doesn't touch it.
    EXPECT_EQ(mirrored->words[kDelayTimeWord], 0x1200);
    EXPECT_EQ(sound.getCurrentPreset()->words[kDelayTimeWord], 0);
}

TEST_F(FxObjects, AHostsValueReachesThePresetWithoutAllocating)
{
    sound.updateFromDevice(preset_t{});
    sound.setValueFromHost(Preset_DistDrive, 0.0f); // the queue's first block
    // Counting starts only after one value has gone through, so the queue's first block isn't
    // charged to the call under test.
    editor_core::testing::AllocationCounter allocations;
    sound.setValueFromHost(Preset_DistDrive, 1.0f);
    EXPECT_EQ(allocations.count(), 0u);
    int maximum = 0;
    int minimum = 0;
    ASSERT_TRUE(sound.getRange(Preset_DistDrive, minimum, maximum));
    // The host's values are normalised, so 1.0 must arrive in the preset as the top of the
    // parameter's range.
    EXPECT_EQ(sound.getCurrentPreset()->words[kDriveWord], maximum);
}

TEST_F(FxObjects, TheSettingsRecordSetsEveryValueFromItsField)
{
    SettingsValues received{};
    received.fields[0] = 1;   // Active
    received.fields[10] = 5;  // MIDI channel main
    received.fields[11] = 9;  // MIDI channel FX
    // 7 is above the range and must read as 2: the object limits the value itself when it applies
    // the fields.
    received.fields[49] = 7;  // FX on channels (0..2): clamped
    // The fields left at zero don't make the update fail.
    ASSERT_TRUE(settings.updateFromDevice(received));
    EXPECT_EQ(valueOf(settings, Settings_Active), 1);
    EXPECT_EQ(valueOf(settings, Settings_MidiChannelMain), 5);
    EXPECT_EQ(valueOf(settings, Settings_MidiChannelFX), 9);
    EXPECT_EQ(valueOf(settings, Setting_FxActiveOnChannels), 2);
}
} // namespace
} // namespace linqora::solvenarfx::Solvenar
