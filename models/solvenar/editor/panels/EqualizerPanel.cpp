/*
 * Ties two equalizer knobs and a response graph to the sound's parameters. Turning a knob updates
 * the graph and then writes the parameter, while valueChanged brings changes from the sound to
 * both. The graph works on values offset by kGraphCentre, the knobs on values around zero. The
 * timer, running from construction, only refreshes modulation and highlights; bindParameters
 * supplies the identifiers all of this uses.
 */
#include "models/solvenar/editor/panels/EqualizerPanel.h"

#include "models/solvenar/editor/panels/SolvenarPresetModel.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

namespace linqora::solvenar
{
namespace
{
constexpr int kColumn = 60;
constexpr int kLabel = 16;
constexpr int kKnob = 54;
constexpr int kGraphInset = 16;
constexpr int kPlate = 8;
// A logarithmic frequency axis: three decades, nine lines each, no level
// lines.
constexpr int kDecades = 3;
constexpr int kLevelRows = 1;
constexpr int kLinesPerDecade = 9;
} // namespace

EqualizerPanel::EqualizerPanel(SolvenarAudioProcessor& owner, Solvenar::Sound& sound)
    : editor_core::MachineDataObject::Listener<int>(owner, &sound, {}), processor(owner),
      popupMenu(sound, SolvenarPresetModel::instance()), data(sound)
{
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    lowKnob.setTooltip("Sets the low control for the equalizer.");
    highKnob.setTooltip("Sets the high control for the equalizer.");
    for (auto* knob : {&lowKnob, &highKnob})
    {
        addAndMakeVisible(knob);
        knob->referToValue(wheel);
    }
    lowKnob.onValueChange = [this] {
        lowKnob.updateChangeHighlight(kHighlightRestart);
        // The graph has no negative side: a knob at 0 is drawn as 16384 and one at -100 as 16284.
        graph.setLowValue(static_cast<int>(lowKnob.getValue()) + kGraphCentre);
        setValueFromGui(lowId, data.scaleDoubleValue(lowId, lowKnob.getValue()));
    };
    highKnob.onValueChange = [this] {
        highKnob.updateChangeHighlight(kHighlightRestart);
        graph.setHighValue(static_cast<int>(highKnob.getValue()) + kGraphCentre);
        setValueFromGui(highId, data.scaleDoubleValue(highId, highKnob.getValue()));
    };
    for (auto* label : {&lowLabel, &highLabel})
    {
        label->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(label);
    }
    auto& grid = graph.getGrid();
    grid.columns = kDecades;
    grid.rows = kLevelRows;
    grid.logSubdivisions = kLinesPerDecade;
    grid.setVisible(true);
    addAndMakeVisible(graph);
    addMouseListener(this, true);
    startTimer(kPanelTimerMs);
}

// Stops the timer while the knobs that its callback updates still exist.
EqualizerPanel::~EqualizerPanel() { stopTimer(); }

void EqualizerPanel::bindParameters()
{
    lowId = Preset_EqualizerLow;
    highId = Preset_EqualizerHigh;
    // The circuit has no control here. It is registered only so that the drawn response follows
    // it.
    circuitId = Preset_DistCircuitSelect;
    applyParameterRangeToKnob(lowKnob, data, lowId);
    applyParameterRangeToKnob(highKnob, data, highId);
    addParameterIds({lowId, highId, circuitId});
}

void EqualizerPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int raw)
{
    const int v = data.unscaleValue(id, raw);
    if (id == lowId)
    {
        // The graph takes the raw value and the knob the unscaled one. The raw value already
        // carries the offset that the knob callback has to add, so adding it here would shift the
        // curve twice.
        graph.setLowValue(raw);
        lowKnob.setHighResValue(v);
    }
    else if (id == highId)
    {
        graph.setHighValue(raw);
        highKnob.setHighResValue(v);
    }
    else if (id == circuitId)
        graph.setCircuitType(v);
}

void EqualizerPanel::timerCallback()
{
    showModulation(lowKnob, processor, data, lowId);
    showModulation(highKnob, processor, data, highId);
    lowKnob.updateChangeHighlight(kHighlightFadeStep);
    highKnob.updateChangeHighlight(kHighlightFadeStep);
}

void EqualizerPanel::mouseDown(const juce::MouseEvent& e)
{
    openMenuForPress(e, popupMenu, {{&lowKnob, lowId}, {&highKnob, highId}});
}

void EqualizerPanel::paint(juce::Graphics& g)
{
    paintPlate(g, *this, graph.getBounds(), kPlate, kPlate, kPlate);
}

// The upper half holds the knobs at the two outer edges, the lower half the graph. With an inner
// size of 300 x 200, the half is 100, the right column starts at 240 plus the margin, and the
// graph starts at y = 116 with a height of 200 - 100 - 16 = 84.
void EqualizerPanel::resized()
{
    const int m = kPanelMargin;
    const int a = std::max(0, getWidth() - 2 * m);
    const int b = std::max(0, getHeight() - 2 * m);
    const int t = b / 2;
    const int l = std::min(kLabel, t);
    const int c1 = std::min(kColumn, a);
    const int c2 = std::min(kColumn, a - c1);
    lowLabel.setBounds(sized(m, m, c1, l));
    lowKnob.setBounds(sized(m, m + l, c1, std::min(kKnob, t - l)));
    highLabel.setBounds(sized(a - c2 + m, m, c2, l));
    highKnob.setBounds(sized(a - c2 + m, m + l, c2, kKnob));
    graph.setBounds(sized(kGraphInset, t + kGraphInset, a - kGraphInset, b - t - kGraphInset));
}
} // namespace linqora::solvenar
