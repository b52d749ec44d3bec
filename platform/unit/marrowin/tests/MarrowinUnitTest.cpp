/*
 * Drives the simulated firmware through its record protocol and checks both what it stores and
 * what an editor reads back. Editor fetches a record's raw bytes and passes them through the
 * model's own converters and Serializer, so decoded values are compared by slot, while
 * editor.marrowin looks straight at the store, where values sit by stored position. The starting
 * records are checked first, then values, record writes, commands, the session and changes made on
 * the unit, with refused input beside accepted input. The last test registers default behaviours
 * that outlive a unit, so it has to clear them at its end.
 */
#include "platform/unit/marrowin/MarrowinUnit.h"

#include "foundation/ReportPrint.h"
#include "models/marrowin/model/data/ParameterTable.h"
#include "models/marrowin/model/data/Serializer.h"
#include "models/marrowin/model/data/StorageByteOrder.h"
#include "models/marrowin/model/data/StorageReception.h"
#include "models/marrowin/model/data/StorageUpgrade.h"
#include "platform/unit/SimulatedUnit.h"
#include "platform/unit/UnitRecords.h"
#include "platform/unit/tests/EditorPeer.h"
#include "platform/unit/tests/FirmwareChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace linqora::unit_marrowin
{
namespace
{
namespace data = marrowin::Marrowin;
using marrowin::Serializer;
using unit::testing::Bytes;
using unit::testing::nameOf;
using unit::testing::wireOf;
using unit::testing::words32;

// The unit's numbers of the parameters the cases name: the filter frequency
// (slot 55), the delay time, the chorus depth, and the track page's.
constexpr uint16_t kFilterFrequencyLq = 60;
constexpr uint16_t kDelayTimeLq = 90;
// One number can serve several kinds: the track level goes with kind 14 for the kit's level and
// with kind 26 for the project's.
constexpr uint16_t kSoloLq = 8;
constexpr uint16_t kMuteLq = 9;
constexpr uint16_t kTrackLevelLq = 10;
constexpr uint16_t kActiveTrackLq = 15;
constexpr uint16_t kPatternMuteLq = 16;
constexpr uint16_t kGlobalModeLq = 17;
constexpr int kFilterFrequencySlot = 55;

// Goes from protocol number to logical id to table row. The slot is where a decoded record keeps
// the value; a stored record keeps it at another position, so slot 55 is found at position 51.
int slotOfLq(int lqId)
{
    return marrowin::getParameterDescriptor(marrowin::getLogicalParamIdFromLqId(lqId)).slot;
}

// The protocol number of LFO 1's destination, whose value names a slot.
uint16_t lfo1DestinationLq()
{
    // Found by page and slot, so the case follows the table if the protocol number changes there.
    for (const auto& row : marrowin::parameterTable())
        if (row.page == marrowin::kPageLfo1 && row.slot == 4)
            return static_cast<uint16_t>(row.lqId);
    // The failure is recorded but the test runs on. The 0 returned is a number no row carries, so
    // the unit refuses a value sent with it.
    ADD_FAILURE() << "no LFO 1 destination";
    return 0;
}

uint16_t chorusDepthLq()
{
    // Slot 17 is also the first of the effect slots 17 to 51 that the starting kit is compared on.
    for (const auto& row : marrowin::parameterTable())
        if (row.page == marrowin::kPageChorus && row.slot == 17)
            return static_cast<uint16_t>(row.lqId);
    ADD_FAILURE() << "no chorus depth";
    return 0;
}

// The editor's side of the link. Each reader method asks for one record and decodes it as the
// model would. The kit, sound and settings readers return a value-initialised record when the
// bytes are not accepted, so there the caller's comparisons have to show the failure.
class Editor : public unit::testing::FirmwarePeer<MarrowinUnit>
{
public:
    data::kit_t kit()
    {
        const Bytes bytes = read(MarrowinUnit::kKit, 0, words32({0, 0}));
        auto container = data::convertKitStorageContainer(bytes.data(), bytes.size());
        data::kit_t kit{};
        if (container)
        {
            // The upgrade has to run before the v11 member is read, since a container may arrive
            // holding an older layout.
            EXPECT_TRUE(data::upgradeKitStorage(container.get()));
            EXPECT_TRUE(Serializer::readKit(&kit, &container->v11));
        }
        return kit;
    }

    data::sound_t sound(int track)
    {
        // The track goes out twice, as the record's index and as the first of the two words sent
        // with the read.
        const auto t = static_cast<uint16_t>(track);
        const Bytes bytes = read(MarrowinUnit::kSound, t, words32({t, 0}));
        auto container = data::convertSoundStorageContainer(bytes.data(), bytes.size());
        data::sound_t sound{};
        if (container)
        {
            EXPECT_TRUE(data::upgradeSoundStorage(container.get()));
            EXPECT_TRUE(Serializer::readSound(&sound, &container->v6));
        }
        return sound;
    }

    data::settings_t settings()
    {
        const Bytes bytes = read(MarrowinUnit::kSettings, 0, words32({0, 0}));
        // Unlike the kit and the sound, the settings come back from one call ready for the reader,
        // with no separate upgrade step.
        auto stored = data::receiveProjectSettings(bytes.data(), bytes.size());
        data::settings_t settings{};
        if (stored)
        {
            EXPECT_TRUE(Serializer::readSettings(&settings, stored.get()));
        }
        return settings;
    }

    // Gives the setup in host order, or null when the bytes are not accepted. A test that writes
    // it back has to swap it to wire order first.
    std::shared_ptr<data::LqAsyncSoundSetupData> setup(int track)
    {
        const auto t = static_cast<uint16_t>(track);
        const Bytes bytes = read(MarrowinUnit::kSoundSetup, t, words32({t, 0}));
        return data::receiveSoundSetup(bytes.data(), bytes.size());
    }

    // The firmware behind the link, for checks on the store and its counters that should not
    // depend on a read.
    MarrowinUnit& marrowin = firmware();
};

// Only the name depends on the track: track 2 must be "SIM SOUND 3", and every other field
// compared must equal the serializer's default sound.
void expectStartingSound(const data::sound_t& sound, int track)
{
    data::sound_t expected{};
    Serializer::makeDefaultSound(&expected);
    EXPECT_EQ(nameOf(sound.name), "SIM SOUND " + std::to_string(track + 1));
    // Compared by slot after decoding, so a value put at the wrong stored position shows up as two
    // wrong slots rather than passing unseen.
    for (int slot = 0; slot < data::kSlots; ++slot)
        EXPECT_EQ(sound.values[slot], expected.values[slot]) << "slot " << slot;
    EXPECT_EQ(sound.velocityVolMode, expected.velocityVolMode);
    EXPECT_EQ(sound.pitchbend_depth, expected.pitchbend_depth);
    EXPECT_EQ(sound.defaultArpSpeed, expected.defaultArpSpeed);
    EXPECT_EQ(sound.arpPatternMask, expected.arpPatternMask);
    EXPECT_EQ(sound.portamentoAmount, expected.portamentoAmount);
}
} // namespace

// Each entry reads one kind of record from an untouched unit and compares it with the starting
// store. All entries share one Editor, so none of them may change the store.
TEST(MarrowinUnit, EveryReadTheModelMakesIsAnsweredAsItsReadersDecodeIt)
{
    Editor editor;
    unit::testing::expectChecksQuietly<Editor>(editor, {
        {"kit",
         [](Editor& e) {
             const data::kit_t kit = e.kit();
             EXPECT_EQ(nameOf(kit.name), "SIMULATED KIT");
             for (int t = 0; t < 4; ++t)
             {
                 SCOPED_TRACE(t);
                 EXPECT_EQ(kit.trackLevel[t], 0x6400);
                 expectStartingSound(kit.sounds[t], t);
             }
             data::fx_t fx{};
             Serializer::makeDefaultFx(&fx);
             // The bounds are inclusive: 35 slots are compared, and a failure names its slot.
             for (int slot = 17; slot <= 51; ++slot)
                 EXPECT_EQ(kit.fx.values[slot], fx.values[slot]) << "effect slot " << slot;
             // -1 has every bit set, so both masks start with all tracks in them.
             EXPECT_EQ(kit.track_mute_from_main_mask, -1);
             EXPECT_EQ(kit.track_mute_from_fx_mask, -1);
         }},
        {"sound of track 3", [](Editor& e) { expectStartingSound(e.sound(2), 2); }},
        {"sound setup of track 4",
         [](Editor& e) {
             const auto setup = e.setup(3);
             ASSERT_NE(setup, nullptr);
             // Tracks count from 0 on the wire and from 1 in names: the setup of track 4 carries 3
             // and is called "SIM SOUND 4".
             EXPECT_EQ(setup->track, 3);
             EXPECT_EQ(nameOf(setup->name), "SIM SOUND 4");
             EXPECT_EQ(setup->velocityVolMode, 2);
             EXPECT_EQ(setup->pitchBendDepth, 2);
             EXPECT_EQ(setup->arpPatternMask, 0xFFFF);
         }},
        {"effect block",
         [](Editor& e) {
             // The effect block is read at index 8, not 0, and goes through its own container and
             // upgrade before its values can be looked up by slot.
             const Bytes bytes = e.read(MarrowinUnit::kFxSetup, MarrowinUnit::kFxIndex);
             auto container = data::convertFxSetupStorageContainer(bytes.data(), bytes.size());
             ASSERT_NE(container, nullptr);
             ASSERT_TRUE(data::upgradeFxSetupStorage(container.get()));
             data::fx_t fx{};
             ASSERT_TRUE(Serializer::readFxParams(&fx, &container->v2));
             EXPECT_EQ(fx.values[slotOfLq(kDelayTimeLq)],
                       marrowin::getParameterDescriptor(marrowin::getLogicalParamIdFromLqId(kDelayTimeLq))
                           .defaultValue);
         }},
        {"voice configuration",
         [](Editor& e) {
             // The bytes come from a temporary that lives until the end of this full expression,
             // so the pointer is good during the conversion but must not be kept. The record is 21
             // bytes long.
             auto voices = data::convertKitVoiceConfigData(e.read(MarrowinUnit::kVoiceConfig, 0).data(), 21);
             ASSERT_NE(voices, nullptr);
             EXPECT_EQ(wireOf(*voices), Bytes(21, 0));
         }},
        {"settings",
         [](Editor& e) {
             const data::settings_t s = e.settings();
             EXPECT_EQ(s.globalTempo, 14400);
             EXPECT_EQ(s.masterTune, 4400);
             EXPECT_EQ(s.midiAutoChannel, 9);
             // The channel checked equals its index, so a shifted or reversed array would fail
             // here where equal values would not.
             EXPECT_EQ(s.midiChannel[5], 5);
             EXPECT_EQ(s.lastSelectedTrack, 4);
             EXPECT_EQ(s.midiExtSettings[7].octave, 4);
             EXPECT_EQ(s.levels.globalLevels, 0);
             EXPECT_EQ(s.levels.trackLevel[3], 0x6400);
         }},
        {"pattern settings", [](Editor& e) { EXPECT_EQ(e.read(MarrowinUnit::kPatternSettings, 0), Bytes(2, 0)); }},
        {"pool listing", [](Editor& e) { unit::testing::expectStartingPoolListing(e.read(MarrowinUnit::kPoolListing, 0)); }},
        {"library banks 0 and 15",
         [](Editor& e) {
             unit::testing::expectStartingLibraryBank(e.read(MarrowinUnit::kBankListing, 0));
             // Bank 15 covers positions 15 * 256 = 3840 to 4095, and 4095 is the last of them. It
             // is beyond the stored banks, so its listing has to be empty.
             unit::testing::expectEmptyLibraryBank(e.read(MarrowinUnit::kBankListing, 15), 4095);
         }},
        {"session id", [](Editor& e) { EXPECT_EQ(e.read(MarrowinUnit::kSessionId, 0), words32({0})); }},
        {"project image",
         [](Editor& e) { EXPECT_EQ(e.read(MarrowinUnit::kImage, 0), unit::recordPattern(20000, 28)); }},
    });
    // Checked after all the reads, on the same unit, so reading alone must leave the session in
    // state 1.
    EXPECT_EQ(editor.marrowin.sessionState(), 1);
}

// Each case sends one value and then looks into the store by stored position. A case with nullptr
// in place of a check is one the unit must refuse.
TEST(MarrowinUnit, ValuesLandAtTheirRecordPositionsAndAreNeverEchoed)
{
    using Case = unit::testing::ValueCase<MarrowinUnit>;
    const int filterPosition = marrowin::soundPositionOfSlot(kFilterFrequencySlot);
    const int lfoDestinationPosition = marrowin::soundPositionOfSlot(4);
    const int delayPosition = MarrowinUnit::fxPositionOfSlot(slotOfLq(kDelayTimeLq));
    // Pins the position as a number because the record write test sends 51 itself as a modulation
    // destination.
    ASSERT_EQ(filterPosition, 51);
    // fxPositionOfSlot gives -1 for a slot without a position, and the delay case below uses the
    // result as an array index.
    ASSERT_GT(delayPosition, 0);
    // A destination's value names a slot in its high byte: 55 * 256 = 14080 is sent and 51 * 256 =
    // 13056 must be stored. Mutes and solos become bits of a mask: track 3 gives 1 << 2 = 0x04 and
    // track 6 gives 1 << 5 = 0x20. The kit has four tracks, so index 4 is refused there, while the
    // settings take index 5 for a mute.
    const std::vector<Case> cases{
        {"the filter frequency of track 3", 5, 2, kFilterFrequencyLq, 12345,
         [=](const MarrowinUnit& u) { return u.sound(2).values[filterPosition] == 12345; }},
        {"LFO 1 of track 1 aimed at the filter frequency: its stored position", 5, 0, lfo1DestinationLq(),
         kFilterFrequencySlot * 256,
         [=](const MarrowinUnit& u) { return u.sound(0).values[lfoDestinationPosition] == filterPosition * 256; }},
        {"a fifth track", 5, 4, kFilterFrequencyLq, 100, nullptr},
        {"an effect value as a sound's", 5, 0, kDelayTimeLq, 100, nullptr},
        {"a number no row carries", 5, 0, 0, 100, nullptr},
        {"a number past the table", 5, 0, 0xFFFF, 100, nullptr},
        {"the delay time", 8, 8, kDelayTimeLq, 4321,
         [=](const MarrowinUnit& u) { return u.kit().fx.values[delayPosition] == 4321; }},
        {"a sound's value as the effect block's", 8, 8, kFilterFrequencyLq, 100, nullptr},
        {"the kit level of track 2", 14, 1, kTrackLevelLq, 7000,
         [](const MarrowinUnit& u) {
             const data::kitHeaderStorage_t header = u.kit().header;
             return header.trackLevel[1] == 7000;
         }},
        {"a kit level past the range", 14, 1, kTrackLevelLq, 0x7F01, nullptr},
        {"a kit level of a fifth track", 14, 4, kTrackLevelLq, 100, nullptr},
        {"the pattern mute of track 3", 42, 2, kPatternMuteLq, 256,
         [](const MarrowinUnit& u) { return u.patternMutes() == 0x04; }},
        {"a pattern mute of a fifth track", 42, 4, kPatternMuteLq, 256, nullptr},
        {"the mute of track 6", 26, 5, kMuteLq, 256,
         [](const MarrowinUnit& u) { return u.settings().trackMuteMask == 0x20; }},
        {"the solo of track 2, after the mutes", 26, 1, kSoloLq, 256,
         [](const MarrowinUnit& u) { return u.settings().notRead14 == 0x02; }},
        {"the active track", 26, 0, kActiveTrackLq, 3,
         [](const MarrowinUnit& u) { return u.settings().activeTrack == 3; }},
        {"an active track past the last", 26, 0, kActiveTrackLq, 8, nullptr},
        {"the global mode mask", 26, 0, kGlobalModeLq, 0x14,
         [](const MarrowinUnit& u) { return u.settings().levels.globalLevels == 0x14; }},
        {"a mask the reader would refuse", 26, 0, kGlobalModeLq, 64, nullptr},
        {"the project's level of track 4", 26, 3, kTrackLevelLq, 9000,
         [](const MarrowinUnit& u) { return u.settings().levels.trackLevel[3] == 9000; }},
        {"a settings value the table has no row for", 26, 0, 0xFFFF, 1, nullptr},
        {"a kind the unit has no values of", 7, 0, kFilterFrequencyLq, 100, nullptr},
    };
    // The three records named here are the ones that carry the values stored outside a single
    // sound: the kit, the settings and the pattern mutes.
    unit::testing::expectValues<Editor>(cases, {MarrowinUnit::kKit, MarrowinUnit::kSettings,
                                                MarrowinUnit::kPatternSettings});
}

TEST(MarrowinUnit, AValueLandsInTheRecordsTheEditorReadsIt)
{
    Editor editor;
    foundation::ScopedReportCapture capture;
    // The track stands in the second and third arguments for a sound value, but only in the third
    // for the pattern mute below, where the second is 0.
    editor.value(5, 2, 2, kFilterFrequencyLq, 12345);
    editor.value(42, 0, 1, kPatternMuteLq, 256);
    EXPECT_EQ(editor.sound(2).values[kFilterFrequencySlot], 12345);
    // The kit record contains the four sounds, so a change to one sound has to reach both records.
    // If only one were published again, an editor would read two different values.
    EXPECT_EQ(editor.kit().sounds[2].values[kFilterFrequencySlot], 12345);
    // Track index 1 gives 1 << 1 = 0x02 in the first byte; the second byte stays 0.
    EXPECT_EQ(editor.read(MarrowinUnit::kPatternSettings, 0), (Bytes{0x02, 0}));

    // An effect group the project holds globally: the settings keep it too.
    editor.value(26, 0, 0, kGlobalModeLq, 0x04);
    // The mask must be in place before the depth is sent, because the case is about a value
    // arriving while its group is already global. The same 0x2200 is then expected in the kit's
    // slot 17 and in the settings' effect level 12.
    editor.value(8, 8, 8, chorusDepthLq(), 0x2200);
    EXPECT_EQ(editor.kit().fx.values[17], 0x2200);
    EXPECT_EQ(editor.settings().levels.effectLevels[12], 0x2200);
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
}

TEST(MarrowinUnit, RecordWritesReplaceWhatTheyCarry)
{
    Editor editor;
    foundation::ScopedReportCapture capture;
    // Starts from a copy of what the unit holds, so the fields not touched below go back
    // unchanged.
    auto setup = *editor.setup(1);
    // Eight bytes are seven letters and the zero that ends the name. Without the zero, the rest of
    // "SIM SOUND 2" would stay attached to it.
    std::memcpy(setup.name, "RENAMED\0", 8);
    setup.tags = 0x0101;
    setup.transpose = -5;
    setup.playMode = 2;
    setup.modulation[1][0].amount = 0x1234;
    setup.modulation[1][0].destination = 51; // the filter frequency's position
    data::LqAsyncSoundSetupData wire{};
    // The copy in setup stays in host order for the comparisons further down; only wire is sent.
    data::swapByteOrder(setup, wire);
    editor.record(MarrowinUnit::kSoundSetup, 1, wireOf(wire));
    EXPECT_TRUE(editor.notifications().empty()) << "never echoed";
    EXPECT_EQ(editor.marrowin.recordsApplied(), 1u);
    const data::sound_t sound = editor.sound(1);
    EXPECT_EQ(nameOf(sound.name), "RENAMED");
    EXPECT_EQ(sound.tags, 0x0101u);
    EXPECT_EQ(sound.transpose, -5);
    EXPECT_EQ(sound.playMode, 2);
    EXPECT_EQ(sound.modulation[1][0].amount, 0x1234);
    // Sent as stored position 51 and read back as slot 55: the setup carries positions, and the
    // sound reader turns them into slots.
    EXPECT_EQ(sound.modulation[1][0].destination, kFilterFrequencySlot);
    // Both sides are in host order here, so this compares the setups byte for byte, including what
    // is left behind the name's zero.
    EXPECT_EQ(wireOf(*editor.setup(1)), wireOf(setup));
    EXPECT_EQ(nameOf(editor.kit().sounds[1].name), "RENAMED");

    // This record is sent as it stands, without the swap the sound setup takes. Fields not named
    // below are 0 and replace the stored ones too.
    data::LqAsyncKitVoiceConfigData voices{};
    voices.voiceSteal = 2;
    voices.voicePerTrack[2].unison = 3;
    voices.voicePerTrack[3].voice_reuse = 1;
    editor.record(MarrowinUnit::kVoiceConfig, 0, wireOf(voices));
    EXPECT_EQ(editor.read(MarrowinUnit::kVoiceConfig, 0), wireOf(voices));
    // The voice configuration is part of the kit, so the write also has to show in the kit record.
    const data::kit_t kit = editor.kit();
    EXPECT_EQ(kit.voiceConfig.voiceSteal, 2);
    EXPECT_EQ(kit.voiceConfig.voicePerTrack[2].unison, 3);
    EXPECT_EQ(kit.voiceConfig.voicePerTrack[3].voice_reuse, 1);
    EXPECT_EQ(editor.marrowin.recordsApplied(), 2u);

    // Refused and counted, the store as it was: short, a fifth track, a
    // setup naming another track, fields the readers would replace.
    auto badPlayMode = setup;
    // Every altered copy differs from an accepted record in one field, so a refusal can only come
    // from that field.
    badPlayMode.playMode = 9;
    auto otherTrack = setup;
    // The write goes to index 1 while the setup inside names track 2.
    otherTrack.track = 2;
    auto badLayer = voices;
    badLayer.voicePerTrack[0].layer = 16;
    // Takes the setup by value and gives its bytes in wire order, so the refused setups travel
    // exactly as the accepted one did.
    const auto wireSetup = [](data::LqAsyncSoundSetupData s) {
        data::LqAsyncSoundSetupData w{};
        data::swapByteOrder(s, w);
        return wireOf(w);
    };
    // The two zero-filled entries are refused for their length: 20 bytes are one fewer than the
    // voice configuration's 21.
    const std::vector<unit::testing::RecordWrite> refused{
        {MarrowinUnit::kSoundSetup, 1, Bytes(118, 0)},
        {MarrowinUnit::kSoundSetup, 4, wireSetup(setup)},
        {MarrowinUnit::kSoundSetup, 1, wireSetup(otherTrack)},
        {MarrowinUnit::kSoundSetup, 1, wireSetup(badPlayMode)},
        {MarrowinUnit::kVoiceConfig, 0, Bytes(20, 0)},
        {MarrowinUnit::kVoiceConfig, 0, wireOf(badLayer)},
    };
    // The sound and kit records are named because they would show any part of a refused write that
    // got through.
    unit::testing::expectRecordsRefused(editor, editor.marrowin, refused, MarrowinUnit::kSound, MarrowinUnit::kKit);
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
}

TEST(MarrowinUnit, CommandsChangeTheStoreAndAnnounceEachChange)
{
    using unit::storage_commands::kDelete;
    using unit::storage_commands::kLoad;
    using unit::storage_commands::kSave;
    // The shared cases cover the pool and library commands through the record types given here;
    // those added below depend on this unit's track count and stored banks.
    auto cases = unit::testing::soundStorageCommandCases<Editor>(
        {MarrowinUnit::kSound, MarrowinUnit::kPool, MarrowinUnit::kPoolListing, MarrowinUnit::kLibrary,
         MarrowinUnit::kBankListing});
    // An accepted reset announces the sound as {4, 2, 0}, type 4 and track 2, and a refused
    // command announces nothing. Position 3000 falls in bank 3000 / 256 = 11, past the last stored
    // position 2047.
    cases.insert(cases.end(), {
        {"a track's sound reset", kDelete, MarrowinUnit::kSound, 2, {}, {{4, 2, 0}}, true,
         [](Editor& e) { expectStartingSound(e.sound(2), 2); }},
        {"a fifth track's sound reset", kDelete, MarrowinUnit::kSound, 4, {}, {}, false, nullptr},
        {"a position of a bank the unit does not keep", kLoad, MarrowinUnit::kLibrary, 0, words32({3000, 0}), {},
         false, nullptr},
        {"an empty pool slot loaded", kLoad, MarrowinUnit::kPool, 0, words32({20, 0}), {}, false, nullptr},
        {"a fifth track saved", kSave, MarrowinUnit::kPool, 0, words32({4, 1}), {}, false, nullptr},
    });
    unit::testing::expectCommands(cases);
}

TEST(MarrowinUnit, AResetGivesTheTrackItsStartingSoundBack)
{
    Editor editor;
    // The value is moved off its default first, and the next check stops the test if that failed;
    // otherwise a reset that does nothing would pass.
    editor.value(5, 1, 1, kFilterFrequencyLq, 100);
    ASSERT_EQ(editor.sound(1).values[kFilterFrequencySlot], 100);
    // The command returns what the unit told the editor: exactly one notification, for the sound
    // of track 1.
    EXPECT_EQ(editor.command(unit::storage_commands::kDelete, MarrowinUnit::kSound, 1, {}),
              (unit::testing::EditorPeer::ToldWords{{4, 1, 0}}));
    expectStartingSound(editor.sound(1), 1);
}

TEST(MarrowinUnit, TheSessionFollowsItsTable)
{
    Editor editor;
    // The editor side and the firmware are both passed, so states can be compared with what the
    // messages caused.
    unit::testing::expectSessionFollowsItsTable(editor, editor.marrowin);
}

TEST(MarrowinUnit, AChangeOnTheUnitIsStoredThenAnnounced)
{
    Editor editor;
    // Here the change starts on the unit, so unlike a value sent by the editor it has to be
    // announced.
    editor.expectChangeOnUnitAnnounced(5, 2, kFilterFrequencyLq, 20000);
    EXPECT_EQ(editor.sound(2).values[kFilterFrequencySlot], 20000);
    editor.expectChangeOnUnitAnnounced(42, 3, kPatternMuteLq, 256);
    // Track index 3 gives 1 << 3 = 0x08.
    EXPECT_EQ(editor.read(MarrowinUnit::kPatternSettings, 0), (Bytes{0x08, 0}));
    // There is no track index 7 in the kit, so the change returns false, and the next check makes
    // sure that nothing was announced for it.
    EXPECT_FALSE(editor.link.changeOnUnit(5, 7, kFilterFrequencyLq, 1));
    EXPECT_TRUE(editor.notifications().empty());
}

TEST(MarrowinUnit, BothMarrowinsMadeAfterTheInstallGetTheStore)
{
    // Has to come before the units are created, as the default is looked up for units made from
    // then on.
    installAsDefault();
    for (const int productType : {24, 30})
    {
        SCOPED_TRACE(productType);
        unit::UnitConfig config;
        config.productType = productType;
        // Keeps the two units apart: 0x4300 + 24 = 0x4318 and 0x4300 + 30 = 0x431E.
        config.uid = 0x4300 + static_cast<uint64_t>(productType);
        auto unit = unit::SimulatedUnit::create(config);
        ASSERT_NE(unit, nullptr);
        const auto report = unit->report();
        // The kit record has to be held at the full size of its storage type, which shows that
        // this firmware and not a plain unit is answering.
        EXPECT_TRUE(std::any_of(report.records.begin(), report.records.end(), [](const unit::HeldRecord& r) {
            return r.type == MarrowinUnit::kKit && r.size == sizeof(MarrowinUnit::Kit);
        }));
        EXPECT_NE(std::find(report.modelLines.begin(), report.modelLines.end(),
                            std::make_pair(std::string("marrowinKit"), std::string("SIMULATED KIT"))),
                  report.modelLines.end());
        // The settings' active track runs up to 7, so 3 is taken and 8 is refused. The answers
        // come from the model's own range check.
        EXPECT_TRUE(unit->changeParameter(26, 0, kActiveTrackLq, 3));
        EXPECT_FALSE(unit->changeParameter(26, 0, kActiveTrackLq, 8));
    }
    // An empty behaviour takes the default away again. Left in place, it would also reach units of
    // these types made by later tests.
    for (const int productType : {24, 30})
        unit::setDefaultUnitBehaviour(productType, {});
}
} // namespace linqora::unit_marrowin
