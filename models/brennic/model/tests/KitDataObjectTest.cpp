/*
 * Drives a kit object through its public calls and compares what reaches a test unit, or what the
 * object then holds, with hand-written tables. Data goes out in two forms: entries that carry one
 * value, and records that carry the kit setup or one performance. It comes back in as slot records
 * and whole kit records, which must change the values without sending anything or calling the
 * host. The link's take calls hand over what was sent since the last one, so each case starts from
 * an empty link. The last tests cover the start and stop of the objects' threads and the naming of
 * tracks.
 */
#include "models/brennic/model/KitDataObject.h"

#include "editor/core/KitThreads.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"
#include "models/brennic/model/tests/BrennicTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace linqora::brennic::Brennic
{
namespace
{
using testing::Entry;
using testing::recordWord;

struct BrennicKitFixture : ::testing::Test
{
    foundation::testing::ManualClock clock;
    testing::UnitLink unit;
    // Declared last because the kit is built from the unit's processor and the clock's hooks.
    // Members are destroyed in reverse order, so the kit goes before the things it refers to.
    editor_core::StoppedFirst<Kit> kit{unit.processor(), testing::manualHooks(clock)};

    static int value(const editor_core::MachineDataObject& object, const juce::Identifier& id)
    {
        // The start value lies outside the ranges used in these tests, so a read that fails
        // without writing cannot match an expected value by chance.
        int v = -12345;
        EXPECT_TRUE(object.getValue(id, v)) << id.toString();
        return v;
    }

    static juce::String text(const editor_core::MachineDataObject& object, const juce::Identifier& id)
    {
        juce::String t;
        EXPECT_TRUE(object.getStringValue(id, t)) << id.toString();
        return t;
    }

    // The one record sent since the last call, as the unit reads it.
    std::vector<uint8_t> takeRecord(int type, int argument, size_t size)
    {
        const auto records = unit.takeRecords();
        EXPECT_EQ(records.size(), 1u);
        // The size check above does not end the test, so this return keeps an empty list from
        // being indexed. Callers assert the size of the returned payload before they look at its
        // bytes.
        if (records.size() != 1)
            return {};
        EXPECT_EQ(records[0].header.cmd, 16);
        EXPECT_EQ(records[0].header.type, type);
        EXPECT_EQ(records[0].header.index, argument);
        EXPECT_EQ(records[0].payload.size(), size);
        return records[0].payload;
    }

    static perfParam_t slotRecord(const char* name)
    {
        // A value-initialised record has value and flag 0. The copy fills the rest of the name
        // with zeros, and a name as long as the field would have no terminator.
        perfParam_t record{};
        std::strncpy(record.name, name, sizeof record.name);
        for (auto& destination : record.destinations)
            destination = {0, 0, 0};
        return record;
    }
};

// Selects the checks for a table row. A text has no range, a plain value has a range but no
// display name, and a machine value also has a row, a wire number and a place in the host's list.
enum class Kind
{
    text,
    plain,
    machine,
};

// Samples the ends of each block of parameters instead of listing all 193. The position matters as
// much as the contents, because the identifiers are compared by index.
TEST_F(BrennicKitFixture, DeclaresItsParametersInOrder)
{
    struct Case
    {
        size_t position;
        juce::Identifier id;
        Kind kind;
        int row; // machine parameters only
        int min, max, initial;
        const char* initialText; // text parameters only
        const char* hostName;    // machine parameters only
        int track;
        // Stated apart from the row because the distance between the two differs: performance row
        // 1 has wire number 10, while level row 30 has 40.
        int wire;
    };
    // The blocks are one name, seven poly values, ten values, ten names, ten flags, 150 slot
    // parameters and five levels. A slot parameter sits at 38 + 15 * performance + 3 * slot +
    // field, counted from 0. Performance 10, slot E, depth is thus 38 + 135 + 12 + 2 = 187.
    const Case cases[] = {
        {0, Kit_Name, Kind::text, -1, 0, 0, 0, "NEW KIT", nullptr, -1, 0},
        {1, Kit_PolyGroup, Kind::plain, -1, 0, 15, 0, nullptr, nullptr, -1, 0},
        {2, Kit_PolyMode, Kind::plain, -1, 0, 3, 1, nullptr, nullptr, -1, 0},
        {3, Kit_PolyUseTrackSounds, Kind::plain, -1, 0, 1, 0, nullptr, nullptr, -1, 0},
        {4, Kit_PolyUnisonDetune, Kind::plain, -1, 0, 127, 32, nullptr, nullptr, -1, 0},
        {5, Kit_PolyUnisonPanSpread, Kind::plain, -1, 0, 127, 32, nullptr, nullptr, -1, 0},
        {6, Kit_VoiceMuteFromMainMask, Kind::plain, -1, -1, 15, -1, nullptr, nullptr, -1, 0},
        {7, Kit_VoiceMuteFromFxMask, Kind::plain, -1, -1, 15, -1, nullptr, nullptr, -1, 0},
        {8, Kit_Performance1Value, Kind::machine, 1, 0, 32512, 0, nullptr, "Performance A", -1, 10},
        {17, Kit_Performance10Value, Kind::machine, 10, 0, 32512, 0, nullptr, "Performance J", -1, 19},
        {18, Kit_Performance1Name, Kind::text, -1, 0, 0, 0, "A", nullptr, -1, 0},
        {27, Kit_Performance10Name, Kind::text, -1, 0, 0, 0, "J", nullptr, -1, 0},
        {28, Kit_Performance1Bipolar, Kind::plain, -1, 0, 256, 0, nullptr, nullptr, -1, 0},
        {37, Kit_Performance10Bipolar, Kind::plain, -1, 0, 256, 0, nullptr, nullptr, -1, 0},
        {38, Kit_Performance1ADestination, Kind::plain, -1, 0, 32512, 0, nullptr, nullptr, -1, 0},
        {39, Kit_Performance1ATrack, Kind::plain, -1, 0, 5, 0, nullptr, nullptr, -1, 0},
        {40, Kit_Performance1ADepth, Kind::plain, -1, 0, 65536, 16384, nullptr, nullptr, -1, 0},
        {41, Kit_Performance1BDestination, Kind::plain, -1, 0, 32512, 0, nullptr, nullptr, -1, 0},
        {53, Kit_Performance2ADestination, Kind::plain, -1, 0, 32512, 0, nullptr, nullptr, -1, 0},
        {187, Kit_Performance10EDepth, Kind::plain, -1, 0, 65536, 16384, nullptr, nullptr, -1, 0},
        {188, Kit_TrackLevel1, Kind::machine, 30, 0, 32512, 25600, nullptr, "T1 Level", 0, 40},
        {189, Kit_TrackLevel2, Kind::machine, 30, 0, 32512, 25600, nullptr, "T2 Level", 1, 40},
        {190, Kit_TrackLevel3, Kind::machine, 30, 0, 32512, 25600, nullptr, "T3 Level", 2, 40},
        {191, Kit_TrackLevel4, Kind::machine, 30, 0, 32512, 25600, nullptr, "T4 Level", 3, 40},
        {192, Kit_TrackLevelFx, Kind::machine, 30, 0, 32512, 25600, nullptr, "T5 Level", 4, 40},
    };
    const auto ids = kit.getAllParameterIds();
    ASSERT_EQ(ids.size(), 193u) << "name, 7 poly values, 180 performance parameters, 5 levels";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString().toStdString());
        ASSERT_LT(c.position, ids.size());
        EXPECT_EQ(ids[c.position], c.id);
        const auto info = kit.getParameterInfo(c.id);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->logicalNumber, c.row);
        EXPECT_EQ(info->exposedToHost, c.kind == Kind::machine);
        EXPECT_EQ(info->trackIndex, c.track);
        EXPECT_EQ(info->deviceParameterId, c.wire);
        // An inverted range to start with, so outputs that getRange leaves untouched match no row
        // of the table.
        int min = 1, max = -1;
        if (c.kind == Kind::text)
        {
            EXPECT_EQ(text(kit, c.id), c.initialText);
            EXPECT_FALSE(kit.getRange(c.id, min, max));
            // A text has neither a range nor an integer value to compare, so the remaining checks
            // are skipped.
            continue;
        }
        ASSERT_TRUE(kit.getRange(c.id, min, max));
        EXPECT_EQ(std::pair(min, max), std::pair(c.min, c.max));
        EXPECT_EQ(value(kit, c.id), c.initial);
        // A missing display name and an empty one count as the same here.
        EXPECT_EQ(info->displayName.value_or(""), juce::String(c.hostName ? c.hostName : ""));
    }

    // Exactly the ten values and five levels are for the host, in their
    // declaration order.
    std::vector<juce::Identifier> flagged;
    // Gathers the flagged identifiers in declaration order, so the comparison below checks the
    // order of the host's list as well as its members.
    for (const auto& id : ids)
        if (kit.getParameterInfo(id)->exposedToHost)
            flagged.push_back(id);
    ASSERT_EQ(flagged.size(), 15u);
    EXPECT_EQ(kit.getParameterIds(0), flagged);
}

