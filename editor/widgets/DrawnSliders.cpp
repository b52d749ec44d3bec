/*
 * Paints sliders whose value is a drawing, and holds what they share. A differing value from the
 * model raises changeHighlight to 1, updateChangeHighlight hands it on to be stepped, and the
 * accent colour is blended towards white by it. The circle, cube and overdrive sliders draw the
 * value twice, once plain and once shifted by the sum of the two modulation values. The fade
 * slider leaves its track and modulation range to the look-and-feel and adds a curve and a pointer
 * between them.
 */
#include "editor/widgets/DrawnSliders.h"

#include "editor/widgets/ChangeHighlight.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>

namespace linqora::widgets
{
namespace
{
const juce::Colour kWhite(0xfff0f0f0);

juce::Colour greyOf(juce::Colour c)
{
    return c.withSaturation(0.0f);
}

void setUpRotary(BaseSlider& slider)
{
    // An opaque component must cover its whole area, so the paint methods of the sliders set up
    // here start with fillAll, and the background colour needs full alpha.
    slider.setOpaque(true);
    slider.setColour(juce::Slider::backgroundColourId, juce::Colour(0xff1e1e1e));
    slider.setColour(juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    slider.setScrollWheelEnabled(false);
}
} // namespace

void DrawnSlider::setValueFromModel(double value, juce::NotificationType notification)
{
    // The comparison has to come before setValue, which would make both sides equal. The same
    // value sent again leaves the highlight as it is.
    if (value != getValue())
        changeHighlight = 1.0f;
    setValue(value, notification);
}

void DrawnSlider::setModulationValues(float first, float second)
{
    // Offsets that did not change cost no repaint, so this can be called at a steady rate.
    if (first == modulationValues[0] && second == modulationValues[1])
        return;
    modulationValues[0] = first;
    modulationValues[1] = second;
    repaint();
}

bool DrawnSlider::updateChangeHighlight(float step)
{
    if (!stepChangeHighlight(changeHighlight, step))
        return false;
    repaint();
    return true;
}

double DrawnSlider::getValueFromText(const juce::String& text)
{
    const double number = text.getDoubleValue();
    // A slider that reaches above 127 counts in 256ths, so the typed number is scaled: "1.5"
    // becomes 384 and "0.3" is rounded up from 76.8 to 77. Text without a number gives 0.
    return getMaximum() > 127.0 ? std::ceil(number * 256.0) : number;
}

const HueColours& DrawnSlider::hueColours()
{
    return hueColoursOf(*this, hue);
}

juce::Colour DrawnSlider::accentColour()
{
    // At highlight 0 this is the hue's bright colour, at 1 it is white; while the button is held
    // it is white throughout.
    return (isMouseButtonDown() ? kWhite : hueColours().bright).interpolatedWith(kWhite, changeHighlight);
}

CircleSlider::CircleSlider(int highResolution)
    : DrawnSlider(highResolution, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow)
{
    setRange(0.0, 127.0, 1.0);
    setUpRotary(*this);
}

void CircleSlider::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::Slider::backgroundColourId));
    const int w = getWidth();
    const int h = getHeight();
    // Two pixels stay free on every side for the 2-pixel stroke, which is why the centre is moved
    // by 2. A slider of 60 by 80 with a text box of 20 gives D = 56 and the centre (30, 30).
    const auto W = static_cast<float>(std::max(0, w - 4));
    const auto H = static_cast<float>(std::max(0, std::max(0, h - getTextBoxHeight()) - 4));
    const float D = std::min(W, H);
    const juce::Point<float> c(W / 2.0f + 2.0f, H / 2.0f + 2.0f);
    const auto accent = accentColour();
    const auto rings = [&](double proportion, juce::Point<float> centre) {
        const double n = 5.0 * proportion;
        if (!(n > 0.0))
            return;
        // Spreads n steps over the radius so that the outermost ring lies at D / 2 for any
        // proportion, and a smaller value gives fewer rings set wider apart. At 0.5, n is 2.5 and
        // the radii are 100, 60 and 20 percent of D / 2. The check above also keeps n = 0 out of
        // this division.
        const double step = (D / 2.0) / n;
        for (double k = n; k >= 0.0; k -= 1.0)
        {
            const auto radius = static_cast<float>(k * step);
            g.drawEllipse(centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius, 2.0f);
        }
    };
    // The offset of 25 shows rings already at the smallest value.
    const double p = std::clamp((getValue() + 25.0 - getMinimum()) / getMaximum(), 0.0, 1.0);
    // In the range 0 to 127, value 0 gives p = 25/127 and n just under 1, so one ring shows; from
    // 102 upwards p is 1.
    g.setColour(accent);
    rings(p, c);
    const double offsets = static_cast<double>(modulationValues[0]) + modulationValues[1];
    if (offsets != 0.0)
    {
        g.setColour(greyOf(accent).withAlpha(static_cast<juce::uint8>(0x57)));
        // The lower limit lies just above 0 because rings draws nothing at 0; this way the
        // outermost ring remains when the offsets pull the value down to nothing.
        rings(std::clamp(p + offsets, 0.000001, 1.0), c - juce::Point<float>(0.5f, 0.5f));
    }
    g.setColour(accent);
    // Drawn last, so the accent outline lies over the grey rings.
    g.drawEllipse(c.x - D / 2.0f, c.y - D / 2.0f, D, D, 2.0f);
}

