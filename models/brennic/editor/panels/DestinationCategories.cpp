/*
 * Answers which parameters a modulation source may be pointed at, from constant tables. A caller
 * first turns a source type into a mask with getSourceCategoryMask, then takes the mask apart bit
 * by bit and asks for the name and the identifier list of each flag. The page picks one of three
 * lists per category, so source type and page have to belong together. The CV category can also be
 * fetched split by output, with a title for each.
 */
#include "models/brennic/editor/panels/DestinationCategories.h"

#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <array>
#include <map>

namespace linqora::brennic
{
namespace
{
using Ids = std::vector<juce::Identifier>;

// One row of the table. The order inside a list is the order of the menu items, and an empty list
// means the category has nothing to offer on that kind of page: 0x0400 fills only fx, so a sound
// page gets no entries from it.
struct Category
{
    const char* name;
    Ids sound;
    Ids fx;
    Ids cv;
};

const std::map<int, Category>& categories()
{
    // Built once, on the first call, and constant afterwards. Each key must be a single bit,
    // because callers test one bit at a time, and must be distinct, because a map keeps only the
    // first of two equal keys. A new category also needs its bit set in the masks of the source
    // types that may reach it.
    static const std::map<int, Category> table{
        {0x0001,
         {"Osc 1",
          {Sound_Osc1PitchMod, Sound_Osc1FreqMod, Sound_Osc1Detune, Sound_Osc1Keytrack, Sound_Osc1Level,
           Sound_Osc1Waveform, Sound_Osc1SubOscillator, Sound_Osc1PulseWidth, Sound_Osc1PwmSpeed, Sound_Osc1PwmDepth},
          {},
          {}}},
        {0x0002,
         {"Osc 2",
          {Sound_Osc2PitchMod, Sound_Osc2FreqMod, Sound_Osc2Detune, Sound_Osc2Keytrack, Sound_Osc2Level,
           Sound_Osc2Waveform, Sound_Osc2SubOscillator, Sound_Osc2PulseWidth, Sound_Osc2PwmSpeed, Sound_Osc2PwmDepth},
          {},
          {}}},
        {0x0004,
         {"Osc",
          {Sound_Osc12PitchMod, Sound_Osc12FreqMod, Sound_Osc1Am, Sound_OscSyncMode, Sound_OscSyncAmount,
           Sound_OscBendDepth, Sound_OscSlideTime, Sound_Osc2Am, Sound_OscVibratoFade, Sound_OscVibratoSpeed,
           Sound_OscVibratoDepth},
          {},
          {}}},
        {0x0008, {"Noise", {Sound_NoiseSampleAndHold, Sound_NoiseColor, Sound_NoiseFade, Sound_NoiseLevel}, {}, {}}},
        {0x0010,
         {"Amp",
          {Sound_EnvAmpAttack, Sound_EnvAmpDecay, Sound_EnvAmpSustain, Sound_EnvAmpRelease, Sound_EnvAmpShape,
           Sound_FxChorusSend, Sound_FxDelaySend, Sound_FxReverbSend, Sound_AmpPan, Sound_AmpVolume, Sound_AccentLevel},
          {},
          {}}},
        {0x0020,
         {"Env Filter",
          {Sound_EnvFilterAttack, Sound_EnvFilterDecay, Sound_EnvFilterSustain, Sound_EnvFilterRelease,
           Sound_EnvFilterShape, Sound_EnvFilterDepth1, Sound_EnvFilterDepth2},
          {},
          {CV_Env1Attack, CV_Env1Decay, CV_Env1Sustain, CV_Env1Release, CV_Env1Shape, CV_Env1GateLength, CV_Env1Depth1,
           CV_Env1Depth2}}},
        {0x0040,
         {"Env User",
          {Sound_Env2Attack, Sound_Env2Decay, Sound_Env2Sustain, Sound_Env2Release, Sound_Env2Shape, Sound_Env2Depth1,
           Sound_Env2Depth2},
          {},
          {CV_Env2Attack, CV_Env2Decay, CV_Env2Sustain, CV_Env2Release, CV_Env2Shape, CV_Env2GateLength, CV_Env2Depth1,
           CV_Env2Depth2}}},
        {0x0080,
         {"Filter",
          {Sound_Filter1Frequency, Sound_Filter1Resonance, Sound_FilterOverdrive, Sound_Filter1EnvDepth,
           Sound_Filter2Frequency, Sound_Filter2Resonance, Sound_Filter2EnvDepth, Sound_Filter12Frequency},
          {},
          {}}},
        {0x0100,
         {"LFO 1",
          {Sound_Lfo1Speed, Sound_Lfo1Mult, Sound_Lfo1Fade, Sound_Lfo1Start, Sound_Lfo1Depth1, Sound_Lfo1Depth2},
          {FX_Lfo1Speed, FX_Lfo1Mult, FX_Lfo1Fade, FX_Lfo1Start, FX_Lfo1Depth1, FX_Lfo1Depth2},
          {CV_Lfo1Speed, CV_Lfo1Mult, CV_Lfo1Fade, CV_Lfo1Start, CV_Lfo1Trig, CV_Lfo1Waveform, CV_Lfo1Depth1,
           CV_Lfo1Depth2}}},
        {0x0200,
         {"LFO 2",
          {Sound_Lfo2Speed, Sound_Lfo2Mult, Sound_Lfo2Fade, Sound_Lfo2Start, Sound_Lfo2Depth1, Sound_Lfo2Depth2},
          {FX_Lfo2Speed, FX_Lfo2Mult, FX_Lfo2Fade, FX_Lfo2Start, FX_Lfo2Depth1, FX_Lfo2Depth2},
          {CV_Lfo2Speed, CV_Lfo2Mult, CV_Lfo2Fade, CV_Lfo2Start, CV_Lfo2Trig, CV_Lfo2Waveform, CV_Lfo2Depth1,
           CV_Lfo2Depth2}}},
        {0x0400,
         {"External",
          {},
          {FX_ExtIn1ChorusSend, FX_ExtIn1DelaySend, FX_ExtIn1ReverbSend, FX_ExtIn1Pan, FX_ExtIn1Lev,
           FX_ExtIn2ChorusSend, FX_ExtIn2DelaySend, FX_ExtIn2ReverbSend, FX_ExtIn2Pan, FX_ExtIn2Lev},
          {}}},
        {0x0800,
         {"Chorus",
          {},
          {FX_ChorusPreDelay, FX_ChorusSpeed, FX_ChorusDepth, FX_ChorusWidth, FX_ChorusFeedback, FX_ChorusHpFilter,
           FX_ChorusLpFilter, FX_ChorusDelaySend, FX_ChorusReverbSend, FX_ChorusSendLevel},
          {}}},
        {0x1000,
         {"Delay",
          {},
          {FX_DelayTime, FX_DelayMode, FX_DelayWidth, FX_DelayFeedback, FX_DelayHpFilter, FX_DelayLpFilter,
           FX_DelayOverdrive, FX_DelayReverbSend, FX_DelaySendLevel},
          {}}},
        {0x2000,
         {"Reverb",
          {},
          {FX_ReverbPreDelay, FX_ReverbDecayTime, FX_ReverbShelvingFrequency, FX_ReverbShelvingGain, FX_ReverbHpFilter,
           FX_ReverbLpFilter, FX_ReverbSendlevel},
          {}}},
        {kCategoryCv,
         {"CV", {}, {}, {CV_CvCoarse1,      CV_CvCoarse2,      CV_CvCoarse3,     CV_CvCoarse4,  CV_CvFine1,
                         CV_CvFine2,        CV_CvFine3,        CV_CvFine4,       CV_CvValue1,   CV_CvValue2,
                         CV_CvValue3,       CV_CvValue4,       CV_CvClock1,      CV_CvClock2,   CV_CvClock3,
                         CV_CvClock4,       CV_CvSource1,      CV_CvSource2,     CV_CvSource3,  CV_CvSource4,
                         CV_BendDepth1,     CV_BendDepth2,     CV_BendDepth3,    CV_BendDepth4, CV_NoteSlidetime1,
                         CV_NoteSlidetime2, CV_NoteSlidetime3, CV_NoteSlidetime4}}},
        {kCategoryEmpty, {"Empty", {Sound_None}, {FX_None}, {CV_None}}},
    };
    return table;
}

const std::array<Ids, kCvOutputs>& cvOutputs()
{
    // The same 28 identifiers as the table's CV row, regrouped as seven for each of four outputs.
    // The two have to be kept in step: a parameter added to one does not appear in the other.
    static const std::array<Ids, kCvOutputs> lists{
        Ids{CV_CvCoarse1, CV_CvFine1, CV_CvValue1, CV_CvClock1, CV_CvSource1, CV_BendDepth1, CV_NoteSlidetime1},
        Ids{CV_CvCoarse2, CV_CvFine2, CV_CvValue2, CV_CvClock2, CV_CvSource2, CV_BendDepth2, CV_NoteSlidetime2},
        Ids{CV_CvCoarse3, CV_CvFine3, CV_CvValue3, CV_CvClock3, CV_CvSource3, CV_BendDepth3, CV_NoteSlidetime3},
        Ids{CV_CvCoarse4, CV_CvFine4, CV_CvValue4, CV_CvClock4, CV_CvSource4, CV_BendDepth4, CV_NoteSlidetime4},
    };
    return lists;
}
} // namespace

std::vector<juce::Identifier> getDestinationCategoryList(int categoryFlag, int page)
{
    // The match is exact, so a combined flag such as 0x0003 finds nothing and gives an empty list,
    // as does a page outside 0..5. Pages 0 to 3 share the sound list. Flag 0x0100, for example,
    // gives six identifiers on page 0 but eight on page 5, where trigger and waveform are added.
    const auto found = categories().find(categoryFlag);
    if (found == categories().end() || page < 0 || page > 5)
        return {};
    if (page == 4)
        return found->second.fx;
    if (page == 5)
        return found->second.cv;
    return found->second.sound;
}

juce::String getDestinationCategoryName(int categoryFlag)
{
    const auto found = categories().find(categoryFlag);
    return found != categories().end() ? juce::String(found->second.name) : juce::String("Error");
}

int getSourceCategoryMask(int sourceType)
{
    // Indexed by source type, one bit per table key. Type 0 is 0x00BF, which is 0x00FF without
    // 0x0040, so it offers everything from Osc 1 to Filter except Env User. Types 0 to 4 use only
    // bits with sound lists, and 5 to 7 only bits with fx lists; type 5 on a sound page would
    // therefore show four disabled submenus.
    static constexpr std::array<int, 13> masks{0x00BF, 0x01FF, 0x009F, 0x01BF, 0x03FF, 0x3C00, 0x3D00,
                                               0x3F00, 0x4020, 0x4160, 0x4000, 0x4120, 0x4360};
    // With a mask of 0 the menu has no submenus and offers just its None item.
    if (sourceType < 0 || sourceType >= static_cast<int>(masks.size()))
        return 0;
    return masks[static_cast<size_t>(sourceType)];
}

std::vector<juce::Identifier> getCvOutputList(int output)
{
    if (output < 0 || output >= kCvOutputs)
        return {};
    return cvOutputs()[static_cast<size_t>(output)];
}

juce::String getCvOutputTitle(int output)
{
    if (output < 0 || output >= kCvOutputs)
        return {};
    // Outputs count from 0 but are lettered from A, so output 2 becomes "CV C". The sum is an int,
    // and the cast makes it a character again, not a number in the text.
    return "CV " + juce::String::charToString(static_cast<juce::juce_wchar>('A' + output));
}
} // namespace linqora::brennic
