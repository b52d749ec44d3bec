/*
 * Drives a simulated unit through an editor peer and checks that what comes back is what the
 * editor's own model would understand. Requests go out as raw words, values, records or commands,
 * and the answering bytes pass through the model's read traits, storage upgrades and Serializer
 * before anything is compared, so unit and readers are tested against each other. The parameter
 * table ties the cases together: a row gives the Lq id to send, the block where the value should
 * appear and its default. Reads are checked first on the starting store, then values, record
 * writes, commands, the session, changes made at the unit, creation through the installed default,
 * and the report. Tracks are counted from 0 in the code and from 1 in the case labels, with index
 * 16 as the FX track.
 */
#include "platform/unit/quillon2/Quillon2Unit.h"

#include "editor/core/LqAsyncDataWorker.h"
#include "foundation/ReportPrint.h"
#include "models/quillon2/model/ReadRecords.h"
#include "models/quillon2/model/data/ParameterTable.h"
#include "models/quillon2/model/data/Serializer.h"
#include "models/quillon2/model/data/StorageUpgrade.h"
#include "platform/unit/SimulatedUnit.h"
#include "platform/unit/UnitBulkLink.h"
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

namespace linqora::unit_quillon2
{
namespace
{
namespace data = quillon2::Ferrowane;
using quillon2::Serializer;
using unit::testing::Bytes;
using unit::testing::listingEntryOf;
using unit::testing::nameOf;
using unit::testing::wireOf;
using unit::testing::words16;
using unit::testing::words32;
using Node = Quillon2Unit::Node;

// The table's id is narrowed to the 16 bits that value messages carry. Taking it by row keeps the
// cases right if the table's ids are renumbered, as long as the rows stay where they are.
uint16_t lqIdOf(int row)
{
    return static_cast<uint16_t>(quillon2::getParameterDescription(row).lqId);
}

int blockOf(int row)
{
    return quillon2::getParameterDescription(row).blockIndex;
}

int defaultOf(int row)
{
    return quillon2::getParameterDescription(row).defaultValue;
}

// Valid for n from 0 to 3. A node's number is one more than its index: file(2) is nodes()[5] and
// has number 6, the node the file name case below asks for.
const Node& file(int n)
{
    return Quillon2Unit::nodes()[static_cast<size_t>(3 + n)]; // the files are nodes 4..7
}

// Rows of the table the cases name: 72 the amp's volume (block 59), 206 the
// sample player's start (31), 215 the segment player's segment size (31),
// 36 the first filter type's frequency (36), 39 the second's (36), 78 LFO1's
// destination (4), 84 LFO1's multiplier of MIDI tracks, 113 the delay time
// (FX block 32), 159 the pattern volume (FX block 69), 75 LFO1's speed.
constexpr int kAmpVolume = 72;
// Rows 206 and 215 share block 31, just as rows 36 and 39 share block 36. The block alone
// therefore doesn't tell which parameter is meant; the sound's machine or filter type decides,
// which is why the value cases try both rows of a pair.
constexpr int kSampleStart = 206;
constexpr int kSegmentSize = 215;
constexpr int kFilterFrequency = 36;
constexpr int kSecondFilterFrequency = 39;
constexpr int kLfo1Destination = 78;
constexpr int kLfo1MidiMultiplier = 84;
constexpr int kDelayTime = 113;
constexpr int kPatternVolume = 159;
constexpr int kLfo1Speed = 75;

// Track t's starting sound as the reader gives it: the readers' default
// sound of machine 0 and filter 0, named, on sample slot (t mod 4) + 1 with
// that slot's sample.
data::sound_t expectedStartingSound(int track)
{
    data::sound_t sound{};
    // Must come before the lines below, which overwrite parts of the default sound with what sets
    // this track apart.
    Serializer::makeDefaultSound(&sound, 0, 0);
    const std::string name = "SIM SOUND " + std::to_string(track + 1);
    // Copies the characters without a terminator, so the rest of the field stays as
    // makeDefaultSound left it. The longest name, for track index 15, is "SIM SOUND 16" with 12
    // characters.
    std::memcpy(sound.name, name.data(), name.size());
    // Four files are shared by sixteen tracks. Track index 5 gives 5 % 4 + 1 = slot 2, whose
    // sample is file(1); slots count from 1 and files from 0.
    sound.block[Quillon2Unit::kSampleSlotBlock] = static_cast<int16_t>(track % 4 + 1);
    // Word 0 is 0 when the slot has a sample; for slot 0 the reader puts 0xFFFFFFFF there, as the
    // record test shows. Words 1 and 2 are the hash and size that together form a sample's key.
    sound.sampleReference[0] = 0;
    sound.sampleReference[1] = file(track % 4).hash;
    sound.sampleReference[2] = file(track % 4).size;
    return sound;
}

// Compares decoded sounds, so both sides must have gone through the Serializer. The checks here
// are EXPECTs, which lets one run list all the blocks that differ instead of stopping at the
// first.
void expectSound(const data::sound_t& sound, const data::sound_t& expected)
{
    unit::testing::expectSameSoundSetup(sound, expected);
    // Blocks 69 and 70 have no stored value in a sound.
    for (int b = 0; b < 69; ++b)
        EXPECT_EQ(sound.block[b], expected.block[b]) << "block " << b;
    // Destinations are compared as block numbers. The stored form and the setup record use stored
    // indices, which the reader has already translated by this point.
    for (int s = 0; s < data::kControllerSources; ++s)
        for (int k = 0; k < data::kSlotsPerSource; ++k)
        {
            EXPECT_EQ(sound.modulation[s][k].depth, expected.modulation[s][k].depth);
            EXPECT_EQ(sound.modulation[s][k].destination, expected.modulation[s][k].destination);
        }
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ(sound.sampleReference[w], expected.sampleReference[w]) << w;
}

// A read's answer as the model's typed read takes it, under the number the
// model asks for it by (or the one given).
template <typename T>
typename editor_core::ReadResultTraits<T>::Value received(const Bytes& bytes)
{
    // A refused record fails the test here but does not stop it: the caller gets a
    // value-initialised result, which is null for the pointer kinds. Callers must therefore test
    // the pointer before they use it.
    auto value = editor_core::ReadResultTraits<T>::fromPayload(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_TRUE(value.has_value()) << "a record of " << bytes.size() << " bytes refused";
    return value.value_or(typename editor_core::ReadResultTraits<T>::Value{});
}

// Adds typed reads to the firmware peer. The helpers kit(), sound() and settings() take the same
// steps as the model, from bytes to container to decoded struct, and return a zeroed struct if the
// bytes were refused.
class Editor : public unit::testing::FirmwarePeer<Quillon2Unit>
{
public:
    template <typename T>
    typename editor_core::ReadResultTraits<T>::Value readAs(uint16_t index, const Bytes& words)
    {
        // The object type comes from the traits of T, so a record can be asked for here only under
        // its usual number. Cases that use another number call read() and received() themselves.
        return received<T>(read(editor_core::ReadResultTraits<T>::kObjectType, index, words));
    }

    data::kit_t kit()
    {
        // The order matters: the container is upgraded in place first, because readKit takes the
        // v4 layout. A failed step is reported as a test failure and the kit is still returned, so
        // callers may go on comparing.
        auto container = readAs<data::kitStorageContainer_t>(0, words32({0, 0}));
        data::kit_t kit{};
        if (container)
        {
            EXPECT_EQ(container->header.head, data::kStorageMagicHead);
            EXPECT_TRUE(data::upgradeKitStorage(container.get()));
            EXPECT_TRUE(Serializer::readKit(&kit, &container->v4));
        }
        return kit;
    }

    data::sound_t sound(int track)
    {
        // The track is sent twice, as the index of the read and as its first word. As with the
        // kit, the upgrade has to run before readSound, which takes the v3 layout.
        const auto t = static_cast<uint16_t>(track);
        auto container = readAs<data::soundStorageContainer_t>(t, words32({t, 0}));
        data::sound_t sound{};
        if (container)
        {
            EXPECT_TRUE(data::upgradeSoundStorage(container.get()));
            EXPECT_TRUE(Serializer::readSound(&sound, &container->v3));
        }
        return sound;
    }

    data::settings_t settings()
    {
        // Unlike kits and sounds, settings are asked for directly in their v1 storage form, so no
        // upgrade step stands between the read and the Serializer.
        auto stored = readAs<data::projectSettingsStorage_v1_t>(0, words32({0, 0}));
        data::settings_t settings{};
        if (stored)
        {
            EXPECT_TRUE(Serializer::readSettings(&settings, stored.get()));
        }
        return settings;
    }

    // Gives the tests the unit's own state beside what its reads return, for counters and for
    // stored values that the readers translate or hide.
    Quillon2Unit& quillon2 = firmware();
};

// All the cases share one editor, which works because they only read: none depends on, or
// disturbs, what another one sees.
TEST(Quillon2Unit, EveryReadTheModelMakesIsAnsweredAsItsReadersDecodeIt)
{
    Editor editor;
    foundation::ScopedReportCapture capture; // the readers' warnings and errors
    struct Case
    {
        // A check returns void, as the ASSERT macros require. A failed ASSERT inside it leaves
        // only that lambda, so the remaining cases still run.
        const char* label;
        std::function<void(Editor&)> check;
    };
    const Node& kick = file(0);
    const Node& loop = file(1);
    const std::vector<Case> cases{
        {"kit",
         [](Editor& e) {
             // Reads the container itself instead of calling kit(), so that version and tail can
             // be checked as the unit sent them, before the upgrade gets hold of the container.
             auto container = e.readAs<data::kitStorageContainer_t>(0, words32({0, 0}));
             ASSERT_NE(container, nullptr);
             EXPECT_EQ(container->header.head, data::kStorageMagicHead);
             EXPECT_EQ(container->v4.header.version, 4u);
             EXPECT_EQ(container->v4.tail, data::kStorageMagicTail);
             ASSERT_TRUE(data::upgradeKitStorage(container.get()));
             data::kit_t kit{};
             ASSERT_TRUE(Serializer::readKit(&kit, &container->v4));
             EXPECT_EQ(nameOf(kit.name), "SIMULATED KIT");
             for (int t = 0; t < 16; ++t)
             {
                 SCOPED_TRACE(t);
                 EXPECT_EQ(kit.trackLevel[t], 25600);
                 expectSound(kit.sounds[t], expectedStartingSound(t));
                 data::midiSetup_t midi{};
                 Serializer::makeDefaultMidiSetup(&midi);
                 for (int b = 0; b <= 64; ++b)
                     EXPECT_EQ(kit.midiSetups[t].block[b], midi.block[b]) << "MIDI block " << b;
                 // Compares exactly five characters, so the label needs no terminator. Index 9
                 // holds "VAL10" because the label texts count from 1.
                 EXPECT_EQ(std::string(kit.midiSetups[t].labels[9], 5), std::string("VAL10", 5));
             }
             data::fxParams_t fx{};
             Serializer::makeDefaultFxParams(&fx);
             // The blocks the FX block stores.
             for (int b = 0; b < 70; ++b)
                 EXPECT_TRUE((b > 0 && b < 25) || kit.fx.block[b] == fx.block[b]) << "FX block " << b;
             // Delay time and pattern volume are checked again, this time against the parameter
             // table. The loop above relies on makeDefaultFxParams, so these two lines tie that
             // source of defaults to the table.
             EXPECT_EQ(kit.fx.block[blockOf(kDelayTime)], defaultOf(kDelayTime));
             EXPECT_EQ(kit.fx.block[blockOf(kPatternVolume)], defaultOf(kPatternVolume));
             // -1 has all bits set, so the masks are expected full, not empty, in the starting
             // kit.
             EXPECT_EQ(kit.track_mute_from_main_mask, -1);
             EXPECT_EQ(kit.track_mute_from_fx_mask, -1);
         }},
        {"sound of track 3",
         [](Editor& e) {
             auto container = e.readAs<data::soundStorageContainer_t>(2, words32({2, 0}));
             ASSERT_NE(container, nullptr);
             EXPECT_EQ(container->v3.version, 3u);
             data::sound_t sound{};
             ASSERT_TRUE(Serializer::readSound(&sound, &container->v3));
             expectSound(sound, expectedStartingSound(2));
             EXPECT_EQ(sound.block[blockOf(kAmpVolume)], defaultOf(kAmpVolume));
             EXPECT_EQ(sound.block[blockOf(kFilterFrequency)], defaultOf(kFilterFrequency));
         }},
        {"sound setup of track 8",
         [](Editor& e) {
             auto setup = e.readAs<quillon2::LqAsyncSoundSetupData>(7, words32({7, 0}));
             ASSERT_NE(setup, nullptr);
             EXPECT_EQ(setup->track, 7);
             EXPECT_EQ(nameOf(setup->name), "SIM SOUND 8");
             EXPECT_EQ(setup->machineType, 0);
             EXPECT_EQ(setup->velocityVolMode, 4);
             EXPECT_EQ(setup->playMode, 2);
             EXPECT_EQ(setup->portamentoAmount, 100);
             // Index 7 gives slot 7 % 4 + 1 = 4, and slot 4 holds file(3). The setup carries the
             // file's hash and size, not the slot number.
             EXPECT_EQ(setup->sampleFileHash, file(3).hash);
             EXPECT_EQ(setup->sampleFileSize, file(3).size);
         }},
        {"slices of track 2",
         [](Editor& e) {
             auto slices = e.readAs<quillon2::LqAsyncSampleSlicesData>(1, words32({1, 0}));
             ASSERT_NE(slices, nullptr);
             for (const auto& slice : slices->slices)
                 EXPECT_EQ(slice.start + slice.end + slice.loop, 0u);
         }},
        {"FX setup",
         [](Editor& e) {
             // Index 16 comes after the sixteen sound tracks 0 to 15 and names the FX track; the
             // FX setup is read and written there.
             auto fx = e.readAs<quillon2::FxSetupRecord>(16, words32({16, 0}));
             ASSERT_NE(fx, nullptr);
             EXPECT_EQ(fx->routingMask, 0xFFFFu); // the default FX block's word
         }},
        {"kit setup",
         [](Editor& e) {
             auto setup = e.readAs<quillon2::LqAsyncKitSetupData>(0, words32({0, 0}));
             ASSERT_NE(setup, nullptr);
             EXPECT_EQ(nameOf(setup->name), "SIMULATED KIT");
         }},
        {"settings",
         [&](Editor& e) {
             auto stored = e.readAs<data::projectSettingsStorage_v1_t>(0, words32({0, 0}));
             ASSERT_NE(stored, nullptr);
             data::settings_t s{};
             ASSERT_TRUE(Serializer::readSettings(&s, stored.get()));
             EXPECT_EQ(s.globalTempo, 14400);
             EXPECT_EQ(s.clickNumerator, 3);
             EXPECT_EQ(s.midiAutoChannel, 9);
             EXPECT_EQ(s.midiChannel[3], 3);
             EXPECT_EQ(s.midiChannel[12], -1);
             EXPECT_EQ(s.midiChannel[16], 8);
             EXPECT_EQ(s.outputModeHigh, 0);
             EXPECT_EQ(s.outputModeLow, 1);
             EXPECT_EQ(s.dual_mono, 1);
             EXPECT_EQ(s.samplerSource, 18);
             EXPECT_EQ(s.samplerPreviewEndSample, 2147483647);
             EXPECT_EQ(s.masterTune, 4400);
             // Entry 0 is not a track's level: the global mode value lands in it, as the value
             // test shows. The sixteen tracks follow at 1 to 16, so track index t is found at t +
             // 1.
             EXPECT_EQ(s.levels[0], 0);
             for (int t = 1; t <= 16; ++t)
                 EXPECT_EQ(s.levels[t], 25600) << t;
             for (int slot = 0; slot < 1024; ++slot)
             {
                 // Slots 1 to 4 hold files 0 to 3, so slot 3 must show the hash and size of
                 // file(2). Slot 0 and all slots from 5 up must read as zero.
                 const bool sample = slot >= 1 && slot <= 4;
                 EXPECT_EQ(s.sampleSlots[slot].words[1], sample ? file(slot - 1).hash : 0u) << slot;
                 EXPECT_EQ(s.sampleSlots[slot].words[2], sample ? file(slot - 1).size : 0u) << slot;
             }
         }},
        {"project image",
         [](Editor& e) {
             // The value of this read is the byte sequence itself, not a pointer to a record, so
             // there is no null check; a refused read would give an empty value and fail the
             // comparison.
             EXPECT_EQ(e.readAs<quillon2::TotalRecallImageRead>(0, words32({0, 0})),
                       unit::recordPattern(20000, 29));
         }},
        {"pool listing",
         [](Editor& e) {
             auto pool = e.readAs<quillon2::SoundPoolListing>(0, words32({0, 0}));
             ASSERT_NE(pool, nullptr);
             for (int slot = 0; slot < 128; ++slot)
             {
                 // A status of 0 marks a filled slot and 255 an empty one. Empty slots still carry
                 // their own position, so the listing can be matched by position throughout.
                 EXPECT_EQ(pool->entries[static_cast<size_t>(slot)].status, slot < 4 ? 0 : 255) << slot;
                 EXPECT_EQ(pool->entries[static_cast<size_t>(slot)].position, slot);
             }
             EXPECT_EQ(nameOf(pool->entries[3].name.data()), "POOL SOUND 4");
         }},
        {"library banks 0 and 7",
         [](Editor& e) {
             // The index of the read picks the bank and the words stay zero. Banks hold 256
             // positions, so the last entry of bank 7 is position 7 * 256 + 255 = 2047.
             auto first = e.readAs<quillon2::SoundBankListing>(0, words32({0, 0}));
             auto last = e.readAs<quillon2::SoundBankListing>(7, words32({0, 0}));
             ASSERT_TRUE(first && last);
             for (int n = 0; n < 256; ++n)
                 EXPECT_EQ(first->entries[static_cast<size_t>(n)].status, n < 16 ? 0 : 255) << n;
             EXPECT_EQ(nameOf(first->entries[15].name.data()), "LIB SOUND 16");
             EXPECT_EQ(last->entries[0].status, 255);
             EXPECT_EQ(last->entries[255].position, 2047);
         }},
        {"kit library banks 0 and 1",
         [](Editor& e) {
             auto first = e.readAs<quillon2::KitBankListing>(0, words32({0, 0}));
             auto second = e.readAs<quillon2::KitBankListing>(1, words32({0, 0}));
             ASSERT_TRUE(first && second);
             const std::vector<std::string> names{"SIMULATED KIT", "SIM KIT 2", "SIM KIT 3", "SIM KIT 4"};
             for (size_t k = 0; k < 128; ++k)
             {
                 // The flag runs the other way from the sound listings: here 1 means filled and 0
                 // empty. Kit banks also hold 128 entries, not 256, which matters when a position
                 // is turned into bank and entry.
                 EXPECT_EQ(first->entries[k].used, k < 4 ? 1 : 0) << k;
                 EXPECT_EQ(first->entries[k].word, k);
                 EXPECT_EQ(second->entries[k].used, 0) << k;
             }
             for (size_t k = 0; k < names.size(); ++k)
                 EXPECT_EQ(nameOf(first->entries[k].name.data()), names[k]);
         }},
        {"session id",
         [](Editor& e) {
             auto id = e.readAs<quillon2::TotalRecallSessionIdRead>(0, words32({0, 0}));
             ASSERT_NE(id, nullptr);
             EXPECT_EQ(*id, 0u);
         }},
        {"pattern settings",
         [](Editor& e) {
             auto pattern = e.readAs<quillon2::PatternSettingsSetup>(0, words32({0, 0}));
             ASSERT_NE(pattern, nullptr);
             EXPECT_EQ(pattern->patternMuteMask, 0);
         }},
        {"sample information by key",
         [&](Editor& e) {
             auto info = e.readAs<quillon2::LqAsyncSampleFsFileInfo>(0, words32({loop.hash, loop.size}));
             ASSERT_NE(info, nullptr);
             EXPECT_EQ(info->node(), loop.number);
             EXPECT_EQ(info->sampleKey(), loop.hash);
             EXPECT_EQ(info->stereo, 1);
             // A frame of this stereo file takes four bytes, two for each channel, hence the size
             // divided by 4.
             EXPECT_EQ(info->frames(), loop.size / 4);
             EXPECT_EQ(info->nameBytes(), "DRUM LOOP.WAV");
         }},
        {"waveforms by key, a mono and a stereo file",
         [&](Editor& e) {
             // One file of each sort is needed to check the third outline: it repeats the first
             // for the stereo loop and stays zero for the mono kick. The second outline is the
             // first with its sign turned.
             for (const Node* f : {&kick, &loop})
             {
                 auto info = e.readAs<quillon2::LqAsyncSampleWaveformInfo>(0, words32({f->hash, f->size}));
                 ASSERT_NE(info, nullptr);
                 EXPECT_EQ(info->sampleKey(), f->hash);
                 EXPECT_EQ(info->secondChannel, f->stereo ? 1 : 0);
                 EXPECT_GT(info->outlines[0][0], 0);
                 EXPECT_EQ(info->outlines[1][0], -info->outlines[0][0]);
                 EXPECT_EQ(info->outlines[2][0], f->stereo ? info->outlines[0][0] : 0);
             }
         }},
        {"file name by node",
         [](Editor& e) {
             // The answer has the same record type as the information by key but is asked for
             // under another number, so readAs can't be used. The first word is now a node number:
             // 6 is file(2), the snare.
             const Bytes bytes = e.read(quillon2::ReadType::kFileName, 0, words32({6, 0}));
             auto info = received<quillon2::LqAsyncSampleFsFileInfo>(bytes);
             ASSERT_NE(info, nullptr);
             EXPECT_EQ(info->node(), 6u);
             EXPECT_EQ(info->nameBytes(), "SNARE.WAV");
         }},
        {"the top directory",
         [](Editor& e) {
             const Bytes bytes = e.read(quillon2::ReadType::kDirListing, 0, words32({2, 0}));
             auto listing = received<quillon2::SampleDirListing>(bytes);
             ASSERT_NE(listing, nullptr);
             unit::testing::expectTopDirectoryListing(*listing, Quillon2Unit::nodes());
         }},
    };
    for (const auto& c : cases)
    {
        // Puts the case's label into any failure message from the check, including failures raised
        // inside the shared helpers.
        SCOPED_TRACE(c.label);
        c.check(editor);
    }
    // Every track's sound reads alike.
    for (int t = 0; t < 16; ++t)
    {
        SCOPED_TRACE(t);
        // Goes through Editor::sound(), so the storage upgrade is exercised for all sixteen
        // tracks; the case for track 3 above reads the v3 part without it.
        expectSound(editor.sound(t), expectedStartingSound(t));
    }
    // The capture has been in place since before the first read, so these counts cover all the
    // reads above. A decoded value can look right and still have made a reader warn.
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
    EXPECT_EQ(capture.countLinesContaining("ERROR"), 0) << capture.text();

    // Reads the words name nothing for are refused, and none leaves a record.
    const std::vector<std::pair<uint8_t, Bytes>> refused{{32, words32({kick.hash, kick.size + 1})},
                                                         {33, words32({0, 0})},
                                                         {34, words32({99, 0})},
                                                         {35, words32({4, 0})},
                                                         {35, {}}};
    // The first request has the kick's hash with a size one too large: hash and size must both
    // match to name a sample. The last one has no words at all, which must be refused and not
    // taken as zeros.
    editor.expectRefused(refused);
}

// Runs in two halves. The table checks where single values land in the store, then a second editor
// sends a mixed set and looks at the result through the model's readers.
TEST(Quillon2Unit, ValuesLandByLqIdAndBlockAndAreNeverEchoed)
{
    // The unit keeps a sound's values in stored order, so the block has to be turned into a stored
    // index first. Both lambdas capture by copy because the inner one is returned and outlives the
    // call that made it.
    const auto soundValue = [](int track, int row) {
        return [=](const Quillon2Unit& u) {
            return u.sound(track).values[Quillon2Unit::storedIndexOfSlot(blockOf(row))];
        };
    };
    // The FX block has a mapping of its own, since it does not store the same blocks as a sound;
    // the sound mapping would point at the wrong value here.
    const auto fxValue = [](int row) {
        return [=](const Quillon2Unit& u) {
            return u.kit().fx.values[Quillon2Unit::fxStoredIndexOfBlock(blockOf(row))];
        };
    };
    // An LFO destination carries the block number in its high byte. For block 59 the value sent is
    // 59 << 8 = 15104; the unit keeps the stored index in that byte instead, and the reader turns
    // it back into the block.
    const int volume = blockOf(kAmpVolume);
    // The kind decides where an Lq id lands: the level row goes to the kit under 15 and to the
    // settings under 27. Cases with nullptr for a check are values without a place in the store.
    // Mutes and solos sent as 256 set the track's bit, so track index 9 gives 1 << 9 = 0x0200 and
    // index 12 gives 0x1000. A settings level for index 2 lands in entry 3, behind the global mode
    // in entry 0.
    const std::vector<unit::testing::ValueCase<Quillon2Unit>> cases{
        {"amp volume of track 3", 5, 2, lqIdOf(kAmpVolume), 12345,
         [=](const Quillon2Unit& u) { return soundValue(2, kAmpVolume)(u) == 12345; }},
        {"a value of the machine track 16 runs", 5, 15, lqIdOf(kSampleStart), 9000,
         [=](const Quillon2Unit& u) { return soundValue(15, kSampleStart)(u) == 9000; }},
        {"a value of another machine", 5, 0, lqIdOf(kSegmentSize), 256, nullptr},
        {"a value of the filter the sound runs", 5, 4, lqIdOf(kFilterFrequency), 777,
         [=](const Quillon2Unit& u) { return soundValue(4, kFilterFrequency)(u) == 777; }},
        {"a value of another filter", 5, 4, lqIdOf(kSecondFilterFrequency), 777, nullptr},
        {"LFO1 on the amp's volume is stored as that block's stored index", 5, 1, lqIdOf(kLfo1Destination),
         static_cast<uint16_t>(volume << 8),
         [=](const Quillon2Unit& u) {
             return soundValue(1, kLfo1Destination)(u) == (Quillon2Unit::storedIndexOfSlot(volume) << 8);
         }},
        {"the MIDI tracks' LFO multiplier has no place in a sound", 5, 1, lqIdOf(kLfo1MidiMultiplier), 256, nullptr},
        {"a track past the last", 5, 16, lqIdOf(kAmpVolume), 1, nullptr},
        {"a delay value has no place in a sound", 5, 2, lqIdOf(kDelayTime), 1, nullptr},
        {"FX delay time", 9, 16, lqIdOf(kDelayTime), 4321,
         [=](const Quillon2Unit& u) { return fxValue(kDelayTime)(u) == 4321; }},
        {"FX pattern volume", 9, 16, lqIdOf(kPatternVolume), 1000,
         [=](const Quillon2Unit& u) { return fxValue(kPatternVolume)(u) == 1000; }},
        {"a sound's volume on the FX track", 9, 16, lqIdOf(kAmpVolume), 1, nullptr},
        {"an LFO on the FX track", 9, 16, lqIdOf(kLfo1Speed), 1, nullptr},
        {"kit level of track 12", 15, 11, lqIdOf(quillon2::kLevelRow), 7000,
         [](const Quillon2Unit& u) { return u.kit().header.trackLevel[11] == 7000; }},
        {"a kit level above the reader's range", 15, 4, lqIdOf(quillon2::kLevelRow), 0x7F01, nullptr},
        {"a kit level of a seventeenth track", 15, 16, lqIdOf(quillon2::kLevelRow), 7000, nullptr},
        {"a pattern mute as a level", 15, 4, lqIdOf(quillon2::kPatternMuteRow), 256, nullptr},
        {"pattern mute of track 10", 45, 9, lqIdOf(quillon2::kPatternMuteRow), 256,
         [](const Quillon2Unit& u) { return u.patternMutes() == 0x0200; }},
        {"pattern mute of a seventeenth track", 45, 16, lqIdOf(quillon2::kPatternMuteRow), 256, nullptr},
        {"active edit track 6", 27, 0, lqIdOf(quillon2::kActiveTrackRow), 5,
         [](const Quillon2Unit& u) { return u.settings().activeEditTrack == 5; }},
        {"an active track past the reader's range", 27, 0, lqIdOf(quillon2::kActiveTrackRow), 16, nullptr},
        {"global mode mask", 27, 0, lqIdOf(quillon2::kGlobalModeRow), 6,
         [](const Quillon2Unit& u) { return u.settings().levels.values[0] == 6; }},
        {"mute of track 13", 27, 12, lqIdOf(quillon2::kMuteRow), 256,
         [](const Quillon2Unit& u) { return u.settings().trackMuteMask == 0x1000; }},
        {"mute of a seventeenth track", 27, 16, lqIdOf(quillon2::kMuteRow), 256, nullptr},
        {"solo of track 16", 27, 15, lqIdOf(quillon2::kSoloRow), 256,
         [](const Quillon2Unit& u) { return u.soloMask() == 0x8000; }},
        {"settings level of track 3", 27, 2, lqIdOf(quillon2::kLevelRow), 9000,
         [](const Quillon2Unit& u) { return u.settings().levels.values[3] == 9000; }},
        {"Lq id 0", 5, 2, 0, 5, nullptr},
        {"an Lq id past the table", 5, 2, 5000, 5, nullptr},
        {"an unknown kind", 40, 0, lqIdOf(kAmpVolume), 5, nullptr},
    };
    unit::testing::expectValues<Editor>(cases, {Quillon2Unit::kKit, Quillon2Unit::kSettings,
                                                Quillon2Unit::kPatternSettings});

    // What the readers give afterwards is what was written, by block.
    Editor editor;
    foundation::ScopedReportCapture capture;
    // Sound and FX values give the track in both the second and third argument. The kit, pattern
    // and settings kinds put 0 in the second and name the track in the third alone.
    editor.value(5, 2, 2, lqIdOf(kAmpVolume), 12345);
    editor.value(5, 1, 1, lqIdOf(kLfo1Destination), static_cast<uint16_t>(volume << 8));
    editor.value(9, 16, 16, lqIdOf(kDelayTime), 4321);
    editor.value(15, 0, 4, lqIdOf(quillon2::kLevelRow), 7000);
    editor.value(45, 0, 2, lqIdOf(quillon2::kPatternMuteRow), 256);
    editor.value(27, 0, 3, lqIdOf(quillon2::kMuteRow), 256);
    editor.value(27, 0, 0, lqIdOf(quillon2::kActiveTrackRow), 5);
    editor.value(27, 0, 0, lqIdOf(quillon2::kGlobalModeRow), 6);
    editor.value(27, 0, 2, lqIdOf(quillon2::kLevelRow), 9000);
    EXPECT_EQ(editor.sound(2).block[volume], 12345);
    // Back to the block number in the high byte, although the unit stored its own index there: the
    // translation on the way in and the reader's on the way out must cancel.
    EXPECT_EQ(editor.sound(1).block[blockOf(kLfo1Destination)], volume << 8);
    const auto kit = editor.kit();
    // The same write must show in the kit as well as in the track's own sound, since both reads
    // describe one store.
    EXPECT_EQ(kit.sounds[2].block[volume], 12345);
    EXPECT_EQ(kit.fx.block[blockOf(kDelayTime)], 4321);
    EXPECT_EQ(kit.trackLevel[4], 7000);
    // Track index 2 sets bit 2, so the mask is 0x0004. The pattern settings answer is this one
    // 16-bit word and nothing else.
    EXPECT_EQ(editor.read(Quillon2Unit::kPatternSettings, 0), words16({0x0004}));
    const auto settings = editor.settings();
    EXPECT_EQ(settings.trackMuteMask, 0x0008);
    EXPECT_EQ(settings.activeEditTrack, 5);
    EXPECT_EQ(settings.levels[0], 6);
    EXPECT_EQ(settings.levels[3], 9000);
    // The editor already knows the values it sent. Notifications are for other changes, so none
    // may be waiting after these writes.
    EXPECT_TRUE(editor.notifications().empty());
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
}

// Builds a setup in host order; callers swap it before sending. Machine, velocity mode, play mode
// and portamento amount all differ from the starting sound's 0, 4, 2 and 100, so a field the unit
// failed to take over would show up.
quillon2::LqAsyncSoundSetupData aSetup(int track)
{
    quillon2::LqAsyncSoundSetupData setup{};
    setup.track = static_cast<uint16_t>(track);
    setup.tags = 0x00AB0000;
    std::memcpy(setup.name, "NEW NAME", 8);
    setup.machineType = 1; // the segment player
    setup.filterMachineType = 3;
    setup.velocityVolMode = 2;
    setup.pitchBendDepth = 12;
    setup.transpose = -5;
    setup.playMode = 3;
    setup.monoNotePriority = 1;
    setup.portamentoAmount = 50;
    setup.portamentoType = 2;
    setup.portamentoSlope = 1;
    setup.sampleFileHash = file(2).hash;
    setup.sampleFileSize = file(2).size;
    // Mod wheel slot B on the amp's volume, by its stored index.
    setup.modulation[2][1] = {1234, static_cast<uint8_t>(Quillon2Unit::storedIndexOfSlot(blockOf(kAmpVolume)))};
    return setup;
}

TEST(Quillon2Unit, RecordWritesReplaceWhatTheyCarry)
{
    Editor editor;
    foundation::ScopedReportCapture capture;

    // The kit setup's name.
    quillon2::LqAsyncKitSetupData kitSetup{};
    std::memcpy(kitSetup.name, "RENAMED", 7);
    // The struct is swapped to wire order first. The read below must return the same bytes, and
    // the name must also appear in the kit, because setup and kit share it.
    editor.record(Quillon2Unit::kKitSetup, 0, wireOf(quillon2::byteSwapKitSetupData(kitSetup)));
    EXPECT_EQ(editor.read(Quillon2Unit::kKitSetup, 0), wireOf(quillon2::byteSwapKitSetupData(kitSetup)));
    EXPECT_EQ(nameOf(editor.kit().name), "RENAMED");

    // Sound setup of track 6: another machine and filter, whose own values
    // then hold their defaults; the other values keep theirs.
    const int track = 5;
    // Has to come before the setup is sent: the check for 777 further down proves that a new
    // machine and filter leave the amp's values alone.
    editor.value(5, track, track, lqIdOf(kAmpVolume), 777);
    const auto setup = aSetup(track);
    const Bytes setupWire = wireOf(quillon2::byteSwapSoundSetupData(setup));
    editor.record(Quillon2Unit::kSoundSetup, track, setupWire);
    // Byte for byte the same as what was sent, so fields the decoded checks below leave out, such
    // as the portamento type and slope, are covered too.
    EXPECT_EQ(editor.read(Quillon2Unit::kSoundSetup, track), setupWire);
    const data::sound_t sound = editor.sound(track);
    EXPECT_EQ(nameOf(sound.name), "NEW NAME");
    EXPECT_EQ(sound.tags, 0x00AB0000u);
    EXPECT_EQ(sound.machineType, 1);
    EXPECT_EQ(sound.filterMachineType, 3);
    EXPECT_EQ(sound.velocityVolMode, 2);
    EXPECT_EQ(sound.pitchbend_depth, 12);
    EXPECT_EQ(sound.transpose, -5);
    EXPECT_EQ(sound.playMode, 3);
    EXPECT_EQ(sound.portamentoAmount, 50);
    EXPECT_EQ(sound.modulation[2][1].depth, 1234);
    // The setup named this destination by stored index, and the reader gives it back as a block
    // number.
    EXPECT_EQ(sound.modulation[2][1].destination, blockOf(kAmpVolume));
    EXPECT_EQ(sound.block[blockOf(kAmpVolume)], 777);
    // The track ran machine 0 before, so block 31 held the sample player's start. With machine 1
    // it stands for the segment size and must hold that row's default, not the old number.
    EXPECT_EQ(sound.block[blockOf(kSegmentSize)], defaultOf(kSegmentSize));
    // These blocks include the machine's own block 31 and the filter's block 36. The arguments 1
    // and 3 are the new machine and filter types, since the defaults depend on both.
    for (int block = 25; block <= 37; ++block)
        EXPECT_EQ(sound.block[block], quillon2::tableBlockDefaults().soundDefault(block, 1, 3)) << block;
    // The segment player's sample slot is 0: the reader gives no sample.
    EXPECT_EQ(sound.sampleReference[0], 0xFFFFFFFFu);
    // The unit still holds the hash that was sent. It is the reader that withholds the sample for
    // slot 0, so the stored reference has to be checked on the unit itself.
    EXPECT_EQ(editor.quillon2.sound(track).sampleReference.words[1], file(2).hash);

    // The FX setup: the routing mask.
    editor.record(Quillon2Unit::kFxSetup, 16, words32({0x00123456}));
    EXPECT_EQ(editor.read(Quillon2Unit::kFxSetup, 16), words32({0x00123456}));
    EXPECT_EQ(editor.kit().fx.word, 0x00123456u);
    // Kit setup, sound setup and FX setup make three. The amp volume sent earlier was a value, not
    // a record, and isn't counted here.
    EXPECT_EQ(editor.quillon2.recordsApplied(), 3u);

    // The image, whatever its length.
    const Bytes image = unit::recordPattern(33333, 5);
    // The length differs from the starting image's 20000 bytes, so reading back the same bytes
    // shows that the new length replaced the old one.
    editor.record(Quillon2Unit::kImage, 0, image);
    EXPECT_EQ(editor.read(Quillon2Unit::kImage, 0), image);
    EXPECT_EQ(editor.quillon2.recordsApplied(), 4u);

    // Short records, a track past the last, setups the reader would warn of
    // and a routing mask not of the FX track change nothing and are counted.
    const Bytes kitBefore = editor.read(Quillon2Unit::kKit, 0);
    // The three setups start from one that is accepted on another track and change a single field
    // each, so it is that field that gets them ignored.
    auto playModeOne = aSetup(2);
    playModeOne.playMode = 1;
    auto fifthFilterAndMore = aSetup(2);
    fifthFilterAndMore.filterMachineType = 6;
    auto farBend = aSetup(2);
    farBend.pitchBendDepth = 61;
    editor.record(Quillon2Unit::kSoundSetup, 2, Bytes(124, 1));
    editor.record(Quillon2Unit::kSoundSetup, 16, wireOf(quillon2::byteSwapSoundSetupData(aSetup(16))));
    for (const auto& bad : {playModeOne, fifthFilterAndMore, farBend})
        editor.record(Quillon2Unit::kSoundSetup, 2, wireOf(quillon2::byteSwapSoundSetupData(bad)));
    editor.record(Quillon2Unit::kKitSetup, 0, Bytes(79, 'A'));
    editor.record(Quillon2Unit::kFxSetup, 16, Bytes(3, 0));
    editor.record(Quillon2Unit::kFxSetup, 12, words32({1}));
    // The kit read contains the sounds, the kit's name and the FX block, so comparing it whole
    // covers the targets of all the records above.
    EXPECT_EQ(editor.read(Quillon2Unit::kKit, 0), kitBefore);
    // Five sound setups (one short, one for track index 16, three with a bad field), a short kit
    // setup, a short routing mask and a mask for index 12 make eight.
    EXPECT_EQ(editor.quillon2.recordsIgnored(), 8u);
    EXPECT_TRUE(editor.notifications().empty());
    EXPECT_EQ(capture.countLinesContaining("WARNING"), 0) << capture.text();
}

TEST(Quillon2Unit, CommandsChangeTheStoreAndAnnounceEachChange)
{
    // Reads the listing anew at each call, so a check sees the state after its command. The pair
    // holds the entry's status and name.
    const auto poolEntry = [](Editor& e, int slot) {
        return listingEntryOf(e.read(Quillon2Unit::kPoolListing, 0), slot);
    };
    // Position 2000 is in bank 2000 / 256 = 7 at entry 208; position 300 is in bank 1 at entry 44.
    const auto libraryEntry = [](Editor& e, int position) {
        return listingEntryOf(e.read(Quillon2Unit::kBankListing, static_cast<uint16_t>(position / 256)),
                              position % 256);
    };
    // Entries take 20 bytes, with the used flag first and the name from byte 4. Position 200 is in
    // bank 1 at entry 72, so its entry starts at byte 1440.
    const auto kitEntry = [](Editor& e, int position) {
        const Bytes bank = e.read(Quillon2Unit::kKitBankListing, static_cast<uint16_t>(position / 128));
        const size_t at = static_cast<size_t>(position % 128) * 20;
        return std::make_pair(bank[at], nameOf(&bank[at + 4]));
    };
    const Node& loop = file(1);
    constexpr uint8_t kPool = Quillon2Unit::kPool;
    constexpr uint8_t kLibrary = Quillon2Unit::kLibrary;
    constexpr uint8_t kKits = Quillon2Unit::kKitLibrary;
    constexpr uint8_t kSamples = Quillon2Unit::kSampleFileSystem;
    // A delete or clear names its target by the index and sends no words; saves, loads and copies
    // of sounds send source and destination as two words. The triples are the announcements
    // expected, and the flag tells whether the command is applied. A copy from the pool goes to
    // the library and the reverse. The checks count on a new unit for each case: one fills sample
    // slot 5, and a later one expects it empty.
    const std::vector<unit::testing::CommandCase<Editor>> cases{
        {"save track 2 to pool slot 11", 0x44, kPool, 0, words32({1, 10}), {{38, 0, 10}}, true,
         [&](Editor& e) { EXPECT_EQ(poolEntry(e, 10), std::make_pair(uint8_t{0}, std::string("SIM SOUND 2"))); }},
        {"load pool slot 1 into track 16", 0x43, kPool, 0, words32({0, 15}), {{4, 15, 0}}, true,
         [](Editor& e) { EXPECT_EQ(nameOf(e.sound(15).name), "POOL SOUND 1"); }},
        {"load into a seventeenth track", 0x43, kPool, 0, words32({0, 16}), {}, false, nullptr},
        {"load library position 16 into track 1", 0x43, kLibrary, 0, words32({15, 0}), {{4, 0, 0}}, true,
         [](Editor& e) { EXPECT_EQ(nameOf(e.kit().sounds[0].name), "LIB SOUND 16"); }},
        {"save track 4 to library position 2000", 0x44, kLibrary, 0, words32({3, 2000}), {{40, 0, 2000}}, true,
         [&](Editor& e) { EXPECT_EQ(libraryEntry(e, 2000).second, "SIM SOUND 4"); }},
        {"save past the library's 2048", 0x44, kLibrary, 0, words32({3, 2048}), {}, false, nullptr},
        {"copy library position 4 to pool slot 21", 0x45, kLibrary, 0, words32({3, 20}), {{38, 0, 20}}, true,
         [&](Editor& e) { EXPECT_EQ(poolEntry(e, 20).second, "LIB SOUND 4"); }},
        {"copy pool slot 2 to library position 300", 0x45, kPool, 0, words32({1, 300}), {{40, 0, 300}}, true,
         [&](Editor& e) { EXPECT_EQ(libraryEntry(e, 300).second, "POOL SOUND 2"); }},
        {"delete library position 3", 0x42, kLibrary, 2, {}, {{40, 0, 2}}, true,
         [&](Editor& e) { EXPECT_EQ(libraryEntry(e, 2).first, 255); }},
        {"delete pool slot 4", 0x42, kPool, 3, {}, {{38, 0, 3}}, true,
         [&](Editor& e) { EXPECT_EQ(poolEntry(e, 3).first, 255); }},
        {"load an empty pool slot", 0x43, kPool, 0, words32({50, 1}), {}, false, nullptr},
        {"save the kit to kit position 200", 0x44, kKits, 0, words32({0, 200}), {{42, 0, 200}}, true,
         [&](Editor& e) { EXPECT_EQ(kitEntry(e, 200), std::make_pair(uint8_t{1}, std::string("SIMULATED KIT"))); }},
        {"save past the kit library's 1024", 0x44, kKits, 0, words32({0, 1024}), {}, false, nullptr},
        {"load kit position 3", 0x43, kKits, 0, words32({2, 0}), {{14, 0, 0}}, true,
         [](Editor& e) {
             EXPECT_EQ(nameOf(e.kit().name), "SIM KIT 3");
             // The name is the first field of the kit setup record, so the raw answer can be read
             // from its start. Loading a kit must change this record and the kit alike.
             EXPECT_EQ(nameOf(e.read(Quillon2Unit::kKitSetup, 0).data()), "SIM KIT 3");
         }},
        {"copy kit position 2", 0x45, kKits, 0, words32({1, 0}), {{14, 0, 0}}, true,
         [](Editor& e) { EXPECT_EQ(nameOf(e.kit().name), "SIM KIT 2"); }},
        {"load an empty kit position", 0x43, kKits, 0, words32({4, 0}), {}, false, nullptr},
        {"delete kit position 4", 0x42, kKits, 3, {}, {{42, 0, 3}}, true,
         [&](Editor& e) { EXPECT_EQ(kitEntry(e, 3).first, 0); }},
        {"assign a sample to slot 5", 0x43, kSamples, 5, words32({loop.hash, loop.size}), {{26, 0, 0}}, true,
         [&](Editor& e) {
             // Settings are fetched once and both words checked on the same copy, so hash and size
             // are known to belong to one answer.
             const auto settings = e.settings();
             EXPECT_EQ(settings.sampleSlots[5].words[1], loop.hash);
             EXPECT_EQ(settings.sampleSlots[5].words[2], loop.size);
         }},
        {"assign to the last slot", 0x43, kSamples, 1023, words32({loop.hash, loop.size}), {{26, 0, 0}}, true,
         [&](Editor& e) { EXPECT_EQ(e.settings().sampleSlots[1023].words[1], loop.hash); }},
        {"assign a sample the unit lacks", 0x43, kSamples, 5, words32({loop.hash, 1}), {}, false,
         [](Editor& e) { EXPECT_EQ(e.settings().sampleSlots[5].words[1], 0u); }},
        {"assign to slot 0", 0x43, kSamples, 0, words32({loop.hash, loop.size}), {}, false, nullptr},
        {"clear sample slot 2", 0x42, kSamples, 2, {}, {{26, 0, 0}}, true,
         [](Editor& e) {
             const auto settings = e.settings();
             EXPECT_EQ(settings.sampleSlots[2].words[1], 0u);
             EXPECT_EQ(settings.sampleSlots[2].words[2], 0u);
             // The neighbouring slot must keep its sample, which shows that the clear touched just
             // the slot it was given.
             EXPECT_NE(settings.sampleSlots[1].words[1], 0u);
         }},
        {"clear a slot past the last", 0x42, kSamples, 1024, {}, {}, false, nullptr},
        {"start a preview", 52, 0, 0, Bytes{1, 3, 0x5A, 0x2B, 0, 1, 0, 1, 0x77, 0x00}, {}, true,
         [](Editor& e) { EXPECT_EQ(e.quillon2.previews(), 1u); }},
        {"stop the preview", 52, 0, 0, Bytes(10, 0), {}, true,
         [](Editor& e) { EXPECT_EQ(e.quillon2.previews(), 1u); }},
    };
    unit::testing::expectCommands(cases);
}

// The numbers are checked first because the shared session test uses the unit's own table; a wrong
// number there would be wrong on both sides of it.
TEST(Quillon2Unit, TheSessionFollowsItsTable)
{
    Editor editor;
    // Under the numbers the model reads and is told by.
    const auto& types = editor.quillon2.session().types();
    EXPECT_EQ(types.state, 43);
    EXPECT_EQ(types.sessionId, quillon2::ReadType::kTotalRecallSessionId);
    EXPECT_EQ(types.image, quillon2::ReadType::kProjectImage);
    unit::testing::expectSessionFollowsItsTable(editor, editor.quillon2);
}

TEST(Quillon2Unit, AChangeOnTheUnitIsStoredThenAnnounced)
{
    // These changes start at the unit, not in the editor, so they must be announced as well as
    // stored. The checks read back through the editor: track index 15 gives the pattern mute mask
    // 0x8000, and index 7 the mute mask 0x0080.
    unit::testing::expectChangesOnTheUnit<Editor>(
        {
            {5, 2, lqIdOf(kAmpVolume), 22222,
             [](Editor& e) { return e.sound(2).block[blockOf(kAmpVolume)] == 22222; }},
            {9, 16, lqIdOf(kDelayTime), 3333, [](Editor& e) { return e.kit().fx.block[blockOf(kDelayTime)] == 3333; }},
            {15, 6, lqIdOf(quillon2::kLevelRow), 444, [](Editor& e) { return e.kit().trackLevel[6] == 444; }},
            {45, 15, lqIdOf(quillon2::kPatternMuteRow), 256,
             [](Editor& e) { return e.read(Quillon2Unit::kPatternSettings, 0) == words16({0x8000}); }},
            {27, 7, lqIdOf(quillon2::kMuteRow), 256, [](Editor& e) { return e.settings().trackMuteMask == 0x0080; }},
        },
        Quillon2Unit::kKitValue, lqIdOf(kAmpVolume));
}

TEST(Quillon2Unit, AQuillonIIMadeAfterTheInstallGetsTheStore)
{
    // Must run before a unit is made, because the default behaviour is picked up on creation. The
    // helper below then makes a unit of type 39 and looks for the kit's name in its report.
    installAsDefault();
    const auto unit = unit::testing::expectMadeWithTheStore(39, 0x4321, Quillon2Unit::kKit, sizeof(Quillon2Unit::Kit),
                                                            {"quillon2Kit", "SIMULATED KIT"});
    ASSERT_NE(unit, nullptr);
    // The accepted change shows that the unit has the store behind it. Track 16 is refused because
    // the active track runs from 0 to 15.
    EXPECT_TRUE(unit->changeParameter(27, 0, lqIdOf(quillon2::kActiveTrackRow), 3));
    EXPECT_FALSE(unit->changeParameter(27, 0, lqIdOf(quillon2::kActiveTrackRow), 16));
    // The stream carries the private input bytes of its generation.
    EXPECT_EQ(unit->queuePrivateData(Bytes(80, 0xE0)), unit::SimulatedUnit::PrivateQueueResult::Queued);

    // Takes the installed behaviour for type 39 away again. This default is shared by the whole
    // process, so leaving it in place would reach units made later in the same run.
    unit::setDefaultUnitBehaviour(39, {});
    unit::UnitConfig config;
    config.productType = 39;
    config.uid = 0x4321;
    auto plain = unit::SimulatedUnit::create(config);
    ASSERT_NE(plain, nullptr);
    // The very same change was accepted above, so the refusal can only come from the missing
    // behaviour and not from the value.
    EXPECT_FALSE(plain->changeParameter(27, 0, lqIdOf(quillon2::kActiveTrackRow), 3));
}

// Sends one record, one good value, one bad value and one command, so that the counters in the
// report can be told from the actions that moved them.
TEST(Quillon2Unit, TheReportTellsTheStoreAndTheCounts)
{
    Editor editor;
    // Track index 1 gets machine 1, which must appear as the second number in the list of machine
    // types.
    auto setup = aSetup(1);
    editor.record(Quillon2Unit::kSoundSetup, 1, wireOf(quillon2::byteSwapSoundSetupData(setup)));
    // Bit 1 is set for track index 1, so the report gives the mask in decimal as 2. This is also
    // the one value counted as applied.
    editor.value(45, 0, 1, lqIdOf(quillon2::kPatternMuteRow), 256);
    // Lq id 0 names no parameter, which makes this the one value counted as dropped.
    editor.value(5, 2, 2, 0, 1);
    // Ten zero bytes are a preview message too. It raises both the preview count and the count of
    // commands applied.
    editor.send(unit::SampleFileTree::kPreview, 0, 0, Bytes(10, 0));
    std::vector<std::pair<std::string, std::string>> lines;
    editor.quillon2.describe(lines);
    // Looks for the exact pair anywhere in the list, so the order of the report's lines and any
    // further lines don't matter.
    const auto has = [&](const std::string& key, const std::string& value) {
        return std::find(lines.begin(), lines.end(), std::make_pair(key, value)) != lines.end();
    };
    EXPECT_TRUE(has("quillon2Kit", "SIMULATED KIT"));
    EXPECT_TRUE(has("quillon2MachineTypes", "0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0"));
    EXPECT_TRUE(has("quillon2PatternMutes", "2"));
    EXPECT_TRUE(has("quillon2Previews", "1"));
    EXPECT_TRUE(has("quillon2SessionState", "1"));
    EXPECT_TRUE(has("quillon2ImageBytes", "20000"));
    EXPECT_TRUE(has("quillon2ParametersApplied", "1"));
    EXPECT_TRUE(has("quillon2ParametersDropped", "1"));
    EXPECT_TRUE(has("quillon2RecordsApplied", "1"));
    EXPECT_TRUE(has("quillon2CommandsApplied", "1"));
}
} // namespace
} // namespace linqora::unit_quillon2
