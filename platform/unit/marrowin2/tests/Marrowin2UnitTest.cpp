/*
 * Drives a simulated unit the way an editor does and checks both the bytes it answers and the
 * store behind them. Editor sends reads, values, records and commands over the peer's link, and
 * decodes each answer with the model's own receive, upgrade and read functions, so a layout or
 * byte order error shows up as a wrong field. Expected sounds come from the serializer's default
 * builders and expected positions from the parameter table. Refused input matters as much as
 * accepted input: many cases check that a bad index, length or field leaves the store as it was.
 */
#include "platform/unit/marrowin2/Marrowin2Unit.h"

#include "foundation/ReportPrint.h"
#include "models/marrowin2/model/data/ParameterTable.h"
#include "models/marrowin2/model/data/Serializer.h"
#include "models/marrowin2/model/data/StorageByteOrder.h"
#include "models/marrowin2/model/data/StorageReception.h"
#include "models/marrowin2/model/data/StorageUpgrade.h"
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

namespace linqora::unit_marrowin2
{
namespace
{
namespace data = marrowin2::Ferrowane;
using data::Serializer;
using unit::testing::Bytes;
using unit::testing::nameOf;
using unit::testing::wireOf;
using unit::testing::words32;

// Rows of the table the cases name: 263 the FM drum's tune (slot 25), 200
// the FM tone's algorithm (slot 25), 36 the first filter type's frequency
// (slot 67), 39 the second's, 72 the amp's volume (slot 90), 78 LFO 1's
// destination (slot 4), 113 the delay time (effect slot 32), 159 the pattern
// volume (effect slot 69), and the track page's rows.
constexpr int kDrumTune = 263;
constexpr int kFmAlgorithm = 200;
constexpr int kFilterFrequency = 36;
constexpr int kSecondFilterFrequency = 39;
constexpr int kAmpVolume = 72;
constexpr int kLfo1Destination = 78;
constexpr int kDelayTime = 113;
constexpr int kPatternVolume = 159;

// Value messages name a parameter by this protocol number, not by its table row, so the cases
// convert each row before sending it.
uint16_t lqIdOf(int row)
{
    return static_cast<uint16_t>(marrowin2::getParameterDescriptor(row).lqId);
}

int slotOf(int row)
{
    return marrowin2::getParameterDescriptor(row).slot;
}

// Follows a row to its slot and then to the stored word. Row 263 has slot 25, which is word 33;
// row 200 shares slot 25, so both machines' parameters land in the same word and only the sound's
// machine tells them apart.
int wordOf(int row)
{
    return Marrowin2Unit::storedIndexOfSlot(slotOf(row));
}

// The editor's side of the link. Each reader below records a test failure when the bytes can't be
// received and then returns an empty record instead of stopping, so callers can use the result
// without a check, but may report follow-on mismatches after the first failure.
class Editor : public unit::testing::FirmwarePeer<Marrowin2Unit>
{
public:
    // The kit as the model's kit job takes it: received, upgraded, read.
    std::unique_ptr<data::KitRecord> kit()
    {
        const Bytes bytes = read(Marrowin2Unit::kKit, 0);
        auto container = data::convertKitStorageContainer(bytes.data(), bytes.size());
        auto kit = std::make_unique<data::KitRecord>();
        if (container)
        {
            // Compared after the conversion and before the upgrade, so it shows that the magic
            // word arrived and was already turned into host order.
            EXPECT_EQ(container->v3.header.head, data::kStorageMagicHead);
            EXPECT_TRUE(data::upgradeKitStorage(container.get()));
            EXPECT_TRUE(Serializer::readKit(kit.get(), &container->v3));
        }
        else
            ADD_FAILURE() << "no kit";
        // Never null, even when nothing was received: callers dereference it directly.
        return kit;
    }

    data::SoundRecord sound(int track)
    {
        const Bytes bytes = read(Marrowin2Unit::kSound, static_cast<uint16_t>(track));
        auto container = data::convertSoundStorageContainer(bytes.data(), bytes.size());
        data::SoundRecord sound{};
        if (container)
        {
            EXPECT_TRUE(data::upgradeSoundStorage(container.get()));
            EXPECT_TRUE(Serializer::readSound(&sound, &container->v1));
        }
        else
            ADD_FAILURE() << "no sound " << track;
        return sound;
    }

