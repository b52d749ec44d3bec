/*
 * Sets up a rotary slider and paints it whole: background, lit square and cube. Each paint fits a
 * centred square above the 20-pixel strip of the value box, turns the value plus two modulation
 * offsets into an edge length, and draws the twelve edges. It also sets the width of the value
 * box, so the box follows the value at paint time.
 */
#include "editor/widgets/ReverbDecayKnob.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>

namespace linqora::widgets
{
ReverbDecayKnob::ReverbDecayKnob()
{
    setOpaque(true);
    setRepaintsOnMouseActivity(false);
    setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    setRange(1.0, 127.0, 1.0);
    setTextBoxStyle(juce::Slider::TextBoxBelow, false, 80, 20);
}

void ReverbDecayKnob::paint(juce::Graphics& g)
{
    const int width = getWidth();
    const int height = getHeight();
    const int cubeHeight = showTextBox ? std::max(0, height - 20) : height;
    const int s = std::min(width, cubeHeight);
    const int squareX = (width - s) / 2;
    const int squareY = (cubeHeight - s) / 2;

    const auto& colours = hueColoursOf(*this, hue);
    g.fillAll(colours.dark);

    const juce::Colour white(0xfff0f0f0);
    const auto c = accentColour();
    g.setColour(c.withAlpha(static_cast<juce::uint8>(0x57)));
    g.fillRect(squareX, squareY, s, s);

    if (showTextBox)
    {
        // JUCE compares before it rebuilds the box, so this costs nothing
        // while the value stays on one side of 128.
        const bool endless = getValue() == 128.0;
        // Width 0 hides the slider's own text but keeps the 20-pixel strip, where "Inf" is then
        // drawn.
        setTextBoxStyle(juce::Slider::TextBoxBelow, false, endless ? 0 : 80, 20);
        if (endless)
        {
            g.setColour(white);
            g.setFont(juce::Font("Grotesk Text 55", 13.0f, juce::Font::plain));
            g.drawText("Inf", juce::Rectangle<int>(0, height - std::min(height, 20), width, std::min(height, 20)),
                       juce::Justification::centred, true);
        }
    }

    // The divisor is the maximum, not the span: 64 in 1..127 gives 63 / 127 = 0.496, and a
    // 100-pixel square an edge of 31.7. A zero maximum can give NaN, which the clamp would let
    // through.
    double n = (getValue() - getMinimum()) / getMaximum();
    if (std::isnan(n))
        n = 0.0;
    n = std::clamp(n + modulationValues[0] + modulationValues[1], 0.0, 1.0);
    const auto e = static_cast<float>(n * 0.64 * s);
    juce::Graphics::ScopedSaveState state(g);
    // At the largest edge, 0.64 of the square, the cube's width of 1.48 edges still fits: about
    // 0.95 of it.
    g.addTransform(juce::AffineTransform::translation(static_cast<float>(squareX) + (static_cast<float>(s) - e) / 2.0f,
                                                      static_cast<float>(squareY) + (static_cast<float>(s) - e) / 2.0f));
    g.setColour(c);
    // The three edges that meet at this slightly raised corner all use it, so they still join.
    const juce::Point<float> frontTopLeft(-0.24f * e, 0.16f * e - 0.656237f);
    const juce::Point<float> front[4] = {{-0.24f * e, 0.16f * e}, {0.76f * e, 0.16f * e}, {0.76f * e, 1.16f * e},
                                         {-0.24f * e, 1.16f * e}};
    const juce::Point<float> back[4] = {{0.24f * e, -0.12f * e}, {1.24f * e, -0.12f * e}, {1.24f * e, 0.88f * e},
                                        {0.24f * e, 0.88f * e}};
    const auto line = [&g](juce::Point<float> a, juce::Point<float> b) { g.drawLine({a, b}, 1.0f); };
    line(frontTopLeft, front[1]);
    line(front[1], front[2]);
    line(front[2], front[3]);
    line(front[3], frontTopLeft);
    for (int i = 0; i < 4; ++i)
    {
        line(back[i], back[(i + 1) % 4]);
        line(i == 0 ? frontTopLeft : front[i], back[i]);
    }
}
} // namespace linqora::widgets
