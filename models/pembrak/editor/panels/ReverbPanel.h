#pragma once

// The FX track's reverb: pre-delay, decay time, the feedback shelving filter
// (frequency and gain) with its graph, the input's high- and low-pass
// filtering with a band graph, and the volume, all of the kit's FX object.
// The captions turn inverted while the project's global reverb settings are
// in force. Nothing is written before listenToParameters. Message thread only.

#include "editor/components/header/SmallControls.h"
#include "editor/core/MachineDataObject.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/ReverbDecayKnob.h"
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

class ReverbPanel : public vostrel::Panel,
                    public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                    public juce::Slider::Listener,
                    public widgets::BaseKnob::Listener,
                    public foundation::SafeChangeListener,
                    public juce::Timer
{
public:
    static constexpr int kGlobalModeBit = 7;
    enum Slot
    {
        decayTime,
        shelvingFrequency,
        shelvingGain,
        lowPass,
        highPass,
        volume,
        preDelay,
        slotCount
    };

    ReverbPanel(WembelAudioProcessor& processor, editor_core::MachineDataObject& fx, Wembel::trackID_enum track);
    ~ReverbPanel() override;

    // In the order pre-delay, decay time, shelving frequency, shelving gain,
    // low-pass, high-pass, volume.
    void listenToParameters(const juce::Identifier& preDelay, const juce::Identifier& decayTime,
                            const juce::Identifier& shelvingFrequency, const juce::Identifier& shelvingGain,
                            const juce::Identifier& lowPass, const juce::Identifier& highPass,
                            const juce::Identifier& volume);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void settingsValueChanged(const juce::Identifier& id, int value);
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    const ModulationPopupMenu& getModulationMenu() const noexcept { return modulationMenu; }
    bool isInGlobalMode() const noexcept { return globalMode; }
    const juce::Identifier& getId(Slot slot) const { return ids[static_cast<size_t>(slot)]; }
    std::vector<juce::Component*> captions();

    WembelAudioProcessor& processor;
    editor_core::MachineDataObject& fx;
    ModulationPopupMenu modulationMenu;
    widgets::SmallLabel preDelayLabel, decayLabel, frequencyLabel, gainLabel, highPassLabel, lowPassLabel,
        volumeLabel;
    widgets::UniHighResKnob preDelayKnob, frequencyKnob, gainKnob, highPassKnob, lowPassKnob, volumeKnob;
    widgets::ReverbDecayKnob decayKnob;
    widgets::BPFilter inputGraph;
    widgets::ShelvingFilter shelvingGraph;
    editor_components::TitleWithLine shelvingTitle, inputTitle;

private:
    void write(Slot slot, int value);

    std::array<juce::Identifier, slotCount> ids;
    const juce::Identifier maskId{"Settings_GlobalModeMask"};
    bool globalMode = false;
    GlobalModeWatcher settings;
};
} // namespace linqora::pembrak