CubeSlider::CubeSlider(int highResolution)
    : DrawnSlider(highResolution, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow)
{
    setRange(0.0, 127.0, 1.0);
    setUpRotary(*this);
}

void CubeSlider::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::Slider::backgroundColourId));
    const int w = getWidth();
    const int h = getHeight();
    // The front square ends at 1.4 a, so 0.707 keeps it within the height above the text box: 100
    // pixels give a = 70.7 and a lower edge near 99.
    const float a = 0.707f * static_cast<float>(std::min(std::max(0, h - getTextBoxHeight()), w));
    juce::Graphics::ScopedSaveState state(g);
    g.addTransform(juce::AffineTransform::translation(0.15f * static_cast<float>(w) + 2.0f, 0.0f));
    // Both squares have side a; the back one lies 0.4 a to the right of the front one and 0.32 a
    // above it.
    const float BL = 0.42f * a, BR = 1.42f * a, BT = 0.08f * a, BB = 1.08f * a;
    const float FL = 0.02f * a, FR = 1.02f * a, FT = 0.4f * a, FB = 1.4f * a;
    const auto accent = accentColour();

    g.setColour(accent);
    const juce::PathStrokeType squares(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
    const juce::PathStrokeType edges(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    juce::Path backSquare;
    backSquare.addRectangle(BL, BT, BR - BL, BB - BT);
    g.strokePath(backSquare, squares);
    juce::Path frontSquare;
    frontSquare.addRectangle(FL, FT, FR - FL, FB - FT);
    g.strokePath(frontSquare, squares);
    const auto edge = [&](float x1, float y1, float x2, float y2) {
        juce::Path line;
        line.startNewSubPath(x1, y1);
        line.lineTo(x2, y2);
        g.strokePath(line, edges);
    };
    edge(BL, BB, FL, FB);
    edge(BL - 0.25f, BT, FL - 0.25f, FT);
    edge(BR, BT, FR, FT);
    edge(BR + 0.127191f, BB, FR + 0.577541f, FB);

    // Draws a filling of the given height inside the cube: its surface, then the right side, then
    // the front. The surface joins the back and front squares at the same distance from their
    // lower edges; at level 0 it lies on the floor and the two sides have no area.
    const auto faces = [&](float level, juce::Colour colour, float surface, float side, float front) {
        juce::Path top;
        top.addQuadrilateral(BR, BB - level, BL, BB - level, FL, FB - level, FR, FB - level);
        g.setColour(colour.withAlpha(surface));
        g.fillPath(top);
        juce::Path right;
        right.addQuadrilateral(BR, BB, BR, BB - level, FR, FB - level, FR, FB);
        g.setColour(colour.withAlpha(side));
        g.fillPath(right);
        juce::Path face;
        face.addQuadrilateral(FL, FB - level, FR, FB - level, FR, FB, FL, FB);
        g.setColour(colour.withAlpha(front));
        g.fillPath(face);
    };
    double p = (getValue() - getMinimum()) / getMaximum();
    // A range of 0 to 0 makes this 0 / 0, and the NaN would otherwise pass into the path
    // coordinates.
    if (std::isnan(p))
        p = 0.0;
    // Rounded up to whole pixels, so any value above the minimum is visible: half of a = 70.7
    // gives 36.
    const auto L = static_cast<float>(std::ceil(p * a));
    faces(L, greyOf(accent), 26.0f / 255.0f, 51.0f / 255.0f, 102.0f / 255.0f);
    const double q = std::clamp(p + modulationValues[0] + modulationValues[1], 0.0, 1.0);
    const auto M = static_cast<float>(std::ceil(q * a));
    // Here the modulated level has the accent and the plain one is grey, the reverse of the circle
    // slider. With p = 0.5 and offsets of 0.2 the grey ends at half height and the colour at 0.7;
    // without modulation the two coincide.
    faces(M, accent, 0.35f, 0.5f, 0.65f);
    g.setColour(accent);
}

OverdriveSlider::OverdriveSlider(int highResolution)
    : DrawnSlider(highResolution, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow)
{
    // Computes the two outlines that paint blends, once, so the distorted one keeps its form
    // between repaints. Both use the same angle for the same index, which lets them be mixed point
    // by point.
    for (size_t i = 0; i < circlePoints.size(); ++i)
    {
        const double angle = 2.0 * juce::MathConstants<double>::pi * static_cast<double>(i) / 256.0;
        circlePoints[i] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
        const double n = (noise.noise(78.0 * static_cast<double>(i) / 256.0, 0.6, 1.0) + 1.0) / 2.0;
        // A noise value of 0 gives n = 0.5 and a radius of 0.75; the span from -1 to 1 maps to
        // radii from 1.1 down to 0.4.
        blobPoints[i] = circlePoints[i] * static_cast<float>(1.1 - 0.7 * n);
    }
    setTextBoxStyle(juce::Slider::TextBoxBelow, false, 60, 20);
    setSliderStyle(juce::Slider::RotaryVerticalDrag);
    setRange(0.0, 127.0, 0.01);
    setUpRotary(*this);
}

void OverdriveSlider::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::Slider::backgroundColourId));
    const auto main = accentColour();
    const auto dim = hueColours().dim;
    // Runs against the accent: while that goes to white, this colour loses its saturation.
    const auto second = (isMouseButtonDown() ? greyOf(dim) : dim).interpolatedWith(greyOf(dim), changeHighlight);

    const int w = std::max(0, getWidth());
    const int h = std::max(0, getHeight());
    const int F = std::min(h - 19, w);
    // Too little room for a square above the text leaves just the background. At 60 by 80, F is
    // 60.
    if (F <= 0)
        return;
    const int boxX = (w - F) / 2;
    const int boxY = (std::min(h, F) - F) / 2 + 2;
    const float R = static_cast<float>(F) / 2.0f;
    const double span = getMaximum() - getMinimum();
    const double t = span > 0.0 ? (getValue() - getMinimum()) / span : 0.0;
    const double s = std::clamp(t, 0.0, 1.0);
    const double s2 = std::clamp(s + modulationValues[0] + modulationValues[1], 0.0, 1.0);

    // Mix 0 gives the circle and 1 the distorted outline. Halfway, a point whose distorted radius
    // is 0.75 lies at 0.875 R. The result is then scaled to fit the area with its proportions
    // kept, so the outline fills the square however far the blend has pulled it in.
    const auto shape = [&](double mix, juce::Rectangle<float> area) {
        juce::Path path;
        for (size_t i = 0; i < circlePoints.size(); ++i)
        {
            const auto point = circlePoints[i] * static_cast<float>((1.0 - mix) * R) + blobPoints[i] * static_cast<float>(mix * R);
            if (i == 0)
                path.startNewSubPath(point);
            else
                path.lineTo(point);
        }
        path.closeSubPath();
        if (!area.isEmpty())
            path.applyTransform(path.getTransformToScaleToFit(area, true));
        return path;
    };
    const auto fx = static_cast<float>(boxX);
    const auto fy = static_cast<float>(boxY);
    const auto fF = static_cast<float>(F);
    g.setColour(second);
    // The outer outline shows the plain value; the inner one, 4 pixels further in, shows it with
    // the modulation added.
    g.strokePath(shape(s, {fx, fy, fF, fF}),
                 juce::PathStrokeType(2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    const float inner = std::max(0.0f, fF - 8.0f);
    g.setColour(main);
    g.strokePath(shape(s2, {fx + 4.0f, fy + 4.0f, inner, inner}), juce::PathStrokeType(2.5f, juce::PathStrokeType::curved));

    const juce::Point<float> centre(fx + fF / 2.0f, fy + fF / 2.0f);
    // Measured clockwise from the top: t = 0 points to -144 degrees, 0.5 straight up and 1 to 144
    // degrees. It uses t, so the pointer ignores the modulation. The cosine is subtracted below
    // because y grows downwards.
    const auto angle = static_cast<float>(0.8 * juce::MathConstants<double>::pi * (2.0 * t - 1.0));
    const float length = fF / 2.0f - 5.0f;
    g.drawLine(centre.x, centre.y, centre.x + length * std::sin(angle), centre.y - length * std::cos(angle), 2.0f);
}

FadeSlider::FadeSlider()
{
    setRange(-64.0, 63.0, 1.0);
    // Comes after setRange because the shape depends on where the value lies in the range.
    updateFadeShape(0);
}

void FadeSlider::updateFadeShape(int value)
{
    const int v = std::clamp(value, static_cast<int>(getMinimum()), static_cast<int>(getMaximum()));
    const float m = static_cast<float>((v - getMinimum()) / (getMaximum() - getMinimum()));
    juce::Path line;
    // Below the middle the line rises and then stays level: at m = 0 the ramp takes the full 30
    // pixels, at 0.25 half of them, and close to 0.5 it is almost a step.
    if (m < 0.5f)
    {
        line.startNewSubPath(0.0f, 18.0f);
        line.lineTo((1.0f - 2.0f * m) * 30.0f, 9.0f);
        line.lineTo(30.0f, 9.0f);
    }
    else if (m <= 0.75f)
    {
        // Above the middle the line is level and then falls. Value 0 gives m = 64/127, just past
        // 0.5, so it looks nearly flat.
        line.startNewSubPath(0.0f, 9.0f);
        line.lineTo(15.0f, 9.0f);
        line.lineTo(30.0f, 9.0f + 36.0f * (m - 0.5f));
    }
    else
    {
        // Takes over at (30, 18), where the branch before ends at m = 0.75, and draws the foot of
        // the slope inwards until it is a vertical drop at x = 15 for m = 1.
        line.startNewSubPath(0.0f, 9.0f);
        line.lineTo(15.0f, 9.0f);
        line.lineTo(30.0f - 60.0f * (m - 0.75f), 18.0f);
    }
    // Centres the 30 by 18 shape: 60 by 100 without compact gives the offsets 15 and 39. Paint
    // lifts it by 6 more.
    const int dx = (getWidth() - 30) / 2;
    const int dy = (std::min(getHeight(), compact ? 56 : 100) - 18) / 2 - 2;
    line.applyTransform(juce::AffineTransform::translation(static_cast<float>(dx), static_cast<float>(dy)));
    fadeShape = line.createPathWithRoundedCorners(2.0f);
}

void FadeSlider::paint(juce::Graphics& g)
{
    // Rebuilt on every paint because it depends on the size and on compact as well as on the
    // value.
    updateFadeShape(static_cast<int>(getValue()));
    g.fillAll(juce::Colour(0xff1e1e1e));
    auto* methods = dynamic_cast<BaseKnob::LookAndFeelMethods*>(&getLookAndFeel());
    if (methods == nullptr)
        return;
    const bool mouseOver = isMouseOver();
    const bool buttonDown = isMouseButtonDown();
    // The track has to come first, since the pointer further down cuts a gap into it.
    methods->drawKnobTrack(g, *this, mouseOver, buttonDown);

    const bool enabled = isEnabled();
    const auto& colours = hueColoursOf(*this, hue);
    const auto accent = (buttonDown ? kWhite : colours.bright).interpolatedWith(kWhite, changeHighlight);
    if (enabled)
        g.setColour(accent);
    {
        juce::Graphics::ScopedSaveState state(g);
        g.addTransform(juce::AffineTransform::translation(0.0f, -6.0f));
        g.strokePath(fadeShape, juce::PathStrokeType(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    const int w = getWidth();
    const int K2 = std::max(0, std::min(getHeight(), 41) - 1);
    const auto d = static_cast<float>(std::min(K2, w));
    const float proportion = static_cast<float>(valueToProportionOfLength(getValue()));
    {
        juce::Graphics::ScopedSaveState state(g);
        // The order matters: the dot is moved up to the rim, then turned about the origin, and
        // only then carried to the knob's centre. A proportion of 0.5 leaves it at the top, 0 and
        // 1 turn it 144 degrees to the left and right.
        g.addTransform(juce::AffineTransform::translation(0.0f, -(compact ? d / 2.0f : d / 2.0f - 0.65f))
                           .rotated(1.6f * juce::MathConstants<float>::pi * proportion
                                    - 0.8f * juce::MathConstants<float>::pi)
                           .translated(static_cast<float>(w / 2), static_cast<float>(K2 / 2 + 1)));
        g.setColour(findColour(BaseKnob::backgroundColourId));
        // A stroke as wide as the diameter fills the disc to radius 4 in the background colour,
        // leaving a gap round the accent dot of radius 2 drawn next.
        g.drawEllipse(-2.0f, -2.0f, 4.0f, 4.0f, 4.0f);
        // When the slider is disabled the dot is transparent and the gap alone marks the position.
        g.setColour(enabled ? accent : juce::Colours::transparentBlack);
        g.drawEllipse(-1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    }
    methods->drawKnobModulationRange(g, *this, mouseOver);
}
} // namespace linqora::widgets
