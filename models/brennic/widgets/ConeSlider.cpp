/*
 * Draws a slider as a cone filled up to its value, with a translucent overlay at the modulated
 * value. The paint method works out the geometry from the slider layout, then layers outline,
 * value fill, overlay, shaded flank and level surface, the last four placed by a proportion of the
 * way from base to apex. The highlight blends the colours towards white: setValueFromModel raises
 * it and updateChangeHighlight lowers it, so the owner has to keep calling the latter until it
 * returns false.
 */
#include "models/brennic/widgets/ConeSlider.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>

namespace linqora::brennic
{
namespace
{
const juce::Colour kWhite(0xfff0f0f0);
constexpr float kConeWidth = 34.0f;

juce::Point<float> towards(juce::Point<float> from, juce::Point<float> to, float proportion)
{
    return from + (to - from) * proportion;
}

// The cone's side from its base corner `from` up to the apex: the part up to
// the proportion, closed across the base.
juce::Path filledPart(juce::Point<float> left, juce::Point<float> right, juce::Point<float> apex, float proportion)
{
    juce::Path part;
    part.startNewSubPath(left);
    part.lineTo(towards(left, apex, proportion));
    part.lineTo(towards(right, apex, proportion));
    part.lineTo(right);
    part.closeSubPath();
    return part;
}

void fillIfVisible(juce::Graphics& g, const juce::Path& path)
{
    if (!g.getClipBounds().isEmpty() && !path.isEmpty())
        g.fillPath(path);
}
} // namespace

ConeSlider::ConeSlider() : BaseSlider(0, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox)
{
    setTextBoxStyle(juce::Slider::TextBoxBelow, false, 40, 20);
    // The wheel is left alone, so scrolling over the slider does not change its value.
    setScrollWheelEnabled(false);
    setOpaque(true);
    setColour(juce::Slider::backgroundColourId, juce::Colour(0xff1e1e1e));
}

void ConeSlider::setValueFromModel(double value, juce::NotificationType notification)
{
    // Compared before setValue, after which the old value is gone.
    if (value != getValue())
        highlight = 1.0f;
    setValue(std::clamp(value, getMinimum(), getMaximum()), notification);
    repaint();
}

// From 1 with a step of 0.3 the highlight passes 0.7, 0.4 and 0.1 to -0.2, and the next call
// returns false. Resting below 0 does no harm to the colours, as interpolatedWith takes such a
// proportion as no blend.
bool ConeSlider::updateChangeHighlight(float step)
{
    if (step < 0.0f)
        highlight = 1.0f;
    else if (highlight >= 0.0f)
        highlight -= step;
    else
        return false;
    repaint();
    return true;
}

void ConeSlider::setModulationValues(std::pair<float, float> offsets)
{
    if (offsets.first == modulationOffset1 && offsets.second == modulationOffset2)
        return;
    modulationOffset1 = offsets.first;
    modulationOffset2 = offsets.second;
    repaint();
}

void ConeSlider::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::Slider::backgroundColourId));

    // Hues above 17 are drawn in the colours of 17.
    const auto& colours = widgets::hueColoursOf(*this, std::min(hue, 17));
    const bool pressed = isMouseButtonDown();
    const auto baseColour = (pressed ? kWhite : colours.dim).interpolatedWith(kWhite, highlight);
    const auto lineColour = (pressed ? kWhite : colours.bright).interpolatedWith(kWhite, highlight);

    const auto bounds = getLookAndFeel().getSliderLayout(*this).sliderBounds;
    const auto area = bounds.toFloat();
    const auto x0 = static_cast<float>(bounds.getX() + (bounds.getWidth() - 34) / 2);
    const float c = std::min(area.getHeight(), 8.0f);
    const juce::Rectangle<float> base(x0, area.getBottom() - c, kConeWidth, c);
    // Half the base ellipse's height up, where it is widest, so the cone's sides meet its ends.
    const float m = area.getBottom() - c / 2.0f;
    const juce::Point<float> apex(x0 + 17.0f, area.getY());
    const juce::Point<float> left(x0, m);
    const juce::Point<float> right(x0 + kConeWidth, m);

    g.setColour(baseColour);
    g.fillEllipse(base);
    g.setColour(lineColour);
    g.drawEllipse(base, 2.0f);
    g.drawLine({left, apex}, 2.0f);
    g.drawLine({right, apex}, 2.0f);

    const double length = getMaximum() - getMinimum();
    // An empty range would divide by zero, so it counts as an empty cone.
    const float t = length > 0.0 ? static_cast<float>((getValue() - getMinimum()) / length) : 0.0f;
    const bool aboveMinimum = getValue() != getMinimum();

    // The flanks and the base go into one path, so the translucent colour is laid once where they
    // overlap.
    auto fill = filledPart(left, right, apex, t);
    if (aboveMinimum)
        fill.addEllipse(base);
    g.setColour(lineColour.withAlpha(static_cast<juce::uint8>(0xcc)));
    fillIfVisible(g, fill);

    // The offsets add to the proportion, not to the value: 0.9 with 0.2 and 0 is limited to 1, so
    // the overlay cannot pass the apex.
    const float modulated = std::clamp(t + modulationOffset1 + modulationOffset2, 0.0f, 1.0f);
    auto overlay = filledPart(left, right, apex, modulated);
    if (modulated != 0.0f)
        overlay.addEllipse(base);
    g.setColour(lineColour.withSaturation(0.0f).withAlpha(static_cast<juce::uint8>(0x80)));
    fillIfVisible(g, overlay);

    if (!aboveMinimum)
        return;

    // The shaded right flank gives the cone its body.
    const juce::Point<float> stripStart(x0 + 28.0f, m + 3.0f);
    juce::Path strip;
    strip.startNewSubPath(stripStart);
    strip.lineTo(towards(stripStart, apex, t));
    strip.lineTo(towards(right, apex, t));
    strip.lineTo(right);
    strip.quadraticTo({x0 + 31.0f, m + 4.0f}, stripStart);
    g.setColour(baseColour);
    fillIfVisible(g, strip);

    // The surface at the fill level, flatter the higher it stands.
    const float thickness = (1.0f - t) * 8.0f;
    // Moves a channel two sevenths of its way to 255: 185 becomes 255 - 70 * 5 / 7 = 205.
    const auto lighter = [](juce::uint8 channel) {
        return static_cast<juce::uint8>(255.0f - (255.0f - static_cast<float>(channel)) * 0.71428573f);
    };
    const auto surface = juce::Colour(lighter(lineColour.getRed()), lighter(lineColour.getGreen()),
                                      lighter(lineColour.getBlue()), lineColour.getAlpha());
    // The ellipse spans the cone at the fill level: at t = 0.5 it runs from x0 + 8.5 to x0 + 25.5,
    // 17 px wide and 4 px thick, and at the apex it shrinks to nothing.
    const auto surfaceLeft = towards(left, apex, t);
    const auto surfaceRight = towards(right, apex, t);
    g.setColour(surface);
    g.fillEllipse(surfaceLeft.x, surfaceLeft.y - thickness / 2.0f, surfaceRight.x - surfaceLeft.x, thickness);
}
} // namespace linqora::brennic