TEST_F(BrennicKitFixture, AFreshKitsPerformancesAreNamedAToJWithEmptySlots)
{
    for (unsigned p = 0; p < 10; ++p)
    {
        SCOPED_TRACE(p);
        // The letter follows from the index: 0 gives "A" and 9 gives "J".
        EXPECT_EQ(text(kit, getKitPerformanceNameIdentifier(p)), juce::String::charToString('A' + p));
        EXPECT_EQ(value(kit, getKitPerformanceValueIdentifier(p)), 0);
        EXPECT_EQ(value(kit, getKitPerformanceBipolarIdentifier(p)), 0);
        for (unsigned s = 0; s < 5; ++s)
        {
            EXPECT_EQ(value(kit, getKitPerformanceDestinationIdentifier(p, s)), 0);
            EXPECT_EQ(value(kit, getKitPerformanceTrackIdentifier(p, s)), 0);
            EXPECT_EQ(value(kit, getKitPerformanceDepthIdentifier(p, s)), 16384);
        }
    }
}

// Indices count from 0 while the names count from 1 and letter their slots, so (9, 4) is "10E" and
// (2, 1) is "3B". An index past either end, up to the largest unsigned value, gives an identifier
// with empty text instead of a neighbour's.
TEST_F(BrennicKitFixture, PerformanceIdentifiersByIndex)
{
    struct Case
    {
        const juce::Identifier& id;
        const char* expected;
    };
    const Case cases[] = {
        {getKitPerformanceDepthIdentifier(9, 4), "Kit_Performance10EDepth"},
        {getKitPerformanceDestinationIdentifier(2, 1), "Kit_Performance3BDestination"},
        {getKitPerformanceTrackIdentifier(0, 0), "Kit_Performance1ATrack"},
        {getKitPerformanceNameIdentifier(9), "Kit_Performance10Name"},
        {getKitPerformanceValueIdentifier(3), "Kit_Performance4Value"},
        {getKitPerformanceBipolarIdentifier(0), "Kit_Performance1Bipolar"},
        {getKitPerformanceDepthIdentifier(10, 0), ""},
        {getKitPerformanceDepthIdentifier(0, 5), ""},
        {getKitPerformanceDestinationIdentifier(10, 0), ""},
        {getKitPerformanceTrackIdentifier(0, 5), ""},
        {getKitPerformanceNameIdentifier(10), ""},
        {getKitPerformanceValueIdentifier(10), ""},
        {getKitPerformanceBipolarIdentifier(~0u), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.id.toString(), c.expected);
}

// A value with a wire number leaves as one entry, and a value without one makes the kit send the
// whole record it belongs to. Each case checks both outlets, so a change that took both routes
// would fail.
TEST_F(BrennicKitFixture, EachChangeTakesItsRouteToTheUnit)
{
    const juce::Identifier unknown("Kit_NotDeclared");
    enum class Path
    {
        edit, // queued by a panel, sent by the worker's pass
        host, // a host automation value, sent as it is
    };
    struct Case
    {
        editor_core::MachineDataObject* object;
        juce::Identifier id;
        Path path;
        int value;
        // The third number of an entry is the track, the fourth the wire number and the last the
        // value. A parameter declared with track -1, such as a performance value, goes out as
        // track 0.
        std::vector<Entry> entries;
        int recordType; // 0: none
        int argument;
    };
    // Kit_Performance3Value has wire number 10 + 2 = 12 and leaves as an entry.
    // Kit_Performance3CDepth has none, so record 16 goes out with argument 2, the performance
    // counted from 0. The poly values and mute masks share record 15, whose argument stays 0.
    const Case cases[] = {
        {&kit, Kit_TrackLevelFx, Path::host, 0x4000, {{14, 0, 4, 40, 0x4000}}, 0, 0},
        {&kit, Kit_TrackLevel1, Path::host, 1000, {{14, 0, 0, 40, 1000}}, 0, 0},
        {&kit, Kit_TrackLevel3, Path::edit, 2000, {{14, 0, 2, 40, 2000}}, 0, 0},
        {&kit, Kit_Performance3Value, Path::edit, 2560, {{14, 0, 0, 12, 2560}}, 0, 0},
        {&kit, Kit_Performance10Value, Path::host, 256, {{14, 0, 0, 19, 256}}, 0, 0},
        {&kit, unknown, Path::host, 256, {}, 0, 0},
        {&kit, Kit_PolyUnisonDetune, Path::edit, 64, {}, 15, 0},
        {&kit, Kit_VoiceMuteFromFxMask, Path::edit, 3, {}, 15, 0},
        {&kit, Kit_Performance3CDepth, Path::edit, 100, {}, 16, 2},
        {&kit, Kit_Performance10Bipolar, Path::edit, 1, {}, 16, 9},
        {&kit, Kit_Performance1ETrack, Path::edit, 5, {}, 16, 0},
        {&kit, Kit_Performance7ADestination, Path::edit, 512, {}, 16, 6},
        // The kit's own tracks, with a track out of range taking the nearest.
        {&kit.getSound(3), Sound_Osc1Tune, Path::edit, 300, {{5, 3, 3, 57, 300}}, 0, 0},
        {&kit.getSound(9), Sound_AmpVolume, Path::edit, 300, {{5, 3, 3, 134, 300}}, 0, 0},
        {&kit.getSound(-1), Sound_AmpVolume, Path::edit, 300, {{5, 0, 0, 134, 300}}, 0, 0},
        {&kit.getSound(1), Sound_LegatoMode, Path::edit, 1, {}, 6, 1},
        {&kit.getFx(), FX_DelayTime, Path::edit, 512, {{8, 4, 4, 210, 512}}, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString().toStdString());
        if (c.path == Path::host)
        {
            // The result tells whether something was sent, which is why the unknown identifier,
            // with no expected entries, must give false.
            EXPECT_EQ(c.object->transmitValueToMachine(c.id, c.value), ! c.entries.empty());
        }
        else
        {
            // The setter queues the change, and the next call runs the worker's pass on this
            // thread. Without that call the link would still be empty when it is checked.
            ASSERT_TRUE(c.object->setValueFromGui(c.id, c.value));
            c.object->processPendingUpdates();
        }
        EXPECT_EQ(unit.takeEntries(), c.entries);
        const auto records = unit.takeRecords();
        // Has to end the test on a mismatch, since the lines below index the first record.
        ASSERT_EQ(records.size(), c.recordType != 0 ? 1u : 0u);
        if (c.recordType != 0)
        {
            EXPECT_EQ(records[0].header.type, c.recordType);
            EXPECT_EQ(records[0].header.index, c.argument);
        }
    }

    // The names go by the string setter, at once; an identifier the kit does
    // not know sends the kit setup.
    struct Named
    {
        juce::Identifier id;
        int recordType;
        int argument;
    };
    const Named named[] = {{Kit_Name, 15, 0}, {Kit_Performance3Name, 16, 2}, {unknown, 15, 0}};
    for (const auto& n : named)
    {
        SCOPED_TRACE(n.id.toString().toStdString());
        // The same unknown identifier was refused by transmitValueToMachine above.
        // transmitToMachine accepts it and falls back to the setup record, so the two calls differ
        // on purpose in this table.
        if (n.id == unknown)
            ASSERT_TRUE(kit.transmitToMachine(n.id));
        else
            ASSERT_TRUE(kit.setValueFromGui2(n.id, "next"));
        // No pass is run before this, so a name that was merely queued would leave the list empty
        // and fail.
        const auto records = unit.takeRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].header.type, n.recordType);
        EXPECT_EQ(records[0].header.index, n.argument);
        EXPECT_TRUE(unit.takeEntries().empty());
    }
}

