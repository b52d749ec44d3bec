/*
 * Checks two data objects, Fx and Cv, that stand between an editor's parameters and a hardware
 * unit. Literal tables of ids, words and message numbers serve as the reference, and the tests
 * compare the objects' parameter lists, ranges and defaults with them. Outgoing edits are run
 * through a fake unit link, which then yields either short entries or a whole modulation block. In
 * the other direction, records filled by hand go into updateFromDevice and the values are read
 * back. GoogleTest builds a new fixture for each test, so state carries over between the rows of
 * one test but not between tests.
 */
#include "models/brennic/model/CvDataObject.h"
#include "models/brennic/model/FxDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"
#include "models/brennic/model/data/StorageByteOrder.h"
#include "models/brennic/model/tests/BrennicTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace linqora::brennic
{
namespace
{
using testing::Entry;

// Holds both objects on one shared link, so a test can tell from the entries and records taken
// from it which object sent something.
struct BrennicFxCvFixture : ::testing::Test
{
    // Order matters here: members are built top to bottom, and fx and cv take the unit's processor
    // and hooks made from the clock in their constructors. Moving the clock or the unit below them
    // would hand over something not yet constructed.
    foundation::testing::ManualClock clock;
    testing::UnitLink unit;
    Brennic::Fx fx{unit.processor(), testing::manualHooks(clock)};
    Brennic::Cv cv{unit.processor(), testing::manualHooks(clock)};

    // Reads a current value and reports a failed read without stopping the test, since an ASSERT
    // macro cannot be used in a function that returns a value. The start value -12345 matches no
    // expected value in this document, so a read that leaves it untouched also fails the caller's
    // comparison.
    static int value(const editor_core::MachineDataObject& object, const juce::Identifier& id)
    {
        int v = -12345;
        EXPECT_TRUE(object.getValue(id, v)) << id.toString();
        return v;
    }
};

// A machine parameter as the unit knows it: its word in the track's record
// and the number its single-value messages carry.
struct MachineRow
{
    juce::Identifier id;
    // Index into the record's values array, compared with destinationNumber. Row FX_DelayFeedback
    // has 40, and later tests set values[40] to change it.
    int groupIndex;
    // Compared with deviceParameterId; it is also the fourth number of the entry an edit sends, as
    // in 213 for FX_DelayFeedback.
    int wireNumber;
};

// The rows stand in the order getAllParameterIds must return, which is not word order:
// FX_ExtIn2Lev with word 1 follows FX_ExtIn1ReverbSend with word 6. Words 10 to 25 and word 38
// belong to no row, which AWordWithoutAParameterChangesNothing relies on. A new row there needs
// that test changed too.
std::vector<MachineRow> fxMachineRows()
{
    return {
        {FX_ExtIn1Lev, 0, 194},
        {FX_ExtIn1Pan, 2, 193},
        {FX_ExtIn1ChorusSend, 4, 190},
        {FX_ExtIn1DelaySend, 5, 191},
        {FX_ExtIn1ReverbSend, 6, 192},
        {FX_ExtIn2Lev, 1, 199},
        {FX_ExtIn2Pan, 3, 198},
        {FX_ExtIn2ChorusSend, 7, 195},
        {FX_ExtIn2DelaySend, 8, 196},
        {FX_ExtIn2ReverbSend, 9, 197},
        {FX_ChorusPreDelay, 26, 200},
        {FX_ChorusSpeed, 27, 201},
        {FX_ChorusDepth, 28, 202},
        {FX_ChorusWidth, 29, 203},
        {FX_ChorusFeedback, 30, 204},
        {FX_ChorusHpFilter, 31, 205},
        {FX_ChorusLpFilter, 32, 206},
        {FX_ChorusDelaySend, 33, 207},
        {FX_ChorusReverbSend, 34, 208},
        {FX_ChorusSendLevel, 35, 209},
        {FX_DelayTime, 36, 210},
        {FX_DelayMode, 37, 211},
        {FX_DelayWidth, 39, 212},
        {FX_DelayFeedback, 40, 213},
        {FX_DelayHpFilter, 41, 214},
        {FX_DelayLpFilter, 42, 215},
        {FX_DelayOverdrive, 43, 216},
        {FX_DelayReverbSend, 44, 217},
        {FX_DelaySendLevel, 45, 218},
        {FX_ReverbPreDelay, 46, 220},
        {FX_ReverbDecayTime, 47, 221},
        {FX_ReverbShelvingFrequency, 48, 222},
        {FX_ReverbShelvingGain, 49, 223},
        {FX_ReverbHpFilter, 50, 224},
        {FX_ReverbLpFilter, 51, 225},
        {FX_ReverbSendlevel, 52, 226},
        {FX_Lfo1Speed, 53, 230},
        {FX_Lfo2Speed, 54, 240},
        {FX_Lfo1Mult, 55, 231},
        {FX_Lfo2Mult, 56, 241},
        {FX_Lfo1Fade, 57, 232},
        {FX_Lfo2Fade, 58, 242},
        {FX_Lfo1Start, 59, 233},
        {FX_Lfo2Start, 60, 243},
        {FX_Lfo1Trig, 61, 234},
        {FX_Lfo2Trig, 62, 244},
        {FX_Lfo1Waveform, 63, 235},
        {FX_Lfo2Waveform, 64, 245},
        {FX_Lfo1Dest1, 65, 236},
        {FX_Lfo1Dest2, 66, 238},
        {FX_Lfo2Dest1, 67, 246},
        {FX_Lfo2Dest2, 68, 248},
        {FX_Lfo1Depth1, 69, 237},
        {FX_Lfo1Depth2, 70, 239},
        {FX_Lfo2Depth1, 71, 247},
        {FX_Lfo2Depth2, 72, 249},
        {FX_None, 73, 180},
    };
}

// Here the words run from 0 to 68 without a gap, so the first word with no parameter is 69. Words
// put the same setting of the four outputs side by side, while the message numbers keep one
// output's settings together: CV_CvClock3 is word 14 but number 283, in the same run of ten as
// CV_CvCoarse3 with 280.
std::vector<MachineRow> cvMachineRows()
{
    return {
        {CV_CvCoarse1, 0, 260},
        {CV_CvCoarse2, 1, 270},
        {CV_CvCoarse3, 2, 280},
        {CV_CvCoarse4, 3, 290},
        {CV_CvFine1, 4, 261},
        {CV_CvFine2, 5, 271},
        {CV_CvFine3, 6, 281},
        {CV_CvFine4, 7, 291},
        {CV_CvValue1, 8, 262},
        {CV_CvValue2, 9, 272},
        {CV_CvValue3, 10, 282},
        {CV_CvValue4, 11, 292},
        {CV_CvClock1, 12, 263},
        {CV_CvClock2, 13, 273},
        {CV_CvClock3, 14, 283},
        {CV_CvClock4, 15, 293},
        {CV_CvSource1, 16, 264},
        {CV_CvSource2, 17, 274},
        {CV_CvSource3, 18, 284},
        {CV_CvSource4, 19, 294},
        {CV_Env1Attack, 20, 300},
        {CV_Env2Attack, 21, 310},
        {CV_Env1Decay, 22, 301},
        {CV_Env2Decay, 23, 311},
        {CV_Env1Sustain, 24, 302},
        {CV_Env2Sustain, 25, 312},
        {CV_Env1Release, 26, 303},
        {CV_Env2Release, 27, 313},
        {CV_Env1Shape, 28, 304},
        {CV_Env2Shape, 29, 314},
        {CV_Env1GateLength, 30, 305},
        {CV_Env2GateLength, 31, 315},
        {CV_Env1Dest1, 32, 306},
        {CV_Env1Dest2, 33, 308},
        {CV_Env2Dest1, 34, 316},
        {CV_Env2Dest2, 35, 318},
        {CV_Env1Depth1, 36, 307},
        {CV_Env1Depth2, 37, 309},
        {CV_Env2Depth1, 38, 317},
        {CV_Env2Depth2, 39, 319},
        {CV_Lfo1Speed, 40, 320},
        {CV_Lfo2Speed, 41, 330},
        {CV_Lfo1Mult, 42, 321},
        {CV_Lfo2Mult, 43, 331},
        {CV_Lfo1Fade, 44, 322},
        {CV_Lfo2Fade, 45, 332},
        {CV_Lfo1Start, 46, 323},
        {CV_Lfo2Start, 47, 333},
        {CV_Lfo1Trig, 48, 324},
        {CV_Lfo2Trig, 49, 334},
        {CV_Lfo1Waveform, 50, 325},
        {CV_Lfo2Waveform, 51, 335},
        {CV_Lfo1Dest1, 52, 326},
        {CV_Lfo1Dest2, 53, 328},
        {CV_Lfo2Dest1, 54, 336},
        {CV_Lfo2Dest2, 55, 338},
        {CV_Lfo1Depth1, 56, 327},
        {CV_Lfo1Depth2, 57, 329},
        {CV_Lfo2Depth1, 58, 337},
        {CV_Lfo2Depth2, 59, 339},
        {CV_BendDepth1, 60, 265},
        {CV_BendDepth2, 61, 275},
        {CV_BendDepth3, 62, 285},
        {CV_BendDepth4, 63, 295},
        {CV_NoteSlidetime1, 64, 266},
        {CV_NoteSlidetime2, 65, 276},
        {CV_NoteSlidetime3, 66, 286},
        {CV_NoteSlidetime4, 67, 296},
        {CV_None, 68, 250},
    };
}

// The modulation parameters as their names spell them, in declaration
// order: per source its value, five depths and five destinations, the
// velocity's bipolar flag right after the velocity.
std::vector<juce::Identifier> modulationIdsInOrder(const juce::String& prefix)
{
    // Five sources with eleven ids each, plus the one flag, give the 56 ids the caller expects.
    // With prefix FX_, index 0 is FX_Velocity, 1 to 5 are its depths, 6 to 10 its destinations, 11
    // is FX_VelocityBipolar and 12 is FX_Aftertouch.
    std::vector<juce::Identifier> ids;
    for (const char* source : {"Velocity", "Aftertouch", "PitchBend", "ModWheel", "Breath"})
    {
        ids.emplace_back(prefix + source);
        for (const char* slot : {"A", "B", "C", "D", "E"})
            ids.emplace_back(prefix + source + slot + "Depth");
        for (const char* slot : {"A", "B", "C", "D", "E"})
            ids.emplace_back(prefix + source + slot + "Destination");
        // Wrapping the literal in a juce::String compares the text; comparing two char pointers
        // would compare addresses.
        if (juce::String(source) == "Velocity")
            ids.emplace_back(prefix + "VelocityBipolar");
    }
    return ids;
}

// Walks the full id list of each object in two stretches, machine parameters first and modulation
// after them, and checks the numbers that tell the two kinds apart.
TEST_F(BrennicFxCvFixture, MachineParametersComeFirstThenTheModulation)
{
    struct Case
    {
        const char* object;
        const BrennicDataObject* data;
        std::vector<MachineRow> machine;
        // Given as a separate literal so that a row lost from the table and from the object alike
        // still fails.
        size_t machineCount;
        juce::String prefix;
    };
    const Case cases[] = {
        {"FX", &fx, fxMachineRows(), 57, "FX_"},
        {"CV", &cv, cvMachineRows(), 69, "CV_"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.object);
        ASSERT_EQ(c.machine.size(), c.machineCount);
        const auto modulation = modulationIdsInOrder(c.prefix);
        ASSERT_EQ(modulation.size(), 56u);
        const auto ids = c.data->getAllParameterIds();
        // This has to stop the test on a mismatch, because the loops below index ids by position
        // without a bounds check. The totals are 57 + 56 = 113 for FX and 69 + 56 = 125 for CV.
        ASSERT_EQ(ids.size(), c.machineCount + modulation.size());

        std::vector<juce::Identifier> hostIds;
        for (size_t i = 0; i < c.machine.size(); ++i)
        {
            const auto& row = c.machine[i];
            SCOPED_TRACE(row.id.toString().toStdString());
            EXPECT_EQ(ids[i], row.id) << "position " << i;
            const auto info = c.data->getParameterInfo(row.id);
            ASSERT_TRUE(info);
            // The sign of logicalNumber separates the kinds: zero or more for a machine parameter,
            // -1 for a modulation parameter, which also has no word in the values array and so a
            // destinationNumber of -1.
            EXPECT_GE(info->logicalNumber, 0) << "a machine parameter";
            EXPECT_EQ(info->destinationNumber, row.groupIndex);
            EXPECT_EQ(info->deviceParameterId, row.wireNumber);
            EXPECT_TRUE(info->exposedToHost);
            EXPECT_EQ(info->trackIndex, -1);
            hostIds.push_back(row.id);
        }
        // The whole list is compared, so a modulation id that slipped into host group 0 would fail
        // here just as a missing or reordered machine id would.
        EXPECT_EQ(c.data->getParameterIds(0), hostIds) << "every host parameter, in host group 0";

        for (size_t j = 0; j < modulation.size(); ++j)
        {
            const auto& id = modulation[j];
            SCOPED_TRACE(id.toString().toStdString());
            // Modulation starts right behind the machine rows: FX_Velocity is at position 57 and
            // CV_Velocity at 69.
            EXPECT_EQ(ids[c.machineCount + j], id) << "position " << c.machineCount + j;
            const auto info = c.data->getParameterInfo(id);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->logicalNumber, -1) << "a plain parameter";
            EXPECT_EQ(info->destinationNumber, -1);
            EXPECT_FALSE(info->exposedToHost);
        }
    }
}

// Samples parameters with differing limits instead of the whole list. The current value is
// compared with the default as well, which holds because the fixture's objects are new and nothing
// has edited them or loaded a record.
TEST_F(BrennicFxCvFixture, RangesDefaultsAndNames)
{
    struct Case
    {
        const BrennicDataObject* data;
        juce::Identifier id;
        int min, max, defaultValue;
        // Compared just for rows that have a name, so the false in the plain rows states nothing
        // about them.
        bool highResolution;
        const char* name; // the host's name; nullptr for a plain parameter
    };
    const Case cases[] = {
        {&fx, FX_ExtIn1Lev, 0, 32512, 0, false, "Ext.L Volume"},
        {&fx, FX_ExtIn2Pan, 0, 32512, 32512, false, "Ext.R Pan"},
        {&fx, FX_ChorusPreDelay, 0, 32512, 29952, false, "Chorus Predelay"},
        {&fx, FX_DelayTime, 0, 32512, 5888, false, "Delay Time"},
        {&fx, FX_DelayMode, 0, 256, 0, false, "Delay Pingpong"},
        {&fx, FX_Lfo1Mult, 0, 5888, 1024, false, "LFO1 Multiplier"},
        {&fx, FX_Lfo2Trig, 0, 1024, 0, false, "LFO2 Trig Mode"},
        {&fx, FX_Lfo1Dest1, 0, 32512, 9216, false, "LFO1 Dest A"},
        {&fx, FX_Lfo2Depth2, 0, 32766, 16384, true, "LFO2 Depth B"},
        {&fx, FX_None, 0, 32512, 0, false, "None"},
        {&fx, FX_Velocity, 0, 32512, 0, false, nullptr},
        {&fx, FX_ModWheelADepth, 0, 65536, 32768, false, nullptr},
        {&fx, FX_AftertouchEDestination, 0, 32512, 0, false, nullptr},
        {&fx, FX_VelocityBipolar, 0, 1, 0, false, nullptr},
        {&cv, CV_CvCoarse1, 0, 32512, 16384, false, "CV A Coarse Tune"},
        {&cv, CV_CvClock3, 0, 2816, 1792, false, "CV C Clock"},
        {&cv, CV_CvSource4, 0, 1280, 1280, false, "CV D Source Track"},
        {&cv, CV_NoteSlidetime2, 0, 32512, 8192, false, "CV B Note Slide Time"},
        {&cv, CV_Env2Shape, 0, 2816, 0, false, "Env2 Shape"},
        {&cv, CV_Env1Depth2, 0, 32766, 16384, true, "Env1 Depth B"},
        {&cv, CV_Lfo1Speed, 0, 32512, 28672, false, "LFO1 Speed"},
        {&cv, CV_Lfo2Dest2, 0, 32512, 2816, false, "LFO2 Dest B"},
        {&cv, CV_None, 0, 32512, 0, false, "None"},
        {&cv, CV_Breath, 0, 32512, 0, false, nullptr},
        {&cv, CV_PitchBendCDepth, 0, 65536, 32768, false, nullptr},
        {&cv, CV_VelocityBipolar, 0, 1, 0, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString().toStdString());
        // The table has no negative number, so -1 shows up as a mismatch if a call reports success
        // without filling its outputs.
        int min = -1, max = -1, defaultValue = -1;
        ASSERT_TRUE(c.data->getRange(c.id, min, max));
        EXPECT_EQ(std::pair(min, max), std::pair(c.min, c.max));
        EXPECT_EQ(value(*c.data, c.id), c.defaultValue);
        ASSERT_TRUE(c.data->getDefaultValue(c.id, defaultValue));
        EXPECT_EQ(defaultValue, c.defaultValue);
        if (c.name != nullptr)
        {
            EXPECT_EQ(c.data->getHighResolutionFlag(c.id), c.highResolution);
            // A parameter without a display name turns into an empty string here and fails against
            // the expected name.
            EXPECT_EQ(c.data->getParameterInfo(c.id)->displayName.value_or(""), juce::String(c.name));
        }
    }
}

// The 4 is the same number FX edits carry in their entries and block index. CV messages carry 5 in
// those places, yet the object itself reports no track.
TEST_F(BrennicFxCvFixture, OnlyTheFxObjectHasATrack)
{
    EXPECT_EQ(fx.getTrackIndex(), std::optional<int>(4));
    EXPECT_EQ(cv.getTrackIndex(), std::nullopt);
}

// One modulation block as the unit receives it, in host order.
struct SentBlock
{
    int type;
    int argument;
    std::vector<uint8_t> bytes; // as sent
    Brennic::modulationStorage_t block;
};

// The rows run in order on the same two objects and build on each other: the depth set through
// FX_ModWheelADepth is expected again in the block sent for FX_VelocityBipolar. Reordering or
// removing a row can therefore break later ones.
TEST_F(BrennicFxCvFixture, AnEditLeavesAsOneEntryOrAsTheWholeBlock)
{
    using Check = std::function<void(const Brennic::modulationStorage_t&)>;
    struct Case
    {
        BrennicDataObject* data;
        juce::Identifier id;
        int value;
        // The exact entries the edit must produce, ending in the message number and the value: 213
        // and 16384 for FX_DelayFeedback. Block rows leave this empty, which demands that no entry
        // goes out beside the block.
        std::vector<Entry> entries;
        // For a block: its type and argument, then what it holds.
        int type = 0, argument = 0;
        Check check = {};
        // Needs an earlier block row for the same object, since the comparison is with the last
        // payload that object sent.
        bool sameBlockAsBefore = false;
    };
    const Case cases[] = {
        {&fx, FX_DelayFeedback, 16384, {{8, 4, 4, 213, 16384}}},
        {&fx, FX_ExtIn1Lev, 32512, {{8, 4, 4, 194, 32512}}},
        {&fx, FX_Lfo2Depth2, 32766, {{8, 4, 4, 249, 32766}}},
        {&fx, FX_None, 256, {{8, 4, 4, 180, 256}}},
        {&cv, CV_CvClock3, 512, {{11, 5, 5, 283, 512}}},
        {&cv, CV_CvSource1, 1024, {{11, 5, 5, 264, 1024}}},
        {&cv, CV_Lfo2Depth2, 100, {{11, 5, 5, 339, 100}}},
        {&cv, CV_None, 0x7F00, {{11, 5, 5, 250, 0x7F00}}},
        {&fx, FX_ModWheelADepth, 40000, {}, 9, 4,
         [](const Brennic::modulationStorage_t& b) {
             // The editor's depth runs from 0 to 65536 with its middle at 32768, while the block
             // holds a signed offset from that middle: 40000 - 32768 = 7232.
             EXPECT_EQ(b.modWheel[0].depth, 7232);
             EXPECT_EQ(b.modWheel[0].track, 0);
             EXPECT_EQ(b.modWheel[0].paramId, 0);
             EXPECT_EQ(b.velocity.entries[0].depth, 0) << "the other slots stay without modulation";
         }},
        {&fx, FX_VelocityBipolar, 1, {}, 9, 4,
         [](const Brennic::modulationStorage_t& b) {
             // The flag goes out in a full block, so the depth from the earlier row must still be
             // in it.
             EXPECT_EQ(b.velocity.bipolar, 1);
             EXPECT_EQ(b.modWheel[0].depth, 7232);
         }},
        {&fx, FX_ModWheel, 20000, {}, 9, 4, {}, true},
        {&fx, FX_Velocity, 300, {}, 9, 4,
         [](const Brennic::modulationStorage_t& b) { EXPECT_EQ(b.velocity.value, 0); }, true},
        {&cv, CV_BreathCDestination, 2560, {}, 12, 5,
         [](const Brennic::modulationStorage_t& b) {
             // A destination is stored as its value divided by 256, so 2560 becomes 10. The depth
             // was never edited and its default of 32768 becomes 0.
             EXPECT_EQ(b.breath[2].paramId, 10);
             EXPECT_EQ(b.breath[2].track, 0);
             EXPECT_EQ(b.breath[2].depth, 0);
         }},
        {&cv, CV_AftertouchEDepth, 0, {}, 12, 5,
         [](const Brennic::modulationStorage_t& b) {
             // The lowest editor depth gives the lowest signed value: 0 - 32768 = -32768. The
             // destination set one row earlier must survive.
             EXPECT_EQ(b.aftertouch[4].depth, -32768);
             EXPECT_EQ(b.breath[2].paramId, 10);
         }},
        {&cv, CV_PitchBend, 32512, {}, 12, 5, {}, true},
    };
    // Kept per object, because FX and CV each send their own block and the rows of one must not be
    // compared with the other's.
    std::map<const BrennicDataObject*, std::vector<uint8_t>> lastBlock;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString().toStdString());
        ASSERT_TRUE(c.data->setValueFromGui(c.id, c.value));
        // Pending updates are run before anything is taken from the link, so whatever the edit
        // sets off counts for this row and not for the next.
        c.data->processPendingUpdates();
        EXPECT_EQ(unit.takeEntries(), c.entries);
        const auto records = unit.takeRecords();
        // Type 0 marks a row that expects entries; such an edit must not send a block as well.
        if (c.type == 0)
        {
            EXPECT_TRUE(records.empty());
            continue;
        }
        ASSERT_EQ(records.size(), 1u);
        const auto& record = records[0];
        EXPECT_EQ(record.header.cmd, 16);
        EXPECT_EQ(record.header.type, c.type);
        EXPECT_EQ(record.header.index, static_cast<uint32_t>(c.argument));
        // The size must match before the memcpy below, which reads a full modulationStorage_t from
        // the payload.
        ASSERT_EQ(record.payload.size(), sizeof(Brennic::modulationStorage_t));
        if (c.sameBlockAsBefore)
        {
            // The raw bytes are compared, so a changed source value may not show up in any field.
            // The edit still sends a block, as the count of one record above requires.
            EXPECT_EQ(record.payload, lastBlock[c.data]) << "a source's value is not in the block";
        }
        lastBlock[c.data] = record.payload;
        Brennic::modulationStorage_t unitOrder{}, host{};
        // The payload is a plain byte vector in the unit's byte order. It is copied into a real
        // struct first and then swapped into host order, so the checks can read multi-byte depths
        // such as 7232 directly.
        std::memcpy(&unitOrder, record.payload.data(), sizeof unitOrder);
        Brennic::swapByteOrder(unitOrder, host);
        // Rows with no check hold an empty std::function, and calling that would throw.
        if (c.check)
            c.check(host);
    }
    // A default-constructed first argument must be refused with false, and the link must stay
    // empty afterwards.
    EXPECT_FALSE(fx.transmitValueToMachine({}, 1));
    EXPECT_FALSE(cv.transmitValueToMachine({}, 1));
    EXPECT_TRUE(unit.takeEntries().empty());
}

