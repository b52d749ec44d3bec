#pragma once

// What the two amp panels share around their envelope controls: the data
// object's listener, the defaults taken when the first value comes, the mode
// switch, the live modulation and fading highlights, the right-click menu
// over the envelope's controls and the upper half's fill. A panel adds the
// knobs of its lower half and their parameters through the hooks.
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/Panel.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/editor/panels/AmpEnvelopeControls.h"
#include "models/pembrak/model/WembelInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class AmpPanel : public vostrel::Panel,
                 public juce::Button::Listener,
                 public widgets::BaseKnob::Listener,
                 public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                 public juce::Timer,
                 public foundation::SafeChangeListener
{
public:
    ~AmpPanel() override;

    void updateModeVisibility();

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void buttonClicked(juce::Button* button) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void timerCallback() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    const ModulationPopupMenu& getModulationMenu() const noexcept { return menu; }

    WembelAudioProcessor& processor;
    AmpEnvelopeControls amp;
    bool defaultsTaken = false;

protected:
    AmpPanel(WembelAudioProcessor& processor, editor_core::MachineDataObject& object, Wembel::trackID_enum track,
             std::unique_ptr<AmpModeButtonGroup> modeSelector, AmpEnvelopeControls::Options options);

    // The lower half's knobs with their parameters, in the right-click
    // menu's order (between Volume and the ADSR boxes).
    virtual std::vector<std::pair<widgets::BaseKnob*, juce::Identifier>> ownKnobs() = 0;
    // A value of a parameter none of the envelope's controls shows.
    virtual void ownValueChanged(const juce::Identifier& id, int value) = 0;
    // The user turned one of ownKnobs.
    virtual void ownKnobEdited(widgets::BaseKnob& knob, double value) = 0;

    editor_core::MachineDataObject& object;
    const int track;
    ModulationPopupMenu menu;
};
} // namespace linqora::pembrak
