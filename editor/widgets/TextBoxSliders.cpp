/*
 * Implements compact value sliders and the bracketed text box they draw. TextBoxSlider::paint
 * collects colours, state and text in its style and hands it to drawTextBox, which decides between
 * special text, icon with value, and value alone. ModulationSlider paints itself instead: a
 * horizontal track, the modulated span and a thumb. In both, setting a hue stores colours on the
 * component that the next paint looks up again.
 */
#include "editor/widgets/TextBoxSliders.h"

#include "editor/widgets/KnobValueTexts.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <utility>

namespace linqora::widgets
{
namespace
{
// The paint methods look these colours up by the same juce::Slider ids, so an id changed here has
// to change there too.
void colourFromHue(juce::Component& component, int hue)
{
    const auto& colours = hueColoursOf(component, hue);
    component.setColour(juce::Slider::backgroundColourId, colours.dark);
    component.setColour(juce::Slider::thumbColourId, colours.dim);
    component.setColour(juce::Slider::textBoxTextColourId, colours.bright);
}

// Measures all the glyphs, as -1 means up to the last one, and counts white space in the width.
float oneLineWidth(const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox(0, -1, true).getWidth();
}
} // namespace

void drawTextBox(juce::Graphics& g, juce::Rectangle<int> bounds, TextBoxStyle style)
{
    g.setColour(style.background);
    g.fillAll();
    g.fillRect(bounds);

    g.setColour(style.frame);
    // The two brackets stand 24, 32 or 48 px apart; a boxSize other than 0 or 1 takes the widest.
    const int bracket = style.boxSize == 0 ? 24 : (style.boxSize == 1 ? 32 : 48);
    // Centres a frame 12 px high: bounds of 60 by 20 at the origin with boxSize 0 give left 18,
    // top 4 and right 42.
    const int left = (bounds.getWidth() - bracket) / 2 + bounds.getX();
    const int top = (bounds.getHeight() - 12) / 2 + bounds.getY();
    const int right = left + bracket;
    const auto l = static_cast<float>(left);
    const auto r = static_cast<float>(right);
    const auto t = static_cast<float>(top);
    g.drawLine(l - 0.5f, t, l + 3.0f, t, 1.0f);
    g.drawLine(l, t, l, t + 12.0f, 1.0f);
    g.drawLine(l - 0.5f, t + 12.0f, l + 3.0f, t + 12.0f, 1.0f);
    // The right bracket mirrors the left one, its short ends pointing inwards.
    g.drawLine(r + 0.5f, t, r - 3.0f, t, 1.0f);
    g.drawLine(r, t, r, t + 12.0f, 1.0f);
    g.drawLine(r + 0.5f, t + 12.0f, r - 3.0f, t + 12.0f, 1.0f);

    g.setColour(style.enabled ? style.text : style.frame);
    // The special text replaces both icon and value, but only while the box is disabled.
    if (style.specialText.isNotEmpty() && !style.enabled)
    {
        g.drawText(style.specialText, bounds, juce::Justification::centred, true);
        return;
    }
    if (style.icon)
    {
        const int textWidth = g.getCurrentFont().getStringWidth(style.valueText);
        // Centres icon and text as one group. With a bracket of 24, left at 18 and text 12 px
        // wide, n is 22: the icon covers 20 to 26 and the text starts at 28.
        const int n = (bracket - textWidth - 6) / 2 + left + 1;
        auto icon = style.icon();
        const juce::Rectangle<float> iconArea(static_cast<float>(n - 2), t + 3.0f, 6.0f, 6.0f);
        // An empty path has no size to scale from, so it is skipped; the text keeps its place as
        // if the icon were there.
        if (!icon.isEmpty() && !g.getClipBounds().isEmpty())
        {
            icon.applyTransform(icon.getTransformToScaleToFit(iconArea, true));
            g.fillPath(icon);
        }
        g.drawText(style.valueText, n + 6, top, textWidth, 12, juce::Justification::centred, true);
        return;
    }
    // Restores the caller's font on return, since the loop below may shrink it.
    juce::Graphics::ScopedSaveState state(g);
    auto font = g.getCurrentFont();
    const auto room = static_cast<float>(bounds.getWidth() - 4);
    // Shrinks the font in steps of half a unit until the text leaves 4 px of the width free. The
    // height test ends the loop when the box is too narrow for any text.
    while (oneLineWidth(font, style.valueText) > room && font.getHeight() > 0.1f)
    {
        font = font.withHeight(std::max(0.0f, font.getHeight() - 0.5f));
        g.setFont(font);
    }
    g.drawText(style.valueText, bounds, juce::Justification::centred, true);
}

TextBoxSlider::TextBoxSlider(std::function<juce::Path(double)> iconForValue)
    : juce::Slider(juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)
{
    setRange(0.0, 127.0, 1.0);
    setScrollWheelEnabled(false);
    setOpaque(true);
    // Evaluated at paint time, so the icon follows the current value. The lambda holds this, so a
    // copy of the style must not call it after the slider is gone.
    if (iconForValue)
        style.icon = [this, iconForValue] { return iconForValue(getValue()); };
}

void TextBoxSlider::setSpecialText(juce::String text)
{
    specialText = text;
    style.specialText = text;
    repaint();
}

void TextBoxSlider::setValueToString(std::function<std::string(int)> function)
{
    valueToString = std::move(function);
    if (!valueToString)
    {
        // Clearing the hook as well makes the slider fall back to JUCE's own number text.
        textFromValueFunction = nullptr;
        return;
    }
    // The hook keeps its own copy of the function, so assigning valueToString alone would not
    // change the text shown. The value is cut to a whole number, and the result is read as UTF-8.
    textFromValueFunction = [text = valueToString](double value) {
        return juce::String::fromUTF8(text(static_cast<int>(value)).c_str());
    };
}

std::optional<std::function<std::string(int)>> TextBoxSlider::getValueToString() const
{
    if (!valueToString)
        return std::nullopt;
    return valueToString;
}

void TextBoxSlider::paint(juce::Graphics& g)
{
    // Refreshed on each paint, so a change of hue, enablement or box size needs only a repaint to
    // show.
    style.background = findColour(juce::Slider::backgroundColourId);
    style.frame = findColour(juce::Slider::thumbColourId);
    style.text = findColour(juce::Slider::textBoxTextColourId);
    style.enabled = isEnabled();
    style.boxSize = boxSize;
    // In a range from -64 to 63 the text "5" becomes "+5" and "0" becomes "+0"; negative values
    // keep their text unchanged.
    style.valueText = getTextFromValue(getValue());
    // A bipolar range marks the positive side.
    if (getMinimum() < 0.0 && getValue() >= 0.0)
        style.valueText = "+" + style.valueText;
    drawTextBox(g, getLocalBounds(), style);
}

void TextBoxSlider::setHue(int newHue)
{
    HasHue::setHue(newHue);
    colourFromHue(*this, newHue);
}

HighResultionTextBoxSlider::HighResultionTextBoxSlider()
{
    setRange(0.0, 32512.0, 1.0);
}

juce::String HighResultionTextBoxSlider::getTextFromValue(double v)
{
    // The fraction is cut off, not rounded: 300.9 is formatted as 300.
    return formatFixedPointValue(static_cast<int>(v));
}

ModulationSlider::ModulationSlider()
{
    setOpaque(true);
}

void ModulationSlider::setValue(double newValue)
{
    if (newValue == value)
        return;
    // Stored without limiting it to minimum..maximum; paint clamps only the position where it is
    // drawn.
    value = newValue;
    repaint();
}

void ModulationSlider::setModulationValues(float first, float second)
{
    if (first == modulationValues[0] && second == modulationValues[1])
        return;
    // Both are offsets from the value, as fractions of the whole range.
    modulationValues[0] = first;
    modulationValues[1] = second;
    repaint();
}

void ModulationSlider::setHue(int newHue)
{
    HasHue::setHue(newHue);
    colourFromHue(*this, newHue);
}

void ModulationSlider::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const auto mid = static_cast<float>(getHeight() / 2);
    const auto background = findColour(juce::Slider::backgroundColourId);
    g.fillAll(background);
    const auto thumb = findColour(juce::Slider::thumbColourId);
    const auto grey = thumb.withSaturation(0.0f);
    // The bar turns grey while the mouse button is down; otherwise changeHighlight fades it from
    // the thumb colour at 0 to grey at 1.
    const auto bar = (isMouseButtonDown() ? grey : thumb).interpolatedWith(grey, changeHighlight);
    const auto lowest = 2.0f;
    // Below a width of 4 the right limit would fall under the left one, which std::clamp does not
    // allow.
    const auto highest = std::max(lowest, static_cast<float>(w - 2));
    const auto clampX = [&](double x) { return std::clamp(static_cast<float>(x), lowest, highest); };
    const juce::PathStrokeType stroke(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);