    // The Marrowin II settings reader fills the settings type of the quillon2 namespace, which is
    // why the result isn't a type from this model's data namespace.
    quillon2::Ferrowane::settings_t settings()
    {
        const Bytes bytes = read(Marrowin2Unit::kSettings, 0);
        auto stored = data::receiveProjectSettings(bytes.data(), bytes.size());
        quillon2::Ferrowane::settings_t settings{};
        if (stored)
            EXPECT_TRUE(Serializer::readSettings(&settings, stored.get()));
        else
            ADD_FAILURE() << "no settings";
        return settings;
    }

    data::LqAsyncSoundSetupData setup(int track)
    {
        const Bytes bytes = read(Marrowin2Unit::kSoundSetup, static_cast<uint16_t>(track));
        const auto setup = data::receiveSoundSetup(bytes.data(), bytes.size());
        if (!setup)
        {
            ADD_FAILURE() << "no setup " << track;
            return {};
        }
        // Hands back a copy in host order, which a test can edit and then swap to wire order to
        // send.
        return *setup;
    }

    // Direct access to the store, for what the cases check beside the answers to reads. The base
    // class is constructed before this member, so firmware() can be called here.
    Marrowin2Unit& marrowin2 = firmware();
};

// Track t's starting sound as the reader gives it.
data::SoundRecord expectedStartingSound(int track)
{
    // The machine follows the track modulo 5, so track index 12 gives machine 2 and the name "SIM
    // SOUND 13". The name goes in after the defaults so that the builder can't overwrite it, and
    // it is copied without a terminator: the bytes behind it stay as the builder left them.
    data::SoundRecord sound{};
    Serializer::makeDefaultSound(&sound, track % 5, 0);
    const std::string name = "SIM SOUND " + std::to_string(track + 1);
    std::memcpy(sound.name, name.data(), name.size());
    return sound;
}

// Compares what survives the trip through the stored layout. A value without a stored word can't
// come back from a read, so it is left out instead of being expected at its default.
void expectSound(const data::SoundRecord& sound, const data::SoundRecord& expected)
{
    unit::testing::expectSameSoundSetup(sound, expected);
    EXPECT_EQ(sound.arpStepMask, expected.arpStepMask);
    // Slots 65 and 100 have no stored word.
    for (int slot = 0; slot < data::kSlots; ++slot)
    {
        if (slot != 65 && slot != 100)
        {
            EXPECT_EQ(sound.values[slot], expected.values[slot]) << "slot " << slot;
        }
    }
}
} // namespace

// The checks share one editor and only read, so their order doesn't matter. An ASSERT inside a
// check leaves only that lambda; the checks after it still run.
TEST(Marrowin2Unit, EveryReadTheModelMakesIsAnsweredAsItsReadersDecodeIt)
{
    Editor editor;
    unit::testing::expectChecksQuietly<Editor>(editor, {
        {"kit",
         [](Editor& e) {
             const auto kit = e.kit();
             EXPECT_EQ(nameOf(kit->name), "SIMULATED KIT");
             for (int t = 0; t < Marrowin2Unit::kTracks; ++t)
             {
                 SCOPED_TRACE(t);
                 // 0x6400 is 100 * 256.
                 EXPECT_EQ(kit->trackLevel[t], 0x6400);
                 expectSound(kit->sounds[t], expectedStartingSound(t));
             }
             data::FxParamsRecord fx{};
             Serializer::makeDefaultFxParams(&fx);
             // A sample of the effect slots, among them the delay time (32) and the pattern volume
             // (69), not the whole block.
             for (const int slot : {0, 25, 32, 59, 60, 67, 68, 69})
                 EXPECT_EQ(kit->fx.values[slot], fx.values[slot]) << "effect slot " << slot;
             EXPECT_EQ(kit->fx.routingWord, fx.routingWord);
             data::MidiSetupRecord midi{};
             Serializer::makeDefaultMidiSetup(&midi);
             // The arrays are compared whole, as bytes, for one of the sixteen setups.
             EXPECT_EQ(std::memcmp(kit->midiSetups[5].values, midi.values, sizeof midi.values), 0);
             EXPECT_EQ(std::memcmp(kit->midiSetups[5].labels, midi.labels, sizeof midi.labels), 0);
             // A mask of -1 has every bit set, so no track is left out of either mask.
             EXPECT_EQ(kit->trackMuteFromMainMask, -1);
             EXPECT_EQ(kit->trackMuteFromFxMask, -1);
             // The last track's byte, the same value that the separate voice configuration record
             // shows for track 8 below.
             EXPECT_EQ(kit->voiceConfig.voicePerTrack[15].unison, 0x81);
         }},
        {"sounds of every track",
         [](Editor& e) {
             for (int t = 0; t < Marrowin2Unit::kTracks; ++t)
             {
                 SCOPED_TRACE(t);
                 expectSound(e.sound(t), expectedStartingSound(t));
             }
         }},
        {"sound setup of track 3, the FM drum",
         [](Editor& e) {
             const auto setup = e.setup(2);
             EXPECT_EQ(setup.track, 2);
             EXPECT_EQ(nameOf(setup.name), "SIM SOUND 3");
             // Index 2 modulo 5 is machine 2, the FM drum, which is why the value cases use this
             // track for the drum's tune.
             EXPECT_EQ(setup.machineType, 2);
             EXPECT_EQ(setup.velocityVolMode, 4);
             EXPECT_EQ(setup.pitchbendDepth, 2);
             EXPECT_EQ(setup.playParameters.portamentoAmount, 100);
         }},
        {"kit setup",
         [](Editor& e) {
             const Bytes bytes = e.read(Marrowin2Unit::kKitSetup, 0);
             const auto setup = data::receiveKitSetup(bytes.data(), bytes.size());
             // Needed before the fields are read: the receiver gives a null pointer for bytes it
             // doesn't take.
             ASSERT_NE(setup, nullptr);
             EXPECT_EQ(nameOf(setup->name), "SIMULATED KIT");
         }},
        {"kit voice configuration",
         [](Editor& e) {
             const Bytes bytes = e.read(Marrowin2Unit::kVoiceConfig, 0);
             const auto voices = data::receiveKitVoiceConfig(bytes.data(), bytes.size());
             ASSERT_NE(voices, nullptr);
             EXPECT_EQ(voices->voiceSteal, 0);
             // One voice, unison off; spread 32.
             EXPECT_EQ(voices->tracks[7][1], 0x81);
             EXPECT_EQ(voices->tracks[7][2], 0x20);
         }},
        {"effect setup: the routing mask",
         [](Editor& e) { EXPECT_EQ(e.read(Marrowin2Unit::kFxSetup, Marrowin2Unit::kFxIndex), words32({0xFFFF})); }},
        {"settings",
         [](Editor& e) {
             const auto s = e.settings();
             EXPECT_EQ(s.globalTempo, 14400);
             EXPECT_EQ(s.masterTune, 4400);
             EXPECT_EQ(s.midiAutoChannel, 9);
             EXPECT_EQ(s.midiChannel[5], 5);
             EXPECT_EQ(s.midiChannel[12], -1);
             // The store keeps the global mode mask in level word 0 and track t's level in word 1
             // + t, so index 16 is the sixteenth track's level and index 0 isn't a level at all.
             EXPECT_EQ(s.levels[0], 0);
             EXPECT_EQ(s.levels[16], 0x6400);
         }},
        {"pattern settings", [](Editor& e) { EXPECT_EQ(e.read(Marrowin2Unit::kPatternSettings, 0), Bytes(2, 0)); }},
        {"pool listing", [](Editor& e) { unit::testing::expectStartingPoolListing(e.read(Marrowin2Unit::kPoolListing, 0)); }},
        {"library banks 0 and 7",
         [](Editor& e) {
             unit::testing::expectStartingLibraryBank(e.read(Marrowin2Unit::kBankListing, 0));
             // Bank 7 is the last one; 2047 is the library's last position, 8 * 256 - 1.
             unit::testing::expectEmptyLibraryBank(e.read(Marrowin2Unit::kBankListing, 7), 2047);
         }},
        {"kit library banks 0 and 7",
         [](Editor& e) {
             const Bytes first = e.read(Marrowin2Unit::kKitBankListing, 0);
             // 128 entries of 20 bytes each, 2560 in all. This has to stop the check on a
             // mismatch, because the lines below index into the bytes.
             ASSERT_EQ(first.size(), 128u * 20u);
             for (int n = 0; n < 128; ++n)
                 EXPECT_EQ(first[static_cast<size_t>(n) * 20], n < 4 ? 1 : 0) << n;
             // An entry begins with its used byte and has its name from byte 4. The fourth kit's
             // name therefore starts at 3 * 20 + 4 = 64.
             EXPECT_EQ(nameOf(&first[0 * 20 + 4]), "SIMULATED KIT");
             EXPECT_EQ(nameOf(&first[3 * 20 + 4]), "SIM KIT 4");
             EXPECT_EQ(e.read(Marrowin2Unit::kKitBankListing, 7).size(), 128u * 20u);
         }},
        {"session id", [](Editor& e) { EXPECT_EQ(e.read(Marrowin2Unit::kSessionId, 0), words32({0})); }},
        {"project image",
         [](Editor& e) { EXPECT_EQ(e.read(Marrowin2Unit::kImage, 0), unit::recordPattern(20000, 28)); }},
    });
    EXPECT_EQ(editor.marrowin2.sessionState(), 1);
}

// Each case sends one value as kind, index, protocol number and value, then looks straight into
// the store. A null check marks a write the unit has to refuse: an index past the last track, a
// number of another kind, a value out of range, or a row that belongs to a machine or filter type
// the sound doesn't play.
TEST(Marrowin2Unit, ValuesLandInTheirStoredWordsAndAreNeverEchoed)
{
    using Case = unit::testing::ValueCase<Marrowin2Unit>;
    const int drumTuneWord = wordOf(kDrumTune);
    const int filterWord = wordOf(kFilterFrequency);
    // This word's value is itself a position. The editor sends the target's slot in the high byte,
    // 67 * 256 for the filter frequency, and the store keeps the target's word there, 74 * 256.
    // The case expects the translated number, not the one sent.
    const int lfo1DestinationWord = wordOf(kLfo1Destination);
    const int delayWord = Marrowin2Unit::fxWordOfSlot(slotOf(kDelayTime));
    const int patternVolumeWord = Marrowin2Unit::fxWordOfSlot(slotOf(kPatternVolume));
    // The words are pinned as numbers because the cases compute them with the same map the unit
    // uses. Without this, a wrong map would move both sides together and go unnoticed: slot 25 is
    // word 33, 67 is 74, 4 is 13, and effect slots 32 and 69 are words 8 and 45.
    ASSERT_EQ(drumTuneWord, 33);
    ASSERT_EQ(filterWord, 74);
    ASSERT_EQ(lfo1DestinationWord, 13);
    ASSERT_EQ(delayWord, 8);
    ASSERT_EQ(patternVolumeWord, 45);
    // The mask checks compare the whole mask, so they also show that no other track's bit is set:
    // track 10 has index 9 and gives 1 << 9 = 0x200, track 14 gives 1 << 13 = 0x2000. The
    // project's level of track 4 is index 3 and sits in level word 4, behind the global mode mask.
    const std::vector<Case> cases{
        {"the FM drum's tune on track 3, which plays it", 5, 2, lqIdOf(kDrumTune), 0x5000,
         [=](const Marrowin2Unit& u) { return u.sound(2).params[drumTuneWord] == 0x5000; }},
        {"the FM drum's tune on track 1, which plays the FM tone", 5, 0, lqIdOf(kDrumTune), 0x5000, nullptr},
        {"the FM tone's algorithm on track 6", 5, 5, lqIdOf(kFmAlgorithm), 0x300,
         [=](const Marrowin2Unit& u) { return u.sound(5).params[drumTuneWord] == 0x300; }},
        {"the filter frequency of track 16 on the sound's filter type", 5, 15, lqIdOf(kFilterFrequency), 0x2000,
         [=](const Marrowin2Unit& u) { return u.sound(15).params[filterWord] == 0x2000; }},
        {"another filter type's frequency", 5, 15, lqIdOf(kSecondFilterFrequency), 0x2000, nullptr},
        {"the amp's volume of track 2", 5, 1, lqIdOf(kAmpVolume), 0x4000,
         [](const Marrowin2Unit& u) { return u.sound(1).params[Marrowin2Unit::storedIndexOfSlot(90)] == 0x4000; }},
        {"LFO 1 of track 1 aimed at the filter frequency: its stored word", 5, 0, lqIdOf(kLfo1Destination),
         static_cast<uint16_t>(slotOf(kFilterFrequency) * 256),
         [=](const Marrowin2Unit& u) { return u.sound(0).params[lfo1DestinationWord] == filterWord * 256; }},
        {"a seventeenth track", 5, 16, lqIdOf(kAmpVolume), 100, nullptr},
        {"an effect value as a sound's", 5, 0, lqIdOf(kDelayTime), 100, nullptr},
        {"a number no row carries", 5, 0, 0, 100, nullptr},
        {"a number past the table", 5, 0, 0xFFFF, 100, nullptr},
        {"the delay time", 8, 16, lqIdOf(kDelayTime), 4321,
         [=](const Marrowin2Unit& u) { return u.kit().fx.values[delayWord] == 4321; }},
        {"the pattern volume", 8, 16, lqIdOf(kPatternVolume), 0x5000,
         [=](const Marrowin2Unit& u) { return u.kit().fx.values[patternVolumeWord] == 0x5000; }},
        {"a sound's value as the effect block's", 8, 16, lqIdOf(kAmpVolume), 100, nullptr},
        {"the kit level of track 12", 14, 11, lqIdOf(marrowin2::kTrackLevelRow), 7000,
         [](const Marrowin2Unit& u) {
             const data::kitHeaderStorage_t header = u.kit().header;
             return header.trackLevel[11] == 7000;
         }},
        {"a kit level past the range", 14, 1, lqIdOf(marrowin2::kTrackLevelRow), 0x7F01, nullptr},
        {"a kit level of a seventeenth track", 14, 16, lqIdOf(marrowin2::kTrackLevelRow), 100, nullptr},
        {"the pattern mute of track 10", 44, 9, lqIdOf(marrowin2::kPatternMuteRow), 256,
         [](const Marrowin2Unit& u) { return u.patternMutes() == 0x200; }},
        {"a pattern mute of a seventeenth track", 44, 16, lqIdOf(marrowin2::kPatternMuteRow), 256, nullptr},
        {"the mute of track 14", 26, 13, lqIdOf(marrowin2::kMuteRow), 256,
         [](const Marrowin2Unit& u) { return static_cast<uint16_t>(u.settings().patternWord) == 0x2000; }},
        {"the solo of track 2, after the mutes", 26, 1, lqIdOf(marrowin2::kSoloRow), 256,
         [](const Marrowin2Unit& u) { return u.soloMask() == 0x02; }},
        {"the active track", 26, 0, lqIdOf(marrowin2::kActiveTrackRow), 12,
         [](const Marrowin2Unit& u) { return u.settings().bytes6[1] == 12; }},
        {"an active track past the last", 26, 0, lqIdOf(marrowin2::kActiveTrackRow), 16, nullptr},
        {"the global mode mask", 26, 0, lqIdOf(marrowin2::kGlobalModeRow), 0x14,
         [](const Marrowin2Unit& u) { return u.settings().levelWords[0] == 0x14; }},
        {"a mask the reader would refuse", 26, 0, lqIdOf(marrowin2::kGlobalModeRow), 256, nullptr},
        {"the project's level of track 4", 26, 3, lqIdOf(marrowin2::kTrackLevelRow), 9000,
         [](const Marrowin2Unit& u) { return u.settings().levelWords[4] == 9000; }},
        {"a kind the unit has no values of", 7, 0, lqIdOf(kAmpVolume), 100, nullptr},
    };
    // Sound, effect and kit values show in the kit record, the track page's in the settings and
    // the pattern mutes in the pattern settings, so a write that should have been refused would
    // show in one of these.
    unit::testing::expectValues<Editor>(cases, {Marrowin2Unit::kKit, Marrowin2Unit::kSettings,
                                                Marrowin2Unit::kPatternSettings});
}

// The same kinds of writes as above, but checked through the records an editor reads instead of
// through the store.
TEST(Marrowin2Unit, AValueLandsInTheRecordsTheEditorReadsIt)
{
    Editor editor;
    // Starts after the editor is set up, so only what the writes and reads below report is
    // counted.
    foundation::ScopedReportCapture capture;
    editor.value(5, 2, 2, lqIdOf(kDrumTune), 0x5000);
    editor.value(5, 0, 0, lqIdOf(kLfo1Destination), static_cast<uint16_t>(slotOf(kFilterFrequency) * 256));
    editor.value(44, 0, 15, lqIdOf(marrowin2::kPatternMuteRow), 256);
    editor.value(26, 0, 13, lqIdOf(marrowin2::kMuteRow), 256);
    EXPECT_EQ(editor.sound(2).values[slotOf(kDrumTune)], 0x5000);
    // The sound record and the kit record both have to show the change; a unit that refreshed only
    // one of them would fail here.
    EXPECT_EQ(editor.kit()->sounds[2].values[slotOf(kDrumTune)], 0x5000);
    // The store holds word 74 as the destination, but the reader turns it back into slot 67, so
    // the editor gets the number it sent.
    EXPECT_EQ(editor.sound(0).values[4], slotOf(kFilterFrequency) * 256);
    // Track 16 is bit 15, 0x8000, and the mask travels high byte first.
    EXPECT_EQ(editor.read(Marrowin2Unit::kPatternSettings, 0), (Bytes{0x80, 0}));
    EXPECT_EQ(editor.settings().trackMuteMask, 0x2000);
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
}

// Accepted writes come first and refused ones after them. The refused records are built from the
// accepted ones, so the first half has to pass for the second to mean anything.
TEST(Marrowin2Unit, RecordWritesReplaceWhatTheyCarry)
{
    Editor editor;
    foundation::ScopedReportCapture capture;
    // Setups are edited in host order and swapped only here, just before sending.
    const auto wireSetup = [](const data::LqAsyncSoundSetupData& s) {
        data::LqAsyncSoundSetupData w{};
        data::byteSwapSoundSetup(s, w);
        return wireOf(w);
    };

    // A sound setup: the fields it carries; another machine gives the
    // machine's slots that machine's defaults.
    auto setup = editor.setup(1);
    // The terminator is copied on purpose. The name held "SIM SOUND 2", and overwriting only seven
    // characters would leave "RENAMEDND 2".
    std::memcpy(setup.name, "RENAMED\0", 8);
    setup.tags = 0x0101;
    setup.transpose = -5;
    // Track index 1 starts on machine 1, so this is a real change of machine and the drum's tune
    // has to read back at its default further down.
    setup.machineType = 2;
    setup.playParameters.playMode = 2;
    // The setup names a modulation target by its stored word, 74 here; the sound reader gives it
    // back as slot 67.
    setup.modulation[1][0] = {0x1234, static_cast<uint8_t>(wordOf(kFilterFrequency))};
    editor.record(Marrowin2Unit::kSoundSetup, 1, wireSetup(setup));
    EXPECT_TRUE(editor.notifications().empty()) << "never echoed";
    const data::SoundRecord sound = editor.sound(1);
    EXPECT_EQ(nameOf(sound.name), "RENAMED");
    EXPECT_EQ(sound.tags, 0x0101u);
    EXPECT_EQ(sound.transpose, -5);
    EXPECT_EQ(sound.machineType, 2);
    EXPECT_EQ(sound.playMode, 2);
    EXPECT_EQ(sound.values[slotOf(kDrumTune)], marrowin2::getParameterDescriptor(kDrumTune).defaultValue);
    EXPECT_EQ(sound.modulation[1][0].depth, 0x1234);
    EXPECT_EQ(sound.modulation[1][0].destination, slotOf(kFilterFrequency));
    // Both sides are in host order here; wireOf only turns them into bytes that can be compared
    // whole, including the fields the test didn't change.
    EXPECT_EQ(wireOf(editor.setup(1)), wireOf(setup));

    // The kit setup: the name and the layer masks.
    data::LqAsyncKitSetupData kitSetup{};
    // Seven characters without a terminator are enough here, because the setup was zeroed when it
    // was made.
    std::memcpy(kitSetup.name, "NEW KIT", 7);
    kitSetup.layerMasks[4] = 0x0030;
    data::LqAsyncKitSetupData kitSetupWire{};
    data::byteSwapKitSetup(kitSetup, kitSetupWire);
    editor.record(Marrowin2Unit::kKitSetup, 0, wireOf(kitSetupWire));
    EXPECT_EQ(editor.read(Marrowin2Unit::kKitSetup, 0), wireOf(kitSetupWire));
    EXPECT_EQ(nameOf(editor.kit()->name), "NEW KIT");
    // The setup's layer mask 4 is word 5 of the kit as read: the masks begin one word in.
    EXPECT_EQ(editor.kit()->kitWords[5], 0x0030);

    // The voice configuration: each track's four bytes.
    data::LqAsyncKitVoiceConfigData voices{};
    voices.voiceSteal = 2;
    // Every track needs a voice byte the unit takes, since a single bad track refuses the whole
    // record, as noVoices below shows.
    for (auto& track : voices.tracks)
        track[1] = 0x81;
    voices.tracks[2][0] = 5;
    voices.tracks[2][1] = 0x03; // unison on, four voices
    voices.tracks[3][3] = 1;
    // Sent as it lies in memory, without the swap that the sound and kit setups go through; the
    // tracks' values are single bytes.
    editor.record(Marrowin2Unit::kVoiceConfig, 0, wireOf(voices));
    EXPECT_EQ(editor.read(Marrowin2Unit::kVoiceConfig, 0), wireOf(voices));
    const auto kit = editor.kit();
    EXPECT_EQ(kit->voiceConfig.voiceSteal, 2);
    EXPECT_EQ(kit->voiceConfig.voicePerTrack[2].lockedVoices, 5);
    EXPECT_EQ(kit->voiceConfig.voicePerTrack[2].unison, 0x03);
    EXPECT_EQ(kit->voiceConfig.voicePerTrack[3].voice_reuse, 1);

    // The effect setup: the routing mask.
    editor.record(Marrowin2Unit::kFxSetup, Marrowin2Unit::kFxIndex, words32({3}));
    EXPECT_EQ(editor.read(Marrowin2Unit::kFxSetup, Marrowin2Unit::kFxIndex), words32({3}));
    EXPECT_EQ(editor.kit()->fx.routingWord, 3u);
    // One each for the sound setup, kit setup, voice configuration and effect setup. A record
    // write added above has to raise this number.
    EXPECT_EQ(editor.marrowin2.recordsApplied(), 4u);

    // Refused and counted, the store as it was: short, a seventeenth track,
    // a setup naming another track, fields the readers would replace, the
    // effect setup at another index.
    auto badPlayMode = setup;
    badPlayMode.playParameters.playMode = 9;
    auto badMachine = setup;
    // Machines run from 0 to 4, so 5 is the first number past them.
    badMachine.machineType = 5;
    auto otherTrack = setup;
    // The record is still sent for index 1, so the track inside the setup and the index it is sent
    // to disagree.
    otherTrack.track = 2;
    auto noVoices = voices;
    noVoices.tracks[0][1] = 0x80;
    auto tooManyLocked = voices;
    tooManyLocked.tracks[0][0] = 17;
    // Each edited copy differs from a record accepted above in one field, so that field alone is
    // the reason for the refusal. The zero-filled ones are there for their length.
    const std::vector<unit::testing::RecordWrite> refused{
        {Marrowin2Unit::kSoundSetup, 1, Bytes(124, 0)},
        {Marrowin2Unit::kSoundSetup, 16, wireSetup(setup)},
        {Marrowin2Unit::kSoundSetup, 1, wireSetup(otherTrack)},
        {Marrowin2Unit::kSoundSetup, 1, wireSetup(badPlayMode)},
        {Marrowin2Unit::kSoundSetup, 1, wireSetup(badMachine)},
        {Marrowin2Unit::kKitSetup, 0, Bytes(79, 0)},
        {Marrowin2Unit::kVoiceConfig, 0, Bytes(64, 0)},
        {Marrowin2Unit::kVoiceConfig, 0, wireOf(noVoices)},
        {Marrowin2Unit::kVoiceConfig, 0, wireOf(tooManyLocked)},
        {Marrowin2Unit::kFxSetup, 0, words32({5})},
        {Marrowin2Unit::kFxSetup, Marrowin2Unit::kFxIndex, Bytes(3, 0)},
    };
    unit::testing::expectRecordsRefused(editor, editor.marrowin2, refused, Marrowin2Unit::kSound, Marrowin2Unit::kKit);
    // The capture also covers the refused writes, so a refusal may be counted but must not print a
    // warning.
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
}

// A case gives the command, storage area, index and payload, then the notifications it has to
// cause, whether it is accepted, and a check. Refused commands expect an empty notification list.
// Save and load payloads are a source and a destination: {0, 200} saves to position 200, {2, 0}
// loads position 2.
TEST(Marrowin2Unit, CommandsChangeTheStoreAndAnnounceEachChange)
{
    using unit::storage_commands::kDelete;
    using unit::storage_commands::kLoad;
    using unit::storage_commands::kSave;
    auto cases = unit::testing::soundStorageCommandCases<Editor>(
        {Marrowin2Unit::kSound, Marrowin2Unit::kPool, Marrowin2Unit::kPoolListing, Marrowin2Unit::kLibrary,
         Marrowin2Unit::kBankListing});
    // Added to the cases for the pool and the sound library, which are built from the record types
    // passed above. Library position 2048 is 8 * 256, one past the last, and kit position 50 is
    // empty because only the first four are filled at the start.
    cases.insert(cases.end(), {
        {"a track's sound reset", kDelete, Marrowin2Unit::kSound, 12, {}, {{4, 12, 0}}, true,
         [](Editor& e) { expectSound(e.sound(12), expectedStartingSound(12)); }},
        {"a seventeenth track's sound reset", kDelete, Marrowin2Unit::kSound, 16, {}, {}, false, nullptr},
        {"a position past the library", kLoad, Marrowin2Unit::kLibrary, 0, words32({2048, 0}), {}, false, nullptr},
        {"the kit saved to kit position 200", kSave, Marrowin2Unit::kKitLibrary, 0, words32({0, 200}),
         {{41, 0, 200}}, true,
         [](Editor& e) {
             ASSERT_NE(e.marrowin2.libraryKit(200), nullptr);
             // Position 200 lies in bank 1 at entry 72, so its name starts at 72 * 20 + 4 = 1444.
             // The pointer goes into a temporary, which lives only until the end of this
             // expression; don't keep it in a variable.
             EXPECT_EQ(nameOf(&e.read(Marrowin2Unit::kKitBankListing, 1)[(200 - 128) * 20 + 4]), "SIMULATED KIT");
         }},
        {"kit position 2 loaded", kLoad, Marrowin2Unit::kKitLibrary, 0, words32({2, 0}), {{13, 0, 0}}, true,
         [](Editor& e) {
             // Positions count from 0 and names from 1, so position 2 is "SIM KIT 3".
             EXPECT_EQ(nameOf(e.kit()->name), "SIM KIT 3");
             // The kit setup is a record of its own that repeats the name, so loading a kit has to
             // renew it as well as the kit record.
             const Bytes bytes = e.read(Marrowin2Unit::kKitSetup, 0);
             EXPECT_EQ(nameOf(data::receiveKitSetup(bytes.data(), bytes.size())->name), "SIM KIT 3");
         }},
        {"an empty kit position loaded", kLoad, Marrowin2Unit::kKitLibrary, 0, words32({50, 0}), {}, false, nullptr},
        {"an empty pool slot loaded", kLoad, Marrowin2Unit::kPool, 0, words32({20, 0}), {}, false, nullptr},
        {"a seventeenth track saved", kSave, Marrowin2Unit::kPool, 0, words32({16, 1}), {}, false, nullptr},
    });
    unit::testing::expectCommands(cases);
}

// The tune is changed and confirmed first; without that the sound would equal its starting sound
// even if the reset did nothing.
TEST(Marrowin2Unit, AResetGivesTheTrackItsStartingSoundBack)
{
    Editor editor;
    editor.value(5, 2, 2, lqIdOf(kDrumTune), 0x5000);
    ASSERT_EQ(editor.sound(2).values[slotOf(kDrumTune)], 0x5000);
    // Exactly one notification is expected, for sound record 4 of track index 2. The kit record
    // changes too, as the last line checks, but isn't announced.
    EXPECT_EQ(editor.command(unit::storage_commands::kDelete, Marrowin2Unit::kSound, 2, {}),
              (unit::testing::EditorPeer::ToldWords{{4, 2, 0}}));
    expectSound(editor.sound(2), expectedStartingSound(2));
    expectSound(editor.kit()->sounds[2], expectedStartingSound(2));
}

TEST(Marrowin2Unit, TheSessionFollowsItsTable)
{
    Editor editor;
    unit::testing::expectSessionFollowsItsTable(editor, editor.marrowin2);
}

// Covers the other direction, a change made on the unit itself, which has to be announced, where a
// value written by the editor must not be echoed.
TEST(Marrowin2Unit, AChangeOnTheUnitIsStoredThenAnnounced)
{
    Editor editor;
    editor.expectChangeOnUnitAnnounced(5, 2, lqIdOf(kDrumTune), 0x6000);
    EXPECT_EQ(editor.sound(2).values[slotOf(kDrumTune)], 0x6000);
    editor.expectChangeOnUnitAnnounced(44, 3, lqIdOf(marrowin2::kPatternMuteRow), 256);
    // Track index 3 is bit 3, 0x0008, so the set bit is in the second byte.
    EXPECT_EQ(editor.read(Marrowin2Unit::kPatternSettings, 0), (Bytes{0x00, 0x08}));
    EXPECT_FALSE(editor.link.changeOnUnit(5, 0, lqIdOf(kDrumTune), 1)); // track 1 plays the FM tone
    // A change the unit refuses must not be announced either.
    EXPECT_TRUE(editor.notifications().empty());
}

TEST(Marrowin2Unit, TheMarrowinIIMadeAfterTheInstallGetsTheStore)
{
    installAsDefault();
    const auto unit = unit::testing::expectMadeWithTheStore(42, 0x4342, Marrowin2Unit::kKit, sizeof(Marrowin2Unit::Kit),
                                                            {"marrowin2Kit", "SIMULATED KIT"});
    ASSERT_NE(unit, nullptr);
    // The report lists one machine type per track. It ends in 0 because index 15 modulo 5 starts
    // the cycle again.
    const auto report = unit->report();
    EXPECT_NE(std::find(report.modelLines.begin(), report.modelLines.end(),
                        std::make_pair(std::string("marrowin2MachineTypes"),
                                       std::string("0 1 2 3 4 0 1 2 3 4 0 1 2 3 4 0"))),
              report.modelLines.end());
    // 15 is the last track index; the next line shows that 16 is refused.
    EXPECT_TRUE(unit->changeParameter(26, 0, lqIdOf(marrowin2::kActiveTrackRow), 15));
    EXPECT_FALSE(unit->changeParameter(26, 0, lqIdOf(marrowin2::kActiveTrackRow), 16));
    // The default applies to units made later anywhere in the process, so it is replaced by an
    // empty one to keep this store out of other tests' units.
    unit::setDefaultUnitBehaviour(42, {});
}
} // namespace linqora::unit_marrowin2
