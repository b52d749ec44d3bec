/*
 * Checks how a track's sound maps its named parameters to the unit and back. An edit leaves either
 * as a single parameter entry or inside a 129-byte setup record, and a decoded record comes in
 * through updateFromDevice. The tests share a fixture whose unit link collects what is sent until
 * takeEntries or takeRecords empties it. Panel edits wait for processPendingUpdates, so those
 * tests set, process and then take. Expected values come from literal tables and from the data
 * library's own tables.
 */
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"
#include "models/brennic/model/data/ParameterTable.h"
#include "models/brennic/model/data/StorageByteOrder.h"
#include "models/brennic/model/tests/BrennicTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace linqora::brennic::Brennic
{
namespace
{
using testing::Entry;
using testing::recordWord;

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

struct BrennicSoundFixture : ::testing::Test
{
    foundation::testing::ManualClock clock;
    testing::UnitLink unit;
    // Track 2 rather than 0, so a message with a zero where the track belongs does not match the
    // expected entries and records.
    Sound sound{unit.processor(), 2, testing::manualHooks(clock)};

    static int value(const editor_core::MachineDataObject& object, const juce::Identifier& id)
    {
        // No test expects this start value, so a getValue that reports success without writing v
        // still fails the caller's comparison.
        int v = -12345;
        EXPECT_TRUE(object.getValue(id, v)) << id.toString();
        return v;
    }

    // The one record sent since the last call, as the unit reads it.
    std::vector<uint8_t> takeSetupRecord(int track)
    {
        const auto records = unit.takeRecords();
        EXPECT_EQ(records.size(), 1u);
        // EXPECT_EQ notes a failure and goes on, so this check keeps records[0] from being read
        // when the list is empty. The caller then gets an empty payload and has to check its size
        // before indexing it.
        if (records.size() != 1)
            return {};
        EXPECT_EQ(records[0].header.cmd, 16);
        EXPECT_EQ(records[0].header.type, 6);
        EXPECT_EQ(records[0].header.index, track);
        EXPECT_EQ(records[0].payload.size(), 129u);
        return records[0].payload;
    }

    // A decoded record that holds every machine parameter's default, as the
    // logical sound table of the data library gives them.
    static sound_t defaultRecord()
    {
        // Starting from zeros pads the name after its nine letters and leaves the signed
        // modulation depths at 0, which the sound reads as 32768, the middle of their range.
        sound_t record{};
        for (int word = 0; word < kSoundValues; ++word)
            record.values[word] = static_cast<uint16_t>(getLogicalSoundWord(word).defaultValue);
        std::memcpy(record.name, "NEW SOUND", 9);
        record.oscillatorDrift = 1;
        record.portamentoMode = 2;
        record.velocityVolMode = 2;
        record.resonanceBoost = 1;
        return record;
    }
};

enum class Kind
{
    text,
    plain,
    machine,
};

// Samples the declared list, so a parameter inserted midway shifts the positions after it.
// Position 0 is the name, 1 to 6 the setup values, 7 to 107 the machine parameters and 108 to 163
// the modulation: one bipolar switch plus five sources with a value, five depths and five
// destinations each, 1 + 5 * 11 = 56.
TEST_F(BrennicSoundFixture, DeclaresItsParametersInOrder)
{
    struct Case
    {
        size_t position;
        juce::Identifier id;
        Kind kind;
        int row; // machine parameters only
        int min, max, initial;
        const char* hostName; // machine parameters only
        bool host;
        int wire;
    };
    const Case cases[] = {
        {0, Sound_Name, Kind::text, -1, 0, 0, 0, nullptr, false, 0},
        {1, Sound_Tags, Kind::plain, -1, kIntMin, kIntMax, 0, nullptr, false, 0},
        {2, Sound_OscillatorDrift, Kind::plain, -1, 0, 1, 1, nullptr, false, 0},
        {3, Sound_PortamentoMode, Kind::plain, -1, 0, 2, 2, nullptr, false, 0},
        {4, Sound_LegatoMode, Kind::plain, -1, 0, 2, 0, nullptr, false, 0},
        {5, Sound_VelocityVolMode, Kind::plain, -1, 0, 3, 2, nullptr, false, 0},
        {6, Sound_ResonanceBoost, Kind::plain, -1, 0, 1, 1, nullptr, false, 0},
        {7, Sound_Osc1Tune, Kind::machine, 40, 128, 32638, 16384, "Osc1 Coarse Tune", true, 57},
        {8, Sound_Osc2Tune, Kind::machine, 53, 128, 32638, 16384, "Osc2 Coarse Tune", true, 72},
        {9, Sound_Osc1FreqMod, Kind::machine, 39, 16384, 16384, 16384, "Osc1 Freq Mod", false, 56},
        {34, Sound_Osc1Am, Kind::machine, 50, 0, 256, 0, "Osc1 AM", true, 67},
        {44, Sound_Filter1Frequency, Kind::machine, 78, 0, 32766, 32512, "F1 Frequency", true, 110},
        {78, Sound_EnvFilterDest1, Kind::machine, 106, 0, 32512, 3072, "EnvF Dest A", true, 146},
        {105, Sound_Lfo2Depth2, Kind::machine, 139, 0, 32766, 16384, "LFO2 Depth B", true, 179},
        {106, Sound_NoiseColor, Kind::machine, 75, 0, 32512, 16384, "Noise Color", true, 101},
        {107, Sound_None, Kind::machine, 37, 0, 32512, 0, "None", true, 50},
        {108, Sound_VelocityBipolar, Kind::plain, -1, 0, 1, 0, nullptr, false, 0},
        {109, Sound_Velocity, Kind::plain, -1, 0, 32512, 0, nullptr, false, 0},
        {110, Sound_VelocityADepth, Kind::plain, -1, 0, 65536, 32768, nullptr, false, 0},
        {115, Sound_VelocityADestination, Kind::plain, -1, 0, 32512, 0, nullptr, false, 0},
        {120, Sound_Aftertouch, Kind::plain, -1, 0, 32512, 0, nullptr, false, 0},
        {131, Sound_PitchBend, Kind::plain, -1, 0, 32512, 0, nullptr, false, 0},
        {142, Sound_ModWheel, Kind::plain, -1, 0, 32512, 0, nullptr, false, 0},
        {163, Sound_BreathEDestination, Kind::plain, -1, 0, 32512, 0, nullptr, false, 0},
    };
    const auto ids = sound.getAllParameterIds();
    ASSERT_EQ(ids.size(), 164u) << "name, 6 setup values, 101 machine and 56 modulation parameters";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString().toStdString());
        ASSERT_LT(c.position, ids.size());
        EXPECT_EQ(ids[c.position], c.id);
        const auto info = sound.getParameterInfo(c.id);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->logicalNumber, c.row);
        EXPECT_EQ(info->exposedToHost, c.host);
        EXPECT_EQ(info->trackIndex, -1) << "a sound's names carry no track";
        EXPECT_EQ(info->deviceParameterId, c.wire);
        // An impossible range to start with, so a getRange that returns true without filling it is
        // caught below.
        int min = 1, max = -1;
        if (c.kind == Kind::text)
        {
            juce::String text;
            EXPECT_TRUE(sound.getStringValue(c.id, text));
            EXPECT_EQ(text, "NEW SOUND");
            EXPECT_FALSE(sound.getRange(c.id, min, max));
            continue;
        }
        ASSERT_TRUE(sound.getRange(c.id, min, max));
        EXPECT_EQ(std::pair(min, max), std::pair(c.min, c.max));
        EXPECT_EQ(value(sound, c.id), c.initial);
        if (c.kind == Kind::machine)
            EXPECT_EQ(info->displayName.value_or(""), juce::String(c.hostName));
        else
            EXPECT_FALSE(info->displayName);
    }
}

