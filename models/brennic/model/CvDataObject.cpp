/*
 * Ties the CV track's parameters to the unit in both directions. The table pairs each identifier
 * with a row number, and the constructor makes the parameters from it and then declares the
 * modulation ones. Outgoing changes leave as a single queued entry or as the modulation block, and
 * a decoded record comes back in through updateFromDevice. One modulation key set serves
 * declaring, sending and applying, so the three agree on what the block holds.
 */
#include "models/brennic/model/CvDataObject.h"

#include "models/brennic/model/data/ParameterIdentifiers.h"

namespace linqora::brennic::Brennic
{
namespace
{
// In the order the CV track's host parameters are made.
constexpr RowDeclaration kDeclarations[] = {
    {&CV_CvCoarse1, 198},
    {&CV_CvCoarse2, 205},
    {&CV_CvCoarse3, 212},
    {&CV_CvCoarse4, 219},
    {&CV_CvFine1, 199},
    {&CV_CvFine2, 206},
    {&CV_CvFine3, 213},
    {&CV_CvFine4, 220},
    {&CV_CvValue1, 200},
    {&CV_CvValue2, 207},
    {&CV_CvValue3, 214},
    {&CV_CvValue4, 221},
    {&CV_CvClock1, 201},
    {&CV_CvClock2, 208},
    {&CV_CvClock3, 215},
    {&CV_CvClock4, 222},
    {&CV_CvSource1, 202},
    {&CV_CvSource2, 209},
    {&CV_CvSource3, 216},
    {&CV_CvSource4, 223},
    {&CV_Env1Attack, 226},
    {&CV_Env2Attack, 236},
    {&CV_Env1Decay, 227},
    {&CV_Env2Decay, 237},
    {&CV_Env1Sustain, 228},
    {&CV_Env2Sustain, 238},
    {&CV_Env1Release, 229},
    {&CV_Env2Release, 239},
    {&CV_Env1Shape, 230},
    {&CV_Env2Shape, 240},
    {&CV_Env1GateLength, 231},
    {&CV_Env2GateLength, 241},
    {&CV_Env1Dest1, 232},
    {&CV_Env1Dest2, 234},
    {&CV_Env2Dest1, 242},
    {&CV_Env2Dest2, 244},
    {&CV_Env1Depth1, 233},
    {&CV_Env1Depth2, 235},
    {&CV_Env2Depth1, 243},
    {&CV_Env2Depth2, 245},
    {&CV_Lfo1Speed, 246},
    {&CV_Lfo2Speed, 256},
    {&CV_Lfo1Mult, 247},
    {&CV_Lfo2Mult, 257},
    {&CV_Lfo1Fade, 248},
    {&CV_Lfo2Fade, 258},
    {&CV_Lfo1Start, 249},
    {&CV_Lfo2Start, 259},
    {&CV_Lfo1Trig, 250},
    {&CV_Lfo2Trig, 260},
    {&CV_Lfo1Waveform, 251},
    {&CV_Lfo2Waveform, 261},
    {&CV_Lfo1Dest1, 252},
    {&CV_Lfo1Dest2, 254},
    {&CV_Lfo2Dest1, 262},
    {&CV_Lfo2Dest2, 264},
    {&CV_Lfo1Depth1, 253},
    {&CV_Lfo1Depth2, 255},
    {&CV_Lfo2Depth1, 263},
    {&CV_Lfo2Depth2, 265},
    {&CV_BendDepth1, 203},
    {&CV_BendDepth2, 210},
    {&CV_BendDepth3, 217},
    {&CV_BendDepth4, 224},
    {&CV_NoteSlidetime1, 204},
    {&CV_NoteSlidetime2, 211},
    {&CV_NoteSlidetime3, 218},
    {&CV_NoteSlidetime4, 225},
    {&CV_None, 197},
};
} // namespace

Cv::Cv(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks)
    : BrennicDataObject(ioProcessor, std::move(hooks))
{
    // List order and row number are independent here. Rows run output by output, seven to each
    // from 198, so the fine value of output 3 is 199 + 2 * 7 = 213, although it stands seventh in
    // the list.
    addMachineParameters(kDeclarations);
    declareModulationParameters(cvModulationKeys(), BipolarFlagPlace::afterVelocity);
}

Cv::~Cv() = default;

bool Cv::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueEntry(kEntryKind, kTrack, kTrack, id, value);
}

bool Cv::transmitToMachine(const juce::Identifier& id)
{
    // The block writer is handed over as a lambda and not called here, so the helper can choose
    // between the single value and the block.
    return transmitValueOrRecord(
        id, [this] { return writeModulationBlock(cvModulationKeys(), kModulationRecordType, kTrack); });
}

bool Cv::updateFromDevice(const cvParams_t& record)
{
    // The words reach the parameters declared from the table; the modulation part needs its own
    // call because its parameters come from the key set.
    applyWordsByGroupIndex(record.values, kCvValues);
    applyModulation(cvModulationKeys(), record.modulation);
    return true;
}
} // namespace linqora::brennic::Brennic
