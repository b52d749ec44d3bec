/*
 * Builds the panel of each machine type, ties it to the sound's parameters and registers it with
 * the host, which shows one at a time. The identifier tables drive the binding: a type selects a
 * table, each entry becomes a parameter handle at the same index, and the panel receives the
 * handles in that order. A table, the parameter count of its panel and the order in which the
 * panel reads its slots therefore have to change together. The constructor makes all the panels up
 * front, so a later switch only picks among existing ones.
 */
#include "models/marrowin2/editor/MachinePanel.h"

#include "models/marrowin2/editor/FmDrumPanel.h"
#include "models/marrowin2/editor/SwarmerPanel.h"
#include "models/marrowin2/editor/WavetonePanel.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include "models/marrowin/editor/fm/FmTonePanel.h"

#include "editor/components/panels/MidiMachinePanel.h"
#include "foundation/VostrelLogger.h"

#include <memory>
#include <utility>
#include <vector>

namespace linqora::marrowin2
{
namespace
{
template <size_t N>
using Parameters = std::array<ParameterPtr, N>;

// Slot i of the result is the handle for ids[i]. The span is read without a length check, so it
// must hold at least N entries; a shorter table would be read past its end.
template <size_t N>
Parameters<N> makeParameters(Marrowin2AudioProcessor& processor, Ferrowane::Sound& sound,
                             std::span<const juce::Identifier> ids)
{
    Parameters<N> parameters;
    for (size_t i = 0; i < N; ++i)
        parameters[i] = makeGuiParameter(processor, sound, ids[i]);
    return parameters;
}

// Unpacks the array into separate arguments, p[0], p[1] and so on, because setupIds takes the
// handles one by one. The index sequence carries no data; it is there so that the compiler can
// deduce the indices, and with them the array's size.
template <size_t... I>
void bindFmTone(marrowin::gui_widgets::FmTonePanel& panel, const Parameters<sizeof...(I)>& p,
                std::index_sequence<I...>)
{
    panel.setupIds(p[I]...);
}

// Works for a panel type that can be built without arguments and offers kParameters and
// bindParameters. The count comes from the panel while the identifiers come from the table, so
// kParameters must not exceed the table's length.
template <typename Panel>
std::shared_ptr<juce::Component> makeBound(Marrowin2AudioProcessor& processor, Ferrowane::Sound& sound,
                                           std::span<const juce::Identifier> ids)
{
    auto panel = std::make_shared<Panel>();
    panel->bindParameters(makeParameters<Panel::kParameters>(processor, sound, ids));
    return panel;
}
} // namespace

// The span points into function-local static vectors, which are built on the first call and live
// until the program ends, so callers may keep it without owning anything.
std::span<const juce::Identifier> machinePanelIdentifiers(int machineType)
{
    // The position of an entry is its meaning to the panel: swapping two lines still compiles but
    // puts each control on the other's parameter.
    static const std::vector<juce::Identifier> fmTone{
        Sound_FmARatio,        Sound_FmBRatio,        Sound_FmCRatio,        Sound_FmHarmonics,
        Sound_FmDetune,        Sound_FmFeedback,      Sound_FmAAttack,       Sound_FmADecay,
        Sound_FmAEnd,          Sound_FmALevel,        Sound_FmADelay,        Sound_FmAEnvReset,
        Sound_FmATrig,         Sound_FmBAttack,       Sound_FmBDecay,        Sound_FmBEnd,
        Sound_FmBLevel,        Sound_FmBDelay,        Sound_FmBEnvReset,     Sound_FmBTrig,
        Sound_FmPhaseReset,    Sound_FmAlgorithm,     Sound_FmMix,           Sound_FmCRatioOffset,
        Sound_FmARatioOffset,  Sound_FmB1RatioOffset, Sound_FmB2RatioOffset, Sound_FmAKeyScale,
        Sound_FmB1KeyScale,    Sound_FmB2KeyScale};
    static const std::vector<juce::Identifier> wavetone{
        Sound_VaOsc1Tune,    Sound_VaOsc1Waveform,     Sound_VaOsc1PhaseDist, Sound_VaOsc1Level,
        Sound_VaOsc1LinearOffset, Sound_VaOsc1WaveTable, Sound_VaOsc2Tune,  Sound_VaOsc2Waveform,
        Sound_VaOsc2PhaseDist, Sound_VaOsc2Level,      Sound_VaOsc2LinearOffset, Sound_VaOsc2WaveTable,
        Sound_VaOscMod,      Sound_VaOscPhaseReset,    Sound_VaOscDrift,      Sound_VaNoiseAttack,
        Sound_VaNoiseHold,   Sound_VaNoiseDecay,       Sound_VaNoiseLevel,    Sound_VaNoiseBase,
        Sound_VaNoiseWidth,  Sound_VaNoiseType,        Sound_VaNoiseCharacter};
    static const std::vector<juce::Identifier> fmDrum{
        Sound_DrumTune,        Sound_DrumSweep,          Sound_DrumSweepDepth, Sound_DrumAlgo,
        Sound_DrumWave1,       Sound_DrumWave2,          Sound_DrumFeedback,   Sound_DrumFold,
        Sound_DrumDecay1,      Sound_DrumEnd1,           Sound_DrumRatio1,     Sound_DrumMod1,
        Sound_DrumDecay2,      Sound_DrumEnd2,           Sound_DrumRatio2,     Sound_DrumMod2,
        Sound_DrumBodyHold,    Sound_DrumBodyDecay,      Sound_DrumPhaseWave1, Sound_DrumBodyLevel,
        Sound_DrumNoiseReset,  Sound_DrumNoiseRingMod,   Sound_DrumNoiseHold,  Sound_DrumNoiseDecay,
        Sound_DrumTransient,   Sound_DrumTransientLevel, Sound_DrumNoiseBase,  Sound_DrumNoiseWidth,
        Sound_DrumNoiseGrain,  Sound_DrumNoiseLevel};
    static const std::vector<juce::Identifier> swarmer{
        Sound_SwarmerTune,      Sound_SwarmerWaveSwarm, Sound_SwarmerSubOctave, Sound_SwarmerWaveMain,
        Sound_SwarmerAnimation, Sound_SwarmerDetune,    Sound_SwarmerMix,       Sound_SwarmerNoiseMod};
    switch (machineType)
    {
    case kFmToneMachine:
        return fmTone;
    case kWavetoneMachine:
        return wavetone;
    case kFmDrumMachine:
        return fmDrum;
    case kSwarmerMachine:
        return swarmer;
    default:
        return {};
    }
}

MachinePanel::MachinePanel(Marrowin2AudioProcessor& owner, Ferrowane::Sound& soundObject)
    : MachinePanelHost(owner, &soundObject), processor(owner), sound(soundObject)
{
    // This has to run in the body, after the members are set, since createPanel uses both the
    // processor and the sound.
    for (int type : kMachineTypes)
        createPanel(type);
    // Comes after the loop so that the panel to show is already registered; the front entry is the
    // FM tone machine.
    switchToMachineType(kMachineTypes.front());
}

MachinePanel::~MachinePanel() = default;

void MachinePanel::createPanel(int machineType)
{
    // Must equal the length of the fmTone table, thirty entries, and the number of handles
    // setupIds is given.
    constexpr size_t kFmToneParameters = 30;
    const auto ids = machinePanelIdentifiers(machineType);
    std::shared_ptr<juce::Component> panel;
    switch (machineType)
    {
    case kFmToneMachine:
    {
        auto fmTone = std::make_shared<marrowin::gui_widgets::FmTonePanel>();
        bindFmTone(*fmTone, makeParameters<kFmToneParameters>(processor, sound, ids),
                   std::make_index_sequence<kFmToneParameters>());
        panel = std::move(fmTone);
        break;
    }
    case kWavetoneMachine:
        panel = makeBound<WavetonePanel>(processor, sound, ids);
        break;
    case kFmDrumMachine:
        panel = makeBound<FmDrumPanel>(processor, sound, ids);
        break;
    case kSwarmerMachine:
        panel = makeBound<SwarmerPanel>(processor, sound, ids);
        break;
    // The only panel built without parameters; the identifier span is empty for this type and
    // stays unused.
    case kMidiMachine:
        panel = std::make_shared<editor_components::MidiMachinePanel>();
        break;
    default:
        foundation::getGlobalLogger()->error("No panel for machine type: {}", machineType);
        // Leaves before addMachinePanel, so the host is not handed a null panel.
        return;
    }
    addMachinePanel(machineType, std::move(panel));
}

void MachinePanel::resized()
{
    // Sizes the hidden panels as well as the shown one, so a switch finds its panel already laid
    // out.
    for (const auto& [type, panel] : getPanels())
        panel->setBounds(getLocalBounds());
}
} // namespace linqora::marrowin2
