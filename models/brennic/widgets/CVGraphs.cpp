/*
 * Sketches CV output signals as voltage over time, and a jack plug with its tip or ring lit. Each
 * graph's paint starts with paintBackground, which fills the component, draws the axes and leaves
 * the signal colour set, then strokes its line or pulse. Voltages become pixels through valueToY,
 * which rests on the virtual zero level and amplitude, so the unipolar graphs move their 0 V line
 * by overriding those two. These heights count from the plot's top, and the drawing code adds
 * kInset to reach component coordinates. Nothing here repaints when a field changes.
 */
#include "models/brennic/widgets/CVGraphs.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace linqora::brennic
{
namespace
{
// Pixels between the component's edge and the plot. The 32 in plotHeight and plotWidth is twice
// this and the 21 in makePulsePath is this plus 5, so they change together.
constexpr float kInset = 16.0f;

void strokeLine(juce::Graphics& g, juce::Point<float> from, juce::Point<float> to)
{
    juce::Path line;
    line.startNewSubPath(from);
    line.lineTo(to);
    g.strokePath(line, juce::PathStrokeType(1.0f));
}

void drawLabel(juce::Graphics& g, const juce::String& text, int x, int y, int width, int height,
               juce::Justification justification = juce::Justification::topLeft)
{
    g.drawFittedText(text, x, y, width, height, justification, 1);
}
} // namespace

float CVGraphBase::plotHeight() const { return static_cast<float>(std::max(getHeight() - 32, 0)); }
float CVGraphBase::plotWidth() const { return static_cast<float>(std::max(getWidth() - 32, 0)); }

float CVGraphBase::getZeroLevel() { return 0.5f * plotHeight(); }
float CVGraphBase::getAmplitude() { return 0.5f * plotHeight(); }

// Plot y grows downwards, hence the subtraction. With a plot 200 px high, a range of 10 and 0 V in
// the middle, 5 V gives 100 - 0.5 * 100 = 50 and -10 V gives 200, the bottom.
float CVGraphBase::valueToY(double voltage)
{
    return static_cast<float>(getZeroLevel() - voltage / range * getAmplitude());
}

void CVGraphBase::drawAxes(juce::Graphics& g)
{
    juce::Path axes;
    axes.addArrow({kInset, plotHeight() + kInset, kInset, kInset}, 1.0f, 8.0f, 8.0f);
    const float zero = getZeroLevel() + kInset;
    axes.addArrow({kInset, zero, plotWidth() + kInset, zero}, 1.0f, 8.0f, 8.0f);
    g.strokePath(axes, juce::PathStrokeType(0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.fillPath(axes);
}

juce::Path CVGraphBase::makePulsePath(int length, double voltage, bool inverted)
{
    // 21 is the inset plus the 5 px of rest before the rise, so length 127 ends at plotWidth() +
    // 16, the plot's right edge, and length 0 falls where it rose.
    const float end = (plotWidth() - 5.0f) * static_cast<float>(length) / 127.0f + 21.0f;
    float low = getZeroLevel() + kInset;
    float high = valueToY(voltage) + kInset;
    // An inverted pulse rests at the voltage and goes to 0 V, so the swap lets one outline serve
    // both.
    if (inverted)
        std::swap(low, high);
    juce::Path pulse;
    pulse.startNewSubPath(kInset, low);
    pulse.lineTo(21.0f, low);
    pulse.lineTo(21.0f, high);
    pulse.lineTo(end, high);
    pulse.lineTo(end, low);
    return pulse;
}

void CVGraphBase::paintBackground(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    // The graphs are set opaque, so this fill has to cover the whole component.
    g.fillAll(colours.dark);
    g.setColour(colours.medium.withAlpha(static_cast<juce::uint8>(0x66)));
    drawAxes(g);
    g.setColour(colours.bright);
}

juce::String CVGraphBase::voltageText(double voltage)
{
    std::ostringstream text;
    // A new stream takes the global locale, which could print 2.5 with a comma.
    text.imbue(std::locale::classic());
    text << voltage;
    return juce::String(text.str());
}

// The amplitude equals the zero level, which puts `range` volts exactly at the plot's top: at 200
// px, 10 V of 10 is 161.6 - 161.6 = 0. The two factors have to stay the same for that.
float CVGraphUnipolar::getZeroLevel() { return 0.808f * plotHeight(); }
float CVGraphUnipolar::getAmplitude() { return 0.808f * plotHeight(); }

void CVGraphUnipolar::paintPulse(juce::Graphics& g, int length, double voltage, bool inverted)
{
    auto pulse = makePulsePath(length, voltage, inverted);
    // The level after the falling edge, matching the swap in makePulsePath; the line runs on past
    // the plot to the component's edge.
    const float low = inverted ? valueToY(voltage) + kInset : getZeroLevel() + kInset;
    pulse.lineTo(static_cast<float>(getWidth()), low);
    g.strokePath(pulse, juce::PathStrokeType(1.0f));
    // The y leaves out kInset, so the label's box starts 16 px above the voltage's line.
    drawLabel(g, voltageText(voltage) + " V", 40, juce::roundToInt(valueToY(voltage)), getWidth(), 30);
}

CVGraphClock::CVGraphClock() { setOpaque(true); }

int CVGraphClock::lengthLabelX() const
{
    const float x = static_cast<float>(length) / 127.0f * static_cast<float>(getWidth() - 50);
    // The lower limit is applied last and wins below a width of 100, where std::clamp would get
    // crossed limits. At width 250, length 64 gives 100.8, truncated to 100, and length 127 gives
    // 200, held at 170.
    return static_cast<int>(std::max(20.0f, std::min(x, static_cast<float>(getWidth() - 80))));
}

int CVGraphTrig::lengthLabelX() const
{
    const float x = static_cast<float>(length) / 127.0f * static_cast<float>(getWidth() - 50);
    return juce::roundToInt(std::max(20.0f, std::min(x, static_cast<float>(getWidth() - 80))));
}

void CVGraphClock::paint(juce::Graphics& g)
{
    paintBackground(g);
    paintPulse(g, length, voltage, inverted);
    drawLabel(g, "Length: " + juce::String(length), lengthLabelX(), getHeight() - 30, getWidth(), 30);
}

CVGraphGate::CVGraphGate() { setOpaque(true); }

void CVGraphGate::paint(juce::Graphics& g)
{
    paintBackground(g);
    // The gate has no length field, so a fixed 70 is drawn: in a plot 259 px wide the edge falls
    // at 254 * 70 / 127 + 21 = 161.
    paintPulse(g, 70, voltage, inverted);
}

CVGraphGrounded::CVGraphGrounded() { setOpaque(true); }

void CVGraphGrounded::paint(juce::Graphics& g)
{
    paintBackground(g);
    const float zero = getZeroLevel() + kInset;
    strokeLine(g, {kInset, zero}, {plotWidth() + kInset, zero});
}

CVGraphVOct::CVGraphVOct() { setOpaque(true); }

void CVGraphVOct::paint(juce::Graphics& g)
{
    paintBackground(g);
    strokeLine(g, {kInset, valueToY(firstVoltage) + kInset}, {plotWidth() + kInset, valueToY(secondVoltage) + kInset});
    // The lower end's label goes below its line, out of the line's way.
    const int ya = juce::roundToInt(valueToY(firstVoltage)) + (secondVoltage > firstVoltage ? 17 : 0);
    // Without kInset the y is 16 px above the line's end, so adding 17 starts the box 1 px below
    // it. Equal voltages leave both labels above.
    const int yb = juce::roundToInt(valueToY(secondVoltage)) + (firstVoltage > secondVoltage ? 17 : 0);
    drawLabel(g, voltageText(firstVoltage) + " V", 23, ya, getWidth(), 30);
    drawLabel(g, voltageText(secondVoltage) + " V", getWidth() - 40, yb, getWidth(), 30);
}

CVGraphValueLinear::CVGraphValueLinear() { setOpaque(true); }

juce::Point<float> CVGraphValueLinear::dotCentre()
{
    // 0 is the first end and 1 the second; the position is not limited here. valueToY is linear,
    // so blending the two pixel heights keeps the dot on the line.
    const auto t = static_cast<float>(dotPosition);
    const float ya = valueToY(firstVoltage) + kInset;
    const float yb = valueToY(secondVoltage) + kInset;
    return {kInset + plotWidth() * t, ya + (yb - ya) * t};
}

void CVGraphValueLinear::paint(juce::Graphics& g)
{
    paintBackground(g);
    strokeLine(g, {kInset, valueToY(firstVoltage) + kInset}, {plotWidth() + kInset, valueToY(secondVoltage) + kInset});
    if (showDot)
    {
        const auto centre = dotCentre();
        g.fillEllipse(centre.x - 4.0f, centre.y - 4.0f, 8.0f, 8.0f);
    }
    if (!showLabels)
        return;
    const int ya = juce::roundToInt(valueToY(firstVoltage)) + (secondVoltage > firstVoltage ? 17 : 0);
    const int yb = juce::roundToInt(valueToY(secondVoltage)) + (firstVoltage > secondVoltage ? 17 : 0);
    drawLabel(g, voltageText(firstVoltage) + " " + unitText, 23, ya, getWidth(), 30);
    drawLabel(g, voltageText(secondVoltage) + " " + unitText, getWidth() - 40, yb, getWidth(), 30);
    // Both captions share one box, limited so that a small component gives neither a negative
    // width nor a y above its top.
    const int captionHeight = std::min(getHeight(), 18);
    const int captionWidth = std::max(getWidth() - 40, 0);
    const int captionY = getHeight() - captionHeight;
    drawLabel(g, leftCaption, 20, captionY, captionWidth, captionHeight, juce::Justification::centredLeft);
    drawLabel(g, rightCaption, 20, captionY, captionWidth, captionHeight, juce::Justification::centredRight);
}

void TipRingComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff000000));
    const auto foreground = widgets::hueColoursOf(*this, hue).bright;
    const auto dimmed = foreground.withAlpha(static_cast<juce::uint8>(0x4c));
    const auto lit = foreground.withAlpha(static_cast<juce::uint8>(0xff));
    g.setColour(dimmed);

    auto free = getLocalBounds();
    // Each piece is cut from what the one before left, so the order of the cuts is the layout.
    // Margin, pieces and gaps take 9 + 4 + 4 + 17 + 2 + 11 + 2 + 11 = 60 px; at width 100 the
    // point gets 40.
    const int margin = std::min(free.getWidth(), 9);
    free.removeFromLeft(margin);
    g.fillRect(free.removeFromRight(4));
    free.removeFromRight(4);
    const int topInset = std::min(free.getHeight(), 4);
    free.removeFromTop(topInset);
    free.removeFromBottom(4);
    g.fillRect(free.removeFromRight(17));
    free.removeFromRight(2);
    g.setColour(tipSelected ? dimmed : lit);
    g.fillRect(free.removeFromRight(11));
    free.removeFromRight(2);
    const auto tipColour = tipSelected ? lit : dimmed;
    g.setColour(tipColour);
    g.fillRect(free.removeFromRight(11));

    if (free.getWidth() <= 0)
        return;
    juce::Path point;
    point.startNewSubPath(0.0f, 6.23f);
    point.lineTo(2.1f, 4.57f);
    point.lineTo(9.0f, 5.6f);
    point.lineTo(9.0f, 10.4f);
    point.lineTo(2.1f, 12.0f);
    point.lineTo(0.0f, 9.71f);
    point.closeSubPath();
    // The box takes back the 4 px trimmed above and below the body. The fit keeps the point's
    // proportions and centres it.
    const juce::Rectangle<float> box(static_cast<float>(margin), static_cast<float>(topInset - 4),
                                     static_cast<float>(free.getWidth()), static_cast<float>(free.getHeight() + 8));
    point.applyTransform(point.getTransformToScaleToFit(box, true, juce::Justification::centred));
    g.fillPath(point);
}
} // namespace linqora::brennic
