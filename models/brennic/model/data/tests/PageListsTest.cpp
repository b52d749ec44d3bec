/*
 * Pins down which parameter keys a track and a page bit select, in which order, and how the CV
 * page divides into its channels. One table of expected pages drives the page tests: tracksOf
 * turns a page's kind into the tracks to try, textsOf turns the returned identifiers into
 * comparable text, and pageOf tells the negative test which bits to leave out. Since both tests
 * read the same table, a new page on one of the tested bits needs a row here, or the negative test
 * fails.
 */
#include "models/brennic/model/data/PageLists.h"

#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
// The kind is needed beside the bit because bits repeat between kinds: 256 is LFO 1 for Sound, CV
// LFO 1 for Cv and FX LFO 1 for Fx, each with its own keys.
enum class Kind
{
    Sound,
    Fx,
    Cv
};

// Kind and bit together identify a page. Each pair may appear only once in the table, because
// pageOf stops at its first match.
struct PageCase
{
    // Labels a failure message; no lookup uses it.
    const char* page;
    Kind kind;
    int bit;
    // Compared as a whole list, so length, order and spelling must all agree with what getPageList
    // returns.
    std::vector<std::string> keys;
};

// The editor's pages as the unit's page bits choose them.
const std::vector<PageCase>& pageCases()
{
    // Built on the first call and never changed afterwards, so the pointers pageOf hands out into
    // it stay valid through the tests.
    static const std::vector<PageCase> cases{
        {"Osc 1", Kind::Sound, 1,
         {"Sound_Osc1PitchMod", "Sound_Osc1FreqMod", "Sound_Osc1Detune", "Sound_Osc1Keytrack", "Sound_Osc1Level",
          "Sound_Osc1Waveform", "Sound_Osc1SubOscillator", "Sound_Osc1PulseWidth", "Sound_Osc1PwmSpeed",
          "Sound_Osc1PwmDepth"}},
        {"Osc 2", Kind::Sound, 2,
         {"Sound_Osc2PitchMod", "Sound_Osc2FreqMod", "Sound_Osc2Detune", "Sound_Osc2Keytrack", "Sound_Osc2Level",
          "Sound_Osc2Waveform", "Sound_Osc2SubOscillator", "Sound_Osc2PulseWidth", "Sound_Osc2PwmSpeed",
          "Sound_Osc2PwmDepth"}},
        {"Osc", Kind::Sound, 4,
         {"Sound_Osc12PitchMod", "Sound_Osc12FreqMod", "Sound_Osc1Am", "Sound_OscSyncMode", "Sound_OscSyncAmount",
          "Sound_OscBendDepth", "Sound_OscSlideTime", "Sound_Osc2Am", "Sound_OscVibratoFade", "Sound_OscVibratoSpeed",
          "Sound_OscVibratoDepth"}},
        {"Noise", Kind::Sound, 8,
         {"Sound_NoiseSampleAndHold", "Sound_NoiseColor", "Sound_NoiseFade", "Sound_NoiseLevel"}},
        {"Amp", Kind::Sound, 16,
         {"Sound_EnvAmpAttack", "Sound_EnvAmpDecay", "Sound_EnvAmpSustain", "Sound_EnvAmpRelease", "Sound_EnvAmpShape",
          "Sound_FxChorusSend", "Sound_FxDelaySend", "Sound_FxReverbSend", "Sound_AmpPan", "Sound_AmpVolume",
          "Sound_AccentLevel"}},
        {"Env Filter", Kind::Sound, 32,
         {"Sound_EnvFilterAttack", "Sound_EnvFilterDecay", "Sound_EnvFilterSustain", "Sound_EnvFilterRelease",
          "Sound_EnvFilterShape", "Sound_EnvFilterDepth1", "Sound_EnvFilterDepth2"}},
        {"Env User", Kind::Sound, 64,
         {"Sound_Env2Attack", "Sound_Env2Decay", "Sound_Env2Sustain", "Sound_Env2Release", "Sound_Env2Shape",
          "Sound_Env2Depth1", "Sound_Env2Depth2"}},
        {"Filter", Kind::Sound, 128,
         {"Sound_Filter1Frequency", "Sound_Filter1Resonance", "Sound_FilterOverdrive", "Sound_Filter1EnvDepth",
          "Sound_Filter2Frequency", "Sound_Filter2Resonance", "Sound_Filter2EnvDepth", "Sound_Filter12Frequency"}},
        {"LFO 1", Kind::Sound, 256,
         {"Sound_Lfo1Speed", "Sound_Lfo1Mult", "Sound_Lfo1Fade", "Sound_Lfo1Start", "Sound_Lfo1Depth1",
          "Sound_Lfo1Depth2"}},
        {"LFO 2", Kind::Sound, 512,
         {"Sound_Lfo2Speed", "Sound_Lfo2Mult", "Sound_Lfo2Fade", "Sound_Lfo2Start", "Sound_Lfo2Depth1",
          "Sound_Lfo2Depth2"}},
        {"sound empty", Kind::Sound, 32768, {"Sound_None"}},
        {"CV", Kind::Cv, 16384,
         {"CV_CvCoarse1",      "CV_CvCoarse2",      "CV_CvCoarse3",      "CV_CvCoarse4",     "CV_CvFine1",
          "CV_CvFine2",        "CV_CvFine3",        "CV_CvFine4",        "CV_CvValue1",      "CV_CvValue2",
          "CV_CvValue3",       "CV_CvValue4",       "CV_CvClock1",       "CV_CvClock2",      "CV_CvClock3",
          "CV_CvClock4",       "CV_CvSource1",      "CV_CvSource2",      "CV_CvSource3",     "CV_CvSource4",
          "CV_BendDepth1",     "CV_BendDepth2",     "CV_BendDepth3",     "CV_BendDepth4",    "CV_NoteSlidetime1",
          "CV_NoteSlidetime2", "CV_NoteSlidetime3", "CV_NoteSlidetime4"}},
        {"CV LFO 1", Kind::Cv, 256,
         {"CV_Lfo1Speed", "CV_Lfo1Mult", "CV_Lfo1Fade", "CV_Lfo1Start", "CV_Lfo1Trig", "CV_Lfo1Waveform",
          "CV_Lfo1Depth1", "CV_Lfo1Depth2"}},
        {"CV LFO 2", Kind::Cv, 512,
         {"CV_Lfo2Speed", "CV_Lfo2Mult", "CV_Lfo2Fade", "CV_Lfo2Start", "CV_Lfo2Trig", "CV_Lfo2Waveform",
          "CV_Lfo2Depth1", "CV_Lfo2Depth2"}},
        {"CV envelope 1", Kind::Cv, 32,
         {"CV_Env1Attack", "CV_Env1Decay", "CV_Env1Sustain", "CV_Env1Release", "CV_Env1Shape", "CV_Env1GateLength",
          "CV_Env1Depth1", "CV_Env1Depth2"}},
        {"CV envelope 2", Kind::Cv, 64,
         {"CV_Env2Attack", "CV_Env2Decay", "CV_Env2Sustain", "CV_Env2Release", "CV_Env2Shape", "CV_Env2GateLength",
          "CV_Env2Depth1", "CV_Env2Depth2"}},
        {"CV empty", Kind::Cv, 32768, {"CV_None"}},
        {"External", Kind::Fx, 1024,
         {"FX_ExtIn1ChorusSend", "FX_ExtIn1DelaySend", "FX_ExtIn1ReverbSend", "FX_ExtIn1Pan", "FX_ExtIn1Lev",
          "FX_ExtIn2ChorusSend", "FX_ExtIn2DelaySend", "FX_ExtIn2ReverbSend", "FX_ExtIn2Pan", "FX_ExtIn2Lev"}},
        {"Chorus", Kind::Fx, 2048,
         {"FX_ChorusPreDelay", "FX_ChorusSpeed", "FX_ChorusDepth", "FX_ChorusWidth", "FX_ChorusFeedback",
          "FX_ChorusHpFilter", "FX_ChorusLpFilter", "FX_ChorusDelaySend", "FX_ChorusReverbSend",
          "FX_ChorusSendLevel"}},
        {"Delay", Kind::Fx, 4096,
         {"FX_DelayTime", "FX_DelayMode", "FX_DelayWidth", "FX_DelayFeedback", "FX_DelayHpFilter", "FX_DelayLpFilter",
          "FX_DelayOverdrive", "FX_DelayReverbSend", "FX_DelaySendLevel"}},
        {"Reverb", Kind::Fx, 8192,
         {"FX_ReverbPreDelay", "FX_ReverbDecayTime", "FX_ReverbShelvingFrequency", "FX_ReverbShelvingGain",
          "FX_ReverbHpFilter", "FX_ReverbLpFilter", "FX_ReverbSendlevel"}},
        {"FX LFO 1", Kind::Fx, 256,
         {"FX_Lfo1Speed", "FX_Lfo1Mult", "FX_Lfo1Fade", "FX_Lfo1Start", "FX_Lfo1Depth1", "FX_Lfo1Depth2"}},
        {"FX LFO 2", Kind::Fx, 512,
         {"FX_Lfo2Speed", "FX_Lfo2Mult", "FX_Lfo2Fade", "FX_Lfo2Start", "FX_Lfo2Depth1", "FX_Lfo2Depth2"}},
        {"FX empty", Kind::Fx, 32768, {"FX_None"}},
    };
    return cases;
}

