#pragma once

// The Torvasse's bass drum panels: BD Hard (machine 0) and BD Classic (1)
// with three waveforms, BD Classic's transient kind and level packed into one
// parameter, BD FM (13) with its widened and shifted columns, BD Plastic (21)
// with its two modulation types, the plain BD Silky (22), and BD Sharp (26)
// and BD Acoustic (30) with six waveforms over a Reset switch.

#include "editor/components/panels/BassDrumColumns.h"
#include "editor/components/panels/SelectorPanel.h"
#include "models/torvasse/editor/machine-panels/TorvasseMachinePanel.h"

namespace linqora::torvasse
{
class BassDrumHardPanel final : public editor_components::WaveformSelectorPanel<TorvasseMachinePanel>
{
public:
    static constexpr int kMachine = 0;
    BassDrumHardPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                      ModulationPopupMenu& menu);
};

class BassDrumClassicPanel final : public editor_components::TransientPanel<TorvasseMachinePanel>
{
public:
    static constexpr int kMachine = 1;
    BassDrumClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                         ModulationPopupMenu& menu);

private:
    void placeTransient(juce::Rectangle<int> box) override;
};

class BassDrumFMPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 13;
    BassDrumFMPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track, ModulationPopupMenu& menu);
};

// Modulation type "A" (linear FM between the oscillators) or "B" (FM with
// ring modulation).
class BassDrumPlasticPanel final : public editor_components::SelectorPanel<TorvasseMachinePanel>
{
public:
    static constexpr int kMachine = 21;
    using ModulationTypeComponent = editor_components::ButtonRowSelector;

    BassDrumPlasticPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                         ModulationPopupMenu& menu);

    void resized() override;

    ModulationTypeComponent& modulationType = selector;
};

class BassDrumSilkyPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 22;
    BassDrumSilkyPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                       ModulationPopupMenu& menu);
};

// A bass drum whose column 7 holds six waveform buttons over a Reset switch,
// both packed into one parameter, under a caption that the panel's height may
// cut short.
class WaveformGroupPanel : public editor_components::ResetWaveformPanel<TorvasseMachinePanel>
{
public:
    static constexpr size_t kColumn = 6;

protected:
    // The table's column 7 names the packed parameter and the tooltip of both.
    WaveformGroupPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                       ModulationPopupMenu& menu, PanelTable table);

private:
    void placeCustom(size_t column, juce::Rectangle<int> box) override;
};

class BassDrumSharpPanel final : public WaveformGroupPanel
{
public:
    static constexpr int kMachine = 26;
    BassDrumSharpPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                       ModulationPopupMenu& menu);
};

class BassDrumAcousticPanel final : public WaveformGroupPanel
{
public:
    static constexpr int kMachine = 30;
    BassDrumAcousticPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                          ModulationPopupMenu& menu);
};
} // namespace linqora::torvasse
