/*
 * Keeps the FX track's parameters in step with the unit. Construction fills the object from a
 * fixed table and the FX modulation keys; later calls either send a change, as one entry or as the
 * modulation block, or take in a whole decoded record. Sending and receiving share no state beyond
 * the parameters themselves, which the base class holds.
 */
#include "models/brennic/model/FxDataObject.h"

#include "models/brennic/model/data/ParameterIdentifiers.h"

namespace linqora::brennic::Brennic
{
namespace
{
// In the order the FX track's host parameters are made.
constexpr RowDeclaration kDeclarations[] = {
    {&FX_ExtIn1Lev, 145},
    {&FX_ExtIn1Pan, 144},
    {&FX_ExtIn1ChorusSend, 141},
    {&FX_ExtIn1DelaySend, 142},
    {&FX_ExtIn1ReverbSend, 143},
    {&FX_ExtIn2Lev, 150},
    {&FX_ExtIn2Pan, 149},
    {&FX_ExtIn2ChorusSend, 146},
    {&FX_ExtIn2DelaySend, 147},
    {&FX_ExtIn2ReverbSend, 148},
    {&FX_ChorusPreDelay, 151},
    {&FX_ChorusSpeed, 152},
    {&FX_ChorusDepth, 153},
    {&FX_ChorusWidth, 154},
    {&FX_ChorusFeedback, 155},
    {&FX_ChorusHpFilter, 156},
    {&FX_ChorusLpFilter, 157},
    {&FX_ChorusDelaySend, 158},
    {&FX_ChorusReverbSend, 159},
    {&FX_ChorusSendLevel, 160},
    {&FX_DelayTime, 161},
    {&FX_DelayMode, 162},
    {&FX_DelayWidth, 163},
    {&FX_DelayFeedback, 164},
    {&FX_DelayHpFilter, 165},
    {&FX_DelayLpFilter, 166},
    {&FX_DelayOverdrive, 167},
    {&FX_DelayReverbSend, 168},
    {&FX_DelaySendLevel, 169},
    {&FX_ReverbPreDelay, 170},
    {&FX_ReverbDecayTime, 171},
    {&FX_ReverbShelvingFrequency, 172},
    {&FX_ReverbShelvingGain, 173},
    {&FX_ReverbHpFilter, 174},
    {&FX_ReverbLpFilter, 175},
    {&FX_ReverbSendlevel, 176},
    {&FX_Lfo1Speed, 177},
    {&FX_Lfo2Speed, 187},
    {&FX_Lfo1Mult, 178},
    {&FX_Lfo2Mult, 188},
    {&FX_Lfo1Fade, 179},
    {&FX_Lfo2Fade, 189},
    {&FX_Lfo1Start, 180},
    {&FX_Lfo2Start, 190},
    {&FX_Lfo1Trig, 181},
    {&FX_Lfo2Trig, 191},
    {&FX_Lfo1Waveform, 182},
    {&FX_Lfo2Waveform, 192},
    {&FX_Lfo1Dest1, 183},
    {&FX_Lfo1Dest2, 185},
    {&FX_Lfo2Dest1, 193},
    {&FX_Lfo2Dest2, 195},
    {&FX_Lfo1Depth1, 184},
    {&FX_Lfo1Depth2, 186},
    {&FX_Lfo2Depth1, 194},
    {&FX_Lfo2Depth2, 196},
    {&FX_None, 140},
};
} // namespace

Fx::Fx(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks)
    : BrennicDataObject(ioProcessor, std::move(hooks))
{
    // The numbers, not the positions, say which row a parameter belongs to, so reordering the list
    // changes only the order of creation. The two LFOs lie ten rows apart: speed is 177 for the
    // first and 187 for the second. The external inputs lie five apart, with levels at 145 and
    // 150.
    addMachineParameters(kDeclarations);
    declareModulationParameters(fxModulationKeys(), BipolarFlagPlace::afterVelocity);
}

Fx::~Fx() = default;

bool Fx::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueEntry(kEntryKind, kTrack, kTrack, id, value);
}

bool Fx::transmitToMachine(const juce::Identifier& id)
{
    // The lambda captures this and is passed on unrun, which leaves the choice of route to the
    // helper; the keys must be the ones declared in the constructor.
    return transmitValueOrRecord(
        id, [this] { return writeModulationBlock(fxModulationKeys(), kModulationRecordType, kTrack); });
}

bool Fx::updateFromDevice(const fxParams_t& record)
{
    // Two steps because the record has two parts: plain words for the table's parameters, then the
    // modulation structure for the key set's.
    applyWordsByGroupIndex(record.values, kFxValues);
    applyModulation(fxModulationKeys(), record.modulation);
    return true;
}
} // namespace linqora::brennic::Brennic
