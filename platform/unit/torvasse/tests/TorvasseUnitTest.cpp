/*
 * Drives a simulated unit from the editor's side of the connection and checks what comes back.
 * Editor owns a fresh TorvasseUnit and turns the bytes it answers into records with the model's
 * receive functions and Serializer, so a read tests the unit's encoding and the decoding together.
 * The tests send parameter values, records, commands and session operations, then look at the
 * store, the counters, the notifications and the records read back. The parameter and command
 * tables make a new Editor per row, so counts start from zero and rows cannot affect one another.
 * The default behaviour outlives a single unit, so the test that installs it also clears it.
 */
#include "platform/unit/torvasse/TorvasseUnit.h"

#include "foundation/ReportPrint.h"
#include "models/torvasse/model/data/DecodedRecords.h"
#include "models/torvasse/model/data/KitSetupRecord.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/OrderTables.h"
#include "models/torvasse/model/data/ParameterMaps.h"
#include "models/torvasse/model/data/ParameterTable.h"
#include "models/torvasse/model/data/ProjectImage.h"
#include "models/torvasse/model/data/Serializer.h"
#include "models/torvasse/model/data/StorageByteOrder.h"
#include "models/torvasse/model/data/StorageReception.h"
#include "models/torvasse/model/shared/SampleRecords.h"
#include "platform/unit/ModelFirmware.h"
#include "platform/unit/SimulatedUnit.h"
#include "platform/unit/UnitRecords.h"
#include "platform/unit/tests/EditorPeer.h"
#include "platform/unit/tests/FirmwareChecks.h"
#include "platform/unit/tests/SampleFileChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace linqora::unit_torvasse
{
namespace
{
namespace data = torvasse::Torvasse;
using torvasse::Serializer;
using unit::testing::Bytes;
using unit::testing::nameOf;
using unit::testing::words32;
using unit::testing::wireOf;
using unit::testing::listingEntryOf;
using Node = TorvasseUnit::Node;

// The machine maps the cases look up; their build's remarks are not the
// test's.
void buildMapsQuietly()
{
    unit::buildQuietly(&torvasse::parameterMapsBuilt, &torvasse::buildParameterMaps);
}

// Parameters have two numberings: the table's parameter id, used to name them in these tests, and
// the object id, which is what a value message carries. Cases go through this lookup unless they
// mean to send an id that matches nothing.
int objectIdOf(int parameterId)
{
    return torvasse::getParameterTableEntry(parameterId).objectId;
}

const Node& file(int n)
{
    // nodes() starts at node 1, so a node sits at its number minus one: file(0) is index 3, node
    // 4, and file(3) is index 6, node 7. n must stay within 0..3.
    return TorvasseUnit::nodes()[static_cast<size_t>(3 + n)]; // the files are nodes 4..7
}

// The sample file system's records as the editor decodes them.
using FileInfo = torvasse::LqAsyncSampleFsFileInfo;
using Waveform = torvasse::LqAsyncSampleWaveformInfo;

// The receiving end of the connection. The methods ask the unit for a record and decode it, so
// what they return has passed through the stored layout and back into the reader's positions,
// while the torvasse member gives direct access to the unit's own state for comparison.
class Editor : public unit::testing::EditorPeer
{
public:
    // Delegates so that one shared_ptr can reach both the base class and the member; the two must
    // refer to the same unit.
    Editor() : Editor(std::make_shared<TorvasseUnit>()) {}

    data::KitRecord kit()
    {
        // readBack takes the steps in order: receive the bytes as a stored container, upgrade it,
        // then read it into the record. The generic lambdas let the receive function decide the
        // stored type.
        return unit::testing::readBack<data::KitRecord>(
            read(TorvasseUnit::kKit, 0), torvasse::receiveKitStorage,
            [](auto* stored) { return Serializer::upgradeKit(stored); },
            [](data::KitRecord* kit, const auto* stored) { return Serializer::readKit(kit, stored); });
    }

    data::SoundRecord sound(int track)
    {
        return unit::testing::readBack<data::SoundRecord>(
            read(TorvasseUnit::kSound, static_cast<uint16_t>(track)), torvasse::receiveSoundStorage,
            [](auto* stored) { return Serializer::upgradeSound(stored); },
            [](data::SoundRecord* sound, const auto* stored) { return Serializer::readSound(sound, stored); });
    }

    data::SettingsRecord settings()
    {
        // Settings are read straight from their received form, hence kNoUpgrade where kits and
        // sounds pass an upgrade step.
        return unit::testing::readBack<data::SettingsRecord>(
            read(TorvasseUnit::kSettings, 0), torvasse::receiveProjectSettings, unit::testing::kNoUpgrade,
            [](data::SettingsRecord* settings, const auto* stored) {
                return Serializer::readSettings(settings, stored);
            });
    }

    torvasse::LqAsyncKitNameListing kitNames()
    {
        const Bytes bytes = read(TorvasseUnit::kKitNames, 0);
        auto listing = torvasse::receiveRecord<torvasse::LqAsyncKitNameListing>(bytes.data(), bytes.size());
        EXPECT_NE(listing, nullptr);
        // A failed receive is reported by the expectation above, and an empty listing is returned
        // instead of dereferencing null, so the calling test can carry on to its other checks.
        return listing ? *listing : torvasse::LqAsyncKitNameListing{};
    }

    // Shared with EditorPeer, so counters and stored values can be inspected without sending a
    // read.
    std::shared_ptr<TorvasseUnit> torvasse;

private:
    // The base is initialised before the member, so it gets its copy of the pointer before
    // std::move empties the parameter.
    explicit Editor(std::shared_ptr<TorvasseUnit> unit) : EditorPeer(unit), torvasse(std::move(unit)) {}
};

std::string kitName(const data::KitRecord& kit)
{
    // A name may fill its array with no terminator, so the length is bounded by the array's size
    // and not left to strlen.
    return std::string(kit.name, strnlen(kit.name, sizeof kit.name));
}

std::string soundName(const data::SoundRecord& sound)
{
    return std::string(sound.name, strnlen(sound.name, sizeof sound.name));
}

TEST(TorvasseUnit, EveryReadAnswersItsRecordAsTheEditorReceivesIt)
{
    // One editor serves the whole table, so these rows all see the unit's starting content;
    // nothing here writes to it.
    Editor editor;
    // Has to exist before the first read, because the warning and error counts at the end are
    // taken from what it collected.
    foundation::ScopedReportCapture capture; // the readers' warnings
    const Node& kick = file(0);
    // A row holds the label, the record kind, the index, the request's two words, the expected
    // byte length and a check of the content. For sounds and the FX setup the words repeat the
    // track; for the sample file system kinds 30 to 33 the index is 0 and the words alone choose
    // the record, by hash and size or by node number.
    unit::testing::expectReads(editor, {
        {"kit", 13, 0, words32({0, 0}), 2695,
         [](const Bytes& bytes) {
             auto container = torvasse::receiveKitStorage(bytes.data(), bytes.size());
             ASSERT_NE(container, nullptr);
             // The kit is stored as version 6 and goes through upgradeKit before readKit; the
             // single sound further down is read as version 4 without an upgrade.
             EXPECT_EQ(data::versionOf(*container), 6u);
             ASSERT_TRUE(Serializer::upgradeKit(container.get()));
             data::KitRecord kit{};
             ASSERT_TRUE(Serializer::readKit(&kit, container.get()));
             EXPECT_EQ(kitName(kit), "SIMULATED KIT");
             // Thirteen levels for twelve sounds: index 12 is the FX track, which has a level but
             // no sound. The value 25600 is 100 * 256.
             for (int t = 0; t < 13; ++t)
                 EXPECT_EQ(kit.trackLevels[t], 25600) << t;
             for (int t = 0; t < 12; ++t)
             {
                 SCOPED_TRACE(t);
                 const data::SoundRecord& sound = kit.sounds[t];
                 EXPECT_EQ(soundName(sound), "SIM SOUND " + std::to_string(t + 1));
                 // Each sound has its own tag bit, so sounds in the wrong order would show. Index
                 // 2 gives 1 << 2 = 4, the value the sound setup of track 3 must also report.
                 EXPECT_EQ(sound.tags, 1u << t);
                 EXPECT_EQ(sound.machineType, torvasse::defaultMachineOfTrack(t));
                 // The expected values come from the model's own defaults for this track and
                 // machine, not from a copied table, so they follow the model if its defaults
                 // change.
                 data::SoundRecord defaults{};
                 Serializer::makeDefaultSound(&defaults, t, torvasse::defaultMachineOfTrack(t));
                 for (int l = 0; l < data::kSoundParameters; ++l)
                     EXPECT_EQ(sound.parameters[l], defaults.parameters[l]) << "position " << l;
                 for (int i = 0; i < 4; ++i)
                 {
                     EXPECT_EQ(sound.velocityModulation[i].destination, defaults.velocityModulation[i].destination);
                     EXPECT_EQ(sound.aftertouchModulation[i].depth, defaults.aftertouchModulation[i].depth);
                 }
             }
             for (int l = 0; l < data::kFxParameters; ++l)
                 EXPECT_EQ(kit.fx.values[l], torvasse::getFxDefault(l)) << "FX position " << l;
             EXPECT_EQ(kit.activeScene, -1);
             // Track 255 marks an unassigned slot, for scenes here and for performance slots in
             // their own setup record.
             EXPECT_EQ(kit.sceneSlots[0].track, 255);
         }},
        {"sound of track 8", 4, 7, words32({7, 0}), 172,
         [](const Bytes& bytes) {
             auto container = torvasse::receiveSoundStorage(bytes.data(), bytes.size());
             ASSERT_NE(container, nullptr);
             EXPECT_EQ(data::versionOf(*container), 4u);
             data::SoundRecord sound{};
             ASSERT_TRUE(Serializer::readSound(&sound, container.get()));
             EXPECT_EQ(soundName(sound), "SIM SOUND 8");
             data::SoundRecord defaults{};
             Serializer::makeDefaultSound(&defaults, 7, torvasse::defaultMachineOfTrack(7));
             for (int l = 0; l < data::kSoundParameters; ++l)
                 EXPECT_EQ(sound.parameters[l], defaults.parameters[l]) << "position " << l;
         }},
        {"sound setup of track 3", 6, 2, words32({2, 0}), 59,
         [](const Bytes& bytes) {
             auto setup = torvasse::receiveSoundSetup(bytes.data(), bytes.size());
             ASSERT_NE(setup, nullptr);
             EXPECT_EQ(setup->soundNumber, 2);
             // The tag of track index 2, 1 << 2, as in the whole kit's record.
             EXPECT_EQ(setup->tags, 4u);
             EXPECT_EQ(setup->machineType, torvasse::defaultMachineOfTrack(2));
             EXPECT_EQ(setup->velocityVolumeMode, 1);
             EXPECT_EQ(setup->chromaticFlags, 3);
             EXPECT_EQ(nameOf(reinterpret_cast<const uint8_t*>(setup->name)), "SIM SOUND 3");
         }},
        {"FX setup", 9, 12, words32({12, 0}), 108,
         [](const Bytes& bytes) {
             auto fx = torvasse::receiveFxSetupStorage(bytes.data(), bytes.size());
             ASSERT_NE(fx, nullptr);
             data::FxRecord record{};
             ASSERT_TRUE(Serializer::readFxParams(&record, fx.get()));
             for (int l = 0; l < data::kFxParameters; ++l)
                 EXPECT_EQ(record.values[l], torvasse::getFxDefault(l)) << "position " << l;
         }},
        {"kit setup", 15, 0, words32({0, 0}), 23,
         [](const Bytes& bytes) {
             auto setup = torvasse::receiveKitSetup(bytes.data(), bytes.size());
             ASSERT_NE(setup, nullptr);
             EXPECT_EQ(nameOf(setup->name.data()), "SIMULATED KIT");
             EXPECT_EQ(setup->activeScene, -1);
         }},
        {"performance setup", 16, 0, words32({0, 0}), 229,
         [](const Bytes& bytes) {
             auto performance = torvasse::receivePerformanceSetup(bytes.data(), bytes.size());
             ASSERT_NE(performance, nullptr);
             data::SetupSlot slots[data::kSetupSlots];
             ASSERT_TRUE(Serializer::convertPerformanceSlots(slots, performance.get()));
             // A fresh unit has no performance assignments, so after conversion all slots must
             // still carry the unassigned track 255.
             for (const auto& slot : slots)
                 EXPECT_EQ(slot.track, 255);
         }},
        {"scene setup", 17, 0, words32({0, 0}), 192,
         [](const Bytes& bytes) { EXPECT_NE(torvasse::receiveSceneSetup(bytes.data(), bytes.size()), nullptr); }},
        {"global slot", 21, 0, words32({0, 0}), 80,
         [](const Bytes& bytes) {
             auto globals = torvasse::receiveGlobalSlot(bytes.data(), bytes.size());
             ASSERT_NE(globals, nullptr);
             data::GlobalsRecord record{};
             ASSERT_TRUE(Serializer::readGlobals(&record, globals.get()));
             EXPECT_EQ(record.midiChannel[12], 12);
         }},
        {"settings", 24, 0, words32({0, 0}), 2087,
         [](const Bytes& bytes) {
             auto settings = torvasse::receiveProjectSettings(bytes.data(), bytes.size());
             ASSERT_NE(settings, nullptr);
             data::SettingsRecord record{};
             ASSERT_TRUE(Serializer::readSettings(&record, settings.get()));
             EXPECT_EQ(record.tempo, 14400);
             for (int slot = 0; slot < 128; ++slot)
             {
                 // Slots 1 to 3 hold the first three files, so slot 2 must show file(1). Slot 0
                 // and slots 4 to 127 are empty, with hash and size both 0.
                 const bool sample = slot >= 1 && slot <= 3;
                 EXPECT_EQ(record.sampleSlots[slot][1], sample ? file(slot - 1).hash : 0u) << slot;
                 EXPECT_EQ(record.sampleSlots[slot][2], sample ? file(slot - 1).size : 0u) << slot;
             }
         }},
        {"project image", 27, 0, words32({0, 0}), data::projectImageSections(8)->imageSize,
         [](const Bytes& bytes) {
             // Version 8 has to agree with the section table used for the expected length of this
             // row; the conversion below then shows that the image is also well formed inside.
             EXPECT_EQ(data::bigEndianProjectImageVersion(bytes), 8u);
             EXPECT_TRUE(data::convertProjectImage(bytes).converted());
         }},
        {"pool listing", 36, 0, words32({0, 0}), 128 * 24, unit::testing::expectStartingPoolListing},
        {"library bank 0", 38, 0, words32({0, 0}), 256 * 24, unit::testing::expectStartingLibraryBank},
        {"library bank 15", 38, 15, words32({0, 0}), 256 * 24,
         [](const Bytes& bytes) { unit::testing::expectEmptyLibraryBank(bytes, 4095); }},
        {"session id", 40, 0, words32({0, 0}), 4,
         [](const Bytes& bytes) {
             auto id = torvasse::receiveTotalRecallSessionId(bytes.data(), bytes.size());
             ASSERT_NE(id, nullptr);
             EXPECT_EQ(id->value, 0u);
         }},
        {"kit names", 41, 0, words32({0, 0}), 128 * 16,
         [](const Bytes& bytes) {
             auto names = torvasse::receiveRecord<torvasse::LqAsyncKitNameListing>(bytes.data(), bytes.size());
             ASSERT_NE(names, nullptr);
             EXPECT_EQ(names->nameBytes(0), "SIMULATED KIT");
             EXPECT_EQ(names->nameBytes(1), "SIM KIT 2");
             EXPECT_EQ(names->nameBytes(3), "SIM KIT 4");
             // Only the first four kit slots are filled; index 4 is the first empty one and has an
             // empty name, not a placeholder.
             EXPECT_EQ(names->nameBytes(4), "");
         }},
        {"active kit", 42, 0, words32({0, 0}), 1,
         [](const Bytes& bytes) {
             auto active = torvasse::receiveRecord<data::ActiveKitIndex>(bytes.data(), bytes.size());
             ASSERT_NE(active, nullptr);
             EXPECT_EQ(active->value, 0);
         }},
        {"sample information by key", 30, 0, words32({kick.hash, kick.size}), 273,
         [&](const Bytes& bytes) {
             // A sample is identified by hash and size together. The same hash with another size
             // is a different key, which the refused reads below rely on.
             unit::testing::expectFileInformation<FileInfo>(bytes, kick, "KICK 1.WAV");
         }},
        {"waveform by key", 31, 0, words32({file(2).hash, file(2).size}), 736,
         [](const Bytes& bytes) { unit::testing::expectWaveformOf<Waveform>(bytes, file(2)); }},
        {"file name by node", 32, 0, words32({7, 0}), 273,
         [](const Bytes& bytes) { unit::testing::expectNodeName<FileInfo>(bytes, 7, "TONE 440.WAV"); }},
        {"the folder's name", 32, 0, words32({3, 0}), 273,
         [](const Bytes& bytes) { unit::testing::expectNodeName<FileInfo>(bytes, 3, "LOOPS"); }},
        {"the top directory", 33, 0, words32({2, 0}), 9224,
         [](const Bytes& bytes) {
             // The listing must match the unit's node table itself, so a node added there is
             // checked here without editing this test.
             auto listing = torvasse::receiveRecord<torvasse::LqAsyncSampleFsDirListing>(bytes.data(), bytes.size());
             ASSERT_NE(listing, nullptr);
             unit::testing::expectTopDirectoryListing(*listing, TorvasseUnit::nodes());
         }},
        {"the folder", 33, 0, words32({3, 0}), 9224,
         [](const Bytes& bytes) {
             auto listing = torvasse::receiveRecord<torvasse::LqAsyncSampleFsDirListing>(bytes.data(), bytes.size());
             ASSERT_NE(listing, nullptr);
             ASSERT_EQ(listing->entryCount, 1u);
             // The folder's one entry carries node 2, the number under which the row above reads
             // the top directory: it leads back up.
             EXPECT_EQ(listing->entries[0].nodeNumber, 2u);
         }},
    });
    // Decoding can succeed and still complain, so a silent log is checked as well as the values.
    // The captured text is printed if a count is wrong.
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
    EXPECT_EQ(capture.countLinesContaining("ERROR"), 0) << capture.text();

    // Reads the words name nothing for are refused, and none leaves a record.
    const std::vector<std::pair<uint8_t, Bytes>> refused{
        {30, words32({kick.hash, kick.size + 1})}, {31, words32({0, 0})}, {32, words32({99, 0})},
        {33, words32({4, 0})}, {33, {}}};
    // The requests differ in why they fail: a size one too large for the hash, a key of zeros, a
    // node number that does not exist, a listing asked of node 4, which is a file, and a listing
    // request with no words at all.
    editor.expectRefused(refused);
}

TEST(TorvasseUnit, ParameterWritesLandInTheirSlotsAndAreNeverEchoed)
{
    // Must come before the machine parameter lookups below, which use these maps.
    buildMapsQuietly();
    const int machine = torvasse::defaultMachineOfTrack(0);
    // Picks a machine that differs from the one track 1 runs: 1, or 2 when the default already is
    // 1. A value belonging to it must be dropped, although it names the same slot number 2.
    const int other = machine == 1 ? 2 : 1;
    const int machineParameter = torvasse::getMachineParameterId(machine, 2);
    const int otherParameter = torvasse::getMachineParameterId(other, 2);
    // The stored sound keeps its values in another order than the reader's positions. Checks that
    // look into the store need the stored index; checks on a decoded record use the position
    // directly.
    const int machineSlot = TorvasseUnit::storedSoundIndex(torvasse::kFirstMachinePosition + 2);
    using Check = std::function<bool(const TorvasseUnit&)>;
    // One value message and its expected fate. The index a is the track, objectId and value are
    // sent as they stand, and lands says whether the unit applies the value or drops it.
    struct Case
    {
        const char* label;
        uint8_t kind;
        uint16_t a;
        int objectId;
        uint16_t value;
        bool lands;
        // Looks into the store directly, before any decoding could hide a value kept in the wrong
        // place. Null where the write is dropped; the unchanged records are compared instead.
        Check check;
    };
    // The inner lambda copies track and position, because it runs after this call has returned.
    auto soundValue = [](int track, int position) {
        return [=](const TorvasseUnit& u) {
            return u.kit().sounds[track].values[TorvasseUnit::storedSoundIndex(position)];
        };
    };
    // The FX record has its own index mapping, so a position must not be looked up with the
    // sound's: destination position 12 is stored as 3 here, while position 30 of a sound is stored
    // as 20.
    auto fxValue = [](int position) {
        return [=](const TorvasseUnit& u) { return u.kit().fx.values[TorvasseUnit::storedFxIndex(position)]; };
    };
    // Parameter ids of the table: 47 filter frequency (position 30), 67 the
    // LFO destination (4), 75 delay feedback (FX 12), 29 a trig's note, 10
    // the level, 16 the first performance value, 15 the active track, 9
    // mute, 8 solo.
    const std::vector<Case> cases{
        {"filter frequency of track 3", 5, 2, objectIdOf(47), 12345, true,
         [=](const TorvasseUnit& u) { return soundValue(2, 30)(u) == 12345; }},
        {"a value of the machine track 1 runs", 5, 0, objectIdOf(machineParameter), 9000, true,
         [=](const TorvasseUnit& u) { return u.kit().sounds[0].values[machineSlot] == 9000; }},
        {"a value of another machine", 5, 0, objectIdOf(otherParameter), 9000, false, nullptr},
        {"LFO destination position 30 is stored as index 20", 5, 1, objectIdOf(67), 30 << 8, true,
         [=](const TorvasseUnit& u) { return soundValue(1, 4)(u) == (20 << 8); }},
        {"a track past the last", 5, 12, objectIdOf(47), 1, false, nullptr},
        {"a trig's note has no place in a sound", 5, 2, objectIdOf(29), 1, false, nullptr},
        {"FX delay feedback", 8, 12, objectIdOf(75), 4321, true,
         [=](const TorvasseUnit& u) { return fxValue(12)(u) == 4321; }},
        {"FX LFO destination position 12 is stored as index 3", 8, 12, objectIdOf(67), 12 << 8, true,
         [=](const TorvasseUnit& u) { return fxValue(4)(u) == (3 << 8); }},
        {"a sound's filter on the FX track", 8, 12, objectIdOf(47), 1, false, nullptr},
        {"kit level of track 5", 14, 4, objectIdOf(10), 7000, true,
         [](const TorvasseUnit& u) { return u.kit().trackLevel[4] == 7000; }},
        {"kit level of the FX track", 14, 12, objectIdOf(10), 7001, true,
         [](const TorvasseUnit& u) { return u.kit().trackLevel[12] == 7001; }},
        {"a performance value has no place", 14, 0, objectIdOf(16), 100, false, nullptr},
        {"active edit track 4", 25, 0, objectIdOf(15), 3 << 8, true,
         [](const TorvasseUnit& u) { return u.settings().activeEditTrack == 3; }},
        {"mute of track 4", 25, 3, objectIdOf(9), 256, true,
         [](const TorvasseUnit& u) { return u.settings().trackMuteMask == 0x0008; }},
        {"solo of track 6", 25, 5, objectIdOf(8), 256, true,
         [](const TorvasseUnit& u) { return u.settings().trackSoloMask == 0x0020; }},
        {"mute of the FX track", 25, 12, objectIdOf(9), 256, false, nullptr},
        {"id 0", 5, 2, 0, 5, false, nullptr},
        {"an id no parameter has", 5, 2, 16, 5, false, nullptr},
        {"an id past the table", 5, 2, 5000, 5, false, nullptr},
        {"an unknown kind", 40, 0, objectIdOf(47), 5, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Editor editor;
        // Taken before the write so that a dropped value can be shown to have changed neither the
        // kit nor the settings, byte for byte.
        const Bytes kitBefore = editor.read(TorvasseUnit::kKit, 0);
        const Bytes settingsBefore = editor.read(TorvasseUnit::kSettings, 0);
        editor.value(c.kind, c.a, c.a, static_cast<uint16_t>(c.objectId), c.value);
        // The editor already knows the value it sent, so the unit must not announce it back.
        // Changes made on the unit itself are announced, which a later test covers.
        EXPECT_TRUE(editor.notifications().empty());
        // Exactly one of the two counters moves by one per message, so a value can be neither lost
        // without a count nor counted twice.
        EXPECT_EQ(editor.torvasse->parametersApplied(), c.lands ? 1u : 0u);
        EXPECT_EQ(editor.torvasse->parametersDropped(), c.lands ? 0u : 1u);
        if (c.check)
        {
            EXPECT_TRUE(c.check(*editor.torvasse));
        }
        if (!c.lands)
        {
            EXPECT_EQ(editor.read(TorvasseUnit::kKit, 0), kitBefore);
            EXPECT_EQ(editor.read(TorvasseUnit::kSettings, 0), settingsBefore);
        }
    }

    // What is read afterwards is what was written, in the reader's positions.
    Editor editor;
    editor.value(5, 2, 2, static_cast<uint16_t>(objectIdOf(47)), 12345);
    editor.value(5, 1, 1, static_cast<uint16_t>(objectIdOf(67)), 30 << 8);
    editor.value(14, 4, 4, static_cast<uint16_t>(objectIdOf(10)), 7000);
    editor.value(25, 3, 3, static_cast<uint16_t>(objectIdOf(9)), 256);
    EXPECT_EQ(editor.sound(2).parameters[30], 12345);
    // The destination travels in the high byte. Position 30 is sent, index 20 is stored, and the
    // reader maps it back to 30, so a mapping done in one direction alone would show here.
    EXPECT_EQ(editor.sound(1).parameters[4], 30 << 8);
    const auto kit = editor.kit();
    EXPECT_EQ(kit.sounds[2].parameters[30], 12345);
    EXPECT_EQ(kit.trackLevels[4], 7000);
    // Mute arrives per track as 256 and is kept as a bit: track index 3 sets 1 << 3 = 0x0008.
    EXPECT_EQ(editor.settings().trackMuteMask, 0x0008);
}

TEST(TorvasseUnit, RecordWritesChangeTheStoreAndWhatIsReadBack)
{
    Editor editor;
    foundation::ScopedReportCapture capture;

    // Sound setup of track 6: another machine the track can play, whose own
    // slots then hold its defaults.
    const int track = 5;
    int machine = 0;
    // Finds the first machine that the track can play and that is not its default. The bound is
    // tested first, so machineFitsTrack is not asked about a number past the last machine.
    while (machine <= torvasse::kLastMachine &&
           (machine == torvasse::defaultMachineOfTrack(track) || !torvasse::machineFitsTrack(machine, track)))
        ++machine;
    // If the search ran off the end there is no second machine to switch to, and the rest of the
    // test would mean nothing.
    ASSERT_LE(machine, torvasse::kLastMachine);
    torvasse::LqAsyncSoundSetupData setup{};
    setup.soundNumber = track;
    setup.tags = 0x00AB0000;
    std::memcpy(setup.name, "NEW NAME", 8);
    setup.machineType = static_cast<int8_t>(machine);
    setup.velocityVolumeMode = 2;
    setup.chromaticFlags = 1;
    setup.envelopeRestart = 2;
    // Modulation is a flat run of byte pairs, depth then stored destination index, so entry n
    // starts at 2 * n. Elements 6 and 7 below are therefore pair 3.
    setup.velocityModulation[0] = 12;  // depth
    setup.velocityModulation[1] = 20;  // stored index of the filter frequency
    setup.aftertouchModulation[6] = -3;
    setup.aftertouchModulation[7] = 21;
    torvasse::LqAsyncSoundSetupData setupWire{};
    // The record is filled in native byte order and swapped into the order the unit stores and
    // sends. The swapped copy is used both for the write and for comparing the read.
    data::swapByteOrder(setup, setupWire);
    editor.record(TorvasseUnit::kSoundSetup, track, wireOf(setupWire));
    EXPECT_EQ(editor.read(TorvasseUnit::kSoundSetup, track), wireOf(setupWire));
    const data::SoundRecord sound = editor.sound(track);
    EXPECT_EQ(soundName(sound), "NEW NAME");
    EXPECT_EQ(sound.tags, 0x00AB0000u);
    EXPECT_EQ(sound.machineType, machine);
    EXPECT_EQ(sound.velocityVolumeMode, 2);
    EXPECT_EQ(sound.chromaticFlags, 1);
    EXPECT_EQ(sound.envelopeRestart, 2);
    // The one-byte depth is widened to the high byte: 12 becomes 3072, and -3 becomes -768 with
    // its sign kept. The stored destinations 20 and 21 come back as positions 30 and 31.
    EXPECT_EQ(sound.velocityModulation[0].depth, 12 * 256);
    EXPECT_EQ(sound.velocityModulation[0].destination, 30);
    EXPECT_EQ(sound.aftertouchModulation[3].depth, -3 * 256);
    EXPECT_EQ(sound.aftertouchModulation[3].destination, 31);
    for (int slot = 0; slot < torvasse::kMachineSlots; ++slot)
        EXPECT_EQ(sound.parameters[torvasse::kFirstMachinePosition + slot], torvasse::getMachineDefault(machine, slot))
            << slot;

    // Kit setup: the name, the scene, the masks, in the kit too.
    data::KitSetupRecord kitSetup;
    std::memcpy(kitSetup.name.data(), "RENAMED", 7);
    kitSetup.activeScene = 3;
    kitSetup.muteFromMainMask = 0x0101;
    kitSetup.muteFromFxMask = 0x0202;
    // Bit 12 belongs to the FX track. The two bytes differ, so a mask with its bytes exchanged
    // would read 0x0310 and fail the check on the decoded kit.
    kitSetup.retrigAlwaysActiveMask = 0x1003;
    const auto kitSetupBytes = kitSetup.toBigEndian();
    editor.record(TorvasseUnit::kKitSetup, 0, Bytes(kitSetupBytes.begin(), kitSetupBytes.end()));
    EXPECT_EQ(editor.read(TorvasseUnit::kKitSetup, 0), Bytes(kitSetupBytes.begin(), kitSetupBytes.end()));

    // Performance and scene assignments.
    data::perfParamStorage_v0_t performance{};
    // Filling with 0xFF marks the entries as unassigned, so it has to happen before the one real
    // entry is written.
    std::memset(performance.entries, 0xFF, sizeof performance.entries);
    // In order: value 40, track 2, stored index 20. The decoded kit shows them as 40 * 256, track
    // 2 and position 30.
    performance.entries[0] = {40, 2, 20, 0};
    editor.record(TorvasseUnit::kPerformanceSetup, 0, wireOf(performance));
    data::sceneStorage_v0_t scenes{};
    std::memset(scenes.entries, 0xFF, sizeof scenes.entries);
    // The record is 192 bytes with four per entry, so 47 is the last entry and tests the far end
    // of the table. Track 12 makes it an FX assignment.
    scenes.entries[47] = {-20, 12, 5, 11};
    editor.record(TorvasseUnit::kSceneSetup, 0, wireOf(scenes));
    EXPECT_EQ(editor.read(TorvasseUnit::kPerformanceSetup, 0), wireOf(performance));
    EXPECT_EQ(editor.read(TorvasseUnit::kSceneSetup, 0), wireOf(scenes));

    // The setups were written as separate records; reading the whole kit shows that they changed
    // the same kit and not copies kept beside it.
    const data::KitRecord kit = editor.kit();
    EXPECT_EQ(kitName(kit), "RENAMED");
    EXPECT_EQ(kit.activeScene, 3);
    EXPECT_EQ(kit.trackMuteFromMainMask, 0x0101);
    EXPECT_EQ(kit.trackMuteFromFxMask, 0x0202);
    EXPECT_EQ(kit.retrigAlwaysActiveMask, 0x1003);
    EXPECT_EQ(soundName(kit.sounds[track]), "NEW NAME");
    EXPECT_EQ(kit.performanceSlots[0].track, 2);
    EXPECT_EQ(kit.performanceSlots[0].parameter, 30);
    EXPECT_EQ(kit.performanceSlots[0].value, 40 * 256);
    EXPECT_EQ(kit.sceneSlots[47].track, 12);
    // Because the track is 12, the stored index 5 goes through the FX mapping and not through the
    // sound mapping that turned 20 into 30 above.
    EXPECT_EQ(kit.sceneSlots[47].parameter, torvasse::mapFxStorageIndex(5));
    EXPECT_EQ(kit.sceneSlots[47].number, 11);
    // Sound setup, kit setup, performance and scenes make four; the image below is the fifth.
    EXPECT_EQ(editor.torvasse->recordsApplied(), 4u);

    // The image, whatever its length.
    const Bytes image = unit::recordPattern(33333, 5);
    editor.record(TorvasseUnit::kImage, 0, image);
    EXPECT_EQ(editor.read(TorvasseUnit::kImage, 0), image);
    EXPECT_EQ(editor.torvasse->recordsApplied(), 5u);

    // Short records, a track past the last and the blank FX record change
    // nothing and are counted.
    const Bytes kitBefore = editor.read(TorvasseUnit::kKit, 0);
    // The short records are one byte under their full size: 58 of 59, 22 of 23, 228 of 229 and 191
    // of 192. The setup for track 12 is complete and is turned down for its track alone.
    editor.record(TorvasseUnit::kSoundSetup, 2, Bytes(58, 1));
    editor.record(TorvasseUnit::kSoundSetup, 12, wireOf(setupWire));
    editor.record(TorvasseUnit::kKitSetup, 0, Bytes(22, 'A'));
    editor.record(TorvasseUnit::kPerformanceSetup, 0, Bytes(228, 1));
    editor.record(TorvasseUnit::kSceneSetup, 0, Bytes(191, 1));
    editor.record(TorvasseUnit::kFxSetup, 12, Bytes(16, 0));
    // The snapshot was taken after the accepted writes, so this also shows that those survive the
    // ignored ones.
    EXPECT_EQ(editor.read(TorvasseUnit::kKit, 0), kitBefore);
    EXPECT_EQ(editor.torvasse->recordsIgnored(), 6u);
    EXPECT_TRUE(editor.notifications().empty());
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
}

TEST(TorvasseUnit, CommandsChangeTheStoreAndAnnounceEachChange)
{
    using Told = unit::testing::EditorPeer::ToldWords;
    // One command: an optional preparation, the message, the announcements expected in order, and
    // a look at the result.
    struct Case
    {
        const char* label;
        std::function<void(Editor&)> before;
        uint8_t command;
        uint8_t type;
        uint16_t index;
        // Commands that move a sound carry two words, source then destination, both counted from
        // 0: {1, 10} saves track 2 to pool slot 11, and {0, 5} loads pool slot 1 into track 6.
        // Assigning a sample sends its hash and size.
        Bytes payload;
        Told told; // empty: refused, or nothing to announce
        // Needed beside told, because an accepted preview announces nothing and would otherwise
        // look like a refusal.
        bool applied;
        std::function<void(Editor&)> check;
    };
    // Edits the working kit's name through a kit setup record, leaving its saved slot alone. That
    // is not a command, so the command counters stay at 0. The lambda keeps the pointer, so name
    // must outlive it, as a string literal does.
    const auto rename = [](const char* name) {
        return [name](Editor& e) {
            data::KitSetupRecord setup;
            std::memcpy(setup.name.data(), name, std::strlen(name));
            const auto bytes = setup.toBigEndian();
            e.record(TorvasseUnit::kKitSetup, 0, Bytes(bytes.begin(), bytes.end()));
        };
    };
    // Moves track 3's filter away from its default first, so that a reload or a clear has
    // something to undo.
    const auto filterOfTrack3 = [](uint16_t value) {
        return [value](Editor& e) { e.value(5, 2, 2, static_cast<uint16_t>(objectIdOf(47)), value); };
    };
    const auto poolEntry = [](Editor& e, int slot) { return listingEntryOf(e.read(TorvasseUnit::kPoolListing, 0), slot); };
    // Library positions run across banks of 256 entries: position 4000 is read from bank 15, entry
    // 160, since 15 * 256 = 3840.
    const auto libraryEntry = [](Editor& e, int position) {
        return listingEntryOf(e.read(TorvasseUnit::kBankListing, static_cast<uint16_t>(position / 256)), position % 256);
    };
    const Node& snare = file(1);
    const Node& tone = file(3);
    // An announcement is three numbers beginning with the record kind to read again. For a sound
    // the second is the track, as in {4, 2, 0}; for the pool and library listings the third is the
    // changed position, as in {36, 0, 10}. Commands are written in decimal or hexadecimal: 0x40,
    // 0x42 and 0x43 are 64, 66 and 67.
    const std::vector<Case> cases{
        {"save the kit to its slot", rename("EDITED"), 65, 13, 0, {}, {{41, 0, 0}}, true,
         [](Editor& e) { EXPECT_EQ(e.kitNames().nameBytes(0), "EDITED"); }},
        {"save the kit to slot 10", nullptr, 68, 13, 9, {}, {{41, 0, 0}}, true,
         [](Editor& e) {
             EXPECT_EQ(e.kitNames().nameBytes(9), "SIMULATED KIT");
             // Saving to another slot copies the kit there without switching to it, so the active
             // index stays 0.
             EXPECT_EQ(e.read(TorvasseUnit::kActiveKit, 0), Bytes{0});
         }},
        {"save to a slot past the last", nullptr, 68, 13, 128, {}, {}, false, nullptr},
        {"load kit slot 3", nullptr, 67, 13, 2, {}, {{13, 0, 0}, {42, 0, 2}}, true,
         [](Editor& e) {
             EXPECT_EQ(kitName(e.kit()), "SIM KIT 3");
             // Loading does switch the active kit, which is why two announcements are due: the kit
             // first, then the new index.
             EXPECT_EQ(e.read(TorvasseUnit::kActiveKit, 0), Bytes{2});
         }},
        {"load an empty kit slot", nullptr, 67, 13, 50, {}, {}, false,
         [](Editor& e) { EXPECT_EQ(kitName(e.kit()), "SIMULATED KIT"); }},
        {"reload the kit from its slot", rename("EDITED"), 64, 13, 0, {}, {{13, 0, 0}}, true,
         [](Editor& e) { EXPECT_EQ(kitName(e.kit()), "SIMULATED KIT"); }},
        {"clear the kit", nullptr, 66, 13, 0, {}, {{13, 0, 0}}, true,
         [](Editor& e) {
             const auto kit = e.kit();
             EXPECT_EQ(kitName(kit), "NEW KIT");
             EXPECT_EQ(soundName(kit.sounds[0]), "NEW SOUND");
             EXPECT_EQ(kit.sounds[0].tags, 0u);
             // Clearing touches the working kit but not the saved one, so the slot still lists its
             // old name.
             EXPECT_EQ(e.kitNames().nameBytes(0), "SIMULATED KIT");
         }},
        {"reload track 3's sound", filterOfTrack3(1), 0x40, 4, 2, {}, {{4, 2, 0}}, true,
         [](Editor& e) { EXPECT_EQ(e.sound(2).parameters[30], torvasse::getSoundDefault(30)); }},
        {"clear track 3's sound", filterOfTrack3(1), 0x42, 4, 2, {}, {{4, 2, 0}}, true,
         [](Editor& e) {
             const auto sound = e.sound(2);
             // The name sets a clear apart from a reload: both bring the filter back to its
             // default in these rows.
             EXPECT_EQ(soundName(sound), "NEW SOUND");
             EXPECT_EQ(sound.parameters[30], torvasse::getSoundDefault(30));
         }},
        {"clear a track past the last", nullptr, 0x42, 4, 12, {}, {}, false, nullptr},
        {"save track 2 to pool slot 11", nullptr, 68, 35, 0, words32({1, 10}), {{36, 0, 10}}, true,
         [&](Editor& e) { EXPECT_EQ(poolEntry(e, 10), std::make_pair(uint8_t{0}, std::string("SIM SOUND 2"))); }},
        {"load pool slot 1 into track 6", nullptr, 67, 35, 0, words32({0, 5}), {{4, 5, 0}}, true,
         [](Editor& e) { EXPECT_EQ(soundName(e.sound(5)), "POOL SOUND 1"); }},
        {"load library position 16 into track 1", nullptr, 0x43, 37, 0, words32({15, 0}), {{4, 0, 0}}, true,
         [](Editor& e) { EXPECT_EQ(soundName(e.kit().sounds[0]), "LIB SOUND 16"); }},
        {"save track 4 to library position 4000", nullptr, 68, 37, 0, words32({3, 4000}), {{38, 0, 4000}}, true,
         [&](Editor& e) { EXPECT_EQ(libraryEntry(e, 4000).second, "SIM SOUND 4"); }},
        {"copy library position 4 to pool slot 21", nullptr, 69, 37, 0, words32({3, 20}), {{36, 0, 20}}, true,
         [&](Editor& e) { EXPECT_EQ(poolEntry(e, 20).second, "LIB SOUND 4"); }},
        {"delete library position 3", nullptr, 66, 37, 2, {}, {{38, 0, 2}}, true,
         [&](Editor& e) { EXPECT_EQ(libraryEntry(e, 2).first, 255); }},
        {"load an empty pool slot", nullptr, 67, 35, 0, words32({50, 1}), {}, false, nullptr},
        {"assign a sample to slot 5", nullptr, 67, 34, 5, words32({snare.hash, snare.size}), {{24, 0, 0}}, true,
         [&](Editor& e) {
             const auto settings = e.settings();
             EXPECT_EQ(settings.sampleSlots[5][1], snare.hash);
             EXPECT_EQ(settings.sampleSlots[5][2], snare.size);
         }},
        {"assign a sample the unit lacks", nullptr, 67, 34, 5, words32({snare.hash, 1}), {}, false,
         [](Editor& e) { EXPECT_EQ(e.settings().sampleSlots[5][1], 0u); }},
        {"assign to slot 0", nullptr, 67, 34, 0, words32({snare.hash, snare.size}), {}, false, nullptr},
        {"clear sample slot 2", nullptr, 66, 34, 2, {}, {{24, 0, 0}}, true,
         [](Editor& e) {
             const auto settings = e.settings();
             EXPECT_EQ(settings.sampleSlots[2][1], 0u);
             EXPECT_EQ(settings.sampleSlots[2][2], 0u);
             // The neighbouring slot keeps its sample, so the clear hit the one slot it named.
             EXPECT_NE(settings.sampleSlots[1][1], 0u);
         }},
        {"clear a slot past the last", nullptr, 66, 34, 128, {}, {}, false, nullptr},
        {"start a preview", nullptr, 52, 0, 0,
         Bytes{1, 3, 0x1F, 0x2E, 0x3D, 0x04, 0x00, 0x02, 0xEE, 0x00}, {}, true,
         [&](Editor& e) {
             // The ten payload bytes are a play flag, the track, then four bytes of hash and four
             // of size, high byte first: 00 02 EE 00 is 192000. Ten zero bytes stop the preview,
             // and nine are refused as too short.
             const auto& preview = e.torvasse->preview();
             EXPECT_TRUE(preview.playing);
             EXPECT_EQ(preview.track, 3);
             EXPECT_EQ(preview.hash, tone.hash);
             EXPECT_EQ(preview.size, tone.size);
         }},
        {"stop the preview", nullptr, 52, 0, 0, Bytes(10, 0), {}, true,
         [](Editor& e) { EXPECT_FALSE(e.torvasse->preview().playing); }},
        {"preview a sample the unit lacks", nullptr, 52, 0, 0, Bytes{1, 3, 0, 0, 0, 1, 0, 0, 0, 1}, {}, false,
         [](Editor& e) { EXPECT_FALSE(e.torvasse->preview().playing); }},
        {"a short preview", nullptr, 52, 0, 0, Bytes(9, 0), {}, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Editor editor;
        // Runs ahead of the command, as it sets up the state that the command is meant to save or
        // undo.
        if (c.before)
            c.before(editor);
        EXPECT_EQ(editor.command(c.command, c.type, c.index, c.payload), c.told);
        // Refused commands are counted too, so one message moves exactly one of these counters
        // from 0 to 1.
        EXPECT_EQ(editor.torvasse->commandsApplied(), c.applied ? 1u : 0u);
        EXPECT_EQ(editor.torvasse->commandsRefused(), c.applied ? 0u : 1u);
        if (c.check)
            c.check(editor);
    }
}

TEST(TorvasseUnit, TheSessionFollowsItsTable)
{
    Editor editor;
    // The session's command is the shared one.
    static_assert(TorvasseUnit::kTotalRecall == unit::TotalRecallSession::kCommand);
    // Returns the notifications caused by one operation as pairs of kind and value; kind 39
    // carries the session state and kind 40 tells of the session id.
    const auto command = [&](uint8_t operation, uint32_t argument) { return editor.totalRecall(operation, argument); };
    using Told = unit::testing::EditorPeer::Told;
    EXPECT_EQ(command(7, 0), (Told{{39, 1}}));
    EXPECT_EQ(command(4, 77), (Told{{40, 0}, {39, 6}}));
    // The announcement of kind 40 carried 0 and not 77, so the id has to be read from its record.
    EXPECT_EQ(editor.read(TorvasseUnit::kSessionId, 0), words32({77}));

    // State 11 stores the next image write, then reports 2.
    EXPECT_EQ(command(11, 0), (Told{{39, 11}}));
    const Bytes image = unit::recordPattern(data::projectImageSections(8)->imageSize, 11);
    // The image is sent as an ordinary record write; state 11, entered just before, is what makes
    // it end in a notification and a move to state 2.
    editor.record(TorvasseUnit::kImage, 0, image);
    EXPECT_EQ(editor.notifications().size(), 1u);
    EXPECT_EQ(editor.torvasse->image(), image);
    EXPECT_EQ(editor.torvasse->sessionState(), 2);

    // Ending passes through state 3 to state 1 and then announces the id, which is back at 0. The
    // order of the three is part of the check.
    EXPECT_EQ(command(3, 0), (Told{{39, 3}, {39, 1}, {40, 0}}));
    EXPECT_EQ(editor.torvasse->sessionId(), 0u);
    // The operations 7, 4, 11 and 3; the image write between them is a record and does not count.
    EXPECT_EQ(editor.torvasse->commandsApplied(), 4u);
}

TEST(TorvasseUnit, AChangeOnTheUnitIsStoredThenAnnounced)
{
    const auto id = [](int parameterId) { return static_cast<uint16_t>(objectIdOf(parameterId)); };
    // The changes start on the unit here, not in a message from the editor. Checks decode the
    // record through the editor, so they see what a reader gets after the announcement. For the
    // mute, index 7 sets bit 7, 0x0080.
    unit::testing::expectChangesOnTheUnit<Editor>(
        {
            {5, 2, id(47), 22222, [](Editor& e) { return e.sound(2).parameters[30] == 22222; }},
            {8, 12, id(75), 3333, [](Editor& e) { return e.kit().fx.values[12] == 3333; }},
            {14, 6, id(10), 444, [](Editor& e) { return e.kit().trackLevels[6] == 444; }},
            {25, 7, id(9), 256, [](Editor& e) { return e.settings().trackMuteMask == 0x0080; }},
        },
        TorvasseUnit::kKitValue, id(47));
}

TEST(TorvasseUnit, BothTorvasseTypesMadeAfterTheInstallGetTheStore)
{
    // Affects units made from now on, so it has to precede the creation of the units below.
    installAsDefault();
    for (const int productType : {8, 20})
    {
        SCOPED_TRACE(productType);
        const auto unit = unit::testing::expectMadeWithTheStore(productType, 0x4321, TorvasseUnit::kKit,
                                                                TorvasseUnit::kKitBytes,
                                                                {"torvasseKit", "SIMULATED KIT"});
        ASSERT_NE(unit, nullptr);
        // Succeeds because the unit has the store behind it; the same call on a plain unit at the
        // end returns false.
        EXPECT_TRUE(unit->changeParameter(25, 0, 15, 0x200));
    }
    // Puts an empty behaviour back for both types, so units made later in the same process do not
    // get this store. The plain unit below confirms it for type 20.
    for (const int productType : {8, 20})
        unit::setDefaultUnitBehaviour(productType, {});
    unit::UnitConfig config;
    config.productType = 20;
    auto plain = unit::SimulatedUnit::create(config);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->changeParameter(25, 0, 15, 0x200));
}

TEST(TorvasseUnit, TheReportTellsTheStoreAndTheCounts)
{
    Editor editor;
    // Index 1 is the second slot, whose kit is SIM KIT 2; the report shows the active kit by the
    // same zero-based index.
    editor.send(TorvasseUnit::kLoadKit, TorvasseUnit::kKit, 1, {});
    editor.value(5, 2, 2, static_cast<uint16_t>(objectIdOf(47)), 1);
    // Object id 0 belongs to no parameter, which gives the dropped count its 1.
    editor.value(5, 2, 2, 0, 1);
    editor.send(TorvasseUnit::kPreview, 0, 0, Bytes{1, 4, 0x1F, 0x2E, 0x3D, 0x01, 0x00, 0x01, 0x77, 0x00});
    std::vector<std::pair<std::string, std::string>> lines;
    editor.torvasse->describe(lines);
    // Looks for an exact pair of key and value anywhere in the report, so the order of the lines
    // and further lines do not matter.
    const auto has = [&](const std::string& key, const std::string& value) {
        return std::find(lines.begin(), lines.end(), std::make_pair(key, value)) != lines.end();
    };
    EXPECT_TRUE(has("torvasseKit", "SIM KIT 2"));
    EXPECT_TRUE(has("torvasseActiveKit", "1"));
    EXPECT_TRUE(has("torvasseSessionState", "1"));
    EXPECT_TRUE(has("torvasseImageBytes", std::to_string(data::projectImageSections(8)->imageSize)));
    EXPECT_TRUE(has("torvasseParametersApplied", "1"));
    EXPECT_TRUE(has("torvasseParametersDropped", "1"));
    // The kit load and the preview; the two value messages have counts of their own.
    EXPECT_TRUE(has("torvasseCommandsApplied", "2"));
    // The hash is shown in hexadecimal and the size in decimal: the bytes 00 01 77 00 sent above
    // are 96000. The track is the number sent, not raised by one.
    EXPECT_TRUE(has("torvassePreview", "track=4 hash=0x1F2E3D01 size=96000"));
}
} // namespace
} // namespace linqora::unit_torvasse
