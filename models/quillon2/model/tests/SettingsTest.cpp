/*
 * Feeds settings records and single values into a settings object and checks the parameter values,
 * sample slot names, change messages and requests for the kit that result. A record goes from
 * stored bytes through decodeSettings to updateFromDevice, a single value through the machine or
 * GUI setter; both ways reach the rule that a mode mask losing a bit requests the kit. Slot names
 * join two stores, the slot's key from the record and the name kept under that key in the sample
 * information cache, so a filled slot shows as waiting until its name is there.
 */
#include "editor/core/TrackSettingsIdentifiers.h"
#include "editor/core/testing/DataObjectValues.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/tests/KitTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::quillon2::Ferrowane
{
namespace
{
using testing::KitObjects;
using testing::Order;
using testing::RecordImage;
using widgets::testing::ChangeMessageCounter;

constexpr size_t kMuteMask = 12;
constexpr size_t kActiveEditTrack = 7;
constexpr size_t kActiveParamPage = 8;
// Track n, counted from 1, has its level at 94 + 2 * n because word 0 belongs to the mask; track
// 16 is at 126.
constexpr size_t kLevels = 94;
constexpr size_t kSampleSlotsAt = 251;
constexpr size_t kSlotBytes = 16;

using editor_core::testing::valueOf;

RecordImage settingsImage()
{
    RecordImage image = testing::validSettings(Order::Unit);
    image.u8(kActiveEditTrack, 9).u8(kActiveParamPage, 4).u16(kMuteMask, 0x0005);
    // The level block: the global mode mask, then the track levels.
    image.u16(kLevels, 0x1C).u16(kLevels + 2 * 1, 0x1000).u16(kLevels + 2 * 16, 0x7F00);
    // Slot 5 holds sample key 0xCAFE with 44100 as its second value; slot
    // 1023 key 77.
    image.u32(kSampleSlotsAt + kSlotBytes * 5 + 4, 0xCAFE).u32(kSampleSlotsAt + kSlotBytes * 5 + 8, 44100);
    image.u32(kSampleSlotsAt + kSlotBytes * 1023 + 4, 77);
    return image;
}

TEST_F(KitObjects, ASettingsRecordFillsTheSettingsWithoutMovingTheHost)
{
    // Attached before the record arrives, so that a count still at zero shows the update did not
    // echo into the host.
    editor_core::testing::CountingHostParameter host;
    settings.setHostParameter(Settings_TrackMute1, &host);
    settings.setHostParameter(Settings_TrackSolo1, &host);
    ChangeMessageCounter slotMessages(settings);

    auto record = testing::decodeSettings(settingsImage());
    record->trackSoloMask = 0x4002; // the stored record carries none
    ASSERT_TRUE(settings.updateFromDevice(*record));

    EXPECT_EQ(valueOf(settings, Settings_ActiveEditTrack), 9);
    EXPECT_EQ(valueOf(settings, Settings_ActiveSynthParamPage), 4);
    EXPECT_EQ(valueOf(settings, Settings_GlobalModeMask), 0x1C);
    EXPECT_EQ(valueOf(settings, Settings_TrackLevel1), 0x1000);
    EXPECT_EQ(valueOf(settings, Settings_TrackLevel16), 0x7F00);
    for (int track = 0; track < kTrackCount; ++track)
    {
        SCOPED_TRACE(track);
        const auto t = static_cast<unsigned>(track);
        // Bit n of a mask stands for track n counted from 0: 0x0005 mutes tracks 0 and 2, 0x4002
        // solos 1 and 14. A set bit reads back as 256, not 1.
        EXPECT_EQ(valueOf(settings, editor_core::getTrackMuteIdentifier(t, 16)), track == 0 || track == 2 ? 256 : 0);
        EXPECT_EQ(valueOf(settings, editor_core::getTrackSoloIdentifier(t, 16)), track == 1 || track == 14 ? 256 : 0);
    }
    EXPECT_EQ(host.calls, 0);
    // One message per stored slot and one at the end.
    EXPECT_EQ(slotMessages.take(), kSampleSlotEntries + 1);
    // A clearing mask from the unit asks for the kit as well.
    EXPECT_EQ(kitUpdates, 0);
    // 0x1C to 0x0C drops bit 4, and one lost bit is enough to ask for the kit.
    record->levels[0] = 0x0C;
    settings.updateFromDevice(*record);
    EXPECT_EQ(kitUpdates, 1);
}

TEST_F(KitObjects, SampleSlotsAreNamedFromTheSampleInformation)
{
    juce::String name = "untouched";
    EXPECT_TRUE(settings.getSampleName(0, name));
    EXPECT_EQ(name, "OFF");
    name = "untouched";
    // Before a record arrives the getters refuse and leave the caller's variable as it was.
    EXPECT_FALSE(settings.getSampleName(5, name));
    EXPECT_EQ(name, "untouched");
    int word = -1;
    EXPECT_FALSE(settings.getSampleHash(5, word));
    EXPECT_FALSE(settings.getSampleSize(5, word));
    EXPECT_EQ(word, -1);

    settings.updateFromDevice(*testing::decodeSettings(settingsImage()));
    // The key is known now but its name is not: the call still returns false, yet it does write
    // the placeholder into the name.
    EXPECT_FALSE(settings.getSampleName(5, name));
    EXPECT_EQ(name, "<wait>");
    EXPECT_TRUE(settings.getSampleHash(5, word));
    EXPECT_EQ(word, 0xCAFE);
    EXPECT_TRUE(settings.getSampleSize(5, word));
    EXPECT_EQ(word, 44100);

    settings.getSampleInfoCache().storeName(0xCAFE, "KICK 01");
    settings.getSampleInfoCache().storeName(77, "LAST");
    EXPECT_TRUE(settings.getSampleName(5, name));
    EXPECT_EQ(name, "KICK 01");
    EXPECT_FALSE(settings.getSampleName(kSampleSlotEntries, name));

    juce::StringArray names;
    settings.getSampleSlotNames(names);
    ASSERT_EQ(names.size(), kSampleSlotEntries);
    EXPECT_EQ(names[0], "OFF");
    EXPECT_EQ(names[5], "KICK 01");
    EXPECT_EQ(names[1023], "LAST");
    // Every other slot holds key 0, the empty slot's own name.
    EXPECT_EQ(names[6], "---");
}

TEST_F(KitObjects, AFreshSettingsObjectListsEverySlotButTheFirstAsWaiting)
{
    juce::StringArray names;
    settings.getSampleSlotNames(names);
    ASSERT_EQ(names.size(), kSampleSlotEntries);
    EXPECT_EQ(names[0], "OFF");
    // indexOf gives the first match, so 1 means slot 0 is not waiting and slot 1 is.
    EXPECT_EQ(names.indexOf("<wait>"), 1);
    EXPECT_EQ(names.strings.getLast(), "<wait>");
    EXPECT_EQ(valueOf(settings, Settings_TrackLevel16), 25600);
    EXPECT_EQ(settings.getParameterName(Settings_TrackSolo16), "T16 Solo");
    EXPECT_EQ(settings.getParameterName(Settings_ActiveEditTrack), "T1 Active Track");
    EXPECT_EQ(settings.getParameterName(Settings_GlobalModeMask), "Global Mix Mode");
}

TEST_F(KitObjects, OnlyAMaskThatClearsABitAsksForTheKit)
{
    struct Case
    {
        const char* what;
        std::vector<int> masks;
        int kitUpdates;
    };
    // Only a bit going from 1 to 0 counts: 768 is 0x300 and 256 is 0x100, so that step drops bit
    // 9, while the reverse only adds it. 0x1F, 0x0F, 0x07 drops bit 4 and then bit 3, one request
    // each.
    const Case cases[] = {
        {"first change", {768}, 0},
        {"768 to 256", {768, 256}, 1},
        {"256 to 768", {256, 768}, 0},
        {"same mask", {768, 768}, 0},
        {"cleared twice", {0x1F, 0x0F, 0x07}, 2},
        {"to zero", {4, 0}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        int updates = 0;
        Settings fresh{unit.processor(), [&updates] { ++updates; }, testing::manualHooks(clock)};
        for (const int mask : c.masks)
            fresh.setValueFromMachine(Settings_GlobalModeMask, mask, false);
        EXPECT_EQ(updates, c.kitUpdates);
    }
    // The user's edit takes the same path, and the entry still leaves.
    settings.setValueFromMachine(Settings_GlobalModeMask, 768, false);
    settings.setValueFromGui(Settings_GlobalModeMask, 256);
    EXPECT_EQ(kitUpdates, 1);
    // Other parameters never ask.
    settings.setValueFromMachine(Settings_TrackMute1, 256, false);
    // This clears a bit too, but in a mute value, so the count must stay.
    settings.setValueFromMachine(Settings_TrackMute1, 0, false);
    EXPECT_EQ(kitUpdates, 1);
}
} // namespace
} // namespace linqora::quillon2::Ferrowane