// Tracks 0 to 3 share one set of sound pages, while FX and CV have a single track each, 4 and 5.
std::vector<int> tracksOf(Kind kind)
{
    switch (kind)
    {
    case Kind::Sound:
        return {0, 1, 2, 3};
    case Kind::Fx:
        return {4};
    case Kind::Cv:
        return {5};
    }
    // Reached only for a value outside the three enumerators; the empty result makes a caller's
    // loop do nothing.
    return {};
}

// Keeps the order and any repeats, so a comparison with a page's keys is exact. Plain strings also
// let a failed expectation print readable keys.
std::vector<std::string> textsOf(const std::vector<juce::Identifier>& ids)
{
    std::vector<std::string> texts;
    for (const auto& id : ids)
        texts.push_back(id.toString().toStdString());
    return texts;
}

// Gives null when this kind has no page for the bit, even if another kind has one: Fx with 1024
// finds External, Sound with 1024 finds nothing.
const PageCase* pageOf(Kind kind, int bit)
{
    for (const auto& c : pageCases())
        if (c.kind == kind && c.bit == bit)
            return &c;
    return nullptr;
}

TEST(BrennicPageLists, EachTrackKindFindsItsPagesByBit)
{
    // The 24 rows make 57 comparisons: 11 sound pages on four tracks each, 7 FX pages on track 4
    // and 6 CV pages on track 5.
    for (const auto& c : pageCases())
        for (const int track : tracksOf(c.kind))
            EXPECT_EQ(textsOf(getPageList(track, c.bit)), c.keys) << c.page << " on track " << track;
}