// Checks the full list against description rows 37 to 139. Those are 103 rows; without 41 and 54
// they make 101 machine parameters, and with the three FreqMod identifiers kept from the host 98
// remain flagged.
TEST_F(BrennicSoundFixture, MachineParametersAreTheSoundRowsButTheFineTunes)
{
    std::vector<int> rows;
    int hostFlagged = 0;
    std::vector<juce::Identifier> notForTheHost;
    for (const auto& id : sound.getAllParameterIds())
    {
        const auto info = sound.getParameterInfo(id);
        ASSERT_TRUE(info) << id.toString();
        if (info->exposedToHost)
            ++hostFlagged;
        // A negative logicalNumber means the parameter has no row, so it must be skipped before
        // the number is used to look one up.
        if (info->logicalNumber < 0)
            continue;
        rows.push_back(info->logicalNumber);
        if (! info->exposedToHost)
            notForTheHost.push_back(id);
        const auto& row = getParameterDescription(info->logicalNumber);
        EXPECT_EQ(row.group, kGroupSound) << id.toString();
        EXPECT_EQ(info->destinationNumber, row.groupIndex) << id.toString();
        EXPECT_EQ(info->availabilityMask, row.modulationFlags) << id.toString();
        // The data library's own table of the record's words names the
        // same parameter for the word.
        if (row.groupIndex >= 0 && row.groupIndex < kLogicalSoundSize)
        {
            EXPECT_EQ(getLogicalSoundWord(row.groupIndex).identifier, id) << row.groupIndex;
        }
    }
    // The list follows declaration order, not row order: Sound_Osc2Tune with row 53 stands before
    // Sound_Osc1FreqMod with row 39.
    std::sort(rows.begin(), rows.end());
    std::vector<int> expected;
    for (int row = 37; row <= 139; ++row)
        if (row != 41 && row != 54)
            expected.push_back(row);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(hostFlagged, 98);
    EXPECT_EQ(notForTheHost, (std::vector<juce::Identifier>{Sound_Osc1FreqMod, Sound_Osc2FreqMod, Sound_Osc12FreqMod}));

    // The host's list is group 0 and keeps the declaration order.
    std::vector<juce::Identifier> flaggedInOrder;
    for (const auto& id : sound.getAllParameterIds())
        if (sound.getParameterInfo(id)->exposedToHost)
            flaggedInOrder.push_back(id);
    EXPECT_EQ(sound.getParameterIds(0), flaggedInOrder);
    EXPECT_EQ(sound.getTrackIndex(), 2);
}

