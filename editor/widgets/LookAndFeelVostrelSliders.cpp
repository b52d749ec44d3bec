// The slider drawing of LookAndFeelVostrel: flat linear sliders with an 8-px
// track, a value bar in the slider's hue and a small white thumb.

#include "editor/widgets/FontButton.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/VerticalSlider.h"

#include <algorithm>
#include <cmath>

namespace linqora::widgets
{
namespace
{
const juce::Colour kWhite(0xfff0f0f0);
const juce::Colour kGrey(0xff666666);

bool isHorizontal(juce::Slider::SliderStyle style)
{
    // Any other style counts as vertical, LinearBarVertical included.
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
           || style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
}

void drawTriangle(juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
                  juce::Colour fill, juce::Colour outline)
{
    juce::Path triangle;
    triangle.addTriangle(a, b, c);
    g.setColour(fill);
    // The fill goes down first, so the thin outline stays visible on top of it.
    g.fillPath(triangle);
    g.setColour(outline);
    g.strokePath(triangle, juce::PathStrokeType(0.3f));
}
} // namespace

// The slider positions are pixel coordinates, not values. Layers are painted in order, each over
// the last: track, then triangles for the two-value and three-value styles, then value bar and
// thumb. LinearBar is drawn on its own and returns before any of these.
void LookAndFeelVostrel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                          juce::Slider& slider)
{
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const auto fw = static_cast<float>(width);
    const auto fh = static_cast<float>(height);
    if (style == juce::Slider::LinearBar)
    {
        // The bar reaches from the left edge to the position: with x = 10 and sliderPos = 60 it is
        // 50 px wide.
        const juce::Rectangle<float> bar(fx, fy, sliderPos - fx, fh);
        g.setColour(slider.findColour(juce::Slider::thumbColourId));
        g.fillRect(bar);
        const auto outline = slider.findColour(juce::Slider::backgroundColourId);
        // The outline has half the opacity of the background colour: an alpha of 255 becomes 128.
        g.setColour(outline.withAlpha(static_cast<juce::uint8>(
            std::min(255, juce::roundToInt(outline.getAlpha() * 0.5)))));
        g.drawRect(bar, 1.0f);
        return;
    }

    // A plain juce::Slider carries no hue: the grey-scale entry, unlit.
    int hue = 9;
    float highlight = 0.0f;
    if (auto* extended = dynamic_cast<VerticalSlider::ExtendedSlider*>(&slider))
    {
        hue = extended->hue;
        highlight = extended->changeHighlight;
    }
    const auto& colours = getHueColours(hue);
    const bool buttonDown = slider.isMouseButtonDown();
    const bool horizontal = isHorizontal(style);
    float cx = 0.0f;
    float cy = 0.0f;
    if (horizontal)
    {
        // The centre is rounded to a whole pixel to keep the edges of the 8-px track sharp. A
        // height of 20 puts the track from y + 6 to y + 14.
        cy = fy + static_cast<float>(juce::roundToInt(fh * 0.5f));
        g.setColour(slider.findColour(juce::Slider::rotarySliderFillColourId));
        // The extra 6 px on the right keep the thumb, which reaches 3 px past sliderPos, on the
        // track at the far end. This track takes its colour from the slider; only the vertical one
        // uses the hue.
        g.fillRect(juce::Rectangle<float>(fx, cy - 4.0f, fw + 6.0f, 8.0f));
    }
    else
    {
        cx = fx + static_cast<float>(juce::roundToInt(fw * 0.5f));
        g.setColour((buttonDown ? kGrey : colours.dim).interpolatedWith(kGrey, highlight));
        // The track starts 1 px early because the thumb does too, so at the very top the thumb
        // still lies on it.
        g.fillRect(juce::Rectangle<float>(cx - 4.0f, fy - 1.0f, 8.0f, fh + 3.0f));
    }

    const bool twoValue = style == juce::Slider::TwoValueVertical || style == juce::Slider::TwoValueHorizontal;
    const bool threeValue = style == juce::Slider::ThreeValueVertical || style == juce::Slider::ThreeValueHorizontal;
    if (twoValue || threeValue)
    {
        const bool enabled = slider.isEnabled();
        // Opacity carries the state: 0.35 when disabled, 1 under the mouse or while dragging, 0.7
        // otherwise.
        const auto fill = slider.findColour(juce::Slider::thumbColourId)
                              .withAlpha(!enabled ? 0.35f : (slider.isMouseOverOrDragging() ? 1.0f : 0.7f));
        const auto outline = slider.findColour(juce::Slider::backgroundColourId).withAlpha(enabled ? 0.7f : 0.35f);
        if (!horizontal)
        {
            const float c = fx + fw * 0.5f;
            // The triangles shrink with narrow sliders: at 20 px wide they reach 4 px right and 8
            // px left of the centre, at 10 px only 3 and 4. Each has a flat edge exactly on its
            // position, the minimum's body lying 7 px above and the maximum's 7 px below.
            const float right = c + std::min(fw * 0.3f, 4.0f);
            const float left = c - std::min(fw * 0.4f, 8.0f);
            drawTriangle(g, {right, minSliderPos}, {left, minSliderPos - 7.0f}, {left, minSliderPos}, fill, outline);
            drawTriangle(g, {right, maxSliderPos}, {left, maxSliderPos}, {left, maxSliderPos + 7.0f}, fill, outline);
        }
        else
        {
            // At 20 px high the tip is at y + 12 - 4 = y + 8 and the base at y + 18.
            const float top = fy + fh * 0.6f - std::min(fh * 0.3f, 4.0f);
            const float base = fy + fh * 0.9f;
            drawTriangle(g, {minSliderPos, top}, {minSliderPos - 7.0f, base}, {minSliderPos, base}, fill, outline);
            drawTriangle(g, {maxSliderPos, top}, {maxSliderPos, base}, {maxSliderPos + 7.0f, base}, fill, outline);
        }
    }

    // The two-value styles end here, as their triangles already show both positions. The
    // three-value styles go on and get a bar and thumb for the middle value.
    if (style != juce::Slider::LinearHorizontal && style != juce::Slider::ThreeValueHorizontal
        && style != juce::Slider::LinearVertical && style != juce::Slider::ThreeValueVertical)
        return;
    const auto bar = (buttonDown ? kWhite : colours.bright).interpolatedWith(kWhite, highlight);
    if (horizontal)
    {
        // Counted from 0, not from x.
        g.setColour(bar);
        // With x = 6 and sliderPos = 56 the width is 56 - 6 = 50, so the bar ends at 56, under the
        // thumb. With x = 8 it would end 2 px further on, so a change to the slider's layout has
        // to keep the 6 in step.
        g.fillRect(juce::Rectangle<float>(fx, cy - 4.0f, static_cast<float>(juce::roundToInt(sliderPos)) - 6.0f, 8.0f));
        g.setColour(kWhite);
        // Drawn after the bar so that the 4-px thumb covers its end.
        g.fillRect(juce::Rectangle<float>::leftTopRightBottom(sliderPos - 1.0f, cy - 4.0f, sliderPos + 3.0f, cy + 4.0f));
    }
    else
    {
        g.setColour(bar);
        // The bar fills from the position down to the bottom, since higher values lie further up.
        g.fillRect(juce::Rectangle<float>::leftTopRightBottom(cx - 4.0f, sliderPos, cx + 4.0f, fy + fh + 3.0f));
        g.setColour(kWhite);
        g.fillRect(juce::Rectangle<float>::leftTopRightBottom(cx - 4.0f, sliderPos - 1.0f, cx + 4.0f, sliderPos + 3.0f));
    }
}