TEST(BrennicPageLists, AnUnlistedBitOrTrackGivesAnEmptyList)
{
    // A page bit must match exactly and is not tested as a mask: 3 combines the bits of Osc 1 and
    // Osc 2 yet must select neither, and -1, with every bit set, must select nothing. 65536 is the
    // first single bit past those added below.
    std::vector<int> bits{0, 3, 65536, -1, 0x7FFFFFFF};
    // Adds the single bits from 1 to 32768, which include every bit used in the page table.
    for (int shift = 0; shift < 16; ++shift)
        bits.push_back(1 << shift);
    for (const auto kind : {Kind::Sound, Kind::Fx, Kind::Cv})
        for (const int track : tracksOf(kind))
            for (const int bit : bits)
            {
                // Skips only what this kind lists. For tracks 0 to 3 that leaves 0 and 1024 to
                // 16384 among the bits that must give an empty list.
                if (pageOf(kind, bit) != nullptr)
                    continue;
                EXPECT_TRUE(getPageList(track, bit).empty()) << "track " << track << " bit " << bit;
            }
    // Beyond track 5, and for -1, no bit is skipped: even 32768, which gives a single None key on
    // every valid track, must give an empty list here.
    for (const int track : {6, 7, 100, -1})
        for (const int bit : bits)
            EXPECT_TRUE(getPageList(track, bit).empty()) << "track " << track << " bit " << bit;
}

