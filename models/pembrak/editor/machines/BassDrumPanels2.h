#pragma once

// The other bass drum panels of the analog tracks: BD FM (two oscillators,
// one modulating the other), BD Hard (three waveforms), BD Plastic (two
// kinds of modulation between its oscillators), BD Sharp (six waveforms with
// a free-running or reset oscillator, like BD Acoustic) and BD Silky.

#include "models/pembrak/editor/machines/BassDrumPanels.h"
#include "models/pembrak/editor/machines/MachinePanel.h"
#include "models/pembrak/editor/machines/SelectorPanel.h"

namespace linqora::pembrak
{
constexpr int kBassDrumHardType = 8;
constexpr int kBassDrumFMType = 10;
constexpr int kBassDrumPlasticType = 11;
constexpr int kBassDrumSilkyType = 12;
constexpr int kBassDrumSharpType = 13;

class BassDrumFMPanel final : public MachinePanel
{
public:
    BassDrumFMPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~BassDrumFMPanel() override;
};

class BassDrumSilkyPanel final : public MachinePanel
{
public:
    BassDrumSilkyPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~BassDrumSilkyPanel() override;
};

class BassDrumHardPanel final : public editor_components::WaveformSelectorPanel<MachinePanel>
{
public:
    BassDrumHardPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};

// Modulation type "0" (linear FM) or "1" (FM with ring modulation).
class BassDrumPlasticPanel final : public SelectorPanel
{
public:
    using ModulationTypeComponent = ButtonRowSelector;

    BassDrumPlasticPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);

    void resized() override;

    ModulationTypeComponent& modulationType = selector;
};

class BassDrumSharpPanel final : public ResetWaveformPanel
{
public:
    BassDrumSharpPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};
} // namespace linqora::pembrak
