// The Marrowin's device interface against a scripted unit: the unit's
// notifications as one table, the reads of an open, each update job's
// request and what its answer changes.

#include "models/marrowin/model/MarrowinInterface.h"

#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/ScriptedReads.h"
#include "foundation/ReportPrint.h"
#include "models/marrowin/model/KitDataObject.h"
#include "models/marrowin/model/SettingsDataObject.h"
#include "models/marrowin/model/SoundDataObject.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"
#include "models/marrowin/model/data/ParameterMaps.h"
#include "models/marrowin/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace linqora::marrowin::Marrowin
{
namespace
{
using editor_core::testing::ScriptedReads;
using editor_core::testing::textOf;
using editor_core::testing::valueOf;
using testing::Order;
using testing::RecordImage;
using Request = ScriptedReads::Request;
using Status = ScriptedReads::Status;

// What answerLast gives for a job that ran to its end; an empty optional would compare unequal.
constexpr auto kFinished = std::optional<Status>(juce::ThreadPoolJob::jobHasFinished);

// The unit's numbers of the parameters the notifications name.
constexpr uint16_t kAmpVolumeLq = 78;
constexpr uint16_t kDelayTimeLq = 90;
constexpr uint16_t kTrackLevelLq = 10;
constexpr uint16_t kTrackMuteLq = 9;

// A fresh interface for each test, driven by a scripted unit and a job list instead of a device. A
// test posts an update, then answerLast checks the request that the job makes and feeds it the
// given bytes; the test then reads the data objects.
class MarrowinInterfaceTest : public ::testing::Test, protected ScriptedReads
{
protected:
    // Runs once before the first test of the suite, so the parameter maps exist before any fixture
    // builds its interface.
    static void SetUpTestSuite()
    {
        const foundation::ScopedReportCapture quiet;
        buildParameterMaps();
    }

    // The worker and the job list come from the ScriptedReads base, which is constructed before
    // these members. The two references below bind to objects inside the model and therefore have
    // to follow it.
    MarrowinInterface model{unit.getWorker(), jobs};
    Kit& kit = model.getKitObject();
    Settings& settings = model.getSettingsObject();
};

using NotificationCase = ScriptedReads::NotificationRow<MarrowinInterface>;

// A row gives the notification's type, index, parameter number and value, then the jobs and the
// read request expected, a reader with the value it must show, whether the host parameter is told,
// and the error logged. The rows share one model and run in order: the parameter of no row expects
// the 5555 that the row before it left.
TEST_F(MarrowinInterfaceTest, NotificationsPostTheirJobsOrSetTheirValues)
{
    // One counter serves five parameters. Sound 1 carries none, so its volume changes without the
    // host being told, while the same notification for track 9 lands on sound 3 and does tell it.
    editor_core::testing::CountingHostParameter host;
    kit.getSound(3).setHostParameter(Sound_AmpVolume, &host);
    kit.getFx().setHostParameter(FX_DelayTime, &host);
    kit.setHostParameter(Kit_TrackLevel3, &host);
    kit.setHostParameter(Kit_PatternTrackMute2, &host);
    settings.setHostParameter(Settings_TrackMute6, &host);

    // Captures the track by value, because the returned reader outlives this call.
    auto volumeOf = [](int track) {
        return [track](MarrowinInterface& m) { return valueOf(m.getKitObject().getSound(track), Sound_AmpVolume); };
    };
    // Counts over all four tracks, so that a mute for an index outside the kit shows up even if it
    // lands on the wrong track. Library positions in the rows select a bank of 256: 300 asks for
    // bank 1, while 5000, which would give 19, asks for bank 15.
    auto mutesSet = [](MarrowinInterface& m) {
        int set = 0;
        for (int track = 0; track < 4; ++track)
            set += valueOf(m.getKitObject(), getKitPatternTrackMuteIdentifier(track)) != 0 ? 1 : 0;
        return set;
    };
    // clang-format off
    const std::vector<NotificationCase> rows = {
        {"sound", 4, 2, 0, 0, {"UpdateSound"}, {4, 2, 2, 0}, {}, 0, false, nullptr},
        {"sound parameter of track 9: the last track", 5, 9, kAmpVolumeLq, 7777, {}, {}, volumeOf(3), 7777, true, nullptr},
        {"sound parameter", 5, 1, kAmpVolumeLq, 5555, {}, {}, volumeOf(1), 5555, false, nullptr},
        {"sound parameter of no row", 5, 1, 18, 1111, {}, {}, volumeOf(1), 5555, false, nullptr},
        {"sound setup", 6, 3, 0, 0, {"UpdateSoundSetup"}, {6, 3, 3, 0}, {}, 0, false, nullptr},
        {"effect setup: read as type 9", 7, 0, 0, 0, {"UpdateFxSetup"}, {9, 8, 8, 0}, {}, 0, false, nullptr},
        {"effect parameter", 8, 8, kDelayTimeLq, 4096, {}, {}, [](auto& m) { return valueOf(m.getKitObject().getFx(), FX_DelayTime); }, 4096, true, nullptr},
        {"kit", 13, 0, 0, 0, {"UpdateKit"}, {13, 0, 0, 0}, {}, 0, false, nullptr},
        {"kit parameter of its index", 14, 2, kTrackLevelLq, 1234 << 4, {}, {}, [](auto& m) { return valueOf(m.getKitObject(), Kit_TrackLevel3); }, 1234 << 4, true, nullptr},
        {"kit parameter clamped", 14, 2, kTrackLevelLq, 0x8000, {}, {}, [](auto& m) { return valueOf(m.getKitObject(), Kit_TrackLevel3); }, 0x7F00, true, nullptr},
        {"voice configuration", 16, 0, 0, 0, {"UpdateKitSetup"}, {16, 0, 0, 0}, {}, 0, false, nullptr},
        {"17: silent", 17, 0, 0, 0, {}, {}, {}, 0, false, nullptr},
        {"18: silent", 18, 0, 0, 0, {}, {}, {}, 0, false, nullptr},
        {"22: silent", 22, 0, 0, 0, {}, {}, {}, 0, false, nullptr},
        {"settings", 25, 0, 0, 0, {"UpdateSettings"}, {25, 0, 0, 0}, {}, 0, false, nullptr},
        {"settings parameter of its index", 26, 5, kTrackMuteLq, 256, {}, {}, [](auto& m) { return valueOf(m.getSettingsObject(), Settings_TrackMute6); }, 256, true, nullptr},
        {"pool", 37, 0, 0, 0, {"UpdateSoundPool"}, {37, 0, 0, 0}, {}, 0, false, nullptr},
        {"library position 5000", 39, 0, 0, 5000, {"UpdateSoundLibrary"}, {39, 15, 0, 0}, {}, 0, false, nullptr},
        {"library position 300", 39, 0, 0, 300, {"UpdateSoundLibrary"}, {39, 1, 0, 0}, {}, 0, false, nullptr},
        {"total recall state, low byte", 40, 0, 0, 0x0105, {}, {}, [](auto& m) { return int(m.getTotalRecallState().getState()); }, 5, false, nullptr},
        {"session id", 41, 0, 0, 0, {"UpdateTotalRecallSessionId"}, {41, 0, 0, 0}, {}, 0, false, nullptr},
        {"pattern mute of track 5: none", 42, 4, 0, 256, {}, {}, mutesSet, 0, false, nullptr},
        {"pattern mute of track 2, not the host's", 42, 1, 0, 256, {}, {}, [](auto& m) { return valueOf(m.getKitObject(), Kit_PatternTrackMute2); }, 256, false, nullptr},
        {"pattern settings", 43, 0, 0, 0, {"UpdatePatternSettings"}, {43, 0, 0, 0}, {}, 0, false, nullptr},
        {"type 9", 9, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 9"},
        {"type 15", 15, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 15"},
        {"type 44", 44, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 44"},
    };
    // clang-format on
    expectNotificationRows(model, rows, host, 9);
    // The mute for index 4 left the count at 0, and the later one for index 1 raised it to 1.
    EXPECT_EQ(mutesSet(model), 1) << "only track 2's";
}

TEST_F(MarrowinInterfaceTest, AnOpenReadsItsSeventeenRecordsInOrder)
{
    // Posts the whole series at once; the expected names and requests are built side by side
    // below, one entry each per read.
    model.postOpenUpdates();
    std::vector<std::string> names{"UpdateSettings", "UpdateKit"};
    std::vector<Request> requests{{25, 0, 0, 0}, {13, 0, 0, 0}};
    // A sound setup request carries the track number twice, as its second and third word.
    for (uint32_t track = 0; track < 4; ++track)
    {
        names.push_back("UpdateSoundSetup");
        requests.push_back({6, track, track, 0});
    }
    names.insert(names.end(), {"UpdatePatternSettings", "UpdateSoundPool"});
    requests.insert(requests.end(), {{43, 0, 0, 0}, {37, 0, 0, 0}});
    // Opening reads banks 0 to 7 only.
    for (uint32_t bank = 0; bank < 8; ++bank)
    {
        names.push_back("UpdateSoundLibrary");
        requests.push_back({39, bank, 0, 0});
    }
    names.push_back("UpdateTotalRecallSessionId");
    requests.push_back({41, 0, 0, 0});
    // Guards the expected list itself: 1 settings, 1 kit, 4 setups, 2 single records, 8 banks and
    // 1 session id make 17.
    ASSERT_EQ(names.size(), 17U);
    expectPostedReads(names, requests);
}

TEST_F(MarrowinInterfaceTest, AKitReadFillsLevelsVoicesSoundsAndTheEffectGroupsThatAreNotGlobal)
{
    foundation::ScopedReportCapture report;
    // Offsets depend on the kit's version, so the version 8 image further down asks for its own.
    const auto offsets = testing::kitOffsets(11);
    auto image = testing::validKit(11, Order::Unit);
    // Levels are 16-bit words, so index 2 lies 4 bytes in and belongs to Kit_TrackLevel3.
    image.u16(testing::kKitTrackLevels + 2 * 2, 0x3000);
    image.text(testing::soundAt(offsets, 2) + testing::kSoundName, "BELL");
    // The voice block is one common byte followed by five bytes per track; index 1 is track 2 and
    // its field 1 is the unison.
    image.u8(offsets.voice + 1 + 5 * 1 + 1, 3); // track 2's unison
    // Effect positions 1 (chorus depth) and 9 (delay time).
    image.u16(offsets.fx + testing::kFxValues + 2 * 1, 0x1100);
    image.u16(offsets.fx + testing::kFxValues + 2 * 9, 0x2200);
    // Taken before the read, because the chorus value in the image must not arrive: only the
    // delay, whose group is not global, may change.
    const int chorusBefore = valueOf(kit.getFx(), FX_ChorusDepth);
    // Must come before the kit read, which consults the mask to decide which effect groups to
    // leave alone.
    settings.setValueFromMachine(Settings_GlobalModeMask, 0x04, false); // the chorus is global

    model.updateKitAsync();
    EXPECT_EQ(answerLast({13, 0, 0, 0}, image.bytes), kFinished);
    EXPECT_EQ(valueOf(kit, Kit_TrackLevel3), 0x3000);
    EXPECT_EQ(valueOf(kit, Kit_Unison2), 3);
    EXPECT_EQ(textOf(kit.getSound(2), Sound_Name), "BELL");
    EXPECT_EQ(valueOf(kit.getFx(), FX_DelayTime), 0x2200);
    EXPECT_EQ(valueOf(kit.getFx(), FX_ChorusDepth), chorusBefore);

    // An older kit is raised first; a version no upgrade knows changes nothing.
    auto older = testing::validKit(8, Order::Unit);
    older.text(testing::soundAt(testing::kitOffsets(8), 2) + testing::kSoundName, "OLDER");
    model.updateKitAsync();
    // The name has to arrive in the same sound although it was written at the version 8 offset,
    // which shows that the layout was converted and not just accepted.
    EXPECT_EQ(answerLast({13, 0, 0, 0}, older.bytes), kFinished);
    EXPECT_EQ(textOf(kit.getSound(2), Sound_Name), "OLDER");
    auto unknown = testing::validKit(11, Order::Unit);
    // Overwrites the version word at offset 0 and keeps the rest of a valid version 11 image, so
    // the version alone is the reason for refusal. The job still finishes and the earlier name
    // stays.
    unknown.u32(0, 12).text(testing::soundAt(offsets, 2) + testing::kSoundName, "NEVER");
    model.updateKitAsync();
    EXPECT_EQ(answerLast({13, 0, 0, 0}, unknown.bytes), kFinished);
    EXPECT_EQ(textOf(kit.getSound(2), Sound_Name), "OLDER");
}

// The kit read names the kit: the stored name through the unit's filter, a
// full field without its terminator, an older layout's name raised with it;
// a kit the reader refuses leaves the name it had.
TEST_F(MarrowinInterfaceTest, AKitReadNamesTheKit)
{
    foundation::ScopedReportCapture quiet;
    struct Case
    {
        const char* what;
        uint32_t version;
        const char* stored;
        juce::String shown;
    };
    // The order matters: the last case expects the name that the case before it stored. The filter
    // turns lower case into capitals and drops the asterisk, so "my kit*2" shows as "MY KIT2".
    const Case cases[] = {
        {"the unit's name", 11, "SIMULATED KIT", "SIMULATED KIT"},
        {"all sixteen characters", 11, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {"filtered characters", 11, "my kit*2", "MY KIT2"},
        {"an older kit", 8, "OLD KIT", "OLD KIT"},
        {"a version no upgrade knows", 12, "NEVER", "OLD KIT"},
    };
    EXPECT_EQ(textOf(kit, Kit_Name), "NEW KIT");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // No version 12 fixture is used; a version 11 image is built here and its version word
        // overwritten below.
        auto image = testing::validKit(c.version == 12 ? 11 : c.version, Order::Unit);
        // Clears the whole field first so that nothing of the fixture's own name follows a shorter
        // one. The sixteen-character case then leaves no zero byte at all.
        for (size_t i = 0; i < 16; ++i)
            image.u8(testing::kKitName + i, 0);
        image.text(testing::kKitName, c.stored);
        if (c.version == 12)
            image.u32(0, 12);
        model.updateKitAsync();
        EXPECT_EQ(answerLast({13, 0, 0, 0}, image.bytes), kFinished);
        EXPECT_EQ(textOf(kit, Kit_Name), c.shown);
    }
}

TEST_F(MarrowinInterfaceTest, ASoundGoesToItsTrackClampedToTheLast)
{
    foundation::ScopedReportCapture quiet;
    // Pairs of the track asked for and the sound that must receive it.
    const std::pair<int, int> cases[] = {{1, 1}, {9, 3}};
    for (const auto& [track, sound] : cases)
    {
        auto image = testing::validSound(6, Order::Unit);
        // 0xF6 is 246 as an unsigned byte and -10 as a signed one, which is how the transpose must
        // be read.
        image.text(testing::kSoundName, "SD").u8(testing::soundOffsets(6).transpose, 0xF6);
        model.updateSoundAsync(track);
        const auto t = static_cast<uint32_t>(track);
        // The request still carries track 9 as it was asked for; only the place where the answer
        // is stored is limited to index 3.
        EXPECT_EQ(answerLast({4, t, t, 0}, image.bytes), kFinished);
        EXPECT_EQ(textOf(kit.getSound(sound), Sound_Name), "SD") << track;
        EXPECT_EQ(valueOf(kit.getSound(sound), Sound_Transpose), -10) << track;
    }
    // Neighbour of the last track, named in neither case: it shows that the sound went to one
    // track only.
    EXPECT_NE(textOf(kit.getSound(2), Sound_Name), "SD");
}

TEST_F(MarrowinInterfaceTest, TheSmallRecordsAreHandedToTheirObjects)
{
    // The voice configuration: signed bytes, clamped where ranged.
    RecordImage voices(21, Order::Unit);
    // 21 bytes are one common byte and five for each of four tracks. Track 4 starts at byte 16, so
    // bytes 18 and 19 are its spread and layer. Both hold 0xFF, that is -1: the spread is limited
    // to 0, while the layer keeps -1 as a value of its own.
    voices.u8(0, 2).u8(1 + 5 * 3 + 2, 0xFF).u8(1 + 5 * 3 + 3, 0xFF);
    model.updateKitVoiceConfigAsync();
    EXPECT_EQ(answerLast({16, 0, 0, 0}, voices.bytes), kFinished);
    EXPECT_EQ(valueOf(kit, Kit_VoiceAllocationVoiceSteal), 2);
    EXPECT_EQ(valueOf(kit, Kit_UnisonSpread4), 0);
    EXPECT_EQ(valueOf(kit, Kit_Layer4), -1);

    // The pattern settings: the first byte's bit t mutes track t + 1.
    kit.setValueFromMachine(Kit_PatternTrackMute2, 256, false);
    model.updatePatternSettingsSetupAsync();
    // 0x09 has bits 0 and 3 set, which mutes tracks 1 and 4. Track 2 was muted beforehand to show
    // that a clear bit removes a mute and is not merely skipped.
    EXPECT_EQ(answerLast({43, 0, 0, 0}, {0x09, 0x00}), kFinished);
    const std::pair<int, int> mutes[] = {{0, 256}, {1, 0}, {2, 0}, {3, 256}};
    for (const auto& [track, value] : mutes)
        EXPECT_EQ(valueOf(kit, getKitPatternTrackMuteIdentifier(track)), value) << track;

    // The effect setup is read and checked, and changes nothing.
    const int delayBefore = valueOf(kit.getFx(), FX_DelayTime);
    auto fx = testing::validFx(2, Order::Unit);
    // A delay time that differs from the kit's, so that an answer wrongly applied would be seen.
    fx.u16(testing::kFxValues + 2 * 9, 0x3300);
    model.updateFxSetupAsync();
    EXPECT_EQ(answerLast({9, 8, 8, 0}, fx.bytes), kFinished);
    EXPECT_EQ(valueOf(kit.getFx(), FX_DelayTime), delayBefore);
}

TEST_F(MarrowinInterfaceTest, ASoundSetupSetsItsFieldsAndDestinationsOnItsTrackOnly)
{
    // The record ends with five controller sources of four assignments each, three bytes apiece: a
    // 16-bit depth and a position byte. They begin at byte 59, and 59 + 60 gives the 119 bytes.
    RecordImage setup(119, Order::Unit);
    // The record opens with its track word at byte 0, then the 32-bit tags at 2 and the name at 6.
    setup.u16(0, 2).u32(2, 0x01020304).text(6, "PAD");
    setup.u8(28, 0xF4);             // transpose -12
    setup.u16(34, 0x8001);          // the step mask, unsigned
    setup.u8(52, 1).u8(58, 1);      // play mode, portamento gating
    // Velocity A: depth 0x0100 to stored position 3 (slot 2); aftertouch D:
    // a position past the table (slot 0).
    setup.u16(59, 0x0100).u8(61, 3);
    // Aftertouch is the fifth source and D its fourth assignment: 59 + 48 + 9 is byte 116, and the
    // position at 118 is the record's last byte.
    setup.u16(59 + 12 * 4 + 9, 0xFF00).u8(59 + 12 * 4 + 11, 200);
    model.updateSoundSetupAsync(2);
    EXPECT_EQ(answerLast({6, 2, 2, 0}, setup.bytes), kFinished);
    auto& sound = kit.getSound(2);
    EXPECT_EQ(textOf(sound, Sound_Name), "PAD");
    EXPECT_EQ(valueOf(sound, Sound_Tags), 0x01020304);
    EXPECT_EQ(valueOf(sound, Sound_Transpose), -12);
    EXPECT_EQ(valueOf(sound, Sound_ArpPatternMask), 0x8001);
    EXPECT_EQ(valueOf(sound, Sound_PlayMode), 1);
    EXPECT_EQ(valueOf(sound, Sound_TrigPortamentoGating), 1);
    EXPECT_EQ(valueOf(sound, Sound_VelocityADepth), 0x0100);
    // Destinations are held as the slot shifted up by eight bits, so slot 2 reads as 512.
    EXPECT_EQ(valueOf(sound, Sound_VelocityADestination), 2 << 8);
    // The depth is signed: 0xFF00 gives -256, unlike the step mask above, where 0x8001 stays
    // positive.
    EXPECT_EQ(valueOf(sound, Sound_AftertouchDDepth), -256);
    EXPECT_EQ(valueOf(sound, Sound_AftertouchDDestination), 0);

    // A track word above 3 is no track's.
    setup.u16(0, 5).text(6, "XXXX");
    // In contrast to a sound read, which is limited to the last track, this record is dropped when
    // its track is out of range; every track is checked because a clamp would rename track 4.
    model.updateSoundSetupAsync(5);
    EXPECT_EQ(answerLast({6, 5, 5, 0}, setup.bytes), kFinished);
    for (int track = 0; track < 4; ++track)
        EXPECT_NE(textOf(kit.getSound(track), Sound_Name), "XXXX") << track;
}

TEST_F(MarrowinInterfaceTest, ASettingsReadSetsTracksOneToFourAndTheGlobalEffectGroups)
{
    foundation::ScopedReportCapture quiet;
    auto image = testing::validSettings(Order::Unit);
    // 0x0A sets bits 1 and 3, so tracks 2 and 4 are muted.
    image.u16(testing::kSettingsMuteMask, 0x0A);
    // The global levels: the mask 0x14 (chorus and reverb), track 2's level,
    // the first chorus value (slot 17) and the first reverb value (slot 32).
    const size_t levels = testing::kSettingsLevels;
    // The block is a mask byte and four 16-bit track levels, which take 9 bytes, followed by the
    // effect values.
    image.u8(levels, 0x14).u16(levels + 1 + 2 * 1, 0x2000);
    // The effect values start with slot 5, so slot 17 is value 12 and slot 32 is value 27.
    image.u16(levels + 9 + 2 * 12, 0x1500).u16(levels + 9 + 2 * 27, 0x1600);
    // The delay is in neither group of the mask 0x14, so the settings must leave it as the kit had
    // it.
    const int delayBefore = valueOf(kit.getFx(), FX_DelayTime);
    model.updateSettingsAsync();
    EXPECT_EQ(answerLast({25, 0, 0, 0}, image.bytes), kFinished);
    EXPECT_EQ(valueOf(settings, Settings_TrackMute2), 256);
    EXPECT_EQ(valueOf(settings, Settings_TrackMute4), 256);
    EXPECT_EQ(valueOf(settings, Settings_TrackMute1), 0);
    EXPECT_EQ(valueOf(settings, Settings_TrackSolo1), 0);
    EXPECT_EQ(valueOf(settings, Settings_TrackLevel2), 0x2000);
    EXPECT_EQ(valueOf(settings, Settings_GlobalModeMask), 0x14);
    EXPECT_EQ(valueOf(kit.getFx(), FX_ChorusDepth), 0x1500);
    EXPECT_EQ(valueOf(kit.getFx(), FX_ReverbPreDelay), 0x1600);
    EXPECT_EQ(valueOf(kit.getFx(), FX_DelayTime), delayBefore);
    // Setting the mask held nothing back from the kit: no kit read.
    EXPECT_EQ(jobs.count(), 1U);
}

TEST_F(MarrowinInterfaceTest, AGroupHandedBackToTheKitReadsTheKit)
{
    // Making groups global needs no read, as nothing has to be fetched back from the kit.
    settings.setValueFromMachine(Settings_GlobalModeMask, 0x14, false);
    EXPECT_EQ(jobs.count(), 0U);
    // Going from 0x14 to 0x04 clears the reverb's bit. The kit's own reverb values apply again,
    // and only a kit read can bring them back.
    settings.setValueFromMachine(Settings_GlobalModeMask, 0x04, false);
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateKit"}));
    settings.setValueFromMachine(Settings_GlobalModeMask, 0x14, false);
    // The count is still the one read from before: setting the bit again posts nothing.
    EXPECT_EQ(jobs.count(), 1U);
}

TEST_F(MarrowinInterfaceTest, TheSessionIdAndTheProjectAreReadForTotalRecall)
{
    // 41 is the record type that the session id was asked for with in the notification rows.
    expectSessionIdAndProjectReads(model, 41, 28);
}
} // namespace
} // namespace linqora::marrowin::Marrowin
