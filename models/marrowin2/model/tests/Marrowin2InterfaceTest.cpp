// The Marrowin II's device interface against a scripted unit: the unit's
// notifications as one table, the reads of an open, each update job's
// request and what its answer changes.

#include "models/marrowin2/model/Marrowin2Interface.h"

#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/ScriptedReads.h"
#include "foundation/ReportPrint.h"
#include "foundation/testing/ByteOrderFixture.h"
#include "models/marrowin2/model/KitDataObject.h"
#include "models/marrowin2/model/SettingsDataObject.h"
#include "models/marrowin2/model/SoundDataObject.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"
#include "models/marrowin2/model/data/ParameterMaps.h"
#include "models/marrowin2/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace linqora::marrowin2::Ferrowane
{
namespace
{
using editor_core::testing::ScriptedReads;
using editor_core::testing::textOf;
using editor_core::testing::valueOf;
using marrowin2::testing::Order;
using marrowin2::testing::RecordImage;
using Request = ScriptedReads::Request;
using Status = ScriptedReads::Status;

constexpr auto kFinished = std::optional<Status>(juce::ThreadPoolJob::jobHasFinished);

// Notifications name a parameter by its 16-bit lqId and not by its descriptor row, so the table
// below translates rows through this. The parameter maps must have been built first.
uint16_t lqIdOfRow(int row)
{
    return static_cast<uint16_t>(getParameterDescriptor(row).lqId);
}

// A host-order image as the unit sends it.
std::vector<uint8_t> unitOrder(const RecordImage& image, const foundation::testing::FieldMap& map)
{
    // The map has to describe the same layout as the image: a kit made with 3 needs
    // kitFieldMap(3), or the wrong bytes would be converted.
    return foundation::testing::expectedConversion(image.bytes, map);
}

// The scripted unit and the job list come from the ScriptedReads base, which is constructed before
// the members, so both are ready when the model takes them.
class Marrowin2InterfaceTest : public ::testing::Test, protected ScriptedReads
{
protected:
    // GoogleTest runs this once, before the first fixture object of the suite is made, so the
    // parameter maps exist by the time the model and its data objects are built.
    static void SetUpTestSuite()
    {
        const foundation::ScopedReportCapture quiet;
        buildParameterMaps();
    }

    // Must stay ahead of kit and settings: members are initialised in declaration order, and those
    // two are references obtained from this object.
    Marrowin2Interface model{unit.getWorker(), jobs};
    Kit& kit = model.getKitObject();
    Settings& settings = model.getSettingsObject();
};

using NotificationCase = ScriptedReads::NotificationRow<Marrowin2Interface>;

// A row gives the notification's type, index, parameter and value, then the jobs and the request
// it leads to, a reader with the value expected afterwards, whether the host is told, and the
// printed line. The rows share one model and their order matters: the parameter of no row must
// leave the 0x2200 that the row before it set, and the mute count must be 0 before track 4 is
// muted.
TEST_F(Marrowin2InterfaceTest, NotificationsPostTheirJobsOrSetTheirValues)
{
    // One counter is bound to all the parameters below, so a report to the host from an unexpected
    // row would disturb the shared count.
    editor_core::testing::CountingHostParameter host;
    kit.getSound(15).setHostParameter(Sound_AmpVolume, &host);
    kit.getSound(1).setHostParameter(Sound_AmpVolume, &host);
    kit.getFx().setHostParameter(FX_DelayTime, &host);
    kit.setHostParameter(Kit_TrackLevel3, &host);
    // Bound although its row expects no report: without a host parameter here, the row could not
    // show that a pattern mute is kept from the host.
    kit.setHostParameter(Kit_PatternTrackMute4, &host);
    settings.setHostParameter(Settings_TrackMute6, &host);

    const uint16_t volume = lqIdOfRow(72);
    // Makes a reader for one track's volume. The inner lambda captures the track by value because
    // it runs after the outer call has returned.
    auto volumeOf = [](int track) {
        return [track](Marrowin2Interface& m) { return valueOf(m.getKitObject().getSound(track), Sound_AmpVolume); };
    };
    // Counts over all sixteen tracks, so a mute that lands on the wrong track is noticed as well
    // as one that is missing.
    auto mutesSet = [](Marrowin2Interface& m) {
        int set = 0;
        for (int track = 0; track < 16; ++track)
            set += valueOf(m.getKitObject(), quillon2::getTrackPatternMuteIdentifier(track)) != 0 ? 1 : 0;
        return set;
    };
    // The cast keeps the low eight bits, so 0x105 arrives as 5 and its row must act as a sound
    // parameter.
    const auto type0x105 = static_cast<uint8_t>(0x105);
    // clang-format off
    const std::vector<NotificationCase> rows = {
        {"sound", 4, 2, 0, 0, {"UpdateSound"}, {4, 2, 2, 0}, {}, 0, false, nullptr},
        {"sound parameter of track 20: the last track", 5, 20, volume, 0x3300, {}, {}, volumeOf(15), 0x3300, true, nullptr},
        {"type 0x105 as type 5", type0x105, 1, volume, 0x2200, {}, {}, volumeOf(1), 0x2200, true, nullptr},
        {"sound parameter of no row", 5, 1, 18, 1111, {}, {}, volumeOf(1), 0x2200, false, nullptr},
        {"sound setup", 6, 3, 0, 0, {"UpdateSoundSetup"}, {6, 3, 3, 0}, {}, 0, false, nullptr},
        {"effect setup (7)", 7, 0, 0, 0, {"UpdateFxSetup"}, {9, 16, 16, 0}, {}, 0, false, nullptr},
        {"effect setup (9)", 9, 0, 0, 0, {"UpdateFxSetup"}, {9, 16, 16, 0}, {}, 0, false, nullptr},
        {"effect parameter", 8, 16, lqIdOfRow(113), 0x0500, {}, {}, [](auto& m) { return valueOf(m.getKitObject().getFx(), FX_DelayTime); }, 0x0500, true, nullptr},
        {"kit", 13, 0, 0, 0, {"UpdateKit"}, {13, 0, 0, 0}, {}, 0, false, nullptr},
        {"kit parameter of its index", 14, 2, lqIdOfRow(10), 0x1234, {}, {}, [](auto& m) { return valueOf(m.getKitObject(), Kit_TrackLevel3); }, 0x1234, true, nullptr},
        {"kit setup", 15, 0, 0, 0, {"UpdateKitSetup"}, {15, 0, 0, 0}, {}, 0, false, nullptr},
        {"voice configuration, under the kit setup's name", 16, 0, 0, 0, {"UpdateKitSetup"}, {16, 0, 0, 0}, {}, 0, false, nullptr},
        {"17: silent", 17, 0, 0, 0, {}, {}, {}, 0, false, nullptr},
        {"18: silent", 18, 0, 0, 0, {}, {}, {}, 0, false, nullptr},
        {"22: silent", 22, 0, 0, 0, {}, {}, {}, 0, false, nullptr},
        {"settings", 25, 0, 0, 0, {"UpdateSettings"}, {25, 0, 0, 0}, {}, 0, false, nullptr},
        {"settings parameter of its index", 26, 5, lqIdOfRow(8), 256, {}, {}, [](auto& m) { return valueOf(m.getSettingsObject(), Settings_TrackMute6); }, 256, true, nullptr},
        {"pool", 37, 0, 0, 0, {"UpdateSoundPool"}, {37, 0, 0, 0}, {}, 0, false, nullptr},
        {"library position 5000", 39, 0, 0, 5000, {"UpdateSoundLibrary"}, {39, 15, 0, 0}, {}, 0, false, nullptr},
        {"kit library position 2000", 41, 0, 0, 2000, {"UpdateKitLibrary"}, {41, 7, 0, 0}, {}, 0, false, nullptr},
        {"kit library position 130", 41, 0, 0, 130, {"UpdateKitLibrary"}, {41, 1, 0, 0}, {}, 0, false, nullptr},
        {"total recall state, low byte", 42, 0, 0, 0x0105, {}, {}, [](auto& m) { return int(m.getTotalRecallState().getState()); }, 5, false, nullptr},
        {"session id", 43, 0, 0, 0, {"UpdateTotalRecallSessionId"}, {43, 0, 0, 0}, {}, 0, false, nullptr},
        {"pattern mute of track 17: none", 44, 16, 0, 256, {}, {}, mutesSet, 0, false, nullptr},
        {"pattern mute of track 4, not the host's", 44, 3, 0, 256, {}, {}, [](auto& m) { return valueOf(m.getKitObject(), Kit_PatternTrackMute4); }, 256, false, nullptr},
        {"pattern settings", 45, 0, 0, 0, {"UpdatePatternSettings"}, {45, 0, 0, 0}, {}, 0, false, nullptr},
        {"type 10", 10, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 10"},
        {"type 40", 40, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 40"},
        {"type 46", 46, 0, 0, 0, {}, {}, {}, 0, false, "error Unhandled machine notification: 46"},
    };
    // clang-format on
    expectNotificationRows(model, rows, host, 10);
    // Also shows that no later row touched the mutes.
    EXPECT_EQ(mutesSet(model), 1) << "only track 4's";
}

TEST_F(Marrowin2InterfaceTest, AnOpenReadsItsTwentyThreeRecordsInOrder)
{
    model.postOpenUpdates();
    // Names and requests are matched by position. The third job carries the kit setup's name but
    // asks for type 16, the voice configuration, because both reads share that name.
    std::vector<std::string> names{"UpdateSettings", "UpdateKit",        "UpdateKitSetup",
                                   "UpdateFxSetup",  "UpdatePatternSettings", "UpdateSoundPool"};
    std::vector<Request> requests{{25, 0, 0, 0}, {13, 0, 0, 0}, {16, 0, 0, 0},
                                  {9, 16, 16, 0}, {45, 0, 0, 0}, {37, 0, 0, 0}};
    // An open stops at bank 7, although a notification can lead to a higher one: position 5000 in
    // the table above asks for bank 15.
    for (uint32_t bank = 0; bank < 8; ++bank)
    {
        names.push_back("UpdateSoundLibrary");
        requests.push_back({39, bank, 0, 0});
    }
    for (uint32_t bank = 0; bank < 8; ++bank)
    {
        names.push_back("UpdateKitLibrary");
        requests.push_back({41, bank, 0, 0});
    }
    names.push_back("UpdateTotalRecallSessionId");
    requests.push_back({43, 0, 0, 0});
    // Guards the lists built here, 6 + 8 + 8 + 1, before they are compared with the posted jobs.
    ASSERT_EQ(names.size(), 23U);
    expectPostedReads(names, requests);
}

TEST_F(Marrowin2InterfaceTest, AKitReadFillsNameLevelsSoundsMasksAndTheEffectBlock)
{
    // Kept for the whole test because the text printed for the refused kit is examined at the end.
    foundation::ScopedReportCapture report;
    const auto& offsets = marrowin2::testing::kitOffsets(3);
    auto image = marrowin2::testing::kit(3);
    image.text(marrowin2::testing::kKitName, "KIT TWO");
    // Levels are 16-bit words, so track 3's lies 2 x 2 bytes in.
    image.u16(marrowin2::testing::kKitLevels + 2 * 2, 0x3000);
    image.text(marrowin2::testing::kKitSounds + 9 * offsets.soundBytes + marrowin2::testing::sound::kName, "BELL");
    // One word precedes the layer masks, so track 16's is word 1 + 15 = 16, at byte 32 from
    // kitWords.
    image.u16(offsets.kitWords + 2 * (1 + 15), 0x8001); // track 16's layer mask
    model.updateKitAsync();
    EXPECT_EQ(answerLast({13, 0, 0, 0}, unitOrder(image, marrowin2::testing::kitFieldMap(3))), kFinished);
    EXPECT_EQ(textOf(kit, Kit_Name), "KIT TWO");
    EXPECT_EQ(valueOf(kit, Kit_TrackLevel3), 0x3000);
    EXPECT_EQ(textOf(kit.getSound(9), Sound_Name), "BELL");
    EXPECT_EQ(valueOf(kit, Kit_LayerMask16), 0x8001);

    // A wrong head word is printed and changes nothing.
    image.u32(0, 0x12345678).text(marrowin2::testing::kKitName, "NEVER");
    model.updateKitAsync();
    // A refused kit still ends its job as finished, so the status cannot tell it from an accepted
    // one. The unchanged name and the printed line do.
    EXPECT_EQ(answerLast({13, 0, 0, 0}, unitOrder(image, marrowin2::testing::kitFieldMap(3))), kFinished);
    EXPECT_EQ(textOf(kit, Kit_Name), "KIT TWO");
    EXPECT_NE(report.text().find("ERROR! Serializer::read(kit_t) Wrong magic head\n"), std::string::npos);
}

TEST_F(Marrowin2InterfaceTest, ASoundGoesToItsTrackClampedToTheLast)
{
    foundation::ScopedReportCapture quiet;
    // Each pair is the track asked for and the sound that must receive the answer.
    const std::pair<int, int> cases[] = {{1, 1}, {20, 15}};
    for (const auto& [track, sound] : cases)
    {
        auto image = marrowin2::testing::currentSound();
        image.text(marrowin2::testing::sound::kName, "SD");
        model.updateSoundAsync(track);
        const auto t = static_cast<uint32_t>(track);
        // The request still carries track 20 as it was given; the limit to sound 15 applies only
        // when the answer is stored.
        EXPECT_EQ(answerLast({4, t, t, 0}, unitOrder(image, marrowin2::testing::soundFieldMap(2))), kFinished);
        EXPECT_EQ(textOf(kit.getSound(sound), Sound_Name), "SD") << track;
    }
    EXPECT_NE(textOf(kit.getSound(2), Sound_Name), "SD");
}

TEST_F(Marrowin2InterfaceTest, TheSmallRecordsAreHandedToTheirObjects)
{
    // The kit setup: the name and the layer masks.
    RecordImage setup(80, Order::Unit);
    // The name fills the first 16 bytes and the masks follow at two bytes each, so track 5's is at
    // 16 + 2 x 4 = 24. Images in Order::Unit already have the unit's byte order and are sent
    // without conversion.
    setup.text(0, "SETUP").u16(16 + 2 * 4, 0x00F0);
    model.updateKitSetupAsync();
    EXPECT_EQ(answerLast({15, 0, 0, 0}, setup.bytes), kFinished);
    EXPECT_EQ(textOf(kit, Kit_Name), "SETUP");
    EXPECT_EQ(valueOf(kit, Kit_LayerMask5), 0xF0);

    // The voice configuration: the unison byte's bit 7 is unison off.
    RecordImage voices(65, Order::Unit);
    // Byte 0 is the voice steal setting, then each track has four bytes, which gives 1 + 4 x 16 =
    // 65. In the second of them the low bits hold the voice amount less one: 0x83 on track 3 reads
    // as unison off with 3 + 1 = 4 voices, while 0x03 on track 4 leaves unison on.
    voices.u8(0, 1).u8(1 + 4 * 2 + 1, 0x83).u8(1 + 4 * 3 + 1, 0x03);
    model.updateKitVoiceConfigAsync();
    EXPECT_EQ(answerLast({16, 0, 0, 0}, voices.bytes), kFinished);
    EXPECT_EQ(valueOf(kit, Kit_VoiceAllocationVoiceSteal), 1);
    EXPECT_EQ(valueOf(kit, Kit_Unison3), 0);
    EXPECT_EQ(valueOf(kit, Kit_VoiceAmount3), 4);
    EXPECT_EQ(valueOf(kit, Kit_Unison4), 1);

    // The pattern settings: bit t of the first word mutes track t + 1.
    model.updatePatternSettingsSetupAsync();
    // The bytes are big-endian: 0x80, 0x01 form 0x8001, whose bits 0 and 15 mute tracks 1 and 16.
    // A set mute is stored as 256, not 1.
    EXPECT_EQ(answerLast({45, 0, 0, 0}, {0x80, 0x01}), kFinished);
    EXPECT_EQ(valueOf(kit, Kit_PatternTrackMute1), 256);
    EXPECT_EQ(valueOf(kit, Kit_PatternTrackMute16), 256);
    EXPECT_EQ(valueOf(kit, Kit_PatternTrackMute2), 0);

    // The effect setup: the routing mask.
    model.updateFxSetupAsync();
    // Four big-endian bytes make one 32-bit mask: 00 01 00 03 is 0x00010003.
    EXPECT_EQ(answerLast({9, 16, 16, 0}, {0x00, 0x01, 0x00, 0x03}), kFinished);
    EXPECT_EQ(valueOf(kit.getFx(), FX_IdCompressorRoutingMask), 0x10003);
}

TEST_F(Marrowin2InterfaceTest, ASoundSetupSetsItsFieldsOnItsTrackOnly)
{
    RecordImage setup(125, Order::Unit);
    // The record opens with its own track word, followed by the tags at byte 2 and the name at
    // byte 6.
    setup.u16(0, 2).u32(2, 0x01020304).text(6, "PAD");
    // The transpose byte is signed: 0xF4 is 244, and 244 - 256 = -12.
    setup.u8(22, 1).u8(29, 0xF4).u8(30, 2); // wavetone, transpose -12, mono
    // Velocity's first slot: depth 0x0100 to the stored position of slot 5.
    setup.u16(53, 0x0100).u8(55, soundDestinationCodes()[5]);
    model.updateSoundSetupAsync(2);
    EXPECT_EQ(answerLast({6, 2, 2, 0}, setup.bytes), kFinished);
    auto& sound = kit.getSound(2);
    EXPECT_EQ(textOf(sound, Sound_Name), "PAD");
    EXPECT_EQ(valueOf(sound, Sound_Tags), 0x01020304);
    EXPECT_EQ(valueOf(sound, Sound_MachineType), 1);
    EXPECT_EQ(valueOf(sound, Sound_Transpose), -12);
    EXPECT_EQ(valueOf(sound, Sound_PlayMode), 2);
    EXPECT_EQ(valueOf(sound, Sound_VelocityADepth), 0x0100);
    // The unit's destination code is turned back into its slot number, which is kept in the high
    // byte: slot 5 becomes 5 x 256 = 1280. The depth is stored as it came.
    EXPECT_EQ(valueOf(sound, Sound_VelocityADestination), 5 << 8);

    // A track word above 15 is no track's.
    setup.u16(0, 16).text(6, "XXXX");
    model.updateSoundSetupAsync(16);
    // Here an outside track is dropped, whereas a whole sound read for track 20 goes to the last
    // sound. The job finishes all the same.
    EXPECT_EQ(answerLast({6, 16, 16, 0}, setup.bytes), kFinished);
    for (int track = 0; track < 16; ++track)
        EXPECT_NE(textOf(kit.getSound(track), Sound_Name), "XXXX") << track;
}

TEST_F(Marrowin2InterfaceTest, ASettingsReadSetsTheSixteenTracks)
{
    foundation::ScopedReportCapture quiet;
    RecordImage image(512, Order::Unit);
    // The mute mask sits at byte 12: 0x8004 has bits 2 and 15 set, which are tracks 3 and 16. The
    // edit track at byte 7 is taken as it stands.
    image.u32(0, 1).u16(4, 14400).u8(7, 9).u16(12, 0x8004);
    // Track levels start at byte 96 with two bytes each, so track 16's is at 96 + 30 = 126, just
    // after the global mode mask's sixteen bits and the levels before it.
    image.u16(94, 0x10).u16(96 + 2 * 15, 0x2000);
    model.updateSettingsAsync();
    EXPECT_EQ(answerLast({25, 0, 0, 0}, image.bytes), kFinished);
    EXPECT_EQ(valueOf(settings, Settings_ActiveEditTrack), 9);
    EXPECT_EQ(valueOf(settings, Settings_TrackMute3), 256);
    EXPECT_EQ(valueOf(settings, Settings_TrackMute16), 256);
    EXPECT_EQ(valueOf(settings, Settings_TrackMute1), 0);
    EXPECT_EQ(valueOf(settings, Settings_GlobalModeMask), 0x10);
    EXPECT_EQ(valueOf(settings, Settings_TrackLevel16), 0x2000);
    // The first mask never asks for the kit.
    EXPECT_EQ(jobs.count(), 1U);
}

TEST_F(Marrowin2InterfaceTest, ASectionHandedBackToThePatternReadsTheKit)
{
    // The first mask only sets the state that later ones are compared with, so it posts nothing
    // even though two bits are set.
    settings.setValueFromMachine(Settings_GlobalModeMask, 0x0300, false);
    EXPECT_EQ(jobs.count(), 0U);
    // From 0x0300 to 0x0100 bit 9 is cleared, and a cleared bit is what posts the kit read.
    settings.setValueFromMachine(Settings_GlobalModeMask, 0x0100, false);
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateKit"}));
    // Setting bit 9 again takes the section away from the pattern, which needs no read: the count
    // stays at the one job already posted.
    settings.setValueFromMachine(Settings_GlobalModeMask, 0x0300, false);
    EXPECT_EQ(jobs.count(), 1U);
}

TEST_F(Marrowin2InterfaceTest, TheSessionIdAndTheProjectAreReadForTotalRecall)
{
    // 43 is the session id's type, the same that the notification table and the open's last
    // request use.
    expectSessionIdAndProjectReads(model, 43, 28);
}
} // namespace
} // namespace linqora::marrowin2::Ferrowane
