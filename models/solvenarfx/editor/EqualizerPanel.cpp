/*
 * Keeps the equalizer's knobs and its curve in step. A knob turn reaches the curve through the
 * handler given to the binding; a value from the preset goes through showFromData to both curve
 * and knob. The curve takes the stored word, flat at 16384, while the knobs count from zero, so
 * kFlat is added or subtracted at each crossing. The drive circuit has no control here and only
 * affects the curve.
 */
#include "models/solvenarfx/editor/EqualizerPanel.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

constexpr int kTop = 8;
constexpr int kHeading = 20;
constexpr int kGraphHeight = 60;
constexpr int kGapAboveKnobs = 13;
constexpr int kCaption = 16;
constexpr int kKnobHeight = 56;
constexpr int kFirstColumn = 16;
constexpr int kColumn = 41;
constexpr int kColumnGap = 25;
constexpr int kPlateHeight = 80;
// A logarithmic frequency axis: three decades, nine lines each, no level
// lines.
constexpr int kDecades = 3;
constexpr int kLevelRows = 1;
constexpr int kLinesPerDecade = 9;
} // namespace

EqualizerPanel::EqualizerPanel(SolvenarAudioProcessor& processor) : binding(processor, *this)
{
    auto& grid = graph.getGrid();
    grid.columns = kDecades;
    grid.rows = kLevelRows;
    grid.logSubdivisions = kLinesPerDecade;
    grid.setVisible(true);

    // The handler only moves the curve: a knob at -2048 gives it 14336, and a knob at 0 the flat
    // 16384.
    binding.bindKnob(lowKnob, Preset_EqualizerLow, Conversion::fineBipolar, "Sets the low control for the equalizer.",
                     71, [this](double value) {
                         graph.setLowValue(static_cast<int>(value) + kFlat);
                     });
    binding.bindKnob(highKnob, Preset_EqualizerHigh, Conversion::fineBipolar,
                     "Sets the high control for the equalizer.", 72, [this](double value) {
                         graph.setHighValue(static_cast<int>(value) + kFlat);
                     });
    lowKnob.setHue(kSectionHue);
    highKnob.setHue(kSectionHue);
    addAndMakeVisible(graph);
    graph.setHue(kSectionHue);

    for (auto* caption : {&lowCaption, &highCaption, &heading})
    {
        caption->setText(juce::translate(caption->getText()), juce::dontSendNotification);
        caption->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(caption);
    }
    binding.addParameterIds({Preset_DistCircuitSelect});
    binding.setAlsoShow([this](const juce::Identifier& id, int raw) { showFromData(id, raw); });
}

void EqualizerPanel::showFromData(const juce::Identifier& id, int raw)
{
    // The circuit is unscaled by the sound before it reaches the curve; the equalizer words go in
    // as they are.
    if (id == Preset_DistCircuitSelect)
        graph.setCircuitType(binding.getSound().unscaleValue(id, raw));
    else if (id == Preset_EqualizerLow)
    {
        graph.setLowValue(raw);
        lowKnob.setHighResValue(raw - kFlat);
    }
    else if (id == Preset_EqualizerHigh)
    {
        graph.setHighValue(raw);
        highKnob.setHighResValue(raw - kFlat);
    }
}

void EqualizerPanel::paint(juce::Graphics& g)
{
    g.setColour(widgets::hueColourOf(*this, kSectionHue, 3));
    g.fillRect(0, 0, getWidth(), std::min(getHeight(), kPlateHeight));
}

void EqualizerPanel::resized()
{
    // Height is handed out from the top, each row taking its wanted size or what is left, so a low
    // panel loses the knobs first and no height turns negative. At height 100, 92 remain below the
    // margin: heading and curve take 20 and 60, the gap the last 12, captions and knobs get 0. The
    // full layout needs 173.
    const int w = getWidth();
    const int top = std::min(getHeight(), kTop);
    const int rest = getHeight() - top;
    const int cap = std::min(rest, kHeading);
    const int graphHeight = std::min(rest - cap, kGraphHeight);
    const int below = rest - cap - graphHeight;
    const int gap = std::min(below, kGapAboveKnobs);
    const int y0 = top + cap + graphHeight + gap;
    const int caption = std::min(below - gap, kCaption);
    const int knob = std::min(below - gap - caption, kKnobHeight);
    const int lowX = std::min(w, kFirstColumn);
    const int lowWidth = std::min(w - lowX, kColumn);
    // Width follows the same rule from the left: at width 110, 53 remain after the low column, the
    // gap takes 25 and the high column gets 28 of its 41.
    const int right = w - lowX - lowWidth;
    const int highX = lowX + lowWidth + std::min(right, kColumnGap);
    const int highWidth = std::min(right - std::min(right, kColumnGap), kColumn);
    const auto at = clampedBounds;

    heading.setBounds(at(0, top, w, cap));
    graph.setBounds(at(0, top + cap, w, graphHeight));
    lowCaption.setBounds(at(lowX, y0, lowWidth, caption));
    lowKnob.setBounds(at(lowX, y0 + caption, lowWidth, knob));
    highCaption.setBounds(at(highX, y0, highWidth, caption));
    highKnob.setBounds(at(highX, y0 + caption, highWidth, knob));
}
} // namespace linqora::solvenarfx
