#pragma once

// The digital multimode filter of a digital track's sound and the envelope
// that modulates its cutoff: low pass, high pass or equaliser with an "OFF"
// button, the response graph, the Frequency, Resonance (the equaliser's
// "Gain"), Q and Env. Depth boxes above, the filter envelope below. The
// equaliser's Q rides on the filter-type parameter. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/Selectors.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/editor/panels/FilterEnvelopeHalf.h"
#include "models/pembrak/model/WembelInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace linqora::pembrak
{
class WembelAudioProcessor;

// The filter as the type parameter describes it: the graph's type (0 low
// pass, 4 high pass, 7 off, 8 equaliser), whether it is off, and the
// parameter's value in 0..127 units (2..6 carry the equaliser's Q + 1).
struct DigitalFilterState
{
    int32_t type = 0;
    bool off = false;
    int32_t rawValue = 0;

    void setFromParameter(int v)
    {
        rawValue = v;
        type = v == 0 ? 0 : v == 1 ? 4 : v == 7 ? 7 : 8;
        off = type == 7;
    }
};

class DigitalEnvelopePanel : public vostrel::Panel,
                             public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                             public juce::Slider::Listener,
                             public juce::Button::Listener,
                             public foundation::SafeChangeListener,
                             public juce::Timer
{
public:
    DigitalEnvelopePanel(WembelAudioProcessor& processor, editor_core::MachineDataObject& soundObject,
                         Wembel::trackID_enum track);
    ~DigitalEnvelopePanel() override;

    // attack, decay, sustain, release, envelope restart, resonance,
    // frequency, Env. Depth, filter type, envelope delay.
    void setParameterIds(const juce::Identifier& attack, const juce::Identifier& decay,
                         const juce::Identifier& sustain, const juce::Identifier& release,
                         const juce::Identifier& envRestart, const juce::Identifier& resonance,
                         const juce::Identifier& frequency, const juce::Identifier& envDepth,
                         const juce::Identifier& filterType, const juce::Identifier& envDelay);

    void setHue(int newHue) override;
    void updateFilter();
    void updateResonanceMode();
    void applyFilterDefaults(const editor_core::MachineDataObject& data);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void buttonClicked(juce::Button* button) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;

    const ModulationPopupMenu& getModulationMenu() const noexcept { return modulationMenu; }
    bool isEqualiser() const noexcept { return filterState.type == 8; }

private:
    WembelAudioProcessor& processor;
    const int track;

public:
    FilterEnvelopeHalf envelope;
    widgets::SmallLabel frequencyLabel, resonanceLabel, envDepthLabel, qLabel;
    widgets::SmallLabel filterCaption;
    vostrel::SelectFilterType filterTypeSelector;
    widgets::HighResultionTextBoxSlider resonanceSlider, frequencySlider, envDepthSlider;
    widgets::TextBoxSlider qSlider;
    widgets::ModulationSlider resonanceDisplay, frequencyDisplay, envDepthDisplay, qDisplay;
    vostrel::MultimodeFilterComponent filterGraph;
    widgets::ColorfulActionButton offButton;
    juce::Identifier filterTypeId, frequencyId, resonanceId, envDepthId;
    bool defaultsApplied = false;
    DigitalFilterState filterState;

private:

    editor_core::MachineDataObject& soundObject;
    ModulationPopupMenu modulationMenu;
    int storedHue = 17;
};
} // namespace linqora::pembrak
