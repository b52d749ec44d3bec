/*
 * Sets up and runs a block of four knobs bound to preset parameters, plus a graph that pictures
 * the filter value and can be dragged to change it. The constructor binds the knobs, then wraps
 * their change handlers, then registers the drag listener. The filter value reaches the graph from
 * the knob's callback and from showFromData, and both end in showFilter. A drag runs the other
 * way: GraphDrag writes through the binding and does not touch the graph or the knob itself.
 */
#include "models/solvenarfx/editor/SRRPanel.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <array>
#include <cmath>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

constexpr int kStep = 256;
constexpr int kCentre = 64;
constexpr int kFullBand = 127;
constexpr int kLastHue = 17;
constexpr int kMargin = 8;
constexpr int kRow = 88;
constexpr int kColumn = 71;
constexpr int kCaption = 16;
constexpr int kGraphCaption = 20;
constexpr int kKnob = 56;
// The list knob draws its text below the dial.
constexpr int kListKnobExtra = 3;
// Fixed, not derived from the panel's size: x runs from 63 to 79, and 79 is the graph's left edge
// once the first column has its full width (71 + 8). A change to kColumn or kMargin needs a
// matching change here.
const juce::Rectangle<int> kConnector{63, 53, 16, 1};

// Indexed by the step, 0 to 127. Too many texts would not compile, but too few would leave null
// pointers at the end.
constexpr std::array<const char*, SRRPanel::kBitSteps + 1> kBitTexts{
    "16.0", "15.7", "15.4", "15.1", "14.8", "14.5", "14.2", "14.0", "13.7", "13.4", "13.2", "12.9", "12.6", "12.4",
    "12.0", "11.9", "11.7", "11.4", "11.2", "11.0", "10.7", "10.5", "10.3", "10.0", "9.89", "9.69", "9.49", "9.29",
    "9.10", "8.91", "8.72", "8.54", "8.36", "8.19", "8.00", "7.85", "7.68", "7.52", "7.36", "7.21", "7.05", "6.90",
    "6.76", "6.62", "6.48", "6.34", "6.21", "6.07", "5.95", "5.82", "5.70", "5.58", "5.46", "5.35", "5.24", "5.13",
    "5.03", "4.92", "4.82", "4.72", "4.63", "4.53", "4.44", "4.36", "4.27", "4.19", "4.10", "4.00", "3.95", "3.87",
    "3.80", "3.73", "3.66", "3.59", "3.53", "3.47", "3.41", "3.35", "3.29", "3.24", "3.18", "3.13", "3.08", "3.03",
    "2.99", "2.94", "2.90", "2.86", "2.81", "2.78", "2.74", "2.70", "2.67", "2.63", "2.60", "2.57", "2.54", "2.51",
    "2.48", "2.46", "2.43", "2.40", "2.38", "2.36", "2.34", "2.32", "2.30", "2.28", "2.26", "2.24", "2.22", "2.21",
    "2.19", "2.17", "2.16", "2.15", "2.13", "2.12", "2.11", "2.09", "2.08", "2.07", "2.06", "2.04", "2.03", "2.02",
    "2.01", "2.00"};
} // namespace

juce::String bitReductionToText(double value)
{
    // The cast drops the fraction, so 34.9 reads entry 34, "8.00". The clamp keeps the index
    // inside the table: 200 reads the last entry, "2.00".
    const auto step = static_cast<size_t>(std::clamp(static_cast<int>(value), 0, SRRPanel::kBitSteps));
    return kBitTexts[step];
}

SRRPanel::SRRPanel(SolvenarAudioProcessor& processor)
    : brKnob("Bit reduction", kBitSteps, bitReductionToText), binding(processor, *this)
{
    binding.bindKnob(srrKnob, Preset_SRR, Conversion::coarse,
                     "SRR (Sample Rate Reduction) sets the amount of sample rate reduction.", 84);
    binding.bindKnob(brKnob, Preset_BRR, Conversion::coarse,
                     "BR (Bit Reduction) sets the bit rate. The parameter range is from 16 bits to 2 bits.", 85);
    binding.bindKnob(filterKnob, Preset_SRBR_Filter, Conversion::coarseBipolar,
                     "FLTR Filter for the SRR and BR effects. The parameter ranges from a low-pass filter to a "
                     "high-pass filter. Negative parameter values set a low-pass filer. Positive parameter values set "
                     "a high-pass filter.",
                     86, [this](double value) { showFilter(static_cast<int>(value)); });
    binding.addMenuTarget(graph, Preset_SRBR_Filter);
    binding.bindKnob(mixKnob, Preset_SRBR_Mix, Conversion::coarse,
                     "MIX Sets the mix between the clean signal and the signal that is affected by the effect.", 87);
    // A user's change lights nothing here; the knobs light only for values
    // from outside.
    for (widgets::BaseKnob* knob : std::initializer_list<widgets::BaseKnob*>{&srrKnob, &brKnob, &filterKnob, &mixKnob})
    {
        // The wrapper copies the handler the knob has at this moment, so this loop has to stay
        // after the bindKnob calls; a handler assigned later would replace the wrapper. The
        // highlight is saved before the write and put back after it.
        knob->onValueChange = [knob, write = knob->onValueChange] {
            const float kept = knob->changeHighlight;
            write();
            knob->changeHighlight = kept;
        };
    }
    addAndMakeVisible(graph);
    addAndMakeVisible(connector);
    // The panel drags the band; the graph itself never reacts.
    graph.setEnabled(false);
    graph.setTooltip(juce::translate("Visual representation of the filter."));

    for (auto* caption : {&srrCaption, &brCaption, &filterCaption, &mixCaption, &graphCaption})
    {
        caption->setText(juce::translate(caption->getText()), juce::dontSendNotification);
        caption->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(caption);
    }
    // The second argument asks for the events of nested children too. Without it, presses on the
    // graph would not reach the listener, since the graph is a child of the panel.
    addMouseListener(&drag, true);
    binding.setAlsoShow([this](const juce::Identifier& id, int raw) { showFromData(id, raw); });
    // Starts the graph at the centre, which is the full band, until a value arrives.
    showFilter(0);
}

