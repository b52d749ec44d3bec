#include "models/solvenar/editor/panels/PresetPanelSupport.h"

#include "editor/widgets/LookAndFeelLookups.h"

namespace linqora::solvenar
{
std::pair<float, float> modulationRangeOf(SolvenarAudioProcessor& processor, const SolvenarDataObject& data,
                                          const juce::Identifier& id)
{
    const auto info = id.isValid() ? data.getParameterInfo(id) : std::nullopt;
    return info ? processor.getModulationRange(info->logicalNumber) : std::pair{0.0f, 0.0f};
}

void showModulation(widgets::BaseKnob& knob, SolvenarAudioProcessor& processor, const SolvenarDataObject& data,
                    const juce::Identifier& id)
{
    const auto [low, high] = modulationRangeOf(processor, data, id);
    knob.setModulationValues(low, high);
}

juce::Colour hueColour(const juce::Component& component, int hue, int k)
{
    const auto& colours = widgets::hueColoursOf(component, hue);
    switch (k)
    {
    case 0: return colours.bright;
    case 1: return colours.medium;
    case 2: return colours.dim;
    default: return colours.dark;
    }
}

void openMenuForPress(const juce::MouseEvent& e, ModulationPopupMenu& menu,
                      const std::vector<std::pair<juce::Component*, juce::Identifier>>& order)
{
    if (! e.mods.isRightButtonDown())
        return;
    const auto at = e.getScreenPosition();
    for (const auto& [control, id] : order)
        if (control->getScreenBounds().contains(at))
        {
            if (id.isValid())
                menu.showForParameter(id);
            return;
        }
}
} // namespace linqora::solvenar
