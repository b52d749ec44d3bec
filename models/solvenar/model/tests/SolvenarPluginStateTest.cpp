/*
 * Checks how the plug-in state stores a Solvenar preset for total recall and puts it back. A
 * capture turns the model's current preset into base-64 text and keeps the effect's on/off state
 * beside it; a restore decodes and checks that text, sends the record to the unit and shows it in
 * the model. The fixture ties the state to a model over a scripted unit, so each test can compare
 * three views: the stored text, the frames sent and the values the model reports. Stored images
 * are in host order and sent records in the unit's order, which is why the tests swap bytes
 * between them.
 */
#include "editor/core/testing/ScriptedReads.h"
#include "foundation/testing/LogCapture.h"
#include "foundation/testing/ManualClock.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/SolvenarInterface.h"
#include "models/solvenar/model/SolvenarPluginState.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/data/StorageByteOrder.h"
#include "models/solvenar/model/data/tests/StorageFixtures.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace linqora::solvenar
{
namespace
{
using editor_core::testing::ScriptedReads;
using Bytes = std::vector<uint8_t>;
using solvenar::testing::UnitRecord;

const std::set<int> kSolvenarTypes{11, 27};

class SolvenarRecall : public ::testing::Test, protected ScriptedReads
{
protected:
    SolvenarRecall()
    {
        // Creates JUCE's message manager if there is none yet, before a test body runs. The
        // members below are already built when this body is entered.
        juce::MessageManager::getInstance();
        state.setInterface(&model);
    }

    // The preset records written on channel 1 from the frame given on.
    std::vector<Bytes> presetWritesSince(size_t frames) const
    {
        std::vector<Bytes> writes;
        // Other traffic, such as settings messages, is passed over, so a test can require an exact
        // list of preset records.
        for (const auto& t : sentSince(frames))
            if (t.header.cmd == editor_core::kRecordCommand && t.header.type == kItemPreset)
                writes.push_back(t.expanded());
        return writes;
    }

    // Puts a preset into the model as if the unit had reported it. The record starts zeroed and
    // the name is copied without a terminator, so the name must be shorter than its field.
    void applyPreset(const std::string& name, int drive)
    {
        preset_t preset{};
        std::memcpy(preset.name, name.data(), name.size());
        preset.values[2] = static_cast<int16_t>(drive);
        // A second word besides Drive, so that a restore can be seen to bring back more than the
        // one value.
        preset.values[36] = 0x4100;
        model.getSound().updateFromDevice(preset);
    }

    // The order of these members matters: the model's hooks use the clock, and the state holds a
    // pointer to the model, so the state is built last and destroyed first.
    foundation::testing::ManualClock clock;
    Solvenar::SolvenarInterface model{unit.getWorker(), jobs, editor_core::testing::manualHooks(clock)};
    SolvenarPluginState state{kSolvenarTypes};
};

TEST_F(SolvenarRecall, ACaptureStoresTheEffectStateAndTheNewestPresetRecord)
{
    model.getSettings().setValueFromMachine(Settings_Active, 1, false);
    applyPreset("Tape", 0x3000);
    state.captureTotalRecallState();

    // The second argument is the opposite of the expected value, so a property that was never
    // stored would not pass for a captured one. The check for the off state below does the same
    // with true.
    EXPECT_TRUE(state.getBoolProperty(EffectActive, false));
    const auto text = state.getPresetData();
    // JUCE writes the byte count and a dot before the base-64 characters, so the text itself shows
    // the image's size.
    EXPECT_TRUE(text.startsWith("142.")) << text;
    juce::MemoryBlock image;
    ASSERT_TRUE(image.fromBase64Encoding(text));
    ASSERT_EQ(image.getSize(), 142u);
    uint32_t header[3];
    std::memcpy(header, image.getData(), sizeof header);
    EXPECT_EQ(header[0], 0x56535650u);
    // The length word leaves out itself and the word before it: 142 - 8 = 134.
    EXPECT_EQ(header[1], 134u);
    EXPECT_EQ(header[2], 3u);

    // Without a preset the image stays; without an interface it empties.
    model.getSettings().setValueFromMachine(Settings_Active, 0, false);
    // The model's preset has not changed since the first capture, so only the effect state moves
    // and the text compares equal.
    state.captureTotalRecallState();
    EXPECT_FALSE(state.getBoolProperty(EffectActive, true));
    EXPECT_EQ(state.getPresetData(), text);
    state.setInterface(nullptr);
    state.captureTotalRecallState();
    EXPECT_EQ(state.getPresetData(), "");
    EXPECT_FALSE(state.restoreTotalRecallState());
}

TEST_F(SolvenarRecall, ARestoreSendsWhatTheCaptureEncodedAndShowsIt)
{
    applyPreset("Tape", 0x3000);
    state.captureTotalRecallState();
    juce::MemoryBlock image;
    ASSERT_TRUE(image.fromBase64Encoding(state.getPresetData()));
    Preset_storage_container hostOrder{};
    std::memcpy(&hostOrder, image.getData(), sizeof hostOrder);
    Preset_storage_container unitOrder{};
    // The last argument gives the direction: true from host to unit order, false from unit to host
    // order.
    Solvenar::byteSwapPresetRecord(hostOrder, unitOrder, true);
    const auto* unitBytes = reinterpret_cast<const uint8_t*>(&unitOrder);

    // A different preset replaces the captured one, so the name and Drive checked below can only
    // come from the restore.
    applyPreset("Other", 0x1000);
    const size_t before = unit.sentFrames().size();
    EXPECT_TRUE(state.restoreTotalRecallState());
    // The record may go out after the restore has returned, so wait for it before comparing.
    ASSERT_TRUE(testsupport::waitFor([&] { return ! presetWritesSince(before).empty(); }));
    EXPECT_EQ(presetWritesSince(before), (std::vector<Bytes>{Bytes(unitBytes, unitBytes + 142)}));
    int drive = 0;
    model.getSound().getValue(Preset_DistDrive, drive);
    EXPECT_EQ(drive, 0x3000);
    juce::String name;
    model.getSound().getStringValue(Preset_Name, name);
    EXPECT_EQ(name, "Tape");
    EXPECT_EQ(model.getSound().getCurrentPreset()->values[36], 0x4100);
}

TEST_F(SolvenarRecall, AnOlderLayoutIsAppliedAndSentWhole)
{
    // Layout 0 in host order: the header words turned round, the body as it is.
    auto unitImage = UnitRecord::preset(0).text(0, "Old").byte(32 + 2, 0x30).bytes(); // Drive, slot 2
    ASSERT_EQ(unitImage.size(), 90u);
    Preset_storage_container unitRecord{};
    std::memcpy(&unitRecord, unitImage.data(), unitImage.size());
    Preset_storage_container hostRecord{};
    Solvenar::byteSwapPresetRecord(unitRecord, hostRecord, false);
    // Only the 90 bytes of the old layout are encoded, not the whole container, so the decoded
    // size matches that layout.
    state.setPresetData(juce::MemoryBlock(&hostRecord, 90).toBase64Encoding());
    ASSERT_EQ(model.getSound().getCurrentPreset(), nullptr) << "no preset read yet";

    const size_t before = unit.sentFrames().size();
    EXPECT_TRUE(state.restoreTotalRecallState());
    // The record goes out at the full 142 bytes: the old 90 unchanged, then 52 zero bytes. Only
    // the model's view is widened, where Drive's single byte 0x30 reads as 0x3000, the high half
    // of the word.
    Bytes expected = unitImage;
    expected.resize(142, 0);
    ASSERT_TRUE(testsupport::waitFor([&] { return ! presetWritesSince(before).empty(); }));
    EXPECT_EQ(presetWritesSince(before), std::vector<Bytes>{expected});
    int drive = 0;
    model.getSound().getValue(Preset_DistDrive, drive);
    EXPECT_EQ(drive, 0x3000);
}

TEST_F(SolvenarRecall, TheEffectChannelsAndOnOffStateGoFirstEvenWhenThePresetFailsItsCheck)
{
    // A layout 3 record whose length word says 132 where 134 belongs. It decodes from base-64 and
    // has the full size, so the refusal comes from the check of its content.
    auto shortLength = UnitRecord::preset(3).lengthWord(132).bytes();
    Preset_storage_container unitRecord{};
    std::memcpy(&unitRecord, shortLength.data(), shortLength.size());
    Preset_storage_container hostRecord{};
    Solvenar::byteSwapPresetRecord(unitRecord, hostRecord, false);
    state.setPresetData(juce::MemoryBlock(&hostRecord, sizeof hostRecord).toBase64Encoding());
    state.setBoolProperty(EffectActive, true);
    model.getSettings().setValueFromMachine(Setting_FxActiveOnChannels, 2, false);

    const size_t before = unit.sentFrames().size();
    // False reports the refused preset only; the two settings have been applied all the same.
    EXPECT_FALSE(state.restoreTotalRecallState());
    // {item, protocol id, value} of each settings message on channel 0.
    const auto settingsSent = [&] {
        // One copy supplies both iterators below, so frames that arrive meanwhile cannot upset the
        // range.
        const auto all = unit.sentFrames();
        editor_core::testing::WireReader reader;
        reader.readAll({all.begin() + static_cast<std::ptrdiff_t>(before), all.end()});
        std::vector<std::vector<int>> sent;
        for (const auto& t : reader.onChannel(0))
            sent.push_back({t.header.type, editor_core::testing::recordWord(t.payload, 2),
                            editor_core::testing::recordWord(t.payload, 4)});
        return sent;
    };
    ASSERT_TRUE(testsupport::waitFor([&] { return settingsSent().size() >= 2; }));
    // The channels (201) come from the model's own setting of 2 and go before the on/off state
    // (200), which comes from the stored property.
    EXPECT_EQ(settingsSent(), (std::vector<std::vector<int>>{{kItemSettingsValue, 201, 2}, {kItemSettingsValue, 200, 1}}));
    EXPECT_TRUE(presetWritesSince(before).empty());
    int active = 0;
    model.getSettings().getValue(Settings_Active, active);
    EXPECT_EQ(active, 1);
}

TEST_F(SolvenarRecall, AnImageThatFailsItsCheckOrDoesNotDecodeIsNotApplied)
{
    auto shortLength = UnitRecord::preset(3).lengthWord(132).bytes();
    Preset_storage_container unitRecord{};
    std::memcpy(&unitRecord, shortLength.data(), shortLength.size());
    Preset_storage_container hostRecord{};
    Solvenar::byteSwapPresetRecord(unitRecord, hostRecord, false);
    struct Case
    {
        const char* what;
        juce::String text;
        const char* log;
    };
    // A null log means that no message is looked for. The damaged count claims 2000000000 bytes in
    // front of four characters of data.
    const Case cases[] = {
        {"length 132", juce::MemoryBlock(&hostRecord, sizeof hostRecord).toBase64Encoding(), nullptr},
        {"not base-64", "142.not*base64", "Error decoding base64 total recall data"},
        {"a damaged count", "2000000000.AAAA", "Error decoding base64 total recall data"},
        {"empty", "", nullptr},
    };
    for (const auto& c : cases)
    {
        foundation::testing::LogCapture log;
        state.setPresetData(c.text);
        const size_t before = unit.sentFrames().size();
        EXPECT_FALSE(state.restoreTotalRecallState()) << c.what;
        EXPECT_TRUE(presetWritesSince(before).empty()) << c.what;
        // No preset was ever applied in this test, so any preset found here would have come from
        // the refused image.
        EXPECT_EQ(model.getSound().getCurrentPreset(), nullptr) << c.what;
        if (c.log != nullptr)
        {
            EXPECT_TRUE(log.has(c.log)) << c.what;
        }
        EXPECT_EQ(state.getPresetData(), c.text) << "a restore leaves the state as it is";
    }
}
} // namespace
} // namespace linqora::solvenar
