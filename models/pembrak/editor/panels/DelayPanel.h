/*
 * Declares a panel that mirrors nine parameter slots of one data object in its controls. The owner
 * constructs it, then calls listenToParameters, which fills the id array that the other methods
 * look slots up in. After that the listener callbacks do the work: valueChanged brings model
 * values in, the control callbacks send edits out through write, and the timer refreshes what
 * moves by itself. The mode flag travels separately, from the settings watcher into
 * settingsValueChanged.
 */
#pragma once

// The FX track's delay: time, feedback, high- and low-pass filtering, stereo
// width, ping-pong, reverb send and volume of the kit's FX object, with a
// ring picture of the delay and two filter graphs that can be dragged. The
// captions turn inverted while the project's global delay settings are in
// force. Nothing is written before listenToParameters. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/DelayRingGraph.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/editor/panels/FxPanelSupport.h"
#include "models/pembrak/editor/panels/GlobalModeWatcher.h"
#include "models/pembrak/model/WembelInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class DelayPanel : public vostrel::Panel,
                   public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                   public juce::Slider::Listener,
                   public widgets::BaseKnob::Listener,
                   public juce::Button::Listener,
                   public foundation::SafeChangeListener,
                   public juce::Timer
{
public:
    // A bit position, not a mask: settingsValueChanged shifts 1 by it.
    static constexpr int kGlobalModeBit = 6;
    // The values index the id array, so their order has to match the list that listenToParameters
    // stores. slotCount stays last, because it gives the array its size.
    enum Slot
    {
        time,
        feedback,
        highPass,
        lowPass,
        width,
        pingPong,
        reverbSend,
        volume,
        unused,
        slotCount
    };

    // Both objects are kept by reference and have to outlive the panel.
    DelayPanel(WembelAudioProcessor& processor, editor_core::MachineDataObject& fx, Wembel::trackID_enum track);
    ~DelayPanel() override;

    void listenToParameters(const juce::Identifier& time, const juce::Identifier& feedback,
                            const juce::Identifier& highPass, const juce::Identifier& lowPass,
                            const juce::Identifier& width, const juce::Identifier& pingPong,
                            const juce::Identifier& reverbSend, const juce::Identifier& volume,
                            const juce::Identifier& unused);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    // Not an override: the settings watcher reaches it through a callback set up in the
    // constructor. Ids other than maskId are ignored.
    void settingsValueChanged(const juce::Identifier& id, int value);
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void buttonClicked(juce::Button* button) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The feedback knob's text: the position as a percentage of 64, "0" .. "198".
    static juce::String feedbackText(double position);

    const ModulationPopupMenu& getModulationMenu() const noexcept { return modulationMenu; }
    bool isInGlobalMode() const noexcept { return globalMode; }
    // Gives a null id for a slot that has not been assigned, so callers check isValid. The index
    // is not checked, and slotCount itself is already out of range.
    const juce::Identifier& getId(Slot slot) const { return ids[static_cast<size_t>(slot)]; }
    // The pointers refer to members of this panel and are valid only as long as it lives. The
    // constructor casts each of them to a juce::Label.
    std::vector<juce::Component*> captions();

    WembelAudioProcessor& processor;
    editor_core::MachineDataObject& fx;
    widgets::DelayRingGraph delayGraph;
    widgets::HPFilter highPassGraph;
    widgets::LPFilter lowPassGraph;
    ModulationPopupMenu modulationMenu;
    widgets::SmallLabel timeLabel;
    widgets::UniHighResKnob timeKnob;
    widgets::SmallLabel pingPongLabel;
    widgets::LabeledOnOffButton pingPongButton;
    widgets::SmallLabel widthLabel;
    widgets::UniHighResKnob widthKnob;
    widgets::SmallLabel feedbackLabel;
    widgets::ListKnob feedbackKnob;
    widgets::SmallLabel highPassLabel;
    widgets::UniHighResKnob highPassKnob;
    widgets::SmallLabel lowPassLabel;
    widgets::UniHighResKnob lowPassKnob;
    widgets::SmallLabel reverbLabel;
    widgets::CubeSlider reverbSlider;
    widgets::SmallLabel volumeLabel;
    widgets::UniHighResKnob volumeKnob;

private:
    void write(Slot slot, int value);
    void applyDefaults();

    std::array<juce::Identifier, slotCount> ids;
    // The watcher's callback delivers only the mask, so the panel passes this id along to satisfy
    // the check in settingsValueChanged.
    const juce::Identifier maskId{"Settings_GlobalModeMask"};
    bool globalMode = false;
    // Declared after maskId and globalMode, which its callback uses: members are built in this
    // order and destroyed in reverse, so both exist for as long as the watcher does.
    GlobalModeWatcher settings;
};
} // namespace linqora::pembrak
