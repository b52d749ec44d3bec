#pragma once

// The analog multimode filter of an analog track's sound and the envelope
// that modulates its cutoff: a type selector, the response graph with its
// draggable cutoff and resonance point, the Frequency, Resonance and
// Env. Depth boxes above, the filter envelope below. Each box shows its live
// modulation under it; a right click on a box or the Reset switch opens the
// modulation menu. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/Selectors.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/editor/panels/FilterEnvelopeHalf.h"
#include "models/pembrak/model/WembelInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class AnalogEnvelopePanel : public vostrel::Panel,
                            public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                            public juce::Slider::Listener,
                            public juce::Timer,
                            public foundation::SafeChangeListener
{
public:
    // The selector's types; the position is the parameter's type index, the
    // last one ("OFF") also standing for any index above it.
    static constexpr std::array<vostrel::MultiModeFilterType, 8> kFilterTypes{0, 2, 4, 5, 9, 6, 10, 7};
    static constexpr int kOffIndex = 7;

    AnalogEnvelopePanel(WembelAudioProcessor& processor, editor_core::MachineDataObject& soundObject,
                        Wembel::trackID_enum track);
    ~AnalogEnvelopePanel() override;

    // attack, decay, sustain, release, resonance, frequency, Env. Depth,
    // filter type, envelope delay, envelope restart.
    void setParameterIds(const juce::Identifier& attack, const juce::Identifier& decay,
                         const juce::Identifier& sustain, const juce::Identifier& release,
                         const juce::Identifier& resonance, const juce::Identifier& frequency,
                         const juce::Identifier& envDepth, const juce::Identifier& filterType,
                         const juce::Identifier& envDelay, const juce::Identifier& envRestart);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void timerCallback() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    // The type index a selector type is written as.
    static int indexOfFilterType(vostrel::MultiModeFilterType type);
    // The selector type of a received type index.
    static vostrel::MultiModeFilterType filterTypeOfIndex(int index);

    const ModulationPopupMenu& getModulationMenu() const noexcept { return modulationMenu; }

    FilterEnvelopeHalf envelope;
    widgets::SmallLabel frequencyLabel, resonanceLabel, envDepthLabel;
    widgets::SmallLabel filterCaption;
    vostrel::SelectFilterType filterTypeSelector;
    widgets::HighResultionTextBoxSlider resonanceSlider, frequencySlider, envDepthSlider;
    vostrel::MultimodeFilterComponent filterGraph;
    widgets::ModulationSlider resonanceDisplay, frequencyDisplay, envDepthDisplay;
    juce::Identifier filterTypeId, frequencyId, resonanceId, envDepthId;
    bool defaultsApplied = false;

private:
    void applyFilterDefaults(const editor_core::MachineDataObject& data);

    WembelAudioProcessor& processor;
    editor_core::MachineDataObject& soundObject;
    const int track;
    ModulationPopupMenu modulationMenu;
};
} // namespace linqora::pembrak
