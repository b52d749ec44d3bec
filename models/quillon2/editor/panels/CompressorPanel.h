#pragma once

// The kit's compressor: threshold and ratio beside the knee curve they draw,
// the gain-reduction meter, attack and release, the sidechain's filter curve
// over its source choice and filter frequency, and make-up gain and dry/wet.
// The source choice lists the external input as one stereo source or as its
// two channels, following the input's dual-mono switch; the panel drives that
// box itself, from the source parameter's identifier, so nothing is written
// before bindParameters. The meter follows a reduction level that the owner
// reads from the unit's realtime state (0 none, 1 full). Message thread only.

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/SidechainFilter.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"
#include "models/quillon2/editor/adapters/PanelBase.h"
#include "models/quillon2/model/common/LqRealtimeStates.h"
#include "models/torvasse/editor/widgets/KneeGraph.h"

#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/ReductionIndicatorComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace linqora::quillon2::gui_widgets
{
// The meter's level for the reduction the unit reports, a signed 16-bit
// number: 29000 and more fill the meter; a negative one stays negative and
// shows no bar.
float reductionLevel(std::int16_t reported) noexcept;
// The meter's feed over the realtime states the unit's frames fill, read
// without a lock; the states must outlive the panel.
std::function<float()> makeReductionProvider(const LqRealtimeStates& states);

class CompressorPanel : public vostrel::Panel,
                        public editor_core::MachineDataObject::Listener<int>,
                        public juce::Timer
{
public:
    static constexpr int kMeterIntervalMs = 33;
    // Items of the source box before the external input: "Comp", "Not Comp"
    // and the 16 tracks.
    static constexpr int kSourcesBeforeInput = 18;
    // The source number sits in the upper byte of the parameter's value.
    static constexpr int kSourceStep = 256;

    // `fx` is the data object of the compressor's parameters; `reduction`
    // (may be empty, then the meter stays at 0 and no timer runs) gives the
    // level the meter shows.
    CompressorPanel(editor_core::MachineDataUpdateTimer::Provider& timerProvider, editor_core::MachineDataObject& fx,
                    std::function<float()> reduction);
    ~CompressorPanel() override;

    // Once, right after construction.
    void bindParameters(const std::shared_ptr<GuiParameterIfc>& threshold,
                        const std::shared_ptr<GuiParameterIfc>& makeupGain,
                        const std::shared_ptr<GuiParameterIfc>& dryWetMix,
                        const std::shared_ptr<GuiParameterIfc>& ratio,
                        const std::shared_ptr<GuiParameterIfc>& sidechainSource,
                        const std::shared_ptr<GuiParameterIfc>& sidechainFilter,
                        const std::shared_ptr<GuiParameterIfc>& attack,
                        const std::shared_ptr<GuiParameterIfc>& release,
                        const std::shared_ptr<GuiParameterIfc>& externalDualMono);

    // "Comp", "Not Comp", the tracks, then "IN L" and "IN R", or "IN L/R"
    // while the input is one stereo pair; item id = position from 1.
    void fillSidechainSourceBox(bool dualMono);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    // Moves the meter when the reduction changed.
    void timerCallback() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    const juce::Identifier& getSidechainSourceId() const noexcept { return sidechainSourceId; }
    juce::Rectangle<int> getKneeArea() const noexcept { return kneeArea; }
    juce::Rectangle<int> getSidechainArea() const noexcept { return sidechainArea; }

private:
    editor_core::MachineDataObject& fx;
    juce::Identifier sidechainSourceId;

public:
    widgets::SmallLabel attackLabel{"Attack"};
    widgets::SmallLabel releaseLabel{"Release"};
    widgets::SmallLabel gainLabel{"Gain"};
    widgets::SmallLabel dryWetLabel{"Dry/Wet"};
    widgets::SmallLabel ratioLabel{"Ratio"};
    widgets::SmallLabel sidechainSourceLabel{"Sidechain Source"};
    widgets::SmallLabel frequencyLabel{"Frequency"};
    widgets::SmallLabel thresholdLabel{"Threshold"};
    Adaptable<widgets::UniversalKnob> thresholdKnob;
    Adaptable<widgets::UniversalKnob> attackKnob;
    Adaptable<widgets::UniversalKnob> releaseKnob;
    Adaptable<widgets::UniversalKnob> ratioKnob;
    Adaptable<widgets::UniversalKnob> makeupGainKnob;
    Adaptable<widgets::UniversalKnob> dryWetKnob;
    Adaptable<TextBoxModSlider> frequencySlider;
    juce::ComboBox sidechainSourceBox;

private:
    juce::Rectangle<int> kneeArea;
    juce::Rectangle<int> sidechainArea;

public:
    Adaptable<torvasse::KneeGraph> kneeGraph;
    Adaptable<SidechainFilter> sidechainGraph;
    widgets::ReductionIndicatorComponent meter;

private:
    // Lists the input's sources anew and shows the current source again.
    void dualMonoChanged(int dualMono);

    Adaptable<FunctionWrapper> dualMonoSwitch;
    std::function<float()> reduction;
};
} // namespace linqora::quillon2::gui_widgets
