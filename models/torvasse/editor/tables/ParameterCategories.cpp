/*
 * Answers three questions about parameter menus with switches over plain ints: which categories a
 * kind of menu holds, what a category is called and which identifiers it lists. A caller walks the
 * result of getParameterCategories and hands each value to the other two functions, as
 * fillParameterMenu does. The fixed identifier lists are function-local statics handed out as
 * copies, while the machine's title and list are looked up by machine number on each call.
 */
#include "models/torvasse/editor/tables/ParameterCategories.h"

#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

namespace linqora::torvasse
{
namespace
{
using Ids = std::vector<juce::Identifier>;

// Built on first use: the identifier constants are another file's statics.
const Ids& sampleIds()
{
    // The language runs this initialisation once, even if two threads arrive together; afterwards
    // the list is only read.
    static const Ids ids{Sound_SampleTune,  Sound_SampleFineTune, Sound_SampleSlot, Sound_SampleBitReduction,
                         Sound_SampleStart, Sound_SampleEnd,      Sound_SampleLoop, Sound_SampleLevel};
    return ids;
}

const Ids& ampIds()
{
    static const Ids ids{Sound_AmpAttack, Sound_AmpHold,     Sound_AmpDecay,      Sound_AmpOverdrive,
                         Sound_AmpVolume, Sound_AmpPan,      Sound_AccentLevel,   Sound_AmpDelaySend,
                         Sound_AmpReverbSend};
    return ids;
}

const Ids& filterIds()
{
    static const Ids ids{Sound_FilterEnvDepth, Sound_FilterAttack,  Sound_FilterDecay,     Sound_FilterSustain,
                         Sound_FilterType,     Sound_FilterRelease, Sound_FilterFrequency, Sound_FilterResonance};
    return ids;
}

const Ids& soundLfoIds()
{
    static const Ids ids{Sound_LfoMult, Sound_LfoWaveform, Sound_LfoTrig, Sound_LfoSpeed,
                         Sound_LfoFade, Sound_LfoStart,    Sound_LfoDepth};
    return ids;
}

const Ids& delayIds()
{
    static const Ids ids{FX_DelayTime,     FX_DelayPingPong, FX_DelayWidth,      FX_DelayFeedback,
                         FX_DelayLpFilter, FX_DelayHpFilter, FX_DelayReverbSend, FX_DelayVolume};
    return ids;
}

const Ids& reverbIds()
{
    static const Ids ids{FX_ReverbPreDelay, FX_ReverbDecayTime, FX_ReverbShelvingFrequency, FX_ReverbShelvingGain,
                         FX_ReverbLpFilter, FX_ReverbHpFilter,  FX_ReverbVolume};
    return ids;
}

const Ids& distIds()
{
    // The delay's overdrive and the distortion compensation of delay and reverb are listed here
    // and not in delayIds or reverbIds, so no parameter turns up in two sub-menus.
    static const Ids ids{FX_DistAmount, FX_DistSymmetry, FX_DelayOverdrive, FX_DelayDistComp, FX_ReverbDistComp};
    return ids;
}

const Ids& compressorIds()
{
    static const Ids ids{FX_CompressorThreshold, FX_CompressorAttack,      FX_CompressorRelease, FX_CompressorMakeupGain,
                         FX_CompressorRatio,     FX_CompressorSidechainEq, FX_CompressorMix,     FX_CompressorVolume};
    return ids;
}

const Ids& fxLfoIds()
{
    // Unlike the sound LFO's list, this one also offers the destination.
    static const Ids ids{FX_LfoSpeed, FX_LfoMult,      FX_LfoFade, FX_LfoStart,
                         FX_LfoTrig,  FX_LfoWaveform, FX_LfoDest, FX_LfoDepth};
    return ids;
}
} // namespace

std::vector<int> getParameterCategories(int kind)
{
    using C = ParameterCategory;
    // An odd kind is the even one before it with Lfo added at the end. Kind 3 gives 32, 64, 128,
    // 256, 16, so the order is the menu's and not that of the flag values.
    switch (kind)
    {
    case 0:
        return {C::Machine, C::Sample, C::Filter, C::Amp};
    case 1:
        return {C::Machine, C::Sample, C::Filter, C::Amp, C::Lfo};
    case 2:
        return {C::Delay, C::Reverb, C::Dist, C::Compressor};
    case 3:
        return {C::Delay, C::Reverb, C::Dist, C::Compressor, C::Lfo};
    default:
        return {};
    }
}

juce::String getParameterCategoryTitle(int category, int machine)
{
    using C = ParameterCategory;
    // Flags are compared as whole values: Sample and Amp combined make 3, which matches no case
    // and ends as "Error".
    switch (category)
    {
    case C::Sample:
        return "Sample";
    case C::Amp:
        return "Amp";
    case C::Filter:
        return "Filter";
    case C::Machine:
        return Torvasse::getMachineCodeAndName(machine).first;
    case C::Lfo:
        return "Lfo";
    case C::Delay:
        return "Delay";
    case C::Reverb:
        return "Reverb";
    case C::Dist:
        return "Dist";
    case C::Compressor:
        return "Compressor";
    case C::Empty:
        return "Empty";
    default:
        return "Error";
    }
}

std::vector<juce::Identifier> getParameterCategoryIdentifiers(int category, bool fxTrack, int machine)
{
    using C = ParameterCategory;
    // A category of the other kind of track gives an empty list, not an error. Lfo is the one
    // category both kinds share, so there fxTrack picks between two lists. Empty has a title above
    // but falls to the default here.
    switch (category)
    {
    case C::Sample:
        return fxTrack ? Ids{} : sampleIds();
    case C::Amp:
        return fxTrack ? Ids{} : ampIds();
    case C::Filter:
        return fxTrack ? Ids{} : filterIds();
    case C::Machine:
        return fxTrack ? Ids{} : Torvasse::getMachineParameterIds(machine);
    case C::Lfo:
        return fxTrack ? fxLfoIds() : soundLfoIds();
    case C::Delay:
        return fxTrack ? delayIds() : Ids{};
    case C::Reverb:
        return fxTrack ? reverbIds() : Ids{};
    case C::Dist:
        return fxTrack ? distIds() : Ids{};
    case C::Compressor:
        return fxTrack ? compressorIds() : Ids{};
    default:
        return {};
    }
}
} // namespace linqora::torvasse