// Loads all rows of an object through a single record, so a word that landed on a neighbour's
// parameter would show. Two rows also test the limits: 9999 in word 55 ends at 5888, the maximum
// of FX_Lfo1Mult, and 0xFFFF in word 72 ends at 0, as a signed -1 raised to the minimum does; an
// unsigned 65535 would have stopped at 32766.
TEST_F(BrennicFxCvFixture, RecordWordsGoToTheParameterOfTheirIndex)
{
    struct Case
    {
        BrennicDataObject* data;
        int word;
        uint16_t stored;
        juce::Identifier id;
        int expected;
    };
    const Case cases[] = {
        {&fx, 0, 5120, FX_ExtIn1Lev, 5120},
        {&fx, 40, 1234, FX_DelayFeedback, 1234},
        {&fx, 55, 9999, FX_Lfo1Mult, 5888},
        {&fx, 72, 0xFFFF, FX_Lfo2Depth2, 0},
        {&fx, 73, 300, FX_None, 300},
        {&cv, 14, 512, CV_CvClock3, 512},
        {&cv, 19, 256, CV_CvSource4, 256},
        {&cv, 59, 30000, CV_Lfo2Depth2, 30000},
        {&cv, 67, 100, CV_NoteSlidetime4, 100},
        {&cv, 68, 1000, CV_None, 1000},
    };
    fxParams_t fxRecord{};
    cvParams_t cvRecord{};
    for (const auto& c : cases)
        (c.data == &fx ? fxRecord.values : cvRecord.values)[c.word] = c.stored;
    // Each object gets one update with the completed record, and the values are read only after
    // both updates.
    EXPECT_TRUE(fx.updateFromDevice(fxRecord));
    EXPECT_TRUE(cv.updateFromDevice(cvRecord));
    for (const auto& c : cases)
        EXPECT_EQ(value(*c.data, c.id), c.expected) << c.id.toString() << " from word " << c.word;
}

