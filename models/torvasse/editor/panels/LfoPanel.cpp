#include "models/torvasse/editor/panels/LfoPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <tuple>

namespace linqora::torvasse
{
LfoPanel::LfoPanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& dataObject,
                   int /*targetTrackKind*/, int /*sourceModulator*/, int track)
    : LfoSection(processor, dataObject, track,
                 {Sound_LfoSpeed, Sound_LfoMult, Sound_LfoFade, Sound_LfoTrig, Sound_LfoStart, Sound_LfoWaveform,
                  Sound_LfoDest, Sound_LfoDepth},
                 false)
{
    depthKnob.setRange(0.0, 32767.9744, 0.01);
    depthKnob.setTooltip("Sets the modulation depth of the destination parameter.");
    triggerSelector.labelPlacement = 4;
    destinationBox.sectionSet = 0;
    destinationBox.refresh();
    setMenuOrderAfterKnobs({{&graph, &ids[waveform]}, {&triggerSelector, &ids[trigger]}});
}

void LfoPanel::paint(juce::Graphics& g)
{
    const auto area = graph.getBoundsInParent();
    g.setColour(widgets::hueColoursOf(*this, hue).dark);
    g.fillRect(area.getX() - 8, area.getY() - 28, area.getWidth() + 16, area.getHeight() + 36);
}

void LfoPanel::resized()
{
    const int w = std::max(0, getWidth() - 16);
    const int h = std::max(0, getHeight() - 16);

    const int left = std::min(w, 168);
    const int selector = std::min(h, 20);
    const int below = h - selector;
    waveformSelector.setBounds(8, 8, left, selector);
    graph.setBounds(16, selector + 16, std::max(0, left - 16), std::max(0, std::max(0, below - 24) - 16));
    const int trig = std::min(below, 24);
    triggerSelector.setBounds(8, 8 + h - trig, left, trig);

    const int gap = std::min(w - left, 8);
    const int x0 = 8 + left + gap;
    const int right = w - left - gap;
    const int strip = std::min(h, 12);
    const int y1 = 8 + strip;
    const int rows = h - strip;
    const int caption = std::min(rows, 20);

    const int column = std::min(right, 124);
    destinationCaption.setBounds(x0, y1, column, caption);
    destinationBox.setBounds(x0 + (column - 120) / 2, y1 + caption + (std::max(rows - caption - 28, 0) - 28) / 2, 120,
                             28);

    const int width = (right - column) / 5;
    const int control = std::max(0, std::min(rows - caption, 56));
    const std::tuple<juce::Label*, juce::Component*, int> columns[] = {
        {&depthCaption, &depthKnob, control},
        {&startCaption, &startKnob, control},
        {&fadeCaption, &fadeSlider, control},
        {&multiplierCaption, &multiplierKnob, control},
        {&speedCaption, &speedKnob, std::min(control, 54)}};
    int x = x0 + column;
    for (const auto& [label, knob, height] : columns)
    {
        label->setBounds(x, y1, width, caption);
        knob->setBounds(x, y1 + caption, width, height);
        x += width;
    }
    startCaption.setBounds(startCaption.getX() - 4, y1, width + 8, caption);
}
} // namespace linqora::torvasse
