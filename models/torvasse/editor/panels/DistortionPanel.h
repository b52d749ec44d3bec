#pragma once

// The FX track's distortion: amount and symmetry with a picture of the
// transfer shape, and where the delay and the reverb sit, before or after
// distortion and compression (each pre/post choice follows and writes its
// own parameter).

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/Labels.h"
#include "models/torvasse/editor/panels/BoundPanel.h"
#include "models/torvasse/editor/widgets/FxGraphs.h"
#include "models/torvasse/editor/widgets/Selectors.h"
#include "models/torvasse/model/FxDataObject.h"
#include "models/torvasse/model/data/MachineTable.h"

#include <array>
#include <memory>

namespace linqora::torvasse
{
class DistortionPanel : public BoundPanel
{
public:
    enum Parameter : size_t
    {
        amount = 0,
        symmetry,
        delayPosition,
        reverbPosition,
        parameterCount
    };
    // The graph's symmetry stops one short of the knob's lowest.
    static constexpr int kLowestGraphSymmetry = -63;

    DistortionPanel(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, Torvasse::trackID_t track);
    ~DistortionPanel() override;

    void bindParameters();

    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;

    widgets::SmallLabel amountCaption{"Amount"}, symmetryCaption{"Symmetry"};
    std::unique_ptr<widgets::UnidirectionalKnob> amountKnob;
    std::unique_ptr<widgets::DuodirectionalKnob> symmetryKnob;
    std::unique_ptr<PrePostSelector> delaySelector;
    std::unique_ptr<PrePostSelector> reverbSelector;

private:
    void showAmount(double value);
    void showSymmetry(double value);

    std::array<juce::Identifier, parameterCount> ids;

public:
    DistGraph graph;
};
} // namespace linqora::torvasse