// Every value of the object, in declaration order.
std::vector<int> valuesOf(const BrennicDataObject& object)
{
    std::vector<int> values;
    for (const auto& id : object.getAllParameterIds())
    {
        // Declared inside the loop so that no value carries over from the id before. An entry is
        // pushed for each id whatever getValue returns, which keeps positions equal between two
        // snapshots of the same object.
        int v = 0;
        object.getValue(id, v);
        values.push_back(v);
    }
    return values;
}

// Uses the words that the machine tables leave out: 10, 12, 25 and 38 for FX, and 69 and 71 past
// the last CV word. The update must still succeed, and no parameter may take the stray value.
TEST_F(BrennicFxCvFixture, AWordWithoutAParameterChangesNothing)
{
    struct Case
    {
        BrennicDataObject* data;
        int word;
    };
    const Case cases[] = {{&fx, 10}, {&fx, 12}, {&fx, 25}, {&fx, 38}, {&cv, 69}, {&cv, 71}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.data == &fx ? "FX" : "CV") + " word " + std::to_string(c.word));
        fxParams_t fxRecord{};
        cvParams_t cvRecord{};
        // The same 256 goes into each word so the first update puts the object into a known state.
        // The second record then differs in a single word, and any difference between the
        // snapshots comes from that word.
        for (auto& word : fxRecord.values)
            word = 256;
        for (auto& word : cvRecord.values)
            word = 256;
        ASSERT_TRUE(c.data == &fx ? fx.updateFromDevice(fxRecord) : cv.updateFromDevice(cvRecord));
        // Has to be taken after the first update; a snapshot of the defaults would differ from the
        // second one because of the 256s alone.
        const auto before = valuesOf(*c.data);
        (c.data == &fx ? fxRecord.values : cvRecord.values)[c.word] = 20000;
        ASSERT_TRUE(c.data == &fx ? fx.updateFromDevice(fxRecord) : cv.updateFromDevice(cvRecord));
        EXPECT_EQ(valuesOf(*c.data), before);
    }
}

