#pragma once

// The amp section of a sound track's page: the amp envelope (AHD or ADSR)
// with its value boxes, live modulation displays and switches in the upper
// half; Pan and Volume, whether the sound passes through the FX block, and
// the delay and reverb sends in the lower half. It edits twelve parameters
// of the track's sound object, only once bindParameters has been called;
// a right click on a box, knob or send slider opens the modulation menu.
// Message thread only.

#include "models/pembrak/editor/panels/AmpPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::pembrak
{
// The FX-block routing switch: the signal drawn through the block when on,
// around it when off. The owner toggles it; a click alone changes nothing.
class FxToggleButton : public juce::Button
{
public:
    static constexpr juce::uint32 kActiveColour = 0xFF8C4E4F;
    static constexpr juce::uint32 kOtherColour = 0xFF5B3939;

    FxToggleButton();
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
};

class AmpEnvelopePanel : public AmpPanel
{
public:
    AmpEnvelopePanel(WembelAudioProcessor& processor, editor_core::MachineDataObject& soundObject,
                     Wembel::trackID_enum track);
    ~AmpEnvelopePanel() override;

    // Binds the controls to the sound's amp parameters.
    void bindParameters();

    void resized() override;

    widgets::SmallLabel panLabel, routingLabel, fxBlockLabel;
    widgets::DuodirectionalKnob panKnob;
    juce::Identifier panId, prePostId;
    FxToggleButton fxToggle;

private:
    std::vector<std::pair<widgets::BaseKnob*, juce::Identifier>> ownKnobs() override;
    void ownValueChanged(const juce::Identifier& id, int value) override;
    void ownKnobEdited(widgets::BaseKnob& knob, double value) override;
    void takeDefaults();
};
} // namespace linqora::pembrak
