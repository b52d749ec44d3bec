/*
 * Turns a parameter identifier into a live modulation range for a knob, and holds the drawing and
 * value helpers the panels call.
 */
#include "models/solvenar/editor/panels/PresetPanelSupport.h"

#include "editor/widgets/LookAndFeelLookups.h"

namespace linqora::solvenar
{
std::pair<float, float> modulationRangeOf(SolvenarAudioProcessor& processor, const SolvenarDataObject& data,
                                          const juce::Identifier& id)
{
    // Checking validity first lets a panel's timer pass identifiers that are not bound yet.
    const auto info = id.isValid() ? data.getParameterInfo(id) : std::nullopt;
    return info ? processor.getModulationRange(info->logicalNumber) : std::pair{0.0f, 0.0f};
}

void showModulation(widgets::BaseKnob& knob, SolvenarAudioProcessor& processor, const SolvenarDataObject& data,
                    const juce::Identifier& id)
{
    const auto [low, high] = modulationRangeOf(processor, data, id);
    knob.setModulationValues(low, high);
}

void paintPlate(juce::Graphics& g, const vostrel::Panel& panel, juce::Rectangle<int> around, int side, int above,
                int below)
{
    g.setColour(widgets::hueColourOf(panel, panel.hue, 3));
    // The width grows by side twice because the left edge has already moved out by side.
    g.fillRect(around.getX() - side, around.getY() - above, around.getWidth() + 2 * side,
               around.getHeight() + above + below);
}

void showHighResValue(widgets::UniHighResKnob& knob, int value)
{
    // The full value is stored first, so valueChanged, called directly at the end, finds both it
    // and the dial up to date.
    knob.highResValue = value;
    knob.setValueFromModel(value, juce::dontSendNotification);
    knob.valueChanged();
}
} // namespace linqora::solvenar