// Attaches a counting host parameter to each id of both objects, loads one record into each, and
// then checks the values, the counters and the link. Machine words are set as well as modulation,
// so the silence toward the host is tested for both kinds.
TEST_F(BrennicFxCvFixture, TheModulationBlockIsReadWithoutTellingTheHost)
{
    // Sized once, 113 + 125 = 238 elements, because the objects are given pointers to them;
    // growing the vector later could move the elements and leave those pointers dangling.
    std::vector<editor_core::testing::CountingHostParameter> counters(fx.getAllParameterIds().size()
                                                                       + cv.getAllParameterIds().size());
    // Runs on across both objects, so ids at FX take counters 0 to 112 and ids at CV take 113 to
    // 237, and no counter is shared.
    size_t next = 0;
    for (auto* object : {static_cast<BrennicDataObject*>(&fx), static_cast<BrennicDataObject*>(&cv)})
        for (const auto& id : object->getAllParameterIds())
            object->setHostParameter(id, &counters[next++]);

    fxParams_t fxRecord{};
    fxRecord.values[40] = 4096; // FX_DelayFeedback
    // Reading turns the block's numbers back into editor values: depth -32768 + 32768 = 0 and
    // destination 12 * 256 = 3072. The middle number, 3, appears in no expected value.
    fxRecord.modulation.modWheel[0] = {-32768, 3, 12};
    // Depth 100 reads back as 32868. The byte 0xF4 is -12 when signed, so the destination would be
    // -3072 and is raised to 0; read as unsigned 244 it would have ended at the maximum of 32512.
    fxRecord.modulation.velocity.entries[4] = {100, 0, 0xF4};
    // A non-zero value that must be ignored: FX_Velocity is expected to stay at 0.
    fxRecord.modulation.velocity.value = 99;
    fxRecord.modulation.velocity.bipolar = 1;
    // Both upper ends: 32767 + 32768 = 65535, one short of the range's maximum, and 127 * 256 =
    // 32512, exactly the maximum.
    fxRecord.modulation.aftertouch[1] = {32767, 0, 127};
    cvParams_t cvRecord{};
    cvRecord.values[14] = 512; // CV_CvClock3
    cvRecord.modulation.breath[2] = {1000, 0, 10};
    // A depth just below the middle: -1 + 32768 = 32767. Slots left at zero, such as
    // FX_BreathADepth, read back as 32768.
    cvRecord.modulation.pitchBend[0] = {-1, 5, 1};
    cvRecord.modulation.velocity.bipolar = 1;
    ASSERT_TRUE(fx.updateFromDevice(fxRecord));
    ASSERT_TRUE(cv.updateFromDevice(cvRecord));

    struct Case
    {
        const BrennicDataObject* data;
        juce::Identifier id;
        int expected;
    };
    const Case cases[] = {
        {&fx, FX_DelayFeedback, 4096},
        {&fx, FX_ModWheelADepth, 0},
        {&fx, FX_ModWheelADestination, 3072},
        {&fx, FX_VelocityEDepth, 32868},
        {&fx, FX_VelocityEDestination, 0}, // a negative byte, clamped by the range
        {&fx, FX_AftertouchBDepth, 65535},
        {&fx, FX_AftertouchBDestination, 32512},
        {&fx, FX_VelocityBipolar, 1},
        {&fx, FX_Velocity, 0}, // the block's value byte is not read
        {&fx, FX_BreathADepth, 32768},
        {&cv, CV_CvClock3, 512},
        {&cv, CV_BreathCDepth, 33768},
        {&cv, CV_BreathCDestination, 2560},
        {&cv, CV_PitchBendADepth, 32767},
        {&cv, CV_PitchBendADestination, 256},
        {&cv, CV_VelocityBipolar, 1},
        {&cv, CV_AftertouchEDepth, 32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value(*c.data, c.id), c.expected) << c.id.toString();

    // Zero calls are required although the values checked above did change, FX_DelayFeedback to
    // 4096 for one.
    for (size_t i = 0; i < counters.size(); ++i)
        EXPECT_EQ(counters[i].calls, 0) << "host parameter " << i;
    EXPECT_TRUE(unit.takeEntries().empty()) << "a record from the unit is not sent back";
    EXPECT_TRUE(unit.takeRecords().empty());
}
} // namespace
} // namespace linqora::brennic
