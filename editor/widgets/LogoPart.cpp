/*
 * Paints a header strip of mark, family name and model name; resized fits the mark and computes
 * both text areas, and paint only draws those results.
 */
#include "editor/widgets/LogoPart.h"

#include "WidgetImageData.h"

#include <algorithm>

namespace linqora::widgets
{
namespace
{
juce::Path loadMark()
{
    return LogoPart::outlineOfSvg(image_data::LogoMark_svg, static_cast<size_t>(image_data::LogoMark_svgSize));
}

juce::Font stripFont(const char* typeface)
{
    return juce::Font(typeface, 16.0f, juce::Font::plain).withPointHeight(14.0f);
}
} // namespace

juce::Path LogoPart::outlineOfSvg(const void* data, size_t size)
{
    const auto drawable = juce::Drawable::createFromImageData(data, size);
    if (auto* composite = dynamic_cast<juce::DrawableComposite*>(drawable.get()))
        return composite->getOutlineAsPath();
    return {};
}

// outline takes the given mark or the embedded one before logo copies it, which relies on outline
// being declared first.
LogoPart::LogoPart(juce::Colour colour, const juce::String& name, juce::Path mark)
    : outline(mark.isEmpty() ? loadMark() : std::move(mark)), logo(outline), colour(colour), name(name)
{
}

void LogoPart::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    const int square = std::min(width, kLogoSquare);
    logo = outline;
    const juce::Rectangle<float> target(2.0f, 2.0f, static_cast<float>(std::max(0, square - 4)),
                                        static_cast<float>(std::max(0, height - 4)));
    // An empty mark or target leaves nothing to fit, so the path is cleared and paint fills
    // nothing; otherwise a 38 px square leaves 34 px within the 2 px margins.
    if (! logo.isEmpty() && ! target.isEmpty())
        logo.applyTransform(logo.getTransformToScaleToFit(target, true, juce::Justification::centred));
    else
        logo.clear();
    // A narrow strip shortens the name area first: 200 px split into 38, 80 and 82, but 100 px
    // into 38, 62 and 0.
    const int familyWidth = std::min(width - square, kFamilyWidth);
    familyArea = {square, 0, familyWidth, height};
    nameArea = {square + familyWidth, 0, width - square - familyWidth, height};
}

void LogoPart::paint(juce::Graphics& g)
{
    g.setColour(colour);
    g.fillPath(logo);
    g.setFont(stripFont("Grotesk Text 75"));
    g.drawText("Linqora ", familyArea, juce::Justification::centredLeft, true);
    g.setFont(stripFont("Grotesk Text 55"));
    g.drawText("/ " + name, nameArea, juce::Justification::centredLeft, true);
}
} // namespace linqora::widgets