// Comparing addresses is stricter than comparing texts. The fixed indices follow the page order in
// the table above, so reordering a page means changing them too: entry 8 of the Amp page is its
// ninth key, the pan.
TEST(BrennicPageLists, EntriesAreTheKeyConstants)
{
    // Pooled: a list entry and the constant share one string.
    EXPECT_EQ(getPageList(0, 16)[8].getCharPointer().getAddress(), Sound_AmpPan.getCharPointer().getAddress());
    EXPECT_EQ(getPageList(4, 32768)[0].getCharPointer().getAddress(), FX_None.getCharPointer().getAddress());
    // The CV page has 28 keys, so 27 is its last entry.
    EXPECT_EQ(getPageList(5, 16384)[27].getCharPointer().getAddress(),
              CV_NoteSlidetime4.getCharPointer().getAddress());
}

// Checks the channel lists both against literal keys and against the CV page, so the two groupings
// of the same 28 keys cannot drift apart.
TEST(BrennicPageLists, TheCvPageSplitsIntoFourChannelGroups)
{
    struct ChannelCase
    {
        // Counted from 0, while the digit in the key texts counts from 1: channel 2 owns the keys
        // ending in 3.
        int channel;
        const char* group;
        // One key per kind, in the order the kinds follow one another on the CV page; the index
        // arithmetic in the loop depends on it.
        std::vector<std::string> keys;
    };
    const std::vector<ChannelCase> cases{
        {0, "CV A",
         {"CV_CvCoarse1", "CV_CvFine1", "CV_CvValue1", "CV_CvClock1", "CV_CvSource1", "CV_BendDepth1",
          "CV_NoteSlidetime1"}},
        {1, "CV B",
         {"CV_CvCoarse2", "CV_CvFine2", "CV_CvValue2", "CV_CvClock2", "CV_CvSource2", "CV_BendDepth2",
          "CV_NoteSlidetime2"}},
        {2, "CV C",
         {"CV_CvCoarse3", "CV_CvFine3", "CV_CvValue3", "CV_CvClock3", "CV_CvSource3", "CV_BendDepth3",
          "CV_NoteSlidetime3"}},
        {3, "CV D",
         {"CV_CvCoarse4", "CV_CvFine4", "CV_CvValue4", "CV_CvClock4", "CV_CvSource4", "CV_BendDepth4",
          "CV_NoteSlidetime4"}},
    };
    // Fetched once for the position check. Entry kind * 4 + channel is the channel's key of that
    // kind: for the source, kind 4, on channel 2 that is entry 18, CV_CvSource3. Using at() turns
    // a page that is too short into a test failure instead of a read past its end.
    const auto cvPage = textsOf(getPageList(kCvTrack, kPageBitCv));
    for (const auto& c : cases)
    {
        EXPECT_EQ(textsOf(getCvChannelList(c.channel)), c.keys) << c.group;
        EXPECT_EQ(getCvChannelGroupName(c.channel), juce::String(c.group));
        // The CV page holds the channel's keys kind by kind, four apart.
        for (std::size_t kind = 0; kind < c.keys.size(); ++kind)
            EXPECT_EQ(cvPage.at(kind * 4 + static_cast<std::size_t>(c.channel)), c.keys[kind]) << c.group;
    }
    // The nearest values on either side of 0 to 3, and one far out, must give an empty list and an
    // empty name.
    for (const int channel : {-1, 4, 100})
    {
        EXPECT_TRUE(getCvChannelList(channel).empty()) << channel;
        EXPECT_TRUE(getCvChannelGroupName(channel).isEmpty()) << channel;
    }
}
} // namespace
} // namespace linqora::brennic