void LookAndFeelVostrel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                          juce::Slider& slider)
{
    // Rotary sliders drawn through this method keep JUCE's stock look; the flat dials come from
    // drawUnipolarKnob and drawBipolarKnob.
    juce::LookAndFeel_V4::drawRotarySlider(g, x, y, width, height, sliderPosProportional, rotaryStartAngle,
                                           rotaryEndAngle, slider);
}

juce::Button* LookAndFeelVostrel::createSliderButton(juce::Slider&, bool isIncrement)
{
    // Chevron up to increment, down to decrement.
    const juce::String glyph = juce::String::charToString(isIncrement ? 0xF077 : 0xF078);
    // The button gets a function instead of a finished font, so the glyph's size can be settled
    // when its height is known. The slider that asked for the button owns it.
    return new FontButton(glyph, [](float height) { return getFontAwesome(height); });
}

juce::Label* LookAndFeelVostrel::createSliderTextBox(juce::Slider&)
{
    auto* box = new SmallLabel({});
    box->setFont(juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain).withPointHeight(fontPointHeight));
    box->setJustificationType(juce::Justification::centred);
    // A single click does nothing, a double click starts editing, and losing the focus discards
    // what was typed.
    box->setEditable(false, true, true);
    return box;
}
} // namespace linqora::widgets
