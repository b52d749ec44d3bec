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

struct BrennicFxCvFixture : ::testing::Test
{
    foundation::testing::ManualClock clock;
    testing::UnitLink unit;
    Brennic::Fx fx{unit.processor(), testing::manualHooks(clock)};
    Brennic::Cv cv{unit.processor(), testing::manualHooks(clock)};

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
    int groupIndex;
    int wireNumber;
};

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
    std::vector<juce::Identifier> ids;
    for (const char* source : {"Velocity", "Aftertouch", "PitchBend", "ModWheel", "Breath"})
    {
        ids.emplace_back(prefix + source);
        for (const char* slot : {"A", "B", "C", "D", "E"})
            ids.emplace_back(prefix + source + slot + "Depth");
        for (const char* slot : {"A", "B", "C", "D", "E"})
            ids.emplace_back(prefix + source + slot + "Destination");
        if (juce::String(source) == "Velocity")
            ids.emplace_back(prefix + "VelocityBipolar");
    }
    return ids;
}

TEST_F(BrennicFxCvFixture, MachineParametersComeFirstThenTheModulation)
{
    struct Case
    {
        const char* object;
        const BrennicDataObject* data;
        std::vector<MachineRow> machine;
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
        ASSERT_EQ(ids.size(), c.machineCount + modulation.size());

        std::vector<juce::Identifier> hostIds;
        for (size_t i = 0; i < c.machine.size(); ++i)
        {
            const auto& row = c.machine[i];
            SCOPED_TRACE(row.id.toString().toStdString());
            EXPECT_EQ(ids[i], row.id) << "position " << i;
            const auto info = c.data->getParameterInfo(row.id);
            ASSERT_TRUE(info);
            EXPECT_GE(info->logicalNumber, 0) << "a machine parameter";
            EXPECT_EQ(info->destinationNumber, row.groupIndex);
            EXPECT_EQ(info->deviceParameterId, row.wireNumber);
            EXPECT_TRUE(info->exposedToHost);
            EXPECT_EQ(info->trackIndex, -1);
            hostIds.push_back(row.id);
        }
        EXPECT_EQ(c.data->getParameterIds(0), hostIds) << "every host parameter, in host group 0";

        for (size_t j = 0; j < modulation.size(); ++j)
        {
            const auto& id = modulation[j];
            SCOPED_TRACE(id.toString().toStdString());
            EXPECT_EQ(ids[c.machineCount + j], id) << "position " << c.machineCount + j;
            const auto info = c.data->getParameterInfo(id);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->logicalNumber, -1) << "a plain parameter";
            EXPECT_EQ(info->destinationNumber, -1);
            EXPECT_FALSE(info->exposedToHost);
        }
    }
}

TEST_F(BrennicFxCvFixture, RangesDefaultsAndNames)
{
    struct Case
    {
        const BrennicDataObject* data;
        juce::Identifier id;
        int min, max, defaultValue;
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
        int min = -1, max = -1, defaultValue = -1;
        ASSERT_TRUE(c.data->getRange(c.id, min, max));
        EXPECT_EQ(std::pair(min, max), std::pair(c.min, c.max));
        EXPECT_EQ(value(*c.data, c.id), c.defaultValue);
        ASSERT_TRUE(c.data->getDefaultValue(c.id, defaultValue));
        EXPECT_EQ(defaultValue, c.defaultValue);
        if (c.name != nullptr)
        {
            EXPECT_EQ(c.data->getHighResolutionFlag(c.id), c.highResolution);
            EXPECT_EQ(c.data->getParameterInfo(c.id)->displayName.value_or(""), juce::String(c.name));
        }
    }
}

TEST_F(BrennicFxCvFixture, OnlyTheFxObjectHasATrack)
{
    EXPECT_EQ(fx.getTrackIndex(), std::optional<int>(4));
    EXPECT_EQ(cv.getTrackIndex(), std::nullopt);
}
} // namespace
} // namespace linqora::brennic
