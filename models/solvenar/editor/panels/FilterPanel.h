#pragma once

// The preset's multimode filter: the type buttons and the bypass button (one
// parameter, the type in the upper bits and bit 0 set while the filter runs),
// frequency and resonance on knobs and on the response graph's handle, the
// envelope and LFO depths of the frequency, the frequency offset between the
// channels and the gain into the filter. While bypassed the graph is flat and
// disabled and the panel greys out (hue 9); the hue its owner asks for comes
// back when the filter runs again. Message thread only.

#include "models/solvenar/editor/panels/PresetPanelSupport.h"
#include "models/solvenar/editor/shared/ParameterRanges.h"
#include "models/solvenar/model/Sound.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/Selectors.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <array>

namespace linqora::solvenar
{
class FilterPanel : public vostrel::Panel,
                    public editor_core::MachineDataObject::Listener<int>,
                    public foundation::SafeChangeListener,
                    public juce::Timer
{
public:
    // The graph's type while bypassed: the flat curve.
    static constexpr int kBypassedType = 7;
    static constexpr int kBypassedHue = 9;
    static constexpr int kHeadingHue = 11;
    static constexpr int kInitialRequestedHue = 17;
    static constexpr float kFrequencyScale = 256.0f;

    FilterPanel(SolvenarAudioProcessor& processor, Solvenar::Sound& data);
    ~FilterPanel() override;

    void bindParameters();
    // The hue the owner asks for; shown while the filter runs.
    void setHue(int newHue) override;
    void updateFilterState();
    const FilterMode& getFilterMode() const noexcept { return mode; }

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    SolvenarAudioProcessor& processor;

public:
    vostrel::SelectFilterType typeSelector;
    widgets::UniHighResKnob resonanceKnob{"Resonance"};
    widgets::UniHighResKnob frequencyKnob{"Frequency"};
    SolvenarBidirectionalHighResKnob envDepthKnob{"Env. Depth"};
    SolvenarBidirectionalHighResKnob lfoDepthKnob{"LFO Depth"};
    SolvenarBidirectionalHighResKnob freqPanKnob{"Freq. Pan"};
    widgets::ColorfulActionButton bypassButton{"OFF", "Toggle filter bypass."};
    widgets::UnidirectionalKnob dirtKnob{"Dirt"};
    widgets::SmallLabel headingLabel{"Multimode Filter"};
    widgets::SmallLabel resonanceLabel{"Resonance"};
    widgets::SmallLabel frequencyLabel{"Frequency"};
    widgets::SmallLabel envDepthLabel{"Env. Depth"};
    widgets::SmallLabel lfoDepthLabel{"LFO Depth"};
    widgets::SmallLabel freqPanLabel{"Freq. Pan"};
    widgets::SmallLabel dirtLabel{"Dirt"};
    vostrel::MultimodeFilterComponent graph;

private:
    void setUpKnob(widgets::BaseKnob& knob, const juce::String& tooltip);
    void writeKnob(widgets::BaseKnob& knob, const juce::Identifier& id);
    void writeMode();
    std::array<widgets::BaseKnob*, 6> knobs();

    juce::Identifier modeId, frequencyId, resonanceId, envDepthId, lfoDepthId, freqPanId, dirtId;
    FilterMode mode;
    ModulationPopupMenu popupMenu;
    Solvenar::Sound& data;
    int requestedHue = kInitialRequestedHue;
};
} // namespace linqora::solvenar
