#pragma once

// The amp section of the FX track's page: the amp envelope in three modes
// (inverted AHD, AHD, ADSR) with its value boxes, live modulation displays
// and switches in the upper half; Pan (the balance), Volume, Envelope Depth
// and the delay and reverb sends in the lower half. It edits the kit's FX
// object, only once bindParameters has been called, and shows its captions
// inverted while the project's global settings drive the FX track's volume
// (bit 0 of the global-mode mask) or its amp envelope (bit 4).
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/Panel.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/editor/panels/AmpEnvelopeControls.h"
#include "models/pembrak/editor/panels/GlobalModeWatcher.h"
#include "models/pembrak/model/WembelInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class ProcessingAmpEnvelopePanel : public vostrel::Panel,
                                   public juce::Button::Listener,
                                   public widgets::BaseKnob::Listener,
                                   public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                                   public juce::Timer,
                                   public foundation::SafeChangeListener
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
    bool isVolumeGlobal() const noexcept { return volumeGlobal; }
    bool isEnvelopeGlobal() const noexcept { return envelopeGlobal; }
    // The captions the envelope's global mode inverts.
    std::vector<juce::Component*> envelopeCaptions();

    WembelAudioProcessor& processor;
    AmpEnvelopeControls amp;
    widgets::SmallLabel envelopeDepthLabel, panLabel;
    widgets::DuodirectionalKnob panKnob;
    widgets::UnidirectionalKnob envelopeDepthKnob;
    juce::Identifier balanceId, envelopeDepthId;
    bool defaultsTaken = false;

private:
    void takeDefaults();
    void showGlobalMode(int mask);

    editor_core::MachineDataObject& fxObject;
    const int track;
    ModulationPopupMenu menu;
    bool volumeGlobal = false;
    bool envelopeGlobal = false;
    GlobalModeWatcher globalModeWatcher;
};
} // namespace linqora::pembrak
