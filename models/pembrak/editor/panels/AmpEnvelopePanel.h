#pragma once

// The amp section of a sound track's page: the amp envelope (AHD or ADSR)
// with its value boxes, live modulation displays and switches in the upper
// half; Pan and Volume, whether the sound passes through the FX block, and
// the delay and reverb sends in the lower half. It edits twelve parameters
// of the track's sound object, only once bindParameters has been called;
// a right click on a box, knob or send slider opens the modulation menu.
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/Panel.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/editor/panels/AmpEnvelopeControls.h"
#include "models/pembrak/model/WembelInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::pembrak
{
class WembelAudioProcessor;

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

class AmpEnvelopePanel : public vostrel::Panel,
                         public juce::Button::Listener,
                         public widgets::BaseKnob::Listener,
                         public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                         public juce::Timer,
                         public foundation::SafeChangeListener
{
public:
    AmpEnvelopePanel(WembelAudioProcessor& processor, editor_core::MachineDataObject& soundObject,
                     Wembel::trackID_enum track);
    ~AmpEnvelopePanel() override;

    // Binds the controls to the sound's amp parameters.
    void bindParameters();
    void updateModeVisibility();

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void timerCallback() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    const ModulationPopupMenu& getModulationMenu() const noexcept { return menu; }

    WembelAudioProcessor& processor;
    AmpEnvelopeControls amp;
    widgets::SmallLabel panLabel, routingLabel, fxBlockLabel;
    widgets::DuodirectionalKnob panKnob;
    juce::Identifier panId, prePostId;
    bool defaultsTaken = false;
    FxToggleButton fxToggle;

private:
    void takeDefaults();

    editor_core::MachineDataObject& soundObject;
    const int track;
    ModulationPopupMenu menu;
};
} // namespace linqora::pembrak
