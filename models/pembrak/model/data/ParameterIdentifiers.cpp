/*
 * Defines the parameter identifiers and groups them into ordered lists and lookups by track. The
 * .inc list is expanded twice, once into constants whose text equals their name and once into the
 * list of them all. The destination lists and the table per machine type copy those constants
 * during program start, whereas the lists inside functions are built on the first call, which
 * therefore has to come after the constants exist. Positions carry meaning: the outer index of
 * machineParameterIds is the machine type, and types 34 and 35 have empty lists, so check the size
 * before indexing.
 */
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include "models/pembrak/model/data/ParameterLists.h"

#include <array>

namespace linqora::pembrak
{
// The constants first: everything below in this file copies them while the
// program starts, and within one translation unit that order is guaranteed.
#define LINQORA_PEMBRAK_IDENTIFIER(name) const juce::Identifier name{#name};
#include "models/pembrak/model/data/ParameterIdentifiers.inc"
#undef LINQORA_PEMBRAK_IDENTIFIER

// Returns the identifiers in the order of the .inc list. The reference stays valid until static
// objects are destroyed at exit, so callers need no copy of their own.
const std::vector<juce::Identifier>& allParameterIdentifiers()
{
    // Filled once, on the first call, by expanding each entry to its bare name and a comma. A call
    // from another translation unit's static initialiser could run before the constants above are
    // constructed, and whatever was copied then would stay for the whole run.
    static const std::vector<juce::Identifier> all{
#define LINQORA_PEMBRAK_IDENTIFIER(name) name,
#include "models/pembrak/model/data/ParameterIdentifiers.inc"
#undef LINQORA_PEMBRAK_IDENTIFIER
    };
    return all;
}

namespace
{
// Returns a reference into the table, so the table has to outlive the call; the callers below pass
// function-local statics. Taking the size as a template parameter keeps the bounds check tied to
// the actual table length.
template <std::size_t size>
const juce::Identifier& entryOf(const std::array<juce::Identifier, size>& table, unsigned index)
{
    // A default-constructed Identifier is null, which callers can detect with isNull(). It is
    // static because a reference to it is returned.
    static const juce::Identifier none;
    // The index is unsigned, so a negative number converted by the caller turns into a huge one
    // and also ends at the null identifier.
    return index < table.size() ? table[index] : none;
}
} // namespace

// The track is zero-based: 0 gives Kit_TrackLevel1, 11 gives Kit_TrackLevel12 and 12 gives
// Kit_TrackLevelFx. From 13 on the result is the null identifier.
const juce::Identifier& getTrackLevelIdentifier(unsigned track)
{
    // The order is the lookup itself, so an entry must sit at its track index. Leaving one out
    // would still compile: the later ones would move down and the last slot would hold a null
    // identifier.
    static const std::array<juce::Identifier, 13> table{
        Kit_TrackLevel1, Kit_TrackLevel2,  Kit_TrackLevel3,  Kit_TrackLevel4, Kit_TrackLevel5,
        Kit_TrackLevel6, Kit_TrackLevel7,  Kit_TrackLevel8,  Kit_TrackLevel9, Kit_TrackLevel10,
        Kit_TrackLevel11, Kit_TrackLevel12, Kit_TrackLevelFx};
    return entryOf(table, track);
}

// Zero-based like the track levels, so track 4 gives Kit_LayerMask5. The thirteenth entry is
// numbered here, not named Fx: index 12 gives Kit_LayerMask13.
const juce::Identifier& getLayerMaskIdentifier(unsigned track)
{
    // The thirteen names are copied on the first call; later calls only do the bounds check and
    // the lookup.
    static const std::array<juce::Identifier, 13> table{
        Kit_LayerMask1, Kit_LayerMask2,  Kit_LayerMask3,  Kit_LayerMask4,  Kit_LayerMask5,
        Kit_LayerMask6, Kit_LayerMask7,  Kit_LayerMask8,  Kit_LayerMask9,  Kit_LayerMask10,
        Kit_LayerMask11, Kit_LayerMask12, Kit_LayerMask13};
    return entryOf(table, track);
}

// Uses the same zero-based numbering as the layer masks, so one track index serves all three
// lookups: 12 gives Kit_ChokeMask13, and 13 or more gives the null identifier.
const juce::Identifier& getChokeMaskIdentifier(unsigned track)
{
    static const std::array<juce::Identifier, 13> table{
        Kit_ChokeMask1, Kit_ChokeMask2,  Kit_ChokeMask3,  Kit_ChokeMask4,  Kit_ChokeMask5,
        Kit_ChokeMask6, Kit_ChokeMask7,  Kit_ChokeMask8,  Kit_ChokeMask9,  Kit_ChokeMask10,
        Kit_ChokeMask11, Kit_ChokeMask12, Kit_ChokeMask13};
    return entryOf(table, track);
}
// The lists, after the constants they copy.
const std::vector<juce::Identifier> soundAmpDestinationIds{
    Sound_AmpAttack,    Sound_AmpHold, Sound_AmpDecay,   Sound_AmpSustain,  Sound_AmpRelease, Sound_AmpDelaySend,
    Sound_AmpReverbSend, Sound_AmpPan, Sound_AmpVolume, Sound_AmpPrePost, Sound_AmpMode,    Sound_EnvReset};
// Nine entries without base and width. Keep their order in step with the longer list below, whose
// first nine positions are the same.
const std::vector<juce::Identifier> soundFilterDestinationIds{
    Sound_FilterFrequency, Sound_FilterResonance, Sound_FilterEnvDepth, Sound_FilterEnvDelay,  Sound_FilterAttack,
    Sound_FilterDecay,     Sound_FilterSustain,   Sound_FilterRelease,  Sound_FilterEnvRestart};
// Repeats the nine filter entries at positions 0 to 8 and appends base at 9 and width at 10, so a
// position taken from the shorter list names the same parameter here.
const std::vector<juce::Identifier> soundFilterBaseWidthDestinationIds{
    Sound_FilterFrequency, Sound_FilterResonance, Sound_FilterEnvDepth,   Sound_FilterEnvDelay,
    Sound_FilterAttack,    Sound_FilterDecay,     Sound_FilterSustain,    Sound_FilterRelease,
    Sound_FilterEnvRestart, Sound_FilterBase,     Sound_FilterWidth};
// The waveform sits at position 3, before start and trig. The FX LFO lists order these
// differently, so a position cannot be carried over between sound and FX.
const std::vector<juce::Identifier> soundLfo1DestinationIds{
    Sound_Lfo1Speed, Sound_Lfo1Mult, Sound_Lfo1Fade, Sound_Lfo1Waveform, Sound_Lfo1Start, Sound_Lfo1Trig, Sound_Lfo1Depth};
// Matches the LFO 1 list position by position, so one index names the same kind of parameter in
// both.
const std::vector<juce::Identifier> soundLfo2DestinationIds{
    Sound_Lfo2Speed, Sound_Lfo2Mult, Sound_Lfo2Fade, Sound_Lfo2Waveform, Sound_Lfo2Start, Sound_Lfo2Trig, Sound_Lfo2Depth};
// Holds one entry instead of being empty, so position 0 exists here too. Sound_None is a named
// identifier, unlike the null one that the track lookups return.
const std::vector<juce::Identifier> soundNoneDestinationIds{Sound_None};

// Departs from the sound amp list after the first three entries: position 3 is overdrive here and
// sustain there. Index each list only with positions meant for it.
const std::vector<juce::Identifier> fxAmpDestinationIds{
    FX_AmpAttack,   FX_AmpHold,  FX_AmpDecay,  FX_AmpOverdrive,     FX_AmpDelay2Send,
    FX_AmpReverbSend, FX_AmpBalance, FX_AmpVolume, FX_AmpEnvelopeDepth, FX_AmpEnvReset};
// The first nine entries follow the order of the sound filter lists. Position 9 is the frequency
// pan, where the longer sound list has the filter base.
const std::vector<juce::Identifier> fxFilterDestinationIds{
    FX_FilterFrequency, FX_FilterResonance, FX_FilterEnvDepth, FX_FilterEnvDelay,   FX_FilterAttack,
    FX_FilterDecay,     FX_FilterSustain,   FX_FilterRelease,  FX_FilterEnvRestart, FX_FilterFrequencyPan};
// Start, trig and waveform are at positions 3, 4 and 5, while the sound LFO lists have waveform,
// start and trig there. Speed, mult, fade and depth share their positions with the sound lists.
const std::vector<juce::Identifier> fxLfo1DestinationIds{
    FX_Lfo1Speed, FX_Lfo1Mult, FX_Lfo1Fade, FX_Lfo1Start, FX_Lfo1Trig, FX_Lfo1Waveform, FX_Lfo1Depth};
// Same order as the FX LFO 1 list; a change to one needs the same change in the other to keep
// positions comparable.
const std::vector<juce::Identifier> fxLfo2DestinationIds{
    FX_Lfo2Speed, FX_Lfo2Mult, FX_Lfo2Fade, FX_Lfo2Start, FX_Lfo2Trig, FX_Lfo2Waveform, FX_Lfo2Depth};
// Does not hold every identifier that starts with FX_Delay: FX_DelayOverdrive and FX_DelayDistComp
// are in the distortion list.
const std::vector<juce::Identifier> fxDelayDestinationIds{
    FX_DelayTime,     FX_DelayPingPong, FX_DelayWidth,      FX_DelayFeedback,
    FX_DelayHpFilter, FX_DelayLpFilter, FX_DelayReverbSend, FX_DelayVolume};
// FX_ReverbDistComp is likewise listed under distortion, which leaves seven entries here.
const std::vector<juce::Identifier> fxReverbDestinationIds{
    FX_ReverbPreDelay, FX_ReverbDecayTime, FX_ReverbShelvingFrequency, FX_ReverbShelvingGain,
    FX_ReverbHpFilter, FX_ReverbLpFilter,  FX_ReverbVolume};
// Gathers distortion settings across three name prefixes, so an identifier's prefix does not tell
// which list it belongs to.
const std::vector<juce::Identifier> fxDistortionDestinationIds{
    FX_DistAmount, FX_DistSymmetry, FX_DelayOverdrive, FX_DelayDistComp, FX_ReverbDistComp};
const std::vector<juce::Identifier> fxExtInDestinationIds{
    FX_ExtInInputLevel, FX_ExtInInputBalance, FX_ExtInDelaySend, FX_ExtInReverbSend, FX_ExtInPrePost};
// One entry, as in the sound counterpart, so the list has a valid position 0 and its size is 1,
// not 0.
const std::vector<juce::Identifier> fxNoneDestinationIds{FX_None};

// One line per machine type, in panel order.
const std::array<std::vector<juce::Identifier>, kMachineTypeCount> machineParameterIds{{
    {Sound_MCKickTune, Sound_MCKickSquareModulation, Sound_MCKickTriangleModFdbk, Sound_MCMachinePitchSweep, Sound_MCMachineModulationEnv, Sound_MCKickPunch, Sound_MCKickDecay, Sound_MCKickLevel},
    {Sound_MCSnareTune, Sound_MCSnareInharmonicity, Sound_MCSnareModFdbk, Sound_MCSnarePitchSweep, Sound_MCSnareModulationEnv, Sound_MCSnarePunch, Sound_MCSnareDecay, Sound_MCSnareLevel},
    {Sound_MCMetalTune, Sound_MCMetalTuneOffsetA, Sound_MCMetalModulation, Sound_MCMetalTuneOffsetB, Sound_MCMetalModulationEnv, Sound_MCMetalPunch, Sound_MCMetalDecay, Sound_MCMetalLevel},
    {Sound_MCPercTune, Sound_MCPercInharmonicity, Sound_MCPercModulation, Sound_MCPercPitchSweep, Sound_MCPercModulationEnv, Sound_MCPercPunch, Sound_MCPercDecay, Sound_MCPercLevel},
    {Sound_MCToneTune, Sound_MCToneModRatio, Sound_MCToneModulation, Sound_MCToneFeedback, Sound_MCToneModulationEnv, Sound_MCTonePunch, Sound_MCToneDecay, Sound_MCToneLevel},
    {Sound_MCChordTune, Sound_MCChordChordOscBalance, Sound_MCChordModeChord, Sound_MCChordWaveSweep, Sound_MCChordFilterEnvelope, Sound_MCChordPunch, Sound_MCChordDecay, Sound_MCChordLevel},
    {Sound_MCSnare2Tune, Sound_MCSnare2Color, Sound_MCSnare2Shape, Sound_MCSnare2Sweep, Sound_MCSnare2Contour, Sound_MCSnare2Punch, Sound_MCSnare2Decay, Sound_MCSnare2Level},
    {Sound_MCClapTune, Sound_MCClapColor, Sound_MCClapSweep, Sound_MCClapShape, Sound_MCClapContour, Sound_MCClapPunch, Sound_MCClapDecay, Sound_MCClapLevel},
    {Sound_BdHardLevel, Sound_BdHardTune, Sound_BdHardDecayTime, Sound_BdHardHoldTime, Sound_BdHardSweepTime, Sound_BdHardSnapAmount, Sound_BdHardWaveform, Sound_BdHardTickLevel},
    {Sound_BdClassicLevel, Sound_BdClassicTune, Sound_BdClassicDecayTime, Sound_BdClassicHoldTime, Sound_BdClassicSweepTime, Sound_BdClassicSweepDepth, Sound_BdClassicWaveform, Sound_BdClassicTransient},
    {Sound_BdFmLevel, Sound_BdFmTune, Sound_BdFmDecayTime, Sound_BdFmFmAmount, Sound_BdFmSweepTime, Sound_BdFmFmSweepTime, Sound_BdFmFmDecayTime, Sound_BdFmFmTune},
    {Sound_BdPlasticLevel, Sound_BdPlasticTune, Sound_BdPlasticDecayTime, Sound_BdPlasticModulationType, Sound_BdPlasticModulationLevel, Sound_BdPlasticSweepTime, Sound_BdPlasticSweepDepth, Sound_BdPlasticTickLevel},
    {Sound_BdSilkyLevel, Sound_BdSilkyTune, Sound_BdSilkyDecayTime, Sound_BdSilkyHoldTime, Sound_BdSilkySweepTime, Sound_BdSilkySweepDepth, Sound_BdSilkyDustLevel, Sound_BdSilkyVCOClick},
    {Sound_BdSharpLevel, Sound_BdSharpTune, Sound_BdSharpDecayTime, Sound_BdSharpHoldTime, Sound_BdSharpSweepTime, Sound_BdSharpSweepDepth, Sound_BdSharpWaveform, Sound_BdSharpTickLevel},
    {Sound_SdHardLevel, Sound_SdHardTune, Sound_SdHardDecayTime, Sound_SdHardSweepDepth, Sound_SdHardTickLevel, Sound_SdHardNoiseDecay, Sound_SdHardNoiseLevel, Sound_SdHardSweepTime},
    {Sound_SdClassicLevel, Sound_SdClassicTune, Sound_SdClassicDecayTime, Sound_SdClassicDetune, Sound_SdClassicSnapAmount, Sound_SdClassicNoiseDecay, Sound_SdClassicNoiseLevel, Sound_SdClassicOscBalance},
    {Sound_SdFmLevel, Sound_SdFmTune, Sound_SdFmDecayTime, Sound_SdFmFmTune, Sound_SdFmFmDecayTime, Sound_SdFmNoiseDecay, Sound_SdFmNoiseLevel, Sound_SdFmFmAmount},
    {Sound_SdNaturalLevel, Sound_SdNaturalTune, Sound_SdNaturalBodyDecay, Sound_SdNaturalNoiseDecay, Sound_SdNaturalNoiseBalance, Sound_SdNaturalNoiseLPF, Sound_SdNaturalNoiseHPF, Sound_SdNaturalNoiseResonance},
    {Sound_RsHardLevel, Sound_RsHardTune, Sound_RsHardDecayTime, Sound_RsHardSweepDepth, Sound_RsHardTickLevel, Sound_RsHardNoiseLevel, Sound_RsHardSymmetry, Sound_RsHardSweepTime},
    {Sound_RsClassicLevel, Sound_RsClassicTune1, Sound_RsClassicDecayTime, Sound_RsClassicOscBalance, Sound_RsClassicTune2, Sound_RsClassicSymmetry, Sound_RsClassicNoiseLevel, Sound_RsClassicTickLevel},
    {Sound_DVCOLevel, Sound_DVCOOsc1Tune, Sound_DVCOOsc1Decay, Sound_DVCOOsc2Detune, Sound_DVCOOsc2Decay, Sound_DVCOBend, Sound_DVCOBalance, Sound_DVCOOscConfig},
    {Sound_ClapClassicLevel, Sound_ClapClassicNoiseTone, Sound_ClapClassicNoiseDecay, Sound_ClapClassicNumber, Sound_ClapClassicRate, Sound_ClapClassicNoiseLevel, Sound_ClapClassicRandom, Sound_ClapClassicDecay},
    {Sound_ChClassicLevel, Sound_ChClassicTune, Sound_ChClassicDecayTime, Sound_ChClassicNoiseColor},
    {Sound_OhClassicLevel, Sound_OhClassicTune, Sound_OhClassicDecayTime, Sound_OhClassicNoiseColor},
    {Sound_CyClassicLevel, Sound_CyClassicTune, Sound_CyClassicDecay, Sound_CyClassicNoiseColor, Sound_CyClassicTone},
    {Sound_CbClassicLevel, Sound_CbClassicTune, Sound_CbClassicDecayTime, Sound_CbClassicDetune},
    {Sound_ChMetallicLevel, Sound_ChMetallicTune, Sound_ChMetallicDecayTime},
    {Sound_OhMetallicLevel, Sound_OhMetallicTune, Sound_OhMetallicDecayTime},
    {Sound_CyMetallicLevel, Sound_CyMetallicTune, Sound_CyMetallicDecayTime, Sound_CyMetallicTone, Sound_CyMetallicTransientDecay},
    {Sound_CbMetallicLevel, Sound_CbMetallicTune, Sound_CbMetallicDecay, Sound_CbMetallicDetune},
    {Sound_CyRideLevel, Sound_CyRideTune, Sound_CyRideTailDecay, Sound_CyRideType, Sound_CyRideHitDecay, Sound_CyRideComponent1, Sound_CyRideComponent2, Sound_CyRideComponent3},
    {Sound_HhBasicLevel, Sound_HhBasicTune, Sound_HhBasicDecayTime, Sound_HhBasicTone, Sound_HhBasicTransientDecay, Sound_HhBasicOscReset},
    {Sound_NoiseGenLevel, Sound_NoiseGenLPFreq, Sound_NoiseGenDecayTime, Sound_NoiseGenHPFreq, Sound_NoiseGenLPReso, Sound_NoiseGenAttackTime, Sound_NoiseGenSweepTime, Sound_NoiseGenSweepDepth},
    {Sound_ImpulseLevel, Sound_ImpulseAttackTime, Sound_ImpulseDecayTime, Sound_ImpulsePolarity},
    {},
    {},
    {Sound_MCToyTune, Sound_MCToyStructure, Sound_MCToyImpact, Sound_MCToyBrightness, Sound_MCToyPartialDecay, Sound_MCToyPunch, Sound_MCToyDecay, Sound_MCToyLevel},
    {Sound_MCBitsTune, Sound_MCBitsDetune, Sound_MCBitsBalance, Sound_MCBitsSampleRateRedux, Sound_MCBitsWaveform, Sound_MCBitsBitRedux, Sound_MCBitsDecay, Sound_MCBitsLevel},
    {Sound_SuperSawTune, Sound_SuperSawDeune, Sound_SuperSawMix, Sound_SuperSawDecay, Sound_SuperSawNoiseModulation, Sound_SuperSawLFOMod, Sound_SuperSawOscSub, Sound_SuperSawOverdrive},
    {Sound_VCOTune, Sound_VCOOsc2Detune, Sound_VCOOsc2Level, Sound_VCODecay, Sound_VCOWaveform1, Sound_VCOWaveform2, Sound_VCONoiseLevel, Sound_VCOOverdrive},
    {Sound_SyChipTune, Sound_SyChipWaveform, Sound_SyChipSpeed, Sound_SyChipDecay, Sound_SyChipOffset2, Sound_SyChipOffset3, Sound_SyChipOffset4, Sound_SyChipLevel},
    {Sound_BdAcousticTune, Sound_BdAcousticLevel, Sound_BdAcousticHoldTime, Sound_BdAcousticDecay, Sound_BdAcousticImpact, Sound_BdAcousticWaveform, Sound_BdAcousticSweepDepth, Sound_BdAcousticSweepTime},
    {Sound_SdAcousticTune, Sound_SdAcousticLevel, Sound_SdAcousticDecay, Sound_SdAcousticNoiseDecay, Sound_SdAcousticHoldTime, Sound_SdAcousticNoiseLevel, Sound_SdAcousticImpact, Sound_SdAcousticSweepDepth},
    {Sound_HhLabLevel, Sound_HhLabTune1, Sound_HhLabDecay, Sound_HhLabTune2, Sound_HhLabTune3, Sound_HhLabTune4, Sound_HhLabTune5, Sound_HhLabTune6},
    {Sound_SpTwinshotTune1, Sound_SpTwinshotSlot1, Sound_SpTwinshotFilter, Sound_SpTwinshotMix, Sound_SpTwinshotTune2, Sound_SpTwinshotSlot2, Sound_SpTwinshotOverdrive, Sound_SpTwinshotDecay},
}};
} // namespace linqora::pembrak
