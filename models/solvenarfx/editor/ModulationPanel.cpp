/*
 * Builds one destination track for each entry of rowTable and keeps its depth knob up to date from
 * a timer. The table ties things together: the constructor takes a row's identifiers and tooltip
 * from it, and timerCallback takes the modulation index from the same position, so tracks and
 * table must stay in the same order.
 */
#include "models/solvenarfx/editor/ModulationPanel.h"

#include "models/solvenarfx/editor/EffectPanelBinding.h"
#include "models/solvenarfx/editor/SolvenarFxPresetModel.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

namespace linqora::solvenarfx
{
const std::array<ModulationPanel::Row, ModulationPanel::kRows>& ModulationPanel::rowTable()
{
    using namespace linqora::solvenar;
    // Built on the first call. The last number is the row's modulation index; it does not rise
    // with the row (59, 63, 61, 65), so it can't be worked out from the position.
    static const std::array<Row, kRows> table{{
        {Preset_ControlVoltageAmountA, Preset_ControlVoltageDestA, "Control in port A's assignable CV destination.", 59},
        {Preset_ControlVoltageAmountB, Preset_ControlVoltageDestB, "Control in port B's assignable CV destination.", 63},
        {Preset_ExpressionAmountA, Preset_ExpressionDestA, "Control in port A's assignable expression destination.",
         61},
        {Preset_ExpressionAmountB, Preset_ExpressionDestB, "Control in port B's assignable expression destination.",
         65},
    }};
    return table;
}

ModulationPanel::ModulationPanel(SolvenarAudioProcessor& owner, Solvenar::Sound& preset) : processor(owner)
{
    for (size_t k = 0; k < tracks.size(); ++k)
    {
        const auto& row = rowTable()[k];
        tracks[k] = std::make_unique<solvenar::DestinationTrack>(
            processor, preset.getParameterName(row.destination), preset, SolvenarFxPresetModel::instance(),
            SolvenarFxPresetModel::kControlInputSource, juce::translate(row.tooltip), true, kLabelProportion);
        addAndMakeVisible(*tracks[k]);
        tracks[k]->setDestination(row.depth, row.destination);
    }
    startTimer(kPanelTimerMs);
}

ModulationPanel::~ModulationPanel() { stopTimer(); }

void ModulationPanel::resized()
{
    // At a height of 250, 224 pixels are available; with the slack that makes 228, so rows are 57
    // high and tracks 38. Each track sits 9 pixels down in its row, the first at y = 27. The outer
    // max calls keep a very low panel from giving negative sizes.
    const int available = std::max(std::max(getHeight() - kBottom, 0) - kBottomTrim, 0);
    const int rowHeight = (available + kRowSlack) / kRows;
    const int trackHeight = (available + kRowSlack) / kTracksPerRowHeight;
    const int width = std::max(getWidth() - 2 * kSide, 0);
    int y = kTop;
    int remaining = available + kRowSlack;
    for (auto& track : tracks)
    {
        const int h = std::min(remaining, rowHeight);
        track->setBounds(kSide, y + (h - trackHeight) / 2, width, trackHeight);
        y += h;
        remaining -= h;
    }
}

void ModulationPanel::timerCallback()
{
    // A hidden page skips the fade too, so a highlight stays where it was until the page is shown
    // again.
    if (! isVisible())
        return;
    for (size_t k = 0; k < tracks.size(); ++k)
    {
        const auto [low, high] = processor.getModulationRange(rowTable()[k].tableIndex);
        tracks[k]->getActiveKnob().setModulationValues(low, high);
    }
    for (auto& track : tracks)
        track->getActiveKnob().updateChangeHighlight(kHighlightFadeStep);
}
} // namespace linqora::solvenarfx