// Machine parameters go as entries of their own, while a change to the tags, the switches or the
// modulation sends the whole setup record. An entry holds type 5, the track as index and again as
// first key, the wire number and the value, so {5, 2, 2, 57, 20000} sets track 2's Sound_Osc1Tune
// to 20000.
TEST_F(BrennicSoundFixture, EachChangeLeavesAsAnEntryOrAsTheSetupRecord)
{
    const juce::Identifier unknown("Sound_NotDeclared");
    struct Case
    {
        juce::Identifier id;
        int value;
        std::vector<Entry> entries;
        bool record;
    };
    // Sound_Osc1FreqMod has 16384 as minimum, maximum and initial value, so its row shows that an
    // edit goes out even when the value stays the same.
    const Case cases[] = {
        {Sound_Osc1Tune, 20000, {{5, 2, 2, 57, 20000}}, false},
        {Sound_Osc1FreqMod, 16384, {{5, 2, 2, 56, 16384}}, false},
        {Sound_None, 256, {{5, 2, 2, 50, 256}}, false},
        {Sound_Lfo2Depth2, 0x7FFE, {{5, 2, 2, 179, 0x7FFE}}, false},
        {Sound_Tags, 7, {}, true},
        {Sound_LegatoMode, 1, {}, true},
        {Sound_VelocityBipolar, 1, {}, true},
        {Sound_PitchBendCDepth, 100, {}, true},
        {Sound_BreathEDestination, 2560, {}, true},
        {Sound_ModWheel, 512, {}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString().toStdString());
        // The way an edit takes: queued by the panel, sent by the worker's
        // pass.
        ASSERT_TRUE(sound.setValueFromGui(c.id, c.value));
        sound.processPendingUpdates();
        // Both queues are emptied for each case, even the one that should hold nothing, so a stray
        // message is charged to the case that sent it.
        EXPECT_EQ(unit.takeEntries(), c.entries);
        EXPECT_EQ(unit.takeRecords().size(), c.record ? 1u : 0u);
    }

    // The name goes by the string setter, at once.
    ASSERT_TRUE(sound.setValueFromGui2(Sound_Name, "bass"));
    EXPECT_TRUE(unit.takeEntries().empty());
    EXPECT_EQ(unit.takeRecords().size(), 1u);

    // A value for an identifier the sound does not know still goes, with
    // wire number 0; a change of it sends the record.
    EXPECT_TRUE(sound.transmitValueToMachine(unknown, 300));
    EXPECT_EQ(unit.takeEntries(), (std::vector<Entry>{{5, 2, 2, 0, 300}}));
    EXPECT_TRUE(sound.transmitToMachine(unknown));
    EXPECT_EQ(unit.takeRecords().size(), 1u);
    EXPECT_FALSE(sound.transmitValueToMachine(juce::Identifier(), 1));
    EXPECT_TRUE(unit.takeEntries().empty());
}

