/*
 * Tests a simulated Quillon unit from the editor's side. An `Editor` peer sends requests, value
 * writes, records and commands to the firmware, then decodes what it answers with the editor's own
 * receive, upgrade and read functions, so a record counts as right when that reader gets the
 * expected values from it. Expected values come from the parameter table and from the unit's file
 * nodes. Most checks are tables of cases handed to the shared helpers in `unit::testing`. Report
 * captures must be opened before the traffic they watch, because the tests count the warnings the
 * readers print.
 */
#include "platform/unit/quillon/QuillonUnit.h"

#include "foundation/ReportPrint.h"
#include "models/quillon/model/data/ParameterMaps.h"
#include "models/quillon/model/data/ParameterTable.h"
#include "models/quillon/model/data/Serializer.h"
#include "models/quillon/model/data/StorageByteOrder.h"
#include "models/quillon/model/data/StorageReception.h"
#include "models/quillon/model/data/StorageUpgrade.h"
#include "models/torvasse/model/shared/SampleRecords.h"
#include "platform/unit/SimulatedUnit.h"
#include "platform/unit/UnitRecords.h"
#include "platform/unit/tests/EditorPeer.h"
#include "platform/unit/tests/FirmwareChecks.h"
#include "platform/unit/tests/SampleFileChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace linqora::unit_quillon
{
namespace
{
namespace data = quillon::Quillon;
using quillon::Serializer;
using unit::testing::Bytes;
using unit::testing::nameOf;
using unit::testing::words32;
using unit::testing::wireOf;
using unit::testing::listingEntryOf;
using Node = QuillonUnit::Node;

// Value writes name a parameter by this id. The tests start from a table row instead, so their
// cases follow the table if the ids change.
uint16_t objectIdOf(int row)
{
    return static_cast<uint16_t>(quillon::getParamMapEntry(row).objectId);
}

// The device number is the index into the `values` array of a decoded sound, while the unit's
// stored words have an order of their own. Row 30 gives device 26, for example.
int deviceOf(int row)
{
    return quillon::getParamMapEntry(row).deviceNumber;
}

// Takes 0 to 3 and does no range check. Node numbers start at 1 while the array starts at 0, so
// file(0) is element 3, which is node 4, and file(3) is node 7.
const Node& file(int n)
{
    return QuillonUnit::nodes()[static_cast<size_t>(3 + n)]; // the files are nodes 4..7
}

// The sample file system's records as the editor decodes them.
using FileInfo = torvasse::LqAsyncSampleFsFileInfo;
using Waveform = torvasse::LqAsyncSampleWaveformInfo;

// The defaults the editor's kit reader fills an unreadable part with, from
// the same table.
quillon::StorageDefaults storageDefaults()
{
    quillon::StorageDefaults defaults;
    // The machine type is itself the index into `defaults.sound`, so the loop must cover all the
    // types: an entry left out would hand the reader zeros for that machine.
    for (int machine = 0; machine < quillon::kMachineTypeCount; ++machine)
        defaults.sound[static_cast<size_t>(machine)] = QuillonUnit::soundDefaults(machine);
    // A type of -1 asks for the defaults of a sound that runs no machine. They have a field of
    // their own because -1 cannot index the array.
    defaults.soundWithoutMachine = QuillonUnit::soundDefaults(-1);
    defaults.fx = QuillonUnit::fxDefaults();
    defaults.midi = QuillonUnit::midiDefaults();
    return defaults;
}

// Track t's starting sound as the reader gives it: the default sound of the
// sample player on slot t + 1 with that slot's sample.
data::SoundRecord expectedStartingSound(int track)
{
    // The name is left as the default sound has it, so a caller that compares names must first
    // copy in the one it expects.
    data::SoundRecord sound{};
    Serializer::makeDefaultSound(&sound, 0, storageDefaults());
    // The slot number sits in the high byte: track 0 gives 1 << 8 = 256 and track 7 gives 8 << 8 =
    // 2048.
    sound.values[20] = static_cast<uint16_t>((track + 1) << 8);
    sound.sampleReference[0] = 0;
    // Four files serve eight tracks, so the index wraps: tracks 1 and 5 both expect file(1). Word
    // 1 is the hash and word 2 the size, cast because the decoded record keeps them signed.
    sound.sampleReference[1] = static_cast<int32_t>(file(track % 4).hash);
    sound.sampleReference[2] = static_cast<int32_t>(file(track % 4).size);
    return sound;
}

// Compares field by field, so that a failure names the device or slot that differs and fields not
// listed here cannot fail a test.
void expectSound(const data::SoundRecord& sound, const data::SoundRecord& expected)
{
    EXPECT_EQ(nameOf(sound.name), nameOf(expected.name));
    EXPECT_EQ(sound.tags, expected.tags);
    EXPECT_EQ(sound.machineType, expected.machineType);
    EXPECT_EQ(sound.velocityVolMode, expected.velocityVolMode);
    EXPECT_EQ(sound.envResetMask, expected.envResetMask);
    for (int d = 0; d < data::kDeviceParameters; ++d)
        EXPECT_EQ(sound.values[d], expected.values[d]) << "device " << d;
    // One loop serves two arrays, since a sound has four modulation slots and also four sample
    // reference words.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(sound.modulation[i].depth, expected.modulation[i].depth) << i;
        EXPECT_EQ(sound.modulation[i].destination, expected.modulation[i].destination) << i;
        EXPECT_EQ(sound.sampleReference[i], expected.sampleReference[i]) << i;
    }
}

// The editor's end of the link, with its firmware behind it. The methods decode a fresh read on
// each call, so what they return is a snapshot: call them again after a write to see its effect.
class Editor : public unit::testing::FirmwarePeer<QuillonUnit>
{
public:
    data::KitRecord kit()
    {
        // The lambda takes `const auto*` because the stored container's type is left to
        // `readBack`. The kit reader also needs the defaults, which the sound and settings readers
        // do without.
        return unit::testing::readBack<data::KitRecord>(
            read(QuillonUnit::kKit, 0), quillon::receiveKitStorage, quillon::upgradeKitStorage,
            [](data::KitRecord* kit, const auto* stored) {
                return Serializer::readKit(kit, stored, storageDefaults());
            });
    }

    data::SoundRecord sound(int track)
    {
        return unit::testing::readBack<data::SoundRecord>(
            read(QuillonUnit::kSound, static_cast<uint16_t>(track)), quillon::receiveSoundStorage,
            quillon::upgradeSoundStorage,
            [](data::SoundRecord* sound, const auto* stored) { return Serializer::readSound(sound, stored); });
    }

    data::SettingsRecord settings()
    {
        // Settings have no upgrade step here, unlike kits and sounds, hence the `kNoUpgrade`
        // placeholder.
        return unit::testing::readBack<data::SettingsRecord>(
            read(QuillonUnit::kSettings, 0), quillon::receiveSettingsStorage, unit::testing::kNoUpgrade,
            [](data::SettingsRecord* settings, const auto* stored) {
                return Serializer::readSettings(settings, stored);
            });
    }

    // The base is constructed before this member, so `firmware()` can be called here. The name
    // does not hide the namespace in the methods above, since a name followed by `::` is looked up
    // among namespaces and types only.
    QuillonUnit& quillon = firmware();
};

TEST(QuillonUnit, EveryReadAnswersItsRecordAsTheEditorReceivesIt)
{
    Editor editor;
    foundation::ScopedReportCapture capture; // the readers' warnings
    const Node& breakFile = file(0);
    // A row gives the record's type and index, the request's words, the expected length in bytes
    // and a check of the content. For files the words are a hash and a size, or a node number.
    unit::testing::expectReads(editor, {
        {"kit", 13, 0, words32({0, 0}), 2560,
         [](const Bytes& bytes) {
             // The receive function returns null for bytes it does not take. The ASSERT then
             // leaves this lambda alone, before the pointer is used.
             auto container = quillon::receiveKitStorage(bytes.data(), bytes.size());
             ASSERT_NE(container, nullptr);
             // Looked at before the upgrade is run on the same container, so it tells which
             // version the unit sent and not what the upgrade made of it.
             EXPECT_EQ(container->v10.version, 10u);
             ASSERT_TRUE(quillon::upgradeKitStorage(container.get()));
             data::KitRecord kit{};
             ASSERT_TRUE(Serializer::readKit(&kit, container.get(), storageDefaults()));
             EXPECT_EQ(nameOf(kit.name), "SIMULATED KIT");
             for (int t = 0; t < 8; ++t)
             {
                 SCOPED_TRACE(t);
                 EXPECT_EQ(kit.trackLevels[t], 25600);
                 data::SoundRecord expected = expectedStartingSound(t);
                 // 11 is the length of "SIM SOUND 1" without its terminator. It holds for the
                 // track numbers 1 to 8, which have one digit.
                 std::memcpy(expected.name, ("SIM SOUND " + std::to_string(t + 1)).c_str(), 11);
                 expectSound(kit.sounds[t], expected);
                 data::MidiSetupRecord midi{};
                 Serializer::makeDefaultMidiSetup(&midi, storageDefaults());
                 for (int d = 0; d < data::kDeviceParameters; ++d)
                     EXPECT_EQ(kit.midi[t].values[d], midi.values[d]) << "MIDI device " << d;
             }
             data::FxRecord fx{};
             Serializer::makeDefaultFx(&fx, storageDefaults());
             // Every device the FX record stores.
             for (const int d : quillon::fxWordTable)
                 EXPECT_EQ(kit.fx.values[d], fx.values[d]) << "FX device " << d;
             // The loop above compares two results that both rest on `storageDefaults()`. This
             // line goes to the parameter table directly, so a mistake in those defaults shows
             // here.
             EXPECT_EQ(kit.fx.values[20], quillon::getParamMapEntry(73).defaultValue);
             // -1 is a signed mask with all its bits set.
             EXPECT_EQ(kit.trackMuteFromMainMask, -1);
             EXPECT_EQ(kit.trackMuteFromFxMask, -1);
         }},
        {"sound of track 3", 4, 2, words32({2, 0}), 160,
         [](const Bytes& bytes) {
             auto container = quillon::receiveSoundStorage(bytes.data(), bytes.size());
             ASSERT_NE(container, nullptr);
             EXPECT_EQ(container->v3.version, 3u);
             data::SoundRecord sound{};
             ASSERT_TRUE(Serializer::readSound(&sound, container.get()));
             data::SoundRecord expected = expectedStartingSound(2);
             std::memcpy(expected.name, "SIM SOUND 3", 11);
             expectSound(sound, expected);
             // 32512 is 127 << 8. A plain number ties device 26 down apart from the defaults used
             // in `expectedStartingSound`.
             EXPECT_EQ(sound.values[26], 32512); // the filter's frequency
         }},
        {"sound setup of track 8", 6, 7, words32({7, 0}), 49,
         [](const Bytes& bytes) {
             auto setup = quillon::receiveSoundSetup(bytes.data(), bytes.size());
             ASSERT_NE(setup, nullptr);
             EXPECT_EQ(setup->track, 7);
             EXPECT_EQ(nameOf(setup->name), "SIM SOUND 8");
             EXPECT_EQ(setup->machineType, 0);
             EXPECT_EQ(setup->velocityVolMode, 1);
             // Track index 7 wraps to file(3), as in `expectedStartingSound`. No casts are needed,
             // since the setup record keeps these words unsigned.
             EXPECT_EQ(setup->sampleReference[1], file(3).hash);
             EXPECT_EQ(setup->sampleReference[2], file(3).size);
         }},
        {"FX setup", 9, 16, words32({16, 0}), 108,
         [](const Bytes& bytes) {
             auto fx = quillon::receiveFxSetupStorage(bytes.data(), bytes.size());
             ASSERT_NE(fx, nullptr);
             data::FxRecord record{};
             ASSERT_TRUE(Serializer::readFxParams(&record, fx.get()));
             // The FX record is indexed by device as a sound is: device 17 belongs to row 70 and
             // device 33 to row 86.
             EXPECT_EQ(record.values[17], quillon::getParamMapEntry(70).defaultValue); // delay time
             EXPECT_EQ(record.values[33], quillon::getParamMapEntry(86).defaultValue); // threshold
         }},
        {"kit name", 15, 0, words32({0, 0}), 16,
         [](const Bytes& bytes) {
             // This receive function returns the record itself and not a pointer, so there is no
             // null to test for.
             const auto name = quillon::receiveKitSetup(bytes.data(), bytes.size());
             EXPECT_EQ(nameOf(name.name.data()), "SIMULATED KIT");
         }},
        {"settings", 24, 0, words32({0, 0}), 2560,
         [](const Bytes& bytes) {
             auto settings = quillon::receiveSettingsStorage(bytes.data(), bytes.size());
             ASSERT_NE(settings, nullptr);
             data::SettingsRecord record{};
             ASSERT_TRUE(Serializer::readSettings(&record, settings.get()));
             EXPECT_EQ(record.globalTempo, 14400);
             EXPECT_EQ(record.midiChannelFxTrack, 8);
             EXPECT_EQ(record.internalOutputMode, 1);
             EXPECT_EQ(record.trackLevels[7], 25600);
             for (int slot = 0; slot < 128; ++slot)
             {
                 // Slot 0 and the slots from 5 up must be empty. Slot numbers start at 1 and files
                 // at 0, so slot 3 has to hold file(2).
                 const bool sample = slot >= 1 && slot <= 4;
                 EXPECT_EQ(record.sampleSlots[slot].words[1], sample ? file(slot - 1).hash : 0u) << slot;
                 EXPECT_EQ(record.sampleSlots[slot].words[2], sample ? file(slot - 1).size : 0u) << slot;
             }
         }},
        {"project image", 27, 0, words32({0, 0}), 20000,
         [](const Bytes& bytes) { EXPECT_EQ(bytes, unit::recordPattern(20000, 27)); }},
        {"pool listing", 36, 0, words32({0, 0}), 128 * 24, unit::testing::expectStartingPoolListing},
        {"library bank 0", 38, 0, words32({0, 0}), 256 * 24, unit::testing::expectStartingLibraryBank},
        {"library bank 7", 38, 7, words32({0, 0}), 256 * 24,
         [](const Bytes& bytes) { unit::testing::expectEmptyLibraryBank(bytes, 2047); }},
        {"session id", 40, 0, words32({0, 0}), 4, [](const Bytes& bytes) { EXPECT_EQ(bytes, words32({0})); }},
        {"pattern settings", 42, 0, words32({0, 0}), 1, [](const Bytes& bytes) { EXPECT_EQ(bytes, Bytes{0}); }},
        {"sample information by key", 30, 0, words32({breakFile.hash, breakFile.size}), 273,
         [&](const Bytes& bytes) {
             unit::testing::expectFileInformation<FileInfo>(bytes, breakFile, "BREAK 1.WAV");
         }},
        {"waveform by key", 31, 0, words32({file(3).hash, file(3).size}), 736,
         [](const Bytes& bytes) { unit::testing::expectWaveformOf<Waveform>(bytes, file(3)); }},
        {"file name by node", 32, 0, words32({6, 0}), 273,
         [](const Bytes& bytes) { unit::testing::expectNodeName<FileInfo>(bytes, 6, "VOX CHOP.WAV"); }},
        {"the top directory", 33, 0, words32({2, 0}), 9224,
         [](const Bytes& bytes) {
             // The request names node 2. The decoded listing is compared with the unit's node
             // table, so a change to the sample files changes both sides together.
             auto listing = torvasse::receiveRecord<torvasse::LqAsyncSampleFsDirListing>(bytes.data(), bytes.size());
             ASSERT_NE(listing, nullptr);
             unit::testing::expectTopDirectoryListing(*listing, QuillonUnit::nodes());
         }},
    });
    // Every track's sound and setup read alike.
    for (int t = 0; t < 8; ++t)
    {
        SCOPED_TRACE(t);
        data::SoundRecord expected = expectedStartingSound(t);
        std::memcpy(expected.name, ("SIM SOUND " + std::to_string(t + 1)).c_str(), 11);
        expectSound(editor.sound(t), expected);
    }
    // Counted before the refused reads below, so that nothing reported about those can fail this
    // check. The captured text is printed on failure to show which reader complained.
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
    EXPECT_EQ(capture.countLinesContaining("ERROR"), 0) << capture.text();

    // Reads the words name nothing for are refused, and none leaves a record.
    const std::vector<std::pair<uint8_t, Bytes>> refused{{30, words32({breakFile.hash, breakFile.size + 1})},
                                                         {31, words32({0, 0})},
                                                         {32, words32({99, 0})},
                                                         {33, words32({4, 0})},
                                                         {33, {}}};
    // The five cases are a known hash with a size one too large, a key of zeros, a node number
    // that does not exist, a file's node asked for as a directory, and a request without words.
    // The first shows that hash and size must both match.
    editor.expectRefused(refused);
}

TEST(QuillonUnit, ParameterWritesLandInTheirWordsAndAreNeverEchoed)
{
    // Looks at the word the unit stores, not at what the editor decodes, so an error in storing
    // cannot be hidden by a matching one in reading. `soundWordOf` turns the device number into
    // the word's position.
    const auto soundWord = [](int track, int device) {
        // Captures by copy, because the returned lambda is used after `track` and `device` have
        // gone out of scope.
        return [=](const QuillonUnit& u) { return u.sound(track).words[QuillonUnit::soundWordOf(device)]; };
    };
    // Rows of the table: 30 the filter's frequency (device 26), 112 the
    // sample player's start (21), 120 the warp's segment size (21), 55 LFO 1's
    // destination (4), 70 the delay time (FX 17), 73 the delay feedback (FX
    // 20), 18 a trig's note, 9 the pattern mute, 10 the level, 15 the active
    // track, 16 the global mix mode, 8 mute, 7 solo.
    const std::vector<unit::testing::ValueCase<QuillonUnit>> cases{
        {"filter frequency of track 3", 5, 2, objectIdOf(30), 12345,
         [=](const QuillonUnit& u) { return soundWord(2, 26)(u) == 12345; }},
        {"a value of the machine track 1 runs", 5, 0, objectIdOf(112), 9000,
         [=](const QuillonUnit& u) { return soundWord(0, 21)(u) == 9000; }},
        {"a value of another machine", 5, 0, objectIdOf(120), 256, nullptr},
        {"LFO 1 on the amp's volume (device 45) is stored as word 44", 5, 1, objectIdOf(55), 45 << 8,
         [=](const QuillonUnit& u) { return soundWord(1, 4)(u) == (44 << 8); }},
        {"a track past the last", 5, 8, objectIdOf(30), 1, nullptr},
        {"a delay value has no place in a sound", 5, 2, objectIdOf(70), 1, nullptr},
        {"a trig's note has no place in a sound", 5, 2, objectIdOf(18), 1, nullptr},
        {"FX delay feedback", 8, 16, objectIdOf(73), 4321,
         [](const QuillonUnit& u) { return u.kit().fx.v3.words[QuillonUnit::fxWordOf(20)] == 4321; }},
        {"a sound's filter on the FX track", 8, 16, objectIdOf(30), 1, nullptr},
        {"kit level of track 5", 14, 4, objectIdOf(10), 7000,
         [](const QuillonUnit& u) { return u.kit().trackLevel[4] == 7000; }},
        {"a kit level above the reader's range", 14, 4, objectIdOf(10), 0x7F01, nullptr},
        {"a kit level of a ninth track", 14, 8, objectIdOf(10), 7000, nullptr},
        {"a pattern mute as a level", 14, 4, objectIdOf(9), 256, nullptr},
        {"pattern mute of track 3", 41, 2, objectIdOf(9), 256,
         [](const QuillonUnit& u) { return u.patternMutes() == 0x04; }},
        {"pattern mute of a ninth track", 41, 8, objectIdOf(9), 256, nullptr},
        {"active edit track 6", 25, 0, objectIdOf(15), 5,
         [](const QuillonUnit& u) { return u.settings().activeTrack == 5; }},
        {"an active track past the reader's range", 25, 0, objectIdOf(15), 16, nullptr},
        {"global mode mask", 25, 0, objectIdOf(16), 6,
         [](const QuillonUnit& u) { return u.settings().globalLevels == 6; }},
        {"mute of MIDI track 13", 25, 12, objectIdOf(8), 256,
         [](const QuillonUnit& u) { return u.settings().trackMuteMask == 0x1000; }},
        {"mute of a seventeenth track", 25, 16, objectIdOf(8), 256, nullptr},
        {"solo of track 6", 25, 5, objectIdOf(7), 256, [](const QuillonUnit& u) { return u.soloMask() == 0x0020; }},
        {"solo of a MIDI track", 25, 8, objectIdOf(7), 256, nullptr},
        {"settings level of track 3", 25, 2, objectIdOf(10), 9000,
         [](const QuillonUnit& u) { return u.settings().trackLevel[2] == 9000; }},
        {"id 0", 5, 2, 0, 5, nullptr},
        {"an id no row has", 5, 2, 7, 5, nullptr},
        {"an id past the table", 5, 2, 5000, 5, nullptr},
        {"an unknown kind", 40, 0, objectIdOf(30), 5, nullptr},
    };
    // Rows with nullptr have no new state to look for: they name a track, id, kind or value the
    // unit has no place for. Tracks are counted from 0, so muting MIDI track 13 sends index 12 and
    // sets bit 12, 0x1000, and index 8 is already a ninth track.
    unit::testing::expectValues<Editor>(cases, {QuillonUnit::kKit, QuillonUnit::kSettings,
                                                QuillonUnit::kPatternSettings});

    // What is read afterwards is what was written, by device number.
    Editor editor;
    // Opened before the first write, so the readers' warnings about any of the values below are
    // counted.
    foundation::ScopedReportCapture capture;
    // The third argument is the one that picks the track. Kinds 5 and 8 repeat it in the second,
    // while kinds 14, 41 and 25 send 0 there.
    editor.value(5, 2, 2, objectIdOf(30), 12345);
    editor.value(5, 1, 1, objectIdOf(55), 45 << 8);
    editor.value(8, 16, 16, objectIdOf(73), 4321);
    editor.value(14, 0, 4, objectIdOf(10), 7000);
    editor.value(41, 0, 2, objectIdOf(9), 256);
    editor.value(25, 0, 3, objectIdOf(8), 256);
    editor.value(25, 0, 0, objectIdOf(15), 5);
    editor.value(25, 0, 0, objectIdOf(16), 6);
    editor.value(25, 0, 2, objectIdOf(10), 9000);
    EXPECT_EQ(editor.sound(2).values[26], 12345);
    // The unit keeps this destination as 44 << 8, as the case above shows, and the reader turns it
    // back into device 45. Writing and reading must therefore apply opposite shifts.
    EXPECT_EQ(editor.sound(1).values[4], 45 << 8);
    const auto kit = editor.kit();
    // The same write must show in the kit record as well as in the track's own sound record, so
    // both have to be published after a sound changes.
    EXPECT_EQ(kit.sounds[2].values[deviceOf(30)], 12345);
    EXPECT_EQ(kit.fx.values[20], 4321);
    EXPECT_EQ(kit.trackLevels[4], 7000);
    // Track index 2 sets bit 2, 0x04. The settings mute below works alike: index 3 sets bit 3,
    // 0x0008.
    EXPECT_EQ(editor.read(QuillonUnit::kPatternSettings, 0), Bytes{0x04});
    const auto settings = editor.settings();
    EXPECT_EQ(settings.trackMuteMask, 0x0008);
    EXPECT_EQ(settings.activeTrack, 5);
    EXPECT_EQ(settings.globalModeMask, 6);
    EXPECT_EQ(settings.trackLevels[2], 9000);
    // The editor made these nine changes itself. An echo would tell it of its own writes, so no
    // notification may have arrived.
    EXPECT_TRUE(editor.notifications().empty());
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
}

TEST(QuillonUnit, RecordWritesReplaceWhatTheyCarry)
{
    Editor editor;
    foundation::ScopedReportCapture capture;

    // The kit name.
    Bytes name(16, 0);
    // The remaining nine bytes stay 0. The whole 16-byte field is compared when it is read back,
    // padding included.
    std::memcpy(name.data(), "RENAMED", 7);
    editor.record(QuillonUnit::kKitName, 0, name);
    EXPECT_EQ(editor.read(QuillonUnit::kKitName, 0), name);
    // The name is held in two records, its own and the kit's, and writing the first must change
    // both.
    EXPECT_EQ(nameOf(editor.kit().name), "RENAMED");

    // Sound setup of track 6: the warp, whose own words then hold its
    // defaults; the other words keep theirs.
    const int track = 5;
    // Set before the setup record is sent: the filter's frequency belongs to no machine, so 777
    // must survive the change to the warp.
    editor.value(5, track, track, objectIdOf(30), 777);
    data::LqAsyncSoundSetupData setup{};
    setup.track = track;
    setup.tags = 0x00AB0000;
    std::memcpy(setup.name, "NEW NAME", 8);
    setup.machineType = quillon::kMachineWarp;
    setup.velocityVolMode = 0;
    setup.envResetMask = 3;
    setup.sampleReference[1] = file(1).hash;
    setup.sampleReference[2] = file(1).size;
    data::LqAsyncSoundSetupData setupWire{};
    // Fields are filled in the host's byte order and swapped into a second struct, whose bytes are
    // what travels. The comparison below is made on those bytes too.
    quillon::swapSoundSetupData(setup, setupWire);
    editor.record(QuillonUnit::kSoundSetup, track, wireOf(setupWire));
    EXPECT_EQ(editor.read(QuillonUnit::kSoundSetup, track), wireOf(setupWire));
    const data::SoundRecord sound = editor.sound(track);
    EXPECT_EQ(nameOf(sound.name), "NEW NAME");
    EXPECT_EQ(sound.tags, 0x00AB0000u);
    EXPECT_EQ(sound.machineType, quillon::kMachineWarp);
    EXPECT_EQ(sound.velocityVolMode, 0);
    EXPECT_EQ(sound.envResetMask, 3);
    EXPECT_EQ(sound.values[deviceOf(30)], 777);
    const auto warp = QuillonUnit::soundDefaults(quillon::kMachineWarp);
    // Devices 17 to 24 are the ones checked as the machine's own, and they must all have taken the
    // warp's defaults. What the previous machine had there would have another meaning for this
    // one.
    for (int device = 17; device <= 24; ++device)
        EXPECT_EQ(sound.values[device], warp[static_cast<size_t>(device)]) << device;
    // Row 120 is the warp's parameter on device 21, the same device row 112 uses for the sample
    // player. This checks against the table that the warp's default was chosen.
    EXPECT_EQ(sound.values[21], quillon::getParamMapEntry(120).defaultValue);

    // A whole FX record of the current version.
    data::fxSetupStorageContainer_t fx{};
    fx.v3.version = 3;
    // A different number in each word, 100 to 147, so that a word stored in the wrong place cannot
    // go unseen.
    for (int w = 0; w < 48; ++w)
        fx.v3.words[w] = static_cast<uint16_t>(100 + w);
    data::fxSetupStorageContainer_t fxWire{};
    quillon::swapFxSetupStorage(fx, fxWire);
    editor.record(QuillonUnit::kFxSetup, 16, wireOf(fxWire));
    EXPECT_EQ(editor.read(QuillonUnit::kFxSetup, 16), wireOf(fxWire));
    // Word 5 was filled with 105. `fxWordTable[5]` names the device that word belongs to, which is
    // where the reader must put it.
    EXPECT_EQ(editor.kit().fx.values[quillon::fxWordTable[5]], 105);
    // The name, the sound setup and the FX record. The single value write further up is not
    // counted as a record.
    EXPECT_EQ(editor.quillon.recordsApplied(), 3u);

    // The image, whatever its length.
    const Bytes image = unit::recordPattern(33333, 5);
    // Longer than the 20000 bytes the unit starts with, so the stored image has to take the new
    // length and not just new content.
    editor.record(QuillonUnit::kImage, 0, image);
    EXPECT_EQ(editor.read(QuillonUnit::kImage, 0), image);
    EXPECT_EQ(editor.quillon.recordsApplied(), 4u);

    // Short records, a track past the last, a setup the reader would warn
    // of, the editor's blank FX record and one of another version change
    // nothing and are counted.
    const Bytes kitBefore = editor.read(QuillonUnit::kKit, 0);
    data::LqAsyncSoundSetupData fifthMachine = setup;
    // Only the machine type differs from the setup accepted above, so it alone can be the cause of
    // the refusal.
    fifthMachine.machineType = 4;
    data::LqAsyncSoundSetupData fifthMachineWire{};
    quillon::swapSoundSetupData(fifthMachine, fifthMachineWire);
    data::fxSetupStorageContainer_t oldFx = fxWire;
    // The version is big-endian on the wire, so byte 3 is its lowest byte. Writing 2 there turns
    // version 3 into version 2 and leaves the words as they were.
    oldFx.bytes[3] = 2;
    // One byte short of the setup's 49. The 15-byte name below is likewise one short of 16.
    editor.record(QuillonUnit::kSoundSetup, 2, Bytes(48, 1));
    editor.record(QuillonUnit::kSoundSetup, 8, wireOf(setupWire));
    editor.record(QuillonUnit::kSoundSetup, 2, wireOf(fifthMachineWire));
    editor.record(QuillonUnit::kKitName, 0, Bytes(15, 'A'));
    editor.record(QuillonUnit::kFxSetup, 16, Bytes(8, 0));
    editor.record(QuillonUnit::kFxSetup, 16, wireOf(oldFx));
    // A valid FX record under index 12. The same bytes were accepted under 16, so here the index
    // is what is refused.
    editor.record(QuillonUnit::kFxSetup, 12, wireOf(fxWire));
    EXPECT_EQ(editor.read(QuillonUnit::kKit, 0), kitBefore);
    // One for each of the seven records sent above. A record that is turned down must be counted
    // as well as leave the kit alone.
    EXPECT_EQ(editor.quillon.recordsIgnored(), 7u);
    EXPECT_TRUE(editor.notifications().empty());
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
}

TEST(QuillonUnit, CommandsChangeTheStoreAndAnnounceEachChange)
{
    const auto poolEntry = [](Editor& e, int slot) { return listingEntryOf(e.read(QuillonUnit::kPoolListing, 0), slot); };
    // The library's 2048 positions are read in banks of 256, so position 2000 is entry 208 of bank
    // 7 and position 300 is entry 44 of bank 1.
    const auto libraryEntry = [](Editor& e, int position) {
        return listingEntryOf(e.read(QuillonUnit::kBankListing, static_cast<uint16_t>(position / 256)), position % 256);
    };
    const Node& bass = file(1);
    // A row gives the command, the type and index it works on, its payload, the notifications
    // expected, whether it is accepted, and a check. Loads, saves and copies send the source first
    // and the destination second, both counted from 0: saving track 2 to pool slot 11 sends 1 and
    // 10. Sample slots go by their own number, so slot 5 is sent as 5. In a listing entry, a first
    // value of 255 marks an empty place.
    const std::vector<unit::testing::CommandCase<Editor>> cases{
        {"save track 2 to pool slot 11", 68, 35, 0, words32({1, 10}), {{36, 0, 10}}, true,
         [&](Editor& e) { EXPECT_EQ(poolEntry(e, 10), std::make_pair(uint8_t{0}, std::string("SIM SOUND 2"))); }},
        {"load pool slot 1 into track 6", 67, 35, 0, words32({0, 5}), {{4, 5, 0}}, true,
         [](Editor& e) { EXPECT_EQ(nameOf(e.sound(5).name), "POOL SOUND 1"); }},
        {"load into a ninth track", 67, 35, 0, words32({0, 8}), {}, false, nullptr},
        {"load library position 16 into track 1", 67, 37, 0, words32({15, 0}), {{4, 0, 0}}, true,
         [](Editor& e) { EXPECT_EQ(nameOf(e.kit().sounds[0].name), "LIB SOUND 16"); }},
        {"save track 4 to library position 2000", 68, 37, 0, words32({3, 2000}), {{38, 0, 2000}}, true,
         [&](Editor& e) { EXPECT_EQ(libraryEntry(e, 2000).second, "SIM SOUND 4"); }},
        {"save past the library's 2048", 68, 37, 0, words32({3, 2048}), {}, false, nullptr},
        {"copy library position 4 to pool slot 21", 69, 37, 0, words32({3, 20}), {{36, 0, 20}}, true,
         [&](Editor& e) { EXPECT_EQ(poolEntry(e, 20).second, "LIB SOUND 4"); }},
        {"copy pool slot 2 to library position 300", 69, 35, 0, words32({1, 300}), {{38, 0, 300}}, true,
         [&](Editor& e) { EXPECT_EQ(libraryEntry(e, 300).second, "POOL SOUND 2"); }},
        {"delete library position 3", 66, 37, 2, {}, {{38, 0, 2}}, true,
         [&](Editor& e) { EXPECT_EQ(libraryEntry(e, 2).first, 255); }},
        {"delete pool slot 4", 66, 35, 3, {}, {{36, 0, 3}}, true,
         [&](Editor& e) { EXPECT_EQ(poolEntry(e, 3).first, 255); }},
        {"load an empty pool slot", 67, 35, 0, words32({50, 1}), {}, false, nullptr},
        {"assign a sample to slot 5", 67, 34, 5, words32({bass.hash, bass.size}), {{24, 0, 0}}, true,
         [&](Editor& e) {
             // Read once and kept, so that hash and size come from the same settings record. The
             // unit starts with slots 1 to 4 filled, which makes slot 5 an empty one.
             const auto settings = e.settings();
             EXPECT_EQ(settings.sampleSlots[5].words[1], bass.hash);
             EXPECT_EQ(settings.sampleSlots[5].words[2], bass.size);
         }},
        {"assign a sample the unit lacks", 67, 34, 5, words32({bass.hash, 1}), {}, false,
         [](Editor& e) { EXPECT_EQ(e.settings().sampleSlots[5].words[1], 0u); }},
        {"assign to slot 0", 67, 34, 0, words32({bass.hash, bass.size}), {}, false, nullptr},
        {"clear sample slot 2", 66, 34, 2, {}, {{24, 0, 0}}, true,
         [](Editor& e) {
             const auto settings = e.settings();
             EXPECT_EQ(settings.sampleSlots[2].words[1], 0u);
             EXPECT_EQ(settings.sampleSlots[2].words[2], 0u);
             // The neighbouring slot must still have its sample, which shows that the command
             // cleared one slot and not the table.
             EXPECT_NE(settings.sampleSlots[1].words[1], 0u);
         }},
        {"clear a slot past the last", 66, 34, 128, {}, {}, false, nullptr},
        {"start a preview", 52, 0, 0, Bytes{1, 3, 0x51, 0xC0, 0xA0, 0x01, 0, 1, 0x58, 0x88}, {}, true,
         [](Editor& e) { EXPECT_EQ(e.quillon.previews(), 1u); }},
        {"stop the preview", 52, 0, 0, Bytes(10, 0), {}, true,
         [](Editor& e) { EXPECT_EQ(e.quillon.previews(), 1u); }},
    };
    // The cases rely on starting from a fresh unit. Slot 5 is filled in one and expected empty in
    // the next, and stopping a preview expects a count of 1 although starting one counts too.
    unit::testing::expectCommands(cases);
}

TEST(QuillonUnit, TheSessionFollowsItsTable)
{
    Editor editor;
    const auto& types = editor.quillon.session().types();
    // The session's record types are written out as numbers. 40 and 27 are also the types the
    // first test reads the session id and the project image with.
    EXPECT_EQ(types.state, 39);
    EXPECT_EQ(types.sessionId, 40);
    EXPECT_EQ(types.image, 27);
    // Compared before the shared session check below works on the same editor, while nothing has
    // yet been written to this unit.
    EXPECT_EQ(editor.quillon.image(), QuillonUnit::startingImage());
    unit::testing::expectSessionFollowsItsTable(editor, editor.quillon);
}

TEST(QuillonUnit, AChangeOnTheUnitIsStoredThenAnnounced)
{
    // Here the change starts on the unit, so a notification is expected, unlike for the editor's
    // own writes. The checks read the record back and so see the stored value. Track index 7 gives
    // bit 7: 0x80 in the pattern mutes and 0x0080 in the settings. The last pair puts row 30 under
    // `kKitValue`, though the rows above write it only as a sound's value.
    unit::testing::expectChangesOnTheUnit<Editor>(
        {
            {5, 2, objectIdOf(30), 22222, [](Editor& e) { return e.sound(2).values[26] == 22222; }},
            {8, 16, objectIdOf(73), 3333, [](Editor& e) { return e.kit().fx.values[20] == 3333; }},
            {14, 6, objectIdOf(10), 444, [](Editor& e) { return e.kit().trackLevels[6] == 444; }},
            {41, 7, objectIdOf(9), 256, [](Editor& e) { return e.read(42, 0) == Bytes{0x80}; }},
            {25, 7, objectIdOf(8), 256, [](Editor& e) { return e.settings().trackMuteMask == 0x0080; }},
        },
        QuillonUnit::kKitValue, objectIdOf(30));
}

TEST(QuillonUnit, AQuillonMadeAfterTheInstallGetsTheStore)
{
    // Must come before the unit is made, since the default behaviour is what gives a new unit of
    // product type 14 its store.
    installAsDefault();
    const auto unit = unit::testing::expectMadeWithTheStore(14, 0x4321, QuillonUnit::kKit, 2560,
                                                            {"quillonKit", "SIMULATED KIT"});
    ASSERT_NE(unit, nullptr);
    // 3 is accepted and 16 is not, the same limit on the active track that the value cases set for
    // the editor's writes.
    EXPECT_TRUE(unit->changeParameter(25, 0, objectIdOf(15), 3));
    EXPECT_FALSE(unit->changeParameter(25, 0, objectIdOf(15), 16));
    // The control socket's record replaces what the unit answers until the
    // firmware publishes that record again.
    const auto held = unit->setRecord(QuillonUnit::kPatternSettings, 0, {0x05});
    EXPECT_EQ(held.size, 1u);
    const auto after = unit->report();
    // The record is a single byte, so its sum is that byte's value, 5.
    EXPECT_TRUE(std::any_of(after.records.begin(), after.records.end(), [](const unit::HeldRecord& r) {
        return r.type == QuillonUnit::kPatternSettings && r.sum == 5;
    }));
    unit->sendNotification(QuillonUnit::kSound, 0, 2, 0, 0);

    // An empty behaviour takes the default away again. Without this, units made later in the same
    // process would still get the store.
    unit::setDefaultUnitBehaviour(14, {});
    unit::UnitConfig config;
    config.productType = 14;
    auto plain = unit::SimulatedUnit::create(config);
    ASSERT_NE(plain, nullptr);
    // The change accepted above is refused here: a unit made without the behaviour has no settings
    // to put it in.
    EXPECT_FALSE(plain->changeParameter(25, 0, objectIdOf(15), 3));
}

TEST(QuillonUnit, TheReportTellsTheStoreAndTheCounts)
{
    Editor editor;
    data::LqAsyncSoundSetupData setup{};
    // Track index 1 is the second track, which is why the second number in the machine types line
    // below is the warp's.
    setup.track = 1;
    std::memcpy(setup.name, "WARPED", 6);
    setup.machineType = quillon::kMachineWarp;
    data::LqAsyncSoundSetupData setupWire{};
    quillon::swapSoundSetupData(setup, setupWire);
    editor.record(QuillonUnit::kSoundSetup, 1, wireOf(setupWire));
    editor.value(41, 0, 1, objectIdOf(9), 256);
    // Id 0 belongs to no row, so this write is the one counted as dropped.
    editor.value(5, 2, 2, 0, 1);
    // A payload of zeros, as used to stop a preview, counts both as a preview and as an applied
    // command.
    editor.send(QuillonUnit::kPreview, 0, 0, Bytes(10, 0));
    std::vector<std::pair<std::string, std::string>> lines;
    editor.quillon.describe(lines);
    // Key and value must match as a pair, so a right value under another key does not pass.
    const auto has = [&](const std::string& key, const std::string& value) {
        return std::find(lines.begin(), lines.end(), std::make_pair(key, value)) != lines.end();
    };
    EXPECT_TRUE(has("quillonKit", "SIMULATED KIT"));
    EXPECT_TRUE(has("quillonMachineTypes", "0 1 0 0 0 0 0 0"));
    // Muting track index 1 sets bit 1, and the report prints the mask in decimal.
    EXPECT_TRUE(has("quillonPatternMutes", "2"));
    EXPECT_TRUE(has("quillonPreviews", "1"));
    EXPECT_TRUE(has("quillonSessionState", "1"));
    EXPECT_TRUE(has("quillonImageBytes", "20000"));
    EXPECT_TRUE(has("quillonParametersApplied", "1"));
    EXPECT_TRUE(has("quillonParametersDropped", "1"));
    EXPECT_TRUE(has("quillonRecordsApplied", "1"));
    EXPECT_TRUE(has("quillonCommandsApplied", "1"));
}
} // namespace
} // namespace linqora::unit_quillon
