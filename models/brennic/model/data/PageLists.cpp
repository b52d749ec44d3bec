/*
 * Maps a track and a page bit to the ordered list of parameter identifiers shown for that page.
 * The lists are built once, on the first query, and the lookups then hand out references into that
 * one constant table, so callers share the lists and copy nothing. The track picks the table for
 * sounds, effects or CV first, because the same bit can mean different pages in each. Anything
 * unknown ends in one shared empty list. The CV parameters are also kept per channel, with a
 * matching group name.
 */
#include "models/brennic/model/data/PageLists.h"

#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <array>
#include <map>

namespace linqora::brennic
{
namespace
{
using List = std::vector<juce::Identifier>;

// The maps are keyed by the page bit's value, not by a bit position. Key 32 holds the filter
// envelope in the sound map but the first envelope in the CV map, so a bit has no meaning without
// its track.
struct Pages
{
    std::map<int, List> sound;
    std::map<int, List> fx;
    std::map<int, List> cv;
    // Indexed by the channel counted from 0, while the identifiers count from 1: entry 0 holds
    // CV_CvCoarse1.
    std::array<List, kCvChannelCount> cvChannels;
};

// Each assignment creates its key, and a second one to the same key would silently replace the
// first list. The order inside the braces is the order callers get.
Pages buildPages()
{
    Pages pages;
    pages.sound[1] = {Sound_Osc1PitchMod,  Sound_Osc1FreqMod,       Sound_Osc1Detune,
                      Sound_Osc1Keytrack,  Sound_Osc1Level,         Sound_Osc1Waveform,
                      Sound_Osc1SubOscillator, Sound_Osc1PulseWidth, Sound_Osc1PwmSpeed,
                      Sound_Osc1PwmDepth};
    pages.sound[2] = {Sound_Osc2PitchMod,  Sound_Osc2FreqMod,       Sound_Osc2Detune,
                      Sound_Osc2Keytrack,  Sound_Osc2Level,         Sound_Osc2Waveform,
                      Sound_Osc2SubOscillator, Sound_Osc2PulseWidth, Sound_Osc2PwmSpeed,
                      Sound_Osc2PwmDepth};
    pages.sound[4] = {Sound_Osc12PitchMod, Sound_Osc12FreqMod,   Sound_Osc1Am,         Sound_OscSyncMode,
                      Sound_OscSyncAmount, Sound_OscBendDepth,   Sound_OscSlideTime,   Sound_Osc2Am,
                      Sound_OscVibratoFade, Sound_OscVibratoSpeed, Sound_OscVibratoDepth};
    pages.sound[8] = {Sound_NoiseSampleAndHold, Sound_NoiseColor, Sound_NoiseFade, Sound_NoiseLevel};
    pages.sound[16] = {Sound_EnvAmpAttack, Sound_EnvAmpDecay,  Sound_EnvAmpSustain, Sound_EnvAmpRelease,
                       Sound_EnvAmpShape,  Sound_FxChorusSend, Sound_FxDelaySend,   Sound_FxReverbSend,
                       Sound_AmpPan,       Sound_AmpVolume,    Sound_AccentLevel};
    pages.sound[32] = {Sound_EnvFilterAttack,  Sound_EnvFilterDecay, Sound_EnvFilterSustain,
                       Sound_EnvFilterRelease, Sound_EnvFilterShape, Sound_EnvFilterDepth1,
                       Sound_EnvFilterDepth2};
    pages.sound[64] = {Sound_Env2Attack, Sound_Env2Decay,  Sound_Env2Sustain, Sound_Env2Release,
                       Sound_Env2Shape,  Sound_Env2Depth1, Sound_Env2Depth2};
    pages.sound[128] = {Sound_Filter1Frequency, Sound_Filter1Resonance, Sound_FilterOverdrive,
                        Sound_Filter1EnvDepth,  Sound_Filter2Frequency, Sound_Filter2Resonance,
                        Sound_Filter2EnvDepth,  Sound_Filter12Frequency};
    pages.sound[256] = {Sound_Lfo1Speed, Sound_Lfo1Mult,   Sound_Lfo1Fade,
                        Sound_Lfo1Start, Sound_Lfo1Depth1, Sound_Lfo1Depth2};
    pages.sound[512] = {Sound_Lfo2Speed, Sound_Lfo2Mult,   Sound_Lfo2Fade,
                        Sound_Lfo2Start, Sound_Lfo2Depth1, Sound_Lfo2Depth2};
    // An empty page still has one entry, the none identifier, which tells it apart from an unknown
    // page bit, whose list has no entries.
    pages.sound[kPageBitEmpty] = {Sound_None};

    // The array index is not checked, so kCvChannelCount must be at least 4 for these assignments.
    pages.cvChannels[0] = {CV_CvCoarse1, CV_CvFine1,    CV_CvValue1,      CV_CvClock1,
                           CV_CvSource1, CV_BendDepth1, CV_NoteSlidetime1};
    pages.cvChannels[1] = {CV_CvCoarse2, CV_CvFine2,    CV_CvValue2,      CV_CvClock2,
                           CV_CvSource2, CV_BendDepth2, CV_NoteSlidetime2};
    pages.cvChannels[2] = {CV_CvCoarse3, CV_CvFine3,    CV_CvValue3,      CV_CvClock3,
                           CV_CvSource3, CV_BendDepth3, CV_NoteSlidetime3};
    pages.cvChannels[3] = {CV_CvCoarse4, CV_CvFine4,    CV_CvValue4,      CV_CvClock4,
                           CV_CvSource4, CV_BendDepth4, CV_NoteSlidetime4};
    // The same 28 parameters as the four channel lists, but grouped by parameter: position p of
    // channel c is entry p * 4 + c. CV_CvValue3 has p = 2 and c = 2, so it is entry 10. A change
    // to a channel list has to be repeated here.
    pages.cv[kPageBitCv] = {CV_CvCoarse1,      CV_CvCoarse2,      CV_CvCoarse3,      CV_CvCoarse4,
                            CV_CvFine1,        CV_CvFine2,        CV_CvFine3,        CV_CvFine4,
                            CV_CvValue1,       CV_CvValue2,       CV_CvValue3,       CV_CvValue4,
                            CV_CvClock1,       CV_CvClock2,       CV_CvClock3,       CV_CvClock4,
                            CV_CvSource1,      CV_CvSource2,      CV_CvSource3,      CV_CvSource4,
                            CV_BendDepth1,     CV_BendDepth2,     CV_BendDepth3,     CV_BendDepth4,
                            CV_NoteSlidetime1, CV_NoteSlidetime2, CV_NoteSlidetime3, CV_NoteSlidetime4};
    pages.cv[256] = {CV_Lfo1Speed, CV_Lfo1Mult,     CV_Lfo1Fade,   CV_Lfo1Start,
                     CV_Lfo1Trig,  CV_Lfo1Waveform, CV_Lfo1Depth1, CV_Lfo1Depth2};
    pages.cv[512] = {CV_Lfo2Speed, CV_Lfo2Mult,     CV_Lfo2Fade,   CV_Lfo2Start,
                     CV_Lfo2Trig,  CV_Lfo2Waveform, CV_Lfo2Depth1, CV_Lfo2Depth2};
    pages.cv[32] = {CV_Env1Attack, CV_Env1Decay,      CV_Env1Sustain, CV_Env1Release,
                    CV_Env1Shape,  CV_Env1GateLength, CV_Env1Depth1,  CV_Env1Depth2};
    pages.cv[64] = {CV_Env2Attack, CV_Env2Decay,      CV_Env2Sustain, CV_Env2Release,
                    CV_Env2Shape,  CV_Env2GateLength, CV_Env2Depth1,  CV_Env2Depth2};
    pages.cv[kPageBitEmpty] = {CV_None};

    pages.fx[1024] = {FX_ExtIn1ChorusSend, FX_ExtIn1DelaySend, FX_ExtIn1ReverbSend, FX_ExtIn1Pan, FX_ExtIn1Lev,
                      FX_ExtIn2ChorusSend, FX_ExtIn2DelaySend, FX_ExtIn2ReverbSend, FX_ExtIn2Pan, FX_ExtIn2Lev};
    pages.fx[2048] = {FX_ChorusPreDelay, FX_ChorusSpeed,    FX_ChorusDepth,      FX_ChorusWidth,
                      FX_ChorusFeedback, FX_ChorusHpFilter, FX_ChorusLpFilter,   FX_ChorusDelaySend,
                      FX_ChorusReverbSend, FX_ChorusSendLevel};
    pages.fx[4096] = {FX_DelayTime,     FX_DelayMode,     FX_DelayWidth,      FX_DelayFeedback, FX_DelayHpFilter,
                      FX_DelayLpFilter, FX_DelayOverdrive, FX_DelayReverbSend, FX_DelaySendLevel};
    pages.fx[8192] = {FX_ReverbPreDelay, FX_ReverbDecayTime, FX_ReverbShelvingFrequency, FX_ReverbShelvingGain,
                      FX_ReverbHpFilter, FX_ReverbLpFilter,  FX_ReverbSendlevel};
    pages.fx[256] = {FX_Lfo1Speed, FX_Lfo1Mult, FX_Lfo1Fade, FX_Lfo1Start, FX_Lfo1Depth1, FX_Lfo1Depth2};
    pages.fx[512] = {FX_Lfo2Speed, FX_Lfo2Mult, FX_Lfo2Fade, FX_Lfo2Start, FX_Lfo2Depth1, FX_Lfo2Depth2};
    pages.fx[kPageBitEmpty] = {FX_None};
    return pages;
}

const Pages& pages()
{
    // A local static is initialised once, even when threads race to the first call, and the
    // references handed out stay valid until static destruction.
    static const Pages built = buildPages();
    return built;
}

const List& noList()
{
    static const List none;
    return none;
}

const List& listOf(const std::map<int, List>& lists, int pageBit)
{
    // The whole value has to match a key: 3 is looked up as 3, not as pages 1 and 2. Unlike
    // operator[], find adds no entry for an unknown bit and works on the constant map.
    const auto found = lists.find(pageBit);
    // Both branches are references to lists that outlive the call, so no temporary is returned.
    return found != lists.end() ? found->second : noList();
}
} // namespace

// A track outside the sound range that is neither the effects nor the CV track gets the empty
// list, whatever the page bit.
const std::vector<juce::Identifier>& getPageList(int track, int pageBit)
{
    if (track >= kFirstSoundTrack && track <= kLastSoundTrack)
        return listOf(pages().sound, pageBit);
    if (track == kFxTrack)
        return listOf(pages().fx, pageBit);
    if (track == kCvTrack)
        return listOf(pages().cv, pageBit);
    return noList();
}

const std::vector<juce::Identifier>& getCvChannelList(int channel)
{
    // Both ends are tested before the cast below, which would turn a negative channel into a huge
    // index.
    if (channel < 0 || channel >= kCvChannelCount)
        return noList();
    return pages().cvChannels[static_cast<std::size_t>(channel)];
}

// An out-of-range channel gives an empty string.
juce::String getCvChannelGroupName(int channel)
{
    if (channel < 0 || channel >= kCvChannelCount)
        return {};
    // The sum is an int, and the cast makes it a character again: channel 2 gives 67, which is
    // 'C', so the name is "CV C".
    return juce::String("CV ") + juce::String::charToString(static_cast<juce::juce_wchar>('A' + channel));
}
} // namespace linqora::brennic
