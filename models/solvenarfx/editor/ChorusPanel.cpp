/*
 * Wires the four chorus knobs to the preset data and keeps the width picture in step with them.
 * The picture gets its value by two routes: from the Width knob's callback when the knob changes,
 * and from showFromData when the data reports a word. Speed and depth use the read-out helper
 * shared with the drive section, which leaves a held knob alone. The plate is painted around the
 * bounds that resized() gives the graph, so it moves with the layout, while the connector is at a
 * fixed place.
 */
#include "models/solvenarfx/editor/ChorusPanel.h"

#include "models/solvenarfx/editor/CharacterPanel.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

// Raw words per step of the picture: 16384 shows as 64.
constexpr int kStep = 256;
constexpr int kMargin = 8;
constexpr int kTopRow = 88;
constexpr int kGraphColumn = 112;
constexpr int kCaption = 14;
constexpr int kKnobColumn = 64;
constexpr int kKnob = 56;
constexpr int kTopCaptionY = 16;
constexpr int kGraphCaptionY = 20;
constexpr int kGraphBelowCaption = 24;
constexpr int kGraphInset = 16;
// The plate around the picture: 8 to the sides and below, 24 above.
constexpr int kPlateSide = 8;
// Leaves room for the caption inside the plate. In the full layout the graph starts at y 38, the
// plate at 14 and the caption at 20.
constexpr int kPlateAbove = 24;
// Fixed coordinates that fit a panel 205 wide: the graph then starts at x 93 and its plate at 85,
// exactly where this line ends. Another panel width or other column constants need a new
// rectangle.
const juce::Rectangle<int> kConnector{60, 51, 25, 1};
} // namespace

ChorusPanel::ChorusPanel(SolvenarAudioProcessor& processor) : binding(processor, *this)
{
    binding.bindKnob(speedKnob, Preset_ChorusSpeed, Conversion::fine,
                     "Sets the low frequency modulation speed of the chorus taps.", 89);
    binding.bindKnob(depthKnob, Preset_ChorusDepth, Conversion::fine, "Sets the depth of modulation of the chorus taps.",
                     88);
    // The extra callback moves the picture along with the knob, without waiting for the data.
    binding.bindKnob(widthKnob, Preset_ChorusWidth, Conversion::coarse, "Sets the stereo width of the Chorus.", 91,
                     [this](double value) { graph.setValue(value); });
    binding.bindKnob(mixKnob, Preset_ChorusMixVolume, Conversion::coarse,
                     "Sets the mix between the clean signal and the signal that is affected by the effect.", 92);
    for (widgets::BaseKnob* knob : {static_cast<widgets::BaseKnob*>(&speedKnob), static_cast<widgets::BaseKnob*>(&depthKnob),
                                    static_cast<widgets::BaseKnob*>(&widthKnob), static_cast<widgets::BaseKnob*>(&mixKnob)})
        knob->setCompact(true);
    addAndMakeVisible(graph);

    for (auto* caption : {&speedCaption, &depthCaption, &widthCaption, &mixCaption, &graphCaption})
    {
        caption->setText(juce::translate(caption->getText()), juce::dontSendNotification);
        caption->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(caption);
    }
    // This colour and the connector's are looked up once, here; paint() looks up the plate's
    // colour on each call.
    graphCaption.setColour(kCaptionColourId, widgets::hueColourOf(*this, kPlateHue, 0));
    graphCaption.setJustificationType(juce::Justification::centredBottom);
    connector.setOpaque(true);
    // The line lies in front of the Width knob's right edge, so it must let presses through to the
    // knob.
    connector.setInterceptsMouseClicks(false, false);
    connector.setColour(widgets::RectangleWidget::kColourId, widgets::hueColourOf(*this, kPlateHue, 2));
    addAndMakeVisible(connector);
    binding.setAlsoShow([this](const juce::Identifier& id, int raw) { showFromData(id, raw); });
}

// Speed and depth take the whole word, the picture the coarse step without the low byte.
void ChorusPanel::showFromData(const juce::Identifier& id, int raw)
{
    if (id == Preset_ChorusSpeed)
        showHighResReadout(speedKnob, raw);
    else if (id == Preset_ChorusDepth)
        showHighResReadout(depthKnob, raw);
    else if (id == Preset_ChorusWidth)
        graph.setValue(raw / kStep);
}

void ChorusPanel::paint(juce::Graphics& g)
{
    // A graph of 96 by 40 at (93, 38) gives a plate of 112 by 72 at (85, 14).
    const auto around = graph.getBounds();
    g.setColour(widgets::hueColourOf(*this, kPlateHue, 3));
    g.fillRect(around.getX() - kPlateSide, around.getY() - kPlateAbove, around.getWidth() + 2 * kPlateSide,
               around.getHeight() + kPlateAbove + kPlateSide);
}

void ChorusPanel::resized()
{
    const int w = std::max(getWidth() - 2 * kMargin, 0);
    const int h = std::max(getHeight() - 2 * kMargin, 0);
    const int top = std::min(h, kTopRow);
    const int graphColumn = std::min(w, kGraphColumn);
    // What the graph's column leaves over goes to the Width knob, at most 64 wide.
    const int r = w - graphColumn;
    const int topCaption = std::min(top, kCaption);
    const auto at = clampedBounds;

    graphCaption.setBounds(at(kMargin + r, kGraphCaptionY, graphColumn, topCaption));
    graph.setBounds(at(r + kGraphInset, topCaption + kGraphBelowCaption, graphColumn - kGraphInset,
                       std::min(top - topCaption, kKnob) - kGraphInset));
    const int widthRoom = std::max(top - kMargin, 0);
    const int c = std::min(widthRoom, kCaption);
    widthCaption.setBounds(at(kMargin, kTopCaptionY, std::min(r, kKnobColumn), c));
    widthKnob.setBounds(at(kMargin, kTopCaptionY + c, std::min(r, kKnobColumn), std::min(widthRoom - c, kKnob)));

    // The bottom columns share the width from left to right, so the mix knob gives way first: at a
    // panel width of 205 there are 189 to share, which makes 64, 64 and 61.
    const int d = std::min(w, kKnobColumn);
    const int s = std::min(w - d, kKnobColumn);
    const int m = std::min(w - d - s, kKnobColumn);
    // The bottom row uses what the top row leaves, less a margin. At a panel height of 200 that is
    // 80: 14 for the caption and up to 56 for the knob.
    const int room = std::max(std::min(h - top, kTopRow) - kMargin, 0);
    const int e = std::min(room, kCaption);
    const int y = top + 2 * kMargin;
    const std::array<std::tuple<juce::Component*, juce::Component*, int, int>, 3> columns{
        {{&depthCaption, &depthKnob, kMargin, d}, {&speedCaption, &speedKnob, kMargin + d, s},
         {&mixCaption, &mixKnob, kMargin + d + s, m}}};
    for (const auto& [caption, knob, x, width] : columns)
    {
        caption->setBounds(at(x, y, width, e));
        knob->setBounds(at(x, y + e, width, std::min(room - e, kKnob)));
    }
    connector.setBounds(kConnector);
}
} // namespace linqora::solvenarfx
