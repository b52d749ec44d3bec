#pragma once

// The two-oscillator synth voices of the analog tracks: Dual VCO (two
// decaying oscillators sharing one wave-and-interaction setting) and SY RAW
// (a waveform for each oscillator picked from a grid of glyph buttons, and a
// switch that resets both phases on every trigger).

#include "editor/components/panels/WaveformSelector.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "models/pembrak/editor/machines/MachinePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::pembrak
{
constexpr int kDualVcoType = 20;
constexpr int kVcoType = 39;

using editor_components::WaveformSelector;

class DualVCOPanel final : public MachinePanel
{
public:
    DualVCOPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~DualVCOPanel() override;
};

class VCOPanel final : public MachinePanel, public juce::ChangeListener
{
public:
    static constexpr int kResetOffset = 6; // waveform 1 values 6..11 reset the phases

    VCOPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~VCOPanel() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    WaveformSelector oscillator1;
    widgets::LabeledOnOffButton reset{"Reset"};
    WaveformSelector oscillator2;

private:
    void sendWaveform1();
    void placeCustom(size_t column, juce::Rectangle<int> box) override;
    void refreshCustom(const juce::Identifier& id, int value) override;
    std::vector<juce::Component*> customComponents(size_t column) override;
};
} // namespace linqora::pembrak
