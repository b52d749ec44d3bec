/*
 * Reads hue colours and the small text size from LookAndFeelVostrel when a component is drawn
 * under it, and otherwise falls back to a palette from the same makeHuePalette, or to a fixed
 * size.
 */
#include "editor/widgets/LookAndFeelLookups.h"

namespace linqora::widgets
{
const HueColours& hueColoursOf(const juce::Component& component, int hue)
{
    if (auto* vostrel = dynamic_cast<const LookAndFeelVostrel*>(&component.getLookAndFeel()))
        return vostrel->getHueColours(hue);
    // Built once, on the first call under a foreign look-and-feel; being static, it keeps the
    // returned reference valid.
    static const auto palette = LookAndFeelVostrel::makeHuePalette();
    // Compared unsigned, so that a negative number falls to the last entry too.
    const auto index = static_cast<std::size_t>(static_cast<unsigned int>(hue));
    return index < palette.size() ? palette[index] : palette.back();
}

juce::Colour hueColourOf(const juce::Component& component, int hue, int index)
{
    const auto& colours = hueColoursOf(component, hue);
    switch (index)
    {
    case 0: return colours.bright;
    case 1: return colours.medium;
    case 2: return colours.dim;
    default: return colours.dark;
    }
}

float fontPointHeightOf(juce::Component& component)
{
    if (auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&component.getLookAndFeel()))
        return vostrel->fontPointHeight;
    return 10.0f;
}
} // namespace linqora::widgets
