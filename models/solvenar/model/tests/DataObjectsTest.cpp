/*
 * Exercises the two data objects, Sound for the preset and Settings for the unit's settings,
 * against a test link that collects what they send. Values enter from the editor, the host or the
 * unit and are then looked for in the object, in the messages on the link and in the current
 * preset record. Each object answers only for its own registered identifiers. The first preset
 * received creates the record that later changes are written to.
 */
#include "editor/core/DeviceCharacterSet.h"
#include "editor/core/testing/UnitLink.h"
#include "editor/core/tests/AllocationCounter.h"
#include "foundation/testing/ManualClock.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace linqora::solvenar::Solvenar
{
namespace
{
using editor_core::testing::Entry;

// The clock and the link are declared first because both objects are built from them; members are
// destroyed in reverse order, so the objects go first.
struct SolvenarObjects : ::testing::Test
{
    foundation::testing::ManualClock clock;
    editor_core::testing::UnitLink unit;
    Sound sound{unit.processor(), nullptr, editor_core::testing::manualHooks(clock)};
    Settings settings{unit.processor(), nullptr, editor_core::testing::manualHooks(clock)};
};

int valueOf(const editor_core::MachineDataObject& object, const juce::Identifier& id)
{
    // The start value lies far outside the 16-bit range of stored values, so a lookup that leaves
    // it untouched also fails the caller's comparison.
    int value = 0x7FFFFFFF;
    EXPECT_TRUE(object.getValue(id, value)) << id.toString();
    return value;
}

TEST_F(SolvenarObjects, ShownValuesTruncateTheScaledStoredValue)
{
    struct Case
    {
        const SolvenarDataObject& object;
        juce::Identifier id;
        int stored;
        int shown;
    };
    const juce::Identifier unregistered("Preset_NotOneOfOurs");
    // Bipolar values lose the centre first: (32640 - 16384) / 128 = 127. The two cases 127 units
    // either side of the centre both show 0, because the division truncates toward zero instead of
    // rounding down to -1.
    const Case cases[] = {
        // Bipolar, step 128, not high resolution.
        {sound, Preset_EnvDepth2, 0x4000, 0},
        {sound, Preset_EnvDepth2, 0, -128},
        {sound, Preset_EnvDepth2, 32640, 127},
        {sound, Preset_EnvDepth2, 0x4000 + 127, 0},
        {sound, Preset_EnvDepth2, 0x4000 - 127, 0},
        // Bipolar and high resolution: a step of 256 counts as 1.
        {sound, Preset_EqualizerLow, 16384, 0},
        {sound, Preset_EqualizerLow, 32512, 16128},
        // Unipolar, step 256, not high resolution.
        {sound, Preset_LfoStartPhase, 0x7F00, 127},
        {sound, Preset_LfoStartPhase, 0x7FFF, 127},
        // High resolution: shown as stored.
        {sound, Preset_DistDrive, 0x7F00, 0x7F00},
        {sound, unregistered, 1234, 1234},
        {settings, Settings_Active, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.object.unscaleValue(c.id, c.stored), c.shown) << c.id.toString() << " " << c.stored;

    EXPECT_EQ(sound.scaleValue(Preset_EnvDepth2, 0), 0x4000);
    EXPECT_EQ(sound.scaleValue(Preset_EnvDepth2, -128), 0);
    EXPECT_EQ(sound.scaleValue(Preset_EqualizerLow, 16128), 32512);
    // 1.9 * 128 = 243.2. The centre is added before the fraction is dropped, so 16627.2 becomes
    // 16627 and 16140.8 becomes 16140, which is 244 below the centre and not 243.
    EXPECT_EQ(sound.scaleDoubleValue(Preset_EnvDepth2, 1.9), 0x4000 + 243);
    EXPECT_EQ(sound.scaleDoubleValue(Preset_EnvDepth2, -1.9), 0x4000 - 244) << "16140.8 truncated";
    EXPECT_EQ(sound.scaleValue(unregistered, 77), 77);
    EXPECT_EQ(sound.scaleDoubleValue(unregistered, 7.9), 7);
}

TEST_F(SolvenarObjects, DestinationFlagsAnswerOnlyForRegisteredParameters)
{
    bool flag = true;
    const juce::Identifier unregistered("Preset_NotOneOfOurs");
    EXPECT_FALSE(sound.isLfoDestination(unregistered, flag));
    EXPECT_FALSE(sound.isEnvelopeDestination(unregistered, flag));
    EXPECT_FALSE(sound.isControlInputDestination(unregistered, flag));
    // An identifier is looked up among the object's own parameters, so a valid preset key is
    // unknown to the settings.
    EXPECT_FALSE(settings.isLfoDestination(Preset_FilterFrequency, flag)) << "the preset's, not the settings'";

    // The return value tells whether the parameter is registered and the flag carries the answer,
    // so true with a false flag is a proper reply.
    ASSERT_TRUE(sound.isLfoDestination(Preset_FilterFrequency, flag));
    EXPECT_TRUE(flag);
    ASSERT_TRUE(sound.isLfoDestination(Preset_DistCircuitSelect, flag));
    EXPECT_FALSE(flag);
    ASSERT_TRUE(settings.isControlInputDestination(Settings_Tempo, flag));
    EXPECT_FALSE(flag);
}

TEST_F(SolvenarObjects, EachValueLeavesAsOneMessageOfItsObjectsItem)
{
    struct Case
    {
        SolvenarDataObject& object;
        juce::Identifier id;
        int value;
        Entry sent;
    };
    // The number in a message is not the index in the preset record: Preset_DistDrive leaves as 21
    // but is kept in values[2], and Preset_EnvDepth2 leaves as 42 but is kept in values[36].
    const Case cases[] = {
        {sound, Preset_DistDrive, 0x4000, {kItemPresetValue, 0, 0, 21, 0x4000}},
        {sound, Preset_EnvDepth2, 0x7F80, {kItemPresetValue, 0, 0, 42, 0x7F80}},
        {settings, Settings_Active, 1, {kItemSettingsValue, 0, 0, 200, 1}},
        {settings, Setting_FxActiveOnChannels, 2, {kItemSettingsValue, 0, 0, 201, 2}},
    };
    for (const auto& c : cases)
    {
        c.object.setValueFromMachine(c.id, c.value, false);
        EXPECT_TRUE(c.object.transmitToMachine(c.id)) << c.id.toString();
        // Exactly one entry may be waiting, so storing a value that came from the unit must not
        // send it back; only transmitToMachine does.
        EXPECT_EQ(unit.takeEntries(), std::vector<Entry>{c.sent}) << c.id.toString();
    }

    const juce::Identifier unregistered("Preset_NotOneOfOurs");
    EXPECT_FALSE(sound.transmitToMachine(unregistered));
    EXPECT_FALSE(settings.transmitToMachine(Preset_DistDrive));
    EXPECT_FALSE(settings.transmitToMachine(Preset_Name));
    // A refused identifier must leave the link silent as well as return false.
    EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(SolvenarObjects, TheNameLeavesAsThirtyTwoBytesOfThePresetNameItem)
{
    struct Case
    {
        std::string typed;
        std::string sent; // the 32 bytes up to their zeros
    };
    const Case cases[] = {
        {"Fuzz", "Fuzz"},
        {"abc", "abc"},
        {std::string(40, 'x'), std::string(32, 'x')},
    };
    for (const auto& c : cases)
    {
        // A name typed in the editor is sent by the setter itself, without a call to
        // transmitToMachine.
        ASSERT_TRUE(sound.setValueFromGui2(Preset_Name, juce::String(c.typed)));
        const auto records = unit.takeRecords();
        ASSERT_EQ(records.size(), 1u) << c.typed;
        const auto& record = records.front();
        EXPECT_EQ(record.header.cmd, editor_core::kRecordCommand);
        EXPECT_EQ(record.header.type, kItemPresetName);
        EXPECT_EQ(record.header.index, 0);
        ASSERT_EQ(record.payload.size(), kStoredNameLength);
        // The expected payload starts as zeros, so a short name must arrive padded to the full
        // length. The 40 characters are cut to 32 and leave no room for a terminator.
        std::vector<uint8_t> expected(kStoredNameLength, 0);
        std::memcpy(expected.data(), c.sent.data(), c.sent.size());
        EXPECT_EQ(record.payload, expected) << c.typed;
    }
}

TEST_F(SolvenarObjects, BeforeAnyPresetAChangeTouchesOnlyTheObject)
{
    // The change succeeds and is kept in the object, but it must not create a preset record,
    // because none has been received yet.
    EXPECT_TRUE(sound.setValueFromGui(Preset_DistDrive, 0x2000));
    EXPECT_EQ(valueOf(sound, Preset_DistDrive), 0x2000);
    EXPECT_EQ(sound.getCurrentPreset(), nullptr);
}

TEST_F(SolvenarObjects, AnAppliedPresetIsMirroredAndKeptInStepWithEveryChange)
{
    preset_t received{};
    // The record starts zeroed, so the ten copied characters are followed by a terminator.
    std::memcpy(received.name, "Dirty Lead", 10);
    received.values[2] = 0x3000;  // Drive
    received.values[30] = 0x7FFF; // LFO fade, above its maximum 32512
    ASSERT_TRUE(sound.updateFromDevice(received));

    EXPECT_EQ(valueOf(sound, Preset_DistDrive), 0x3000);
    // 32512 is 0x7F00; the object clamps the received 0x7FFF when it takes the value over.
    EXPECT_EQ(valueOf(sound, Preset_LfoFade), 32512);
    juce::String name;
    ASSERT_TRUE(sound.getStringValue(Preset_Name, name));
    EXPECT_EQ(name, "Dirty Lead") << "the name keeps its case";

    const auto mirrored = sound.getCurrentPreset();
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(mirrored->values[30], 32512) << "the clamped value is written back";
    EXPECT_EQ(mirrored->values[2], 0x3000);

    // A change from the editor and one from the unit both reach the record.
    sound.setValueFromGui(Preset_DistDrive, 0x1000);
    // The two setters stand for the two sources of a change; values[36] shows that one coming from
    // the unit is mirrored too.
    sound.setValueFromMachine(Preset_EnvDepth2, 0x4100, true);
    EXPECT_EQ(sound.getCurrentPreset()->values[2], 0x1000);
    EXPECT_EQ(sound.getCurrentPreset()->values[36], 0x4100) << "device number 36";

    // The name enters the record in the unit's own bytes.
    sound.setValueFromGui2(Preset_Name, juce::String::fromUTF8("Caf\xc3\xa9 Drive"));
    const std::string unitBytes = editor_core::toDeviceCharacterSet(juce::String::fromUTF8("Caf\xc3\xa9 Drive"));
    // The stored name is read up to its first NUL and must equal the converted text: ten bytes,
    // where UTF-8 would need eleven.
    EXPECT_EQ(std::string(sound.getCurrentPreset()->name), unitBytes);
    EXPECT_EQ(unitBytes.size(), 10u) << "one byte for the accented letter";

    // Holders of the old record keep it whole.
    preset_t next{};
    sound.updateFromDevice(next);
    // The pointer was taken while the drive was 0x3000, yet it reads 0x1000: single changes are
    // written into the shared record, whereas a newly received preset gets a record of its own and
    // leaves this one as it was.
    EXPECT_EQ(mirrored->values[2], 0x1000);
    EXPECT_EQ(sound.getCurrentPreset()->values[2], 0);
    EXPECT_NE(sound.getCurrentPreset(), mirrored);
}

TEST_F(SolvenarObjects, AHostsValueReachesTheRecordWithoutAllocating)
{
    // A preset must be in place first, since without one there is no record for the host's value
    // to reach.
    sound.updateFromDevice(preset_t{});
    sound.setValueFromHost(Preset_DistDrive, 0.0f); // the queue's first block
    // Counting starts after the warm-up call, so only the next change has to get by without
    // allocating.
    editor_core::testing::AllocationCounter allocations;
    sound.setValueFromHost(Preset_DistDrive, 1.0f);
    EXPECT_EQ(allocations.count(), 0u);
    // The host's 1.0 stands for the top of the parameter's range, 0x7F00.
    EXPECT_EQ(sound.getCurrentPreset()->values[2], 0x7F00);
}

TEST_F(SolvenarObjects, TheSettingsRecordSetsEveryValueFromItsOffset)
{
    settings_t received{};
    // setValueAt takes a byte offset, and each value is two bytes wide, so the offset is twice the
    // device number: the tempo, number 4, is at byte 8.
    received.setValueAt(2 * 0, 1);      // Settings_Active, device number 0
    received.setValueAt(2 * 4, 12000);  // Settings_Tempo, device number 4
    received.setValueAt(2 * 94, 3);     // the effect channels (0..2): clamped
    ASSERT_TRUE(settings.updateFromDevice(received));
    EXPECT_EQ(valueOf(settings, Settings_Active), 1);
    EXPECT_EQ(valueOf(settings, Settings_Tempo), 12000);
    // Received settings are clamped like preset values: 3 is above the maximum and becomes 2.
    EXPECT_EQ(valueOf(settings, Setting_FxActiveOnChannels), 2);
}

TEST_F(SolvenarObjects, ThirtyFourPresetValuesAreHostParametersAndNoSettings)
{
    const auto host = sound.getParameterIds(0);
    ASSERT_EQ(host.size(), 34u);
    EXPECT_EQ(host.front(), Preset_DistCircuitSelect);
    // Right behind the filter's frequency: the eleventh of the preset's
    // values, the tenth of its host parameters.
    EXPECT_EQ(host[9], Preset_FilterFrequencyPan);
    EXPECT_EQ(host[8], Preset_FilterFrequency);
    const auto all = sound.getAllParameterIds();
    // The eleventh value has index 10, so ten places back is the first entry, Preset_None. The
    // host's list starts with Preset_DistCircuitSelect instead, which puts the same parameter at
    // index 9 there.
    const auto position = std::find(all.begin(), all.end(), Preset_FilterFrequencyPan) - all.begin();
    EXPECT_EQ(all[static_cast<size_t>(position) - 10], Preset_None);
    EXPECT_EQ(host.back(), Preset_LfoDepth2);
    // All 34 host parameters are in group 0, and the settings offer the host none.
    EXPECT_TRUE(sound.getParameterIds(1).empty());
    EXPECT_TRUE(settings.getParameterIds(0).empty());
    EXPECT_EQ(sound.getAllParameterIds().size(), 44u);
    // 35 keys with the "Settings_" prefix and the one with "Setting_" make 36; the three further
    // settings keys of the +FX are not part of this object.
    EXPECT_EQ(settings.getAllParameterIds().size(), 36u);
}
} // namespace
} // namespace linqora::solvenar::Solvenar
