/*
 * Arranges the filter, base/width, amp and FX sections of a track page. Apart from resized, the
 * controls and their bindings come from the quillon2 base classes. Each resized works on the local
 * bounds after inset8 and hands the parts to the shared layout helpers. The FX panel also stores
 * its areas there, and its paint draws from them.
 */
#include "models/marrowin2/editor/TrackSections.h"

#include "models/marrowin2/editor/PageLayout.h"
#include "models/quillon2/editor/adapters/PanelBase.h"

#include <algorithm>

namespace linqora::marrowin2
{
using namespace page_layout;

namespace
{
constexpr int kGraphLeft = 8;
constexpr int kGraphTop = 16;
constexpr int kGraphBottom = 8;
} // namespace

// Every existing sub-panel gets the same left half, shown or not, so a change of filter type needs
// no new layout. The loop includes combPlus, and types without a panel are skipped.
void FilterPanel::resized()
{
    const auto halves = vostrel::splitRectangleInHalves(Orientation::horizontal, inset8(getLocalBounds()), kHalvesGap);
    for (int type = 0; type <= static_cast<int>(quillon2::FilterMachine::combPlus); ++type)
        if (auto* panel = getFilterPanel(type))
            panel->setBounds(halves[0]);
    envelopePanel.setBounds(halves[1]);
}

void BaseWidthFilterPanel::resized()
{
    vostrel::layoutHeaderAndShortComponents(inset8(getLocalBounds()), {std::nullopt, &graph, ItemKind::none},
                                            {{&baseLabel, &baseSlider, {}},
                                             {&widthLabel, &widthSlider, {}},
                                             {&routingLabel, &routingSelector, {}}},
                                            [](juce::Rectangle<int>& bounds, juce::Rectangle<int> space) {
                                                // Leaves 16 px above the graph and 8 px on the other
                                                // sides: a space of 200 by 100 gives a graph of 184
                                                // by 76. Small spaces stop at zero.
                                                bounds = {space.getX() + kGraphLeft, space.getY() + kGraphTop,
                                                          std::max(space.getWidth() - 2 * kGraphLeft, 0),
                                                          std::max(space.getHeight() - kGraphTop - kGraphBottom, 0)};
                                            });
}

void AmpPanel::resized()
{
    const auto parts = split(inset8(getLocalBounds()), {weight(1), fixed(kColumnWidth)}, Orientation::horizontal, kGap);
    envelopePanel.setBounds(parts[0]);
    const auto& column = parts[1];
    // A column shorter than 100 px gives its whole height to the controls. Otherwise only the top
    // edge moves: a column from 8 to 168 has its controls from 68 to 168.
    const int controlsHeight = std::min(column.getHeight(), kControlsHeight);
    layoutRow(column.withTop(column.getBottom() - controlsHeight),
              {{&panLabel, &panKnob, {}}, {&volumeLabel, &volumeKnob, {}},
               {&trackLevelLabel, &trackLevelSlider, ItemKind::bar}});
}

void FxPanel::setHue(int newHue)
{
    // Stores the hue that paint reads. The colours are set after it, from the same palette entry
    // paint fills with, so the controls match the area behind them.
    HasHue::setHue(newHue);
    const auto dark = quillon2::paletteColour(*this, newHue, 3);
    for (auto* knob : {&sampleRateReductionKnob, &bitReductionKnob})
        knob->setColour(widgets::BaseKnob::backgroundColourId, dark);
    overdriveSlider.setColour(juce::Slider::backgroundColourId, dark);
}

void FxPanel::paint(juce::Graphics& g)
{
    g.setColour(quillon2::paletteColour(*this, hue, 3));
    g.fillRect(effectsArea);
    g.setColour(juce::Colour(0xFF000000));
    // Draws one line per gap, so two for three groups, in the middle of the gap: edges at 100 and
    // 116 give x = 108.
    for (size_t i = 0; i + 1 < groups.size(); ++i)
    {
        const auto& left = groups[i];
        const auto& right = groups[i + 1];
        const float x = static_cast<float>(left.getRight() + right.getX()) / 2.0f;
        const int top = std::min(left.getY(), right.getY()) + kLineMargin;
        const int bottom = std::max(left.getBottom(), right.getBottom()) - kLineMargin;
        g.drawLine(x, static_cast<float>(top), x, static_cast<float>(bottom), kLineThickness);
    }
}

void FxPanel::resized()
{
    const auto parts =
        split(inset8(getLocalBounds()), {weight(1), fixed(kSendColumnWidth)}, Orientation::horizontal, kGap);
    effectsArea = parts[0];
    const juce::Rectangle<int> groupArea(effectsArea.getX() + 8, effectsArea.getY(),
                                         std::max(effectsArea.getWidth() - 16, 0), effectsArea.getHeight());
    // The weights follow the number of controls, one, two and two, so each control gets about the
    // same width. groups holds three rectangles, so this split must not yield more.
    const auto cut = split(groupArea, {weight(1), weight(2), weight(2)}, Orientation::horizontal, kGroupGap);
    std::copy(cut.begin(), cut.end(), groups.begin());
    layoutRow(groups[0], {{&bitReductionLabel, &bitReductionKnob, {}}});
    layoutRow(groups[1], {{&sampleRateReductionLabel, &sampleRateReductionKnob, {}},
                          {&sampleRateReductionRoutingLabel, &sampleRateReductionRouting, {}}});
    layoutRow(groups[2], {{&overdriveLabel, &overdriveSlider, {}}, {&overdriveRoutingLabel, &overdriveRouting, {}}});
    layoutRow(parts[1], {{&delaySendLabel, &delaySendSlider, {}},
                         {&reverbSendLabel, &reverbSendSlider, {}},
                         {&chorusSendLabel, &chorusSendSlider, {}}});
    // paint reads effectsArea and groups, so the request comes once both are up to date.
    repaint();
}
} // namespace linqora::marrowin2
