#pragma once

// The base-width filter of a digital track's sound: a band-pass graph whose
// lower edge and width are dragged, and the "Base" and "Width" boxes with
// their live modulation under them; a right click on a box opens the
// modulation menu. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/TextBoxSliders.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/model/WembelInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class BaseWidthFilterPanel : public vostrel::Panel,
                             public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                             public juce::Slider::Listener,
                             public foundation::SafeChangeListener,
                             public juce::Timer
{
public:
    BaseWidthFilterPanel(WembelAudioProcessor& processor, editor_core::MachineDataObject& dataObject,
                         Wembel::trackID_enum track);
    ~BaseWidthFilterPanel() override;

    void setParameterIds(const juce::Identifier& base, const juce::Identifier& width);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;

    const ModulationPopupMenu& getModulationMenu() const noexcept { return modulationMenu; }

private:
    WembelAudioProcessor& processor;
    const int track;

public:
    widgets::SmallLabel titleLabel;
    juce::Identifier baseId, widthId;
    widgets::SmallLabel baseLabel, widthLabel;
    widgets::TextBoxSlider baseSlider, widthSlider;
    widgets::ModulationSlider baseDisplay, widthDisplay;
    widgets::BPFilter bandPassGraph;

private:

    editor_core::MachineDataObject& dataObject;
    ModulationPopupMenu modulationMenu;
};
} // namespace linqora::pembrak
