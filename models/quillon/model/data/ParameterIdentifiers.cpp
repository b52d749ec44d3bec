/*
 * Defines the parameter identifiers and the ordered lists built from them. One include file is
 * expanded twice, first into the constants and then into the list of them all, so the two cannot
 * drift apart. The other functions pick or arrange those constants by machine, device number,
 * track or modulation target. Each returns a reference to a static built on its first call, which
 * stays valid until program exit.
 */
#include "models/quillon/model/data/ParameterIdentifiers.h"

namespace linqora::quillon
{
// The identifier's text is the constant's own name, so renaming a constant also changes the text.
// The functions below copy these constants on first use and must not be called before they are
// constructed, for instance from another source file's static initialisation.
#define LINQORA_QUILLON_IDENTIFIER(name) const juce::Identifier name{#name};
#include "models/quillon/model/data/ParameterIdentifiers.inc"
#undef LINQORA_QUILLON_IDENTIFIER

namespace
{
// Lookups return references, so a miss needs a lasting null identifier to refer to; callers detect
// it with isNull().
const juce::Identifier& noIdentifier()
{
    static const juce::Identifier none;
    return none;
}
} // namespace

const std::vector<juce::Identifier>& allParameterIdentifiers()
{
    static const std::vector<juce::Identifier> all{
#define LINQORA_QUILLON_IDENTIFIER(name) name,
#include "models/quillon/model/data/ParameterIdentifiers.inc"
#undef LINQORA_QUILLON_IDENTIFIER
    };
    return all;
}

const std::array<juce::Identifier, 8>& machineParameterIdentifiers(MachineType machine)
{
    using Words = std::array<juce::Identifier, 8>;
    // The outer order follows the machine type's values and the inner order the record's words,
    // index 0 being device 17. Both are used as indices, so neither may be rearranged.
    static const std::array<Words, kMachineTypeCount> machines{{
        {Sound_SampleTune, Sound_SamplePlayMode, Sound_SampleBitReduction, Sound_SampleSlot, Sound_SampleStart,
         Sound_SampleLength, Sound_SampleLoopPos, Sound_SampleLevel},
        {Sound_WarpTune, Sound_WarpPlayMode, Sound_WarpBitReduction, Sound_WarpSampleSlot, Sound_WarpSegSize,
         Sound_WarpAlgorithm, Sound_WarpBars, Sound_WarpLevel},
        {Sound_RepitchTune, Sound_RepitchPlayMode, Sound_RepitchBitReduction, Sound_RepitchSampleSlot,
         Sound_RepitchStart, Sound_RepitchLength, Sound_RepitchBars, Sound_RepitchLevel},
        {Sound_SliceTune, Sound_SlicePlayMode, Sound_SliceBitReduction, Sound_SliceSampleSlot, Sound_SliceSelect,
         Sound_SliceAmount, Sound_SliceGrid, Sound_SliceLevel},
    }};
    // A value outside the four machines falls back to the sample player's words, unlike the lookup
    // by device number below, which answers with the null identifier.
    const int index = isMachineType(machine) ? static_cast<int>(machine) : 0;
    return machines[static_cast<std::size_t>(index)];
}

const juce::Identifier& machineParameterIdentifier(int machineType, int deviceNumber)
{
    // Device 17 gives word 0 and device 24 word 7; 16 gives -1 and 25 gives 8, both refused.
    // Machine 1 with device 21 gives word 4, the warp's segment size.
    const int word = deviceNumber - 17;
    if (! isMachineType(machineType) || word < 0 || word >= 8)
        return noIdentifier();
    return machineParameterIdentifiers(static_cast<MachineType>(machineType))[static_cast<std::size_t>(word)];
}

const std::vector<juce::Identifier>& lfo1Destinations()
{
    // The order is this list's own: slice comes before warp and repitch, and the filter's width
    // before its base, where the separate filter list has the base first.
    static const std::vector<juce::Identifier> list{
        Sound_SampleTune, Sound_SamplePlayMode, Sound_SampleBitReduction, Sound_SampleSlot, Sound_SampleStart,
        Sound_SampleLength, Sound_SampleLoopPos, Sound_SampleLevel,
        Sound_FilterEnvDepth, Sound_FilterAttack, Sound_FilterDecay, Sound_FilterSustain, Sound_FilterType,
        Sound_FilterRelease, Sound_FilterFrequency, Sound_FilterResonance, Sound_FilterWidth, Sound_FilterBase,
        Sound_FilterEnvDelay, Sound_FilterRedux, Sound_FilterReduxRouting,
        Sound_AmpAttack, Sound_AmpHold, Sound_AmpDecay, Sound_AmpOverdrive, Sound_AmpVolume, Sound_AmpPan,
        Sound_AmpDelaySend, Sound_AmpReverbSend,
        Sound_SliceTune, Sound_SlicePlayMode, Sound_SliceBitReduction, Sound_SliceSampleSlot, Sound_SliceSelect,
        Sound_SliceAmount, Sound_SliceGrid, Sound_SliceLevel,
        // The warp's algorithm is listed before its segment size, unlike the record's words.
        Sound_WarpTune, Sound_WarpPlayMode, Sound_WarpBitReduction, Sound_WarpSampleSlot, Sound_WarpAlgorithm,
        Sound_WarpSegSize, Sound_WarpBars, Sound_WarpLevel,
        Sound_RepitchTune, Sound_RepitchPlayMode, Sound_RepitchBitReduction, Sound_RepitchSampleSlot,
        Sound_RepitchStart, Sound_RepitchLength, Sound_RepitchBars, Sound_RepitchLevel,
    };
    return list;
}

const std::vector<juce::Identifier>& lfo2Destinations()
{
    static const std::vector<juce::Identifier> list = [] {
        // The first LFO's eight parameters come first, which moves every entry of its own list up
        // by eight: the sample tune, index 0 there, is index 8 here.
        std::vector<juce::Identifier> targets{Sound_LfoSpeed, Sound_LfoMult,     Sound_LfoFade, Sound_LfoStart,
                                              Sound_LfoTrig,  Sound_LfoWaveform, Sound_LfoDest, Sound_LfoDepth};
        const auto& lfo1 = lfo1Destinations();
        targets.insert(targets.end(), lfo1.begin(), lfo1.end());
        return targets;
    }();
    return list;
}

const std::vector<juce::Identifier>& filterDestinations()
{
    static const std::vector<juce::Identifier> list{
        Sound_FilterEnvDepth, Sound_FilterAttack,       Sound_FilterDecay,     Sound_FilterSustain, Sound_FilterType,
        Sound_FilterRelease,  Sound_FilterFrequency,    Sound_FilterResonance, Sound_FilterBase,    Sound_FilterWidth,
        Sound_FilterEnvDelay, Sound_FilterRedux,        Sound_FilterReduxRouting,
    };
    return list;
}

const std::vector<juce::Identifier>& machineDestinations(int machineType)
{
    static const std::array<std::vector<juce::Identifier>, kMachineTypeCount> lists = [] {
        std::array<std::vector<juce::Identifier>, kMachineTypeCount> made;
        for (int type = 0; type < kMachineTypeCount; ++type)
        {
            const auto& words = machineParameterIdentifiers(static_cast<MachineType>(type));
            made[static_cast<std::size_t>(type)].assign(words.begin(), words.end());
        }
        auto& warp = made[static_cast<std::size_t>(kMachineWarp)];
        // Moves the algorithm ahead of the segment size, to match the order in the LFO lists. Only
        // this copy is changed; the record's word order, which the device lookup needs, stays as
        // it was.
        std::swap(warp[4], warp[5]);
        return made;
    }();
    // An unknown machine type gets the sample player's list, so the result is never empty.
    const int index = isMachineType(machineType) ? machineType : 0;
    return lists[static_cast<std::size_t>(index)];
}

const std::vector<juce::Identifier>& ampDestinations()
{
    static const std::vector<juce::Identifier> list{Sound_AmpAttack,    Sound_AmpHold, Sound_AmpDecay,
                                                    Sound_AmpOverdrive, Sound_AmpVolume, Sound_AmpPan,
                                                    Sound_AmpDelaySend, Sound_AmpReverbSend};
    return list;
}

const std::vector<juce::Identifier>& lfo1ParameterDestinations()
{
    static const std::vector<juce::Identifier> list{Sound_LfoMult,  Sound_LfoWaveform, Sound_LfoTrig, Sound_LfoSpeed,
                                                    Sound_LfoFade,  Sound_LfoStart,    Sound_LfoDest, Sound_LfoDepth};
    return list;
}

const juce::Identifier& kitTrackLevelIdentifier(int track)
{
    static const std::array<juce::Identifier, 8> levels{Kit_TrackLevel1, Kit_TrackLevel2, Kit_TrackLevel3,
                                                        Kit_TrackLevel4, Kit_TrackLevel5, Kit_TrackLevel6,
                                                        Kit_TrackLevel7, Kit_TrackLevel8};
    // The cast lets one comparison refuse both ends: -1 becomes a huge unsigned number and fails
    // just as 8 does. Tracks count from zero, so track 0 gives Kit_TrackLevel1.
    const auto index = static_cast<unsigned>(track);
    return index < levels.size() ? levels[index] : noIdentifier();
}

const juce::Identifier& kitPatternMuteIdentifier(int track)
{
    static const std::array<juce::Identifier, 8> mutes{Kit_PatternTrackMute1, Kit_PatternTrackMute2,
                                                       Kit_PatternTrackMute3, Kit_PatternTrackMute4,
                                                       Kit_PatternTrackMute5, Kit_PatternTrackMute6,
                                                       Kit_PatternTrackMute7, Kit_PatternTrackMute8};
    const auto index = static_cast<unsigned>(track);
    return index < mutes.size() ? mutes[index] : noIdentifier();
}
} // namespace linqora::quillon