// The 129 bytes are the track (2), the tags (4), the name (16), five setup bytes and 102 bytes of
// modulation. A modulation slot takes 4 bytes, beginning with the depth word and ending with the
// destination byte. Velocity has five slots plus a value and a bipolar byte, 22 in all; the other
// four sources take 20 each.
TEST_F(BrennicSoundFixture, TheSetupRecordCarriesTheCurrentValuesBigEndian)
{
    // The machine setters below must send nothing themselves, because takeSetupRecord accepts
    // exactly one record.
    Sound track0{unit.processor(), 0, testing::manualHooks(clock)};
    track0.setValueFromMachine(Sound_Tags, static_cast<int>(0x80010203u), false);
    track0.setValueFromMachine(Sound_OscillatorDrift, 0, false);
    track0.setValueFromMachine(Sound_LegatoMode, 2, false);
    track0.setValueFromMachine(Sound_VelocityVolMode, 3, false);
    track0.setValueFromMachine(Sound_VelocityBipolar, 1, false);
    // Depths are kept from 0 to 65536 and sent as signed words around 32768: 40000 goes as 7232
    // and 0 as -32768. The top, 65536, would give 32768, one more than a signed word holds, so
    // 32767 is expected.
    track0.setValueFromMachine(Sound_VelocityADepth, 40000, false);
    track0.setValueFromMachine(Sound_VelocityADestination, 300, false);
    track0.setValueFromMachine(Sound_PitchBendCDepth, 0, false);
    track0.setValueFromMachine(Sound_AftertouchEDestination, 32512, false);
    track0.setValueFromMachine(Sound_AftertouchEDepth, 65536, false);

    struct Name
    {
        const char* stored;
        std::vector<uint8_t> sent;
    };
    // The 20 letters are cut to the 16-byte field, which leaves no closing zero. The short name
    // comes second, so letters left over from the long one would show in its padding.
    const Name names[] = {
        {"ABCDEFGHIJKLMNOPQRST", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'}},
        {"PAD", {'P', 'A', 'D', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& name : names)
    {
        SCOPED_TRACE(name.stored);
        track0.setStringValueFromMachine(Sound_Name, name.stored);
        ASSERT_TRUE(track0.transmitToMachine(Sound_Name));
        const auto p = takeSetupRecord(0);
        ASSERT_EQ(p.size(), 129u);
        EXPECT_EQ(recordWord(p, 0), 0) << "the track";
        EXPECT_EQ(recordWord(p, 2), 0x8001);
        EXPECT_EQ(recordWord(p, 4), 0x0203);
        EXPECT_EQ(std::vector<uint8_t>(p.begin() + 6, p.begin() + 22), name.sent);
        EXPECT_EQ((std::vector<uint8_t>(p.begin() + 22, p.begin() + 27)), (std::vector<uint8_t>{0, 2, 2, 3, 1}));
        // The modulation block from byte 27: velocity A, its bipolar byte,
        // pitch bend C, aftertouch E.
        EXPECT_EQ(recordWord(p, 27), 7232);
        EXPECT_EQ(p[29], 0) << "the track byte";
        EXPECT_EQ(p[30], 1) << "300 / 256";
        EXPECT_EQ(p[47], 0) << "the velocity value byte";
        EXPECT_EQ(p[48], 1);
        // 22 skips the velocity block and 8 the slots A and B of pitch bend. Aftertouch starts at
        // 82, so its slot E lies at 82 + 16, with the destination byte at 82 + 19.
        EXPECT_EQ(recordWord(p, 27 + 22 + 8), 0x8000) << "no depth at all is -32768";
        EXPECT_EQ(recordWord(p, 27 + 82 + 16), 0x7FFF) << "the top depth";
        EXPECT_EQ(p[27 + 82 + 19], 127);
        EXPECT_EQ(recordWord(p, 27 + 42), 0) << "an untouched depth is no modulation";
    }

    // The record names its own track.
    ASSERT_TRUE(sound.transmitSetupRecord());
    const auto p = takeSetupRecord(2);
    ASSERT_EQ(p.size(), 129u);
    EXPECT_EQ(recordWord(p, 0), 2);
    EXPECT_EQ(std::string(p.begin() + 6, p.begin() + 15), "NEW SOUND");
    EXPECT_EQ(p[15], 0);
    EXPECT_EQ((std::vector<uint8_t>(p.begin() + 22, p.begin() + 27)), (std::vector<uint8_t>{1, 2, 0, 2, 1}));
    EXPECT_TRUE(unit.takeEntries().empty());
}

// Word 0 must reach Sound_Osc1Tune without touching another machine parameter. The other words
// hold defaults, so those parameters have to read back their table values.
TEST_F(BrennicSoundFixture, WordZeroSetsTheCoarseTuneAlone)
{
    auto record = defaultRecord();
    record.values[0] = 20000;
    ASSERT_TRUE(sound.updateFromDevice(record));
    for (const auto& id : sound.getAllParameterIds())
    {
        const auto info = sound.getParameterInfo(id);
        if (info->logicalNumber < 0)
            continue;
        const int expected =
            id == Sound_Osc1Tune ? 20000 : getParameterDescription(info->logicalNumber).defaultValue;
        EXPECT_EQ(value(sound, id), expected) << id.toString();
    }
}

// Feeds in a record full of edge values, then a second one with a shorter name. The host counters
// and the unit's queues are checked only at the end, so they cover both records.
TEST_F(BrennicSoundFixture, ARecordFillsTheSoundWithoutTellingTheHostOrTheUnit)
{
    editor_core::testing::CountingHostParameter host[3];
    sound.setHostParameter(Sound_Osc1Tune, &host[0]);
    sound.setHostParameter(Sound_AmpVolume, &host[1]);
    sound.setHostParameter(Sound_None, &host[2]);

    auto record = defaultRecord();
    record.values[0] = 0xFFFF;                      // signed: -1, clamped to the range
    record.values[49] = 1000;                       // Sound_AmpVolume
    record.values[96] = 512;                        // Sound_None
    record.values[101] = record.values[102] = 7;    // words without a parameter
    record.tags = 0xFFFFFFFE;
    std::memcpy(record.name, "0123456789ABCDEF", 16);
    record.oscillatorDrift = 0;
    record.portamentoMode = 1;
    record.legatoMode = 0xFF;                       // signed: -1, clamped to 0
    record.velocityVolMode = 3;
    record.resonanceBoost = 0;
    record.modulation.velocity.bipolar = 1;
    // Reverses the sending conversion: the depth is -32768 + 32768 = 0 and the destination 12 *
    // 256 = 3072.
    record.modulation.aftertouch[2] = {-32768, 0, 12};
    // The depth becomes 32768 + 4096 = 36864. As a signed byte 0xF4 is -12, which lies below the
    // destination's range, so 0 is expected.
    record.modulation.pitchBend[4] = {0x1000, 3, 0xF4}; // the paramId byte is signed
    // 32767 + 32768 gives 65535, so a depth of 65536, sent as 32767, comes back one lower.
    record.modulation.breath[0] = {32767, 0, 96};
    ASSERT_TRUE(sound.updateFromDevice(record));

    struct Case
    {
        juce::Identifier id;
        int expected;
    };
    const Case cases[] = {
        {Sound_Osc1Tune, 128},
        {Sound_AmpVolume, 1000},
        {Sound_None, 512},
        {Sound_Tags, -2},
        {Sound_OscillatorDrift, 0},
        {Sound_PortamentoMode, 1},
        {Sound_LegatoMode, 0},
        {Sound_VelocityVolMode, 3},
        {Sound_ResonanceBoost, 0},
        {Sound_VelocityBipolar, 1},
        {Sound_AftertouchCDepth, 0},
        {Sound_AftertouchCDestination, 3072},
        {Sound_PitchBendEDepth, 32768 + 0x1000},
        {Sound_PitchBendEDestination, 0},
        {Sound_BreathADepth, 65535},
        {Sound_BreathADestination, 96 * 256},
        {Sound_ModWheelADepth, 32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value(sound, c.id), c.expected) << c.id.toString();
    juce::String name;
    ASSERT_TRUE(sound.getStringValue(Sound_Name, name));
    EXPECT_EQ(name, "0123456789ABCDEF");

    // The first name filled all 16 bytes with no closing zero; this one has more letters behind a
    // zero byte, which must not show.
    std::memcpy(record.name, "AB\0CDEFGHIJKLMNO", 16);
    sound.updateFromDevice(record);
    ASSERT_TRUE(sound.getStringValue(Sound_Name, name));
    EXPECT_EQ(name, "AB") << "the name ends at its first zero byte";

    for (const auto& counting : host)
        EXPECT_EQ(counting.calls, 0);
    EXPECT_TRUE(unit.takeEntries().empty()) << "a record is never echoed";
    EXPECT_TRUE(unit.takeRecords().empty());
}
} // namespace
} // namespace linqora::brennic::Brennic
