/*
 * Sets up the LFO section for the FX track and lays out its controls. The constructor hands the FX
 * identifiers to LfoSection, then adjusts the depth range, the destination list and the menu
 * order. The layout ties the waveform, graph and trigger to the left, two columns of knobs to the
 * right edge, and destination and depth to the bottom.
 */
#include "models/torvasse/editor/panels/LfoFxPanel.h"

#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::torvasse
{
namespace
{
// The FX sections of the destination list.
constexpr int kFxSections = 2;
} // namespace

LfoFxPanel::LfoFxPanel(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, Torvasse::trackID_t track)
    : LfoSection(
        processor, fx, track,
        {FX_LfoSpeed, FX_LfoMult, FX_LfoFade, FX_LfoTrig, FX_LfoStart, FX_LfoWaveform, FX_LfoDest, FX_LfoDepth}, true)
{
    depthKnob.setRange(0.0, kDepthMaximum, 0.01);
    // Has to be set before refresh, so that the list is rebuilt from the FX sections.
    destinationBox.sectionSet = kFxSections;
    destinationBox.refresh();
    // The graph has no drag of its own: its right click offers the depth.
    setMenuOrderAfterKnobs(
        {{&waveformSelector, &ids[waveform]}, {&graph, &ids[depth]}, {&triggerSelector, &ids[trigger]}});
}

void LfoFxPanel::paint(juce::Graphics& g) { fillAround(g, {&graph}, 8, 28); }

void LfoFxPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Each box as asked for, cut to what is left of the panel.
    const auto place = [w, h](juce::Component& c, int x, int y, int width, int height) {
        // The upper bound is kept at zero or more because std::clamp needs ordered limits and a
        // narrow panel can ask for a negative width. On a panel 250 wide, the destination box
        // shrinks from 296 to 242 and the depth knob, at 304, gets no width.
        c.setBounds(x, y, std::clamp(std::min(width, w - x), 0, std::max(width, 0)),
                    std::clamp(std::min(height, h - y), 0, std::max(height, 0)));
    };

    const int blockWidth = std::min(w, 188);
    // At the full 148, the graph runs from 32 to 124 and the trigger selector starts at 132.
    const int blockHeight = std::min(h, 148);
    place(waveformSelector, 16, 4, std::min(172, blockWidth - 16), 20);
    place(graph, 16, 32, std::min(172, blockWidth - 16), blockHeight - 56);
    place(triggerSelector, 8, std::max(blockHeight - 16, 0), std::min(178, blockWidth - 8), 20);

    // Measured from the right edge, so a width of 400 puts the columns at 221 and 302, and the
    // second ends 8 short of the edge.
    const int column1 = std::max(w - 179, 0);
    const int column2 = std::max(w - 98, 0);
    place(startCaption, column1, 4, 86, 20);
    place(startKnob, column1, 24, 86, 54);
    place(fadeCaption, column2, 4, 90, 20);
    place(fadeSlider, column2, 24, 90, 55);
    place(speedCaption, column1, 88, 86, 20);
    place(speedKnob, column1, 108, 86, 54);
    place(multiplierCaption, column2, 88, 90, 20);
    place(multiplierKnob, column2, 108, 90, 56);

    const int bottom = std::max(h - 80, 0);
    place(destinationCaption, 8, bottom, 296, 20);
    place(destinationBox, 8, std::max(h - 52, 0), 296, 28);
    place(depthCaption, 304, bottom, 54, 20);
    place(depthKnob, 304, std::max(h - 60, 0), 54, 52);
}
} // namespace linqora::torvasse