// The 23 bytes are 16 for the name followed by the seven poly and mute values, one byte each, in
// declaration order.
TEST_F(BrennicKitFixture, TheKitSetupRecordIsTheNameAndSevenBytes)
{
    kit.setStringValueFromMachine(Kit_Name, "groovebx");
    // All seven values differ, so two swapped bytes would show. The -1 leaves as 0xFF.
    const std::pair<juce::Identifier, int> values[] = {
        {Kit_PolyGroup, 3},          {Kit_PolyMode, 2},           {Kit_PolyUseTrackSounds, 1},
        {Kit_PolyUnisonDetune, 100}, {Kit_PolyUnisonPanSpread, 127}, {Kit_VoiceMuteFromMainMask, 5},
        {Kit_VoiceMuteFromFxMask, -1},
    };
    for (const auto& [id, v] : values)
        kit.setValueFromMachine(id, v, false);

    ASSERT_TRUE(kit.transmitKitSetup());
    // Exactly one record is expected, which also shows that setting the name and the values from
    // the machine sent none of its own.
    const auto p = takeRecord(15, 0, 23);
    ASSERT_EQ(p.size(), 23u);
    // The name was given in lower case and leaves in upper case. Its eight letters are followed by
    // eight zero bytes to fill the field.
    EXPECT_EQ(std::string(p.begin(), p.begin() + 8), "GROOVEBX");
    EXPECT_EQ(std::vector<uint8_t>(p.begin() + 8, p.begin() + 16), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(std::vector<uint8_t>(p.begin() + 16, p.end()), (std::vector<uint8_t>{3, 2, 1, 100, 127, 5, 0xFF}));

    // Twenty letters for a field of sixteen: the record stops at P, and the seven values still
    // start at byte 16.
    kit.setStringValueFromMachine(Kit_Name, "ABCDEFGHIJKLMNOPQRST");
    ASSERT_TRUE(kit.transmitKitSetup());
    const auto full = takeRecord(15, 0, 23);
    ASSERT_EQ(full.size(), 23u);
    EXPECT_EQ(std::string(full.begin(), full.begin() + 16), "ABCDEFGHIJKLMNOP") << "at most 16 bytes, no terminator";
    EXPECT_TRUE(unit.takeEntries().empty());
}

// The 38 bytes are a 16-byte name, five slots of four bytes, the value's high byte and the flag.
TEST_F(BrennicKitFixture, APerformanceGoesAsItsSlotRecord)
{
    kit.setStringValueFromMachine(getKitPerformanceNameIdentifier(2), "abcd");
    kit.setValueFromMachine(Kit_Performance3Value, 0x4000, false);
    kit.setValueFromMachine(Kit_Performance3Bipolar, 1, false);
    struct Slot
    {
        int destination, track, depth;
        std::vector<uint8_t> sent; // depth (big-endian), track, destination
    };
    // A depth leaves as itself minus 32768: 0x9000 gives 0x1000 and 16384 gives -16384, or 0xC000.
    // The top, 65536, would give 32768, which does not fit in 16 signed bits, so it is held at
    // 0x7FFF. A destination leaves as its high byte, so 32512 becomes 0x7F.
    const Slot slots[] = {
        {0x2A00, 1, 0x9000, {0x10, 0x00, 0x01, 0x2A}},
        {0x2AFF, 4, 32768, {0x00, 0x00, 0x04, 0x2A}}, // no modulation; the destination's low byte dropped
        {0, 5, 0, {0x80, 0x00, 0x05, 0x00}},         // the most negative depth
        {32512, 0, 65536, {0x7F, 0xFF, 0x00, 0x7F}}, // the top depth, not wrapped round
        {256, 3, 16384, {0xC0, 0x00, 0x03, 0x01}},
    };
    for (unsigned s = 0; s < 5; ++s)
    {
        kit.setValueFromMachine(getKitPerformanceDestinationIdentifier(2, s), slots[s].destination, false);
        kit.setValueFromMachine(getKitPerformanceTrackIdentifier(2, s), slots[s].track, false);
        kit.setValueFromMachine(getKitPerformanceDepthIdentifier(2, s), slots[s].depth, false);
    }

    ASSERT_TRUE(kit.transmitPerformance(2));
    auto p = takeRecord(16, 2, 38);
    ASSERT_EQ(p.size(), 38u);
    EXPECT_EQ(std::string(p.begin(), p.begin() + 4), "ABCD");
    EXPECT_EQ(std::vector<uint8_t>(p.begin() + 4, p.begin() + 16), std::vector<uint8_t>(12, 0));
    // Slot s occupies bytes 16 + 4s to 19 + 4s, so the last slot ends at byte 35 and the value
    // follows at 36.
    for (size_t s = 0; s < 5; ++s)
        EXPECT_EQ(std::vector<uint8_t>(p.begin() + 16 + 4 * s, p.begin() + 20 + 4 * s), slots[s].sent) << s;
    // The value 0x4000 is sent as its high byte, like a destination.
    EXPECT_EQ(p[36], 0x40);
    EXPECT_EQ(p[37], 1);

    // The flag's byte is 1 for any flag but 0.
    kit.setValueFromMachine(Kit_Performance3Bipolar, 256, false);
    ASSERT_TRUE(kit.transmitPerformance(2));
    p = takeRecord(16, 2, 38);
    ASSERT_EQ(p.size(), 38u);
    EXPECT_EQ(p[37], 1);

    // Performances run from 0 to 9. Outside that the call gives false and nothing is sent.
    EXPECT_FALSE(kit.transmitPerformance(10));
    EXPECT_FALSE(kit.transmitPerformance(-1));
    EXPECT_TRUE(unit.takeRecords().empty());
    EXPECT_TRUE(unit.takeEntries().empty());
}

// The reading direction: a stored byte becomes a destination of 256 times its size, and 32768 is
// added to the depth. A destination that its track's target does not open to the macros is
// replaced by 96 * 256, while track and depth are still taken over.
TEST_F(BrennicKitFixture, ASlotReadFromTheUnitKeepsOnlyWhatItsTargetLetsTheMacrosMove)
{
    struct Case
    {
        int8_t track;
        uint8_t destination; // the stored byte
        int16_t depth;
        int expectedDestination, expectedTrack, expectedDepth;
    };
    // Which parameter a byte means depends on the track: byte 36 is FX_DelayTime on track 4, and
    // byte 0 is Sound_Osc1Tune on track 0 but CV_CvCoarse1 on track 5. Where the track has no
    // target there is nothing to look up, so the numbers are just clamped: 200 reads as -56, and
    // -56 * 256 falls below 0 and becomes 0.
    const Case cases[] = {
        {0, 6, 0, 6 * 256, 0, 32768},         // Sound_Osc1Level: every source may reach it
        {2, 77, 0, 77 * 256, 2, 32768},       // Sound_Lfo2Speed: the macros' bit alone
        {0, 0, 0, 96 * 256, 0, 32768},        // Sound_Osc1Tune: no source at all
        {3, 37, 0, 96 * 256, 3, 32768},       // Sound_Filter1Keytrack
        {1, 101, 0, 96 * 256, 1, 32768},      // a word without a parameter
        {1, 0xF0, 0, 96 * 256, 1, 32768},     // signed: -16
        {4, 36, -32768, 36 * 256, 4, 0},      // FX_DelayTime
        {4, 61, 0x1000, 96 * 256, 4, 36864},  // FX_Lfo1Trig
        {5, 0, 32767, 0, 5, 65535},           // CV_CvCoarse1
        {5, 12, 0, 96 * 256, 5, 32768},       // CV_CvClock1
        {9, 12, 0, 12 * 256, 5, 32768},       // no target: the byte is kept, the track clamped
        {-1, 200, 0, 0, 0, 32768},            // no target: -56 and -1 clamped
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << int(c.track) << " " << int(c.destination));
        auto record = slotRecord("macro");
        record.bipolar = 1;
        // The members come in the order depth, track, destination, unlike the table's columns. The
        // cast passes track -1 on as the byte 0xFF.
        record.destinations[1] = {c.depth, static_cast<uint8_t>(c.track), c.destination};
        ASSERT_TRUE(kit.applyPerformanceRecord(record, 4));
        EXPECT_EQ(value(kit, getKitPerformanceDestinationIdentifier(4, 1)), c.expectedDestination);
        EXPECT_EQ(value(kit, getKitPerformanceTrackIdentifier(4, 1)), c.expectedTrack);
        EXPECT_EQ(value(kit, getKitPerformanceDepthIdentifier(4, 1)), c.expectedDepth);
    }
    EXPECT_EQ(text(kit, Kit_Performance5Name), "MACRO");
    EXPECT_EQ(value(kit, Kit_Performance5Bipolar), 1);
    // Slot A of the record held track 0 destination 0: Sound_Osc1Tune.
    EXPECT_EQ(value(kit, getKitPerformanceDestinationIdentifier(4, 0)), 96 * 256);
    // Replacing the destination leaves the depth alone: the stored 0 still reads as 32768.
    EXPECT_EQ(value(kit, getKitPerformanceDepthIdentifier(4, 0)), 32768);

    // A slot alone leaves the value as it was.
    kit.setValueFromMachine(Kit_Performance5Value, 1280, false);
    // This record's own value is 0, so 1280 would be lost if the value were taken from it. A whole
    // kit record, tested below, does set the value.
    kit.applyPerformanceRecord(slotRecord("other"), 4);
    EXPECT_EQ(value(kit, Kit_Performance5Value), 1280);
    EXPECT_FALSE(kit.applyPerformanceRecord(slotRecord("none"), 10));
    EXPECT_TRUE(unit.takeEntries().empty());
    EXPECT_TRUE(unit.takeRecords().empty());
}

