/*
 * Builds six destination rows and keeps their knobs' modulation rings and change highlights
 * moving. The constructor fills every slot of the array before it starts the timer, and that order
 * matters because resized and timerCallback dereference the slots without a null check. Edits are
 * left to the rows themselves; this class only gives them their parameters, places them and polls
 * for them.
 */
#include "models/solvenar/editor/panels/ModulationPanel.h"

#include "models/solvenar/editor/panels/SolvenarPresetModel.h"

#include <algorithm>

namespace linqora::solvenar
{
ModulationPanel::ModulationPanel(SolvenarAudioProcessor& owner, Solvenar::Sound& data, juce::Identifier envDest2,
                                 juce::Identifier envDepth2, juce::Identifier lfoDest2, juce::Identifier lfoDepth2,
                                 juce::Identifier cvDestA, juce::Identifier cvAmountA, juce::Identifier cvDestB,
                                 juce::Identifier cvAmountB, juce::Identifier exprDestA, juce::Identifier exprAmountA,
                                 juce::Identifier exprDestB, juce::Identifier exprAmountB)
    : processor(owner)
{
    using Model = SolvenarPresetModel;
    addRow(0, data, envDest2, envDepth2, Model::kEnvelopeSource,
           "The envelope follower's second assignable destination.");
    addRow(1, data, lfoDest2, lfoDepth2, Model::kLfoSource, "The LFO's second assignable destination.");
    // The four port rows share one source kind, so the preset model applies the same target test
    // to CV and expression.
    addRow(2, data, cvDestA, cvAmountA, Model::kControlInputSource, "Control in port A's assignable CV destination.");
    addRow(3, data, cvDestB, cvAmountB, Model::kControlInputSource, "Control in port B's assignable CV destination.");
    addRow(4, data, exprDestA, exprAmountA, Model::kControlInputSource,
           "Control in port A's assignable expression destination.");
    addRow(5, data, exprDestB, exprAmountB, Model::kControlInputSource,
           "Control in port B's assignable expression destination.");
    addMouseListener(this, false);
    startTimer(kTimerMs);
}

ModulationPanel::~ModulationPanel() { stopTimer(); }

void ModulationPanel::addRow(int index, Solvenar::Sound& data, const juce::Identifier& destination,
                             const juce::Identifier& depth, int kind, const juce::String& tooltip)
{
    auto row = std::make_unique<DestinationTrack>(processor, data.getParameterName(destination), data,
                                                  SolvenarPresetModel::instance(), kind, tooltip, true,
                                                  kLabelProportion);
    row->setDestination(depth, destination);
    addAndMakeVisible(*row);
    // The array owns the row; addAndMakeVisible only links it as a child, and moving the pointer
    // leaves the component's address unchanged. The index must be 0 to 5, as it is not checked.
    rows[static_cast<size_t>(index)] = std::move(row);
}

void ModulationPanel::resized()
{
    const int w = std::max(0, getWidth() - 2 * kMargin);
    int remaining = std::max(0, getHeight() - 2 * kMargin);
    // Adding one gap before dividing accounts for six rows having only five gaps between them. A
    // height of 300 leaves 284, so the pitch is 288 / 6 = 48, gap included.
    const int pitch = (remaining + kRowGap) / kRows;
    int y = kMargin;
    for (auto& row : rows)
    {
        // Capping at the remaining height keeps the last row inside the margin.
        const int taken = std::min(remaining, pitch);
        row->setBounds(kMargin, y, w, std::max(0, taken - kRowGap));
        y += taken;
        remaining -= taken;
    }
}

void ModulationPanel::timerCallback()
{
    for (auto& row : rows)
    {
        auto& knob = row->getActiveKnob();
        // A depth the data object does not register leaves the ring as it was, while the highlight
        // below still fades.
        if (const auto info = row->getDataObject()->getParameterInfo(row->getDepthId()))
        {
            const auto [low, high] = processor.getModulationRange(info->logicalNumber);
            knob.setModulationValues(low, high);
        }
        knob.updateChangeHighlight(kHighlightStep);
    }
}
} // namespace linqora::solvenar
