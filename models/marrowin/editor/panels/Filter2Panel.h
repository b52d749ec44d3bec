#pragma once

// The "BASE / WIDTH FILTER" section of a Marrowin track tab: the sound's
// band-pass filter as "Base" and "Width" boxes with their live modulation,
// and a band-pass graph whose lower edge and width are dragged. A right
// click on either box opens the modulation menu for its parameter.
//
// The owner binds the panel once (bindParameters); until then it watches
// nothing and writes nothing. Message thread only; the live modulation is
// read from the processor's states on a 33 ms timer.

#include "models/marrowin/editor/panels/ModulationPopupMenu.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::marrowin
{
class MarrowinAudioProcessor;

class Filter2Panel : public vostrel::Panel,
                     public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                     public juce::Slider::Listener,
                     public foundation::SafeChangeListener,
                     public juce::Timer
{
public:
    static constexpr int kTimerMs = 33;
    static constexpr int kInset = 8;
    static constexpr int kBaseSlot = 62;
    static constexpr int kWidthSlot = 63;

    Filter2Panel(MarrowinAudioProcessor& processor, editor_core::MachineDataObject& sound, int track);
    ~Filter2Panel() override;

    void bindParameters();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;

    ModulationPopupMenu& getModulationMenu() noexcept { return modulationMenu; }

private:
    void applyDoubleClickValues();

    MarrowinAudioProcessor& processor;
    const int track;

public:
    widgets::SmallLabel baseLabel;
    widgets::SmallLabel widthLabel;
    quillon2::gui_widgets::TextBoxModSlider baseSlider;
    quillon2::gui_widgets::TextBoxModSlider widthSlider;
    widgets::BPFilter bandpassGraph;
    juce::Identifier baseId;
    juce::Identifier widthId;

private:
    bool defaultsApplied = false;
    ModulationPopupMenu modulationMenu;
    editor_core::MachineDataObject& sound;
};
} // namespace linqora::marrowin