TEST_F(BrennicKitFixture, AKitRecordFillsTheKitAndItsTracksWithoutTellingTheHost)
{
    // One counter each for a level, a performance value, a sound value and an effect value, so the
    // silence is checked across the kit and its tracks.
    editor_core::testing::CountingHostParameter host[4];
    kit.setHostParameter(Kit_TrackLevel1, &host[0]);
    kit.setHostParameter(Kit_Performance4Value, &host[1]);
    kit.getSound(2).setHostParameter(Sound_Osc1Tune, &host[2]);
    kit.getFx().setHostParameter(FX_DelayTime, &host[3]);

    // Starts out zeroed, so whatever is not set below reads as 0.
    auto record = std::make_unique<kit_t>();
    // Fills the field to its last byte with no terminator, so reading the name has to stop at 16.
    std::memcpy(record->name, "0123456789ABCDEF", 16);
    // The record holds six levels but the kit declares five, so the sixth, 6000, has no parameter
    // to land in.
    for (int t = 0; t < 6; ++t)
        record->trackLevel[t] = static_cast<int16_t>(1000 * (t + 1));
    // A common value in every word of every sound, so that the single word changed next shows
    // whether each sound is filled from its own part of the record.
    for (auto& sound : record->sound)
        for (auto& word : sound.values)
            word = 16384;
    record->sound[2].values[0] = 20000;
    std::memcpy(record->sound[2].name, "BASS", 4);
    record->fx.values[36] = 7000; // FX_DelayTime
    record->cv.values[0] = 9000;  // CV_CvCoarse1
    record->polyGroup = 7;
    record->polyMode = 3;
    record->polyLayeringEnabled = 1;
    record->polyUnisonDetune = 99;
    record->polyUnisonPanSpread = 11;
    record->voiceMuteFromMainMask = -1;
    record->voiceMuteFromFxMask = 12;
    for (auto& slot : record->perf)
        slot = slotRecord("P");
    // The stored byte is the high byte of the value and is read as signed. 0x40 gives 16384 and
    // 0x7F gives 32512, while 0x80 is -128, which lands below the range and becomes 0.
    record->perf[3].value = 0x40;
    record->perf[5].value = 0x80;
    record->perf[9].value = 0x7F;
    std::memcpy(record->perf[9].name, "LAST", 4);
    // Slot E gets the lowest depth, which reads as 0, and byte 6, a destination the macros may
    // move, so it is kept as 6 * 256.
    record->perf[9].destinations[4] = {-32768, 0, 6};
    ASSERT_TRUE(kit.applyKitRecord(*record));

    EXPECT_EQ(text(kit, Kit_Name), "0123456789ABCDEF");
    struct Case
    {
        const editor_core::MachineDataObject* object;
        juce::Identifier id;
        int expected;
    };
    const Case cases[] = {
        {&kit, Kit_TrackLevel1, 1000},
        {&kit, Kit_TrackLevel4, 4000},
        {&kit, Kit_TrackLevelFx, 5000},
        {&kit, Kit_PolyGroup, 7},
        {&kit, Kit_PolyMode, 3},
        {&kit, Kit_PolyUseTrackSounds, 1},
        {&kit, Kit_PolyUnisonDetune, 99},
        {&kit, Kit_PolyUnisonPanSpread, 11},
        {&kit, Kit_VoiceMuteFromMainMask, -1},
        {&kit, Kit_VoiceMuteFromFxMask, 12},
        {&kit, Kit_Performance4Value, 16384},
        {&kit, Kit_Performance6Value, 0},
        {&kit, Kit_Performance10Value, 32512},
        {&kit, Kit_Performance10EDestination, 6 * 256},
        {&kit, Kit_Performance10EDepth, 0},
        {&kit.getSound(2), Sound_Osc1Tune, 20000},
        {&kit.getSound(1), Sound_Osc1Tune, 16384},
        {&kit.getFx(), FX_DelayTime, 7000},
        {&kit.getCv(), CV_CvCoarse1, 9000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value(*c.object, c.id), c.expected) << c.id.toString();
    EXPECT_EQ(text(kit, Kit_Performance10Name), "LAST");
    EXPECT_EQ(text(kit.getSound(2), Sound_Name), "BASS");

    for (const auto& counting : host)
        EXPECT_EQ(counting.calls, 0);
    EXPECT_TRUE(unit.takeEntries().empty()) << "a record is never echoed";
    EXPECT_TRUE(unit.takeRecords().empty());
}

TEST_F(BrennicKitFixture, TheThreadsStartOnceAndTogether)
{
    // The kit, its effect and CV objects and its four sounds: seven objects, each expected to have
    // a thread of its own.
    std::vector<const editor_core::MachineDataObject*> objects{&kit, &kit.getFx(), &kit.getCv()};
    for (int track = 0; track < 4; ++track)
        objects.push_back(&kit.getSound(track));

    kit.startDataObjectThreads();
    // The repeated call has to be harmless while the threads are already running.
    kit.startDataObjectThreads();
    for (const auto* object : objects)
        EXPECT_TRUE(object->isThreadRunning());

    // A thread stopped on its own is started again with the others left
    // running.
    kit.getSound(2).stopThreadIfRunning();
    EXPECT_FALSE(kit.getSound(2).isThreadRunning());
    kit.startDataObjectThreads();
    for (const auto* object : objects)
        EXPECT_TRUE(object->isThreadRunning());

    // The kit supplies the order. The loop below checks all seven, so an object left out of that
    // list would still be running and fail.
    editor_core::stopThreadsTogether(kit.getDataObjectsInStopOrder());
    for (const auto* object : objects)
        EXPECT_FALSE(object->isThreadRunning());
}

// A track name comes from the number alone, and the display name adds the sound's name after a
// dash. Track 1 was given none and shows its initial "NEW SOUND". An empty name drops the dash
// too, and the FX track has no sound name to add. Number 5 and negative numbers give empty text in
// both.
TEST_F(BrennicKitFixture, TrackNames)
{
    kit.getSound(2).setStringValueFromMachine(Sound_Name, "BASS");
    kit.getSound(3).setStringValueFromMachine(Sound_Name, "");
    struct Case
    {
        int track;
        const char* name;
        const char* displayName;
    };
    const Case cases[] = {
        {0, "Track 1", "Track 1 - NEW SOUND"},
        {2, "Track 3", "Track 3 - BASS"},
        {3, "Track 4", "Track 4"},
        {4, "FX", "FX"},
        {5, "", ""},
        {-1, "", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(getTrackName(c.track), c.name) << c.track;
        EXPECT_EQ(getTrackDisplayName(kit, c.track), c.displayName) << c.track;
    }
}
} // namespace
} // namespace linqora::brennic::Brennic
