#pragma once

// The amp section of the FX track's page: the amp envelope in three modes
// (inverted AHD, AHD, ADSR) with its value boxes, live modulation displays
// and switches in the upper half; Pan (the balance), Volume, Envelope Depth
// and the delay and reverb sends in the lower half. It edits the kit's FX
// object, only once bindParameters has been called, and shows its captions
// inverted while the project's global settings drive the FX track's volume
// (bit 0 of the global-mode mask) or its amp envelope (bit 4).
// Message thread only.

#include "models/pembrak/editor/panels/AmpPanel.h"
#include "models/pembrak/editor/panels/GlobalModeWatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace linqora::pembrak
{
class ProcessingAmpEnvelopePanel : public AmpPanel
{
public:
    static constexpr int kVolumeModeBit = 0;
    static constexpr int kEnvelopeModeBit = 4;

    ProcessingAmpEnvelopePanel(WembelAudioProcessor& processor, editor_core::MachineDataObject& fxObject,
                               Wembel::trackID_enum track);
    ~ProcessingAmpEnvelopePanel() override;

    // Binds the controls to the FX track's amp parameters and starts
    // watching the global-mode mask.
    void bindParameters();

    void resized() override;

    bool isVolumeGlobal() const noexcept { return volumeGlobal; }
    bool isEnvelopeGlobal() const noexcept { return envelopeGlobal; }
    // The captions the envelope's global mode inverts.
    std::vector<juce::Component*> envelopeCaptions();

    widgets::SmallLabel envelopeDepthLabel, panLabel;
    widgets::DuodirectionalKnob panKnob;
    widgets::UnidirectionalKnob envelopeDepthKnob;
    juce::Identifier balanceId, envelopeDepthId;

private:
    std::vector<std::pair<widgets::BaseKnob*, juce::Identifier>> ownKnobs() override;
    void ownValueChanged(const juce::Identifier& id, int value) override;
    void ownKnobEdited(widgets::BaseKnob& knob, double value) override;
    void takeDefaults();
    void showGlobalMode(int mask);

    bool volumeGlobal = false;
    bool envelopeGlobal = false;
    GlobalModeWatcher globalModeWatcher;
};
} // namespace linqora::pembrak