// The listener is a member and is destroyed before the Component base, so it is taken off here
// while both still exist.
SRRPanel::~SRRPanel() { removeMouseListener(&drag); }

// Turns the knob value into a lower point and a width. Below the centre the lower point stays at 0
// and the width shrinks: -32 gives u = 32 and a width of 63. Above it the width stays 127 and the
// lower point rises: 32 gives u = 96 and a point at 64. At 0 the point is 0 and the width 127.
void SRRPanel::showFilter(int knobValue)
{
    const int u = knobValue + kCentre;
    graph.bandWidth = u < kCentre ? 2 * u - 1 : kFullBand;
    graph.setPointPosition(0u, u > kCentre ? 2 * u - 2 * kCentre : 0);
    graph.updateUpperPoint();
    graph.repaint();
}

void SRRPanel::showFromData(const juce::Identifier& id, int raw)
{
    if (id == Preset_SRBR_Filter)
        showFilter(controlFromRaw(Conversion::coarseBipolar, raw));
}

void SRRPanel::setHue(int newHue)
{
    widgets::HasHue::setHue(newHue);
    for (widgets::HasHue* part : std::initializer_list<widgets::HasHue*>{&srrKnob, &brKnob, &filterKnob, &mixKnob, &graph})
        part->setHue(newHue);
    // Only the connector's hue is capped: a hue of 20 goes to the knobs and the graph as 20, but
    // colours the connector as 17.
    connector.setColour(widgets::RectangleWidget::kColourId,
                        widgets::hueColourOf(*this, std::min(newHue, kLastHue), 3));
}

void SRRPanel::GraphDrag::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    // Events come from whichever child was pressed, so the position is converted to the panel's
    // coordinates, the ones graph.getBounds() uses. Testing bounds and not the pressed component
    // lets a press on a child lying over the graph count as well.
    const auto at = e.getEventRelativeTo(&panel).getPosition();
    dragging = panel.graph.getBounds().contains(at);
    if (dragging)
        start = static_cast<int>(panel.filterKnob.getValue());
}

void SRRPanel::GraphDrag::mouseDrag(const juce::MouseEvent& e)
{
    if (! dragging || panel.binding.getDataObject() == nullptr)
        return;
    // Measured from the press and added to the value kept in start, not to the current value, so
    // successive drag events do not add up. From 10, a drag of 20 pixels gives 30, and one of 100
    // stops at 63.
    const int moved = juce::roundToInt(e.position.x - e.mouseDownPosition.x);
    const int value = std::clamp(start + moved, -kCentre, kCentre - 1);
    panel.binding.setValueFromGui(Preset_SRBR_Filter, rawFromControl(Conversion::coarseBipolar, value));
}

void SRRPanel::GraphDrag::mouseUp(const juce::MouseEvent&) { dragging = false; }

// Space is handed out in order, so a small panel loses its bottom row and its right column first.
// At a height of 200, inner is 184, the top row takes 88, the gap 8 and the bottom row 88,
// starting at y0 = 104. At a width of 200, w is 184 and the columns get 71, 71 and 42.
void SRRPanel::resized()
{
    const int w = std::max(getWidth() - 2 * kMargin, 0);
    const int inner = std::max(getHeight() - 2 * kMargin, 0);
    const int top = std::min(inner, kRow);
    const int rest = inner - top;
    const int gap = std::min(rest, kMargin);
    const int bottom = std::min(rest - gap, kRow);
    const int y0 = top + kMargin + gap;
    const int c = std::min(w, kColumn);
    const int c2 = std::min(w - c, kColumn);
    const int c3 = std::min(w - c - c2, kColumn);
    const int topGap = std::min(top, kMargin);
    const int f = std::min(top - topGap, kCaption);
    const int knob = std::min(bottom - kCaption, kKnob);
    const auto at = clampedBounds;

    filterCaption.setBounds(at(kMargin, topGap + kMargin, c, f));
    filterKnob.setBounds(at(kMargin, topGap + kMargin + f, c, std::min(top - topGap - f, kKnob)));
    graph.setBounds(at(c + kMargin, kMargin, w - c, top));
    graphCaption.setBounds(at(c + kMargin, topGap + kMargin, w - c, std::min(top - topGap, kGraphCaption)));
    const int caption = std::min(bottom, kCaption);
    srrCaption.setBounds(at(kMargin, y0, c, caption));
    srrKnob.setBounds(at(kMargin, y0 + caption, c, knob));
    brCaption.setBounds(at(c + kMargin, y0, c2, caption));
    brKnob.setBounds(at(c + kMargin, y0 + caption, c2, knob + kListKnobExtra));
    mixCaption.setBounds(at(c + kMargin + c2, y0, c3, caption));
    mixKnob.setBounds(at(c + kMargin + c2, y0 + caption, c3, knob));
    connector.setBounds(kConnector);
}
} // namespace linqora::solvenarfx