    juce::Path track;
    track.startNewSubPath(2.0f, mid);
    track.lineTo(static_cast<float>(w - 2), mid);
    g.setColour(bar);
    g.strokePath(track, stroke);

    const double range = maximum - minimum;
    // Maps a value to x with 2 px margins: for a width of 104 and a range of 0 to 100, the value
    // 25 lies at 0.25 * 100 + 2 = 27. An empty range puts everything at the left end and avoids
    // dividing by zero.
    const auto place = [&](double offsetValue) {
        return range != 0.0 ? clampX((offsetValue - minimum) / range * (w - 4) + 2.0) : lowest;
    };
    juce::Path span;
    // With a range of 0 to 127, a value of 64 and offsets of -0.25 and 0.25, the span runs from
    // 32.25 to 95.75. Ends beyond the range stop at the track's ends.
    span.startNewSubPath(place(modulationValues[0] * range + value), mid);
    span.lineTo(place(modulationValues[1] * range + value), mid);
    g.setColour(findColour(juce::Slider::textBoxTextColourId));
    g.strokePath(span, stroke);

    const float z = place(value);
    const auto halo = static_cast<float>(std::min(w, 8));
    // Drawn after the track and the span, this background disc cuts a gap into both so that the
    // thumb dot painted next stands apart.
    g.setColour(background);
    g.fillEllipse(z - 4.0f + (halo - 8.0f) / 2.0f, mid - halo / 2.0f, halo, halo);
    g.setColour(bar);
    g.fillEllipse(z - 2.0f, mid - 2.0f, 4.0f, 4.0f);
}
} // namespace linqora::widgets
