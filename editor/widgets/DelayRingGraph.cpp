/*
 * Turns the stored delay values into a picture and lets a drag change them. The setters clamp and
 * store, and a repaint then works the whole picture out again from the fields: layoutRings
 * computes where the repeats go, drawRings fills them and labelText words the caption. A drag goes
 * through the same setters and then sends the change message itself, so an owner that pushes
 * values in through the setters hears nothing back from them. send and pingPong are plain fields
 * read while painting, so a change to them shows with the next repaint.
 */
#include "editor/widgets/DelayRingGraph.h"

#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/KnobValueTexts.h"

#include <cmath>
#include <map>

namespace linqora::widgets
{
namespace
{
const std::map<int, juce::String>& noteNames()
{
    // A dotted value is one and a half times the plain one: 24 is 16 * 1.5. The keys are whole
    // units, so labelText has to rule out a fraction before it looks here.
    static const std::map<int, juce::String> names{
        {1, "1/128"}, {2, "1/64"}, {3, "1/64."}, {4, "1/32"},  {6, "1/32."}, {8, "1/16"},  {12, "1/16."},
        {16, "1/8"},  {24, "1/8."}, {32, "1/4"}, {48, "1/4."}, {64, "1/2"},  {96, "1/2."}, {128, "1/1"}};
    return names;
}

double clampTo(double value, double minimum, double maximum) { return juce::jlimit(minimum, maximum, value); }

juce::uint8 towardWhite(juce::uint8 channel)
{
    // Shrinks the distance to 255 to about 43 percent: channel 0 becomes 144, and 255 stays 255.
    return static_cast<juce::uint8>(255.0f - static_cast<float>(255 - channel) * 0.43478262f);
}
} // namespace

DelayRingGraph::DelayRingGraph() { setOpaque(true); }

void DelayRingGraph::setHue(int newHue)
{
    HasHue::setHue(newHue);
    const auto& row = graphHueRow(newHue);
    ringColour = row.bright;
    haloColour = row.dim;
    backgroundColour = row.dark;
    // Growing rings take row 13 whatever the hue, so the warning colour does not follow the panel.
    growthColour = graphHueRow(13).bright;
    repaint();
}

void DelayRingGraph::setDelayTime(double value)
{
    // The lower bound of 1 keeps the rounded step in layoutRings at 1 or more; x then moves right
    // on every pass and that loop must end.
    delayTime = clampTo(value, 1.0, 128.0);
    repaint();
}

void DelayRingGraph::setFeedback(double value)
{
    feedback = clampTo(value, 0.0, 198.0);
    repaint();
}

void DelayRingGraph::setWidth(double value)
{
    width = clampTo(value, -64.0, 63.0);
    repaint();
}

void DelayRingGraph::setOverdrive(double value) { overdrive = clampTo(value, 0.0, 127.0); }

void DelayRingGraph::mouseDown(const juce::MouseEvent& e)
{
    // Other buttons belong to the owner (its menus).
    if (! e.mods.isLeftButtonDown())
        return;
    // The drag distance is measured from the press, so it has to be applied to the feedback of
    // that moment; applied to the live value it would add up with every step. Passing the press on
    // to mouseDrag makes a plain click set the delay time too.
    feedbackAtDragStart = feedback;
    mouseDrag(e);
}

void DelayRingGraph::mouseDrag(const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;
    // The first ring sits at the delay time plus the time axis' offset.
    setDelayTime(std::round(static_cast<double>(e.x) - 10.0));
    // Moving up gives a negative distance: from 32, 20 pixels up give 52.
    setFeedback(feedbackAtDragStart - static_cast<double>(e.getDistanceFromDragStartY()));
    sendChangeMessage(juce::Identifier());
}

void DelayRingGraph::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
    drawGrid(g);
    drawRings(g);
    drawLabels(g);
}

void DelayRingGraph::drawGrid(juce::Graphics& g)
{
    g.setColour(ringColour.withAlpha(static_cast<juce::uint8>(0x66)));
    const int w = getWidth();
    const int h = getHeight();
    if (h > 0)
        g.fillRect(9, 0, 2, h);
    if (w > 0)
        g.fillRect(0, h / 2, w, 1);
    // The ticks start at x = 10, so a narrower graph has none.
    if (w < 11)
        return;
    const float c = static_cast<float>(h / 2);
    const struct
    {
        int step;
        float half;
    } ticks[] = {{128, 20.0f}, {64, 10.0f}, {32, 6.0f}};
    // The steps coincide: at x = 138 three translucent lines overlap and the middle looks denser,
    // while at x = 42 there is just the short one.
    for (const auto& tick : ticks)
        for (int x = 10; x < w; x += tick.step)
            g.drawLine(static_cast<float>(x), c - tick.half, static_cast<float>(x), c + tick.half);
}

std::vector<DelayRingGraph::Ring> DelayRingGraph::layoutRings() const
{
    std::vector<Ring> rings;
    const double step = std::round(delayTime);
    double x = step + 10.0;
    double size = 16.0;
    // Full width reaches 0.4 of the height from the centre: at height 100, a width of -64 gives
    // -40.
    double y = width / 64.0 * std::round(0.4 * getHeight());
    // Cancels the flip of the first pass, so the first ring keeps the sign of the width and the
    // second is the first to change sides.
    if (pingPong)
        y = -y;
    for (;;)
    {
        if (pingPong)
            y = -y;
        rings.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(size), size > 16.0});
        const double next = size * feedback / 100.0;
        // The test looks at the ring just added, so one ring above 100 still gets in: feedback 198
        // gives 16, 31.7, 62.7 and 124.2, then stops. Feedback 0 leaves the first ring alone, and
        // 100 repeats size 16 up to the right edge.
        if (!(size <= 100.0 && x + step < getWidth() && next > 0.01))
            break;
        x += step;
        size = next;
    }
    return rings;
}

void DelayRingGraph::drawRings(juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState saved(g);
    g.addTransform(juce::AffineTransform::translation(0.0f, std::round(0.5f * static_cast<float>(getHeight()))));
    // Added to the diameter: a send of 50 gives 3, so 1.5 pixels show on either side of the ring.
    const float halo = static_cast<float>(send / 100.0 * 6.0);
    for (const auto& ring : layoutRings())
    {
        if (send >= 1.0)
        {
            g.setColour(haloColour);
            const float outer = ring.size + halo;
            g.fillEllipse(ring.x - outer / 2.0f, ring.y - outer / 2.0f, outer + 0.5f, outer + 0.5f);
        }
        g.setColour(ring.growing ? growthColour : ringColour);
        g.fillEllipse(ring.x - ring.size / 2.0f, ring.y - ring.size / 2.0f, ring.size, ring.size);
    }
}

juce::String DelayRingGraph::labelText() const
{
    const double whole = std::trunc(delayTime);
    // 24.0005 still counts as 24 and reads "Note: 1/8.", while 20 has no name and reads "Time:
    // 20".
    if (std::abs(delayTime - whole) < 0.001)
    {
        const int t = static_cast<int>(whole);
        const auto found = noteNames().find(t);
        if (found != noteNames().end())
            return "Note: " + found->second;
        return "Time: " + juce::String(t);
    }
    // The formatter is given the time in 256ths: 20.5 is passed as 5248.
    return "Time: " + formatFixedPointValue(static_cast<int>(std::trunc(delayTime * 256.0)));
}

void DelayRingGraph::drawLabels(juce::Graphics& g)
{
    g.setColour(juce::Colour(towardWhite(ringColour.getRed()), towardWhite(ringColour.getGreen()),
                             towardWhite(ringColour.getBlue()), ringColour.getAlpha()));
    const int w = getWidth();
    const int h = getHeight();
    // The limits keep the text rectangles from getting a negative size in a very small graph.
    const int left = std::min(13, w);
    const int strip = std::min(12, h);
    g.drawText("L", juce::Rectangle<int>(left, 0, w - left, strip), juce::Justification::centredLeft, true);
    g.drawText("R", juce::Rectangle<int>(left, h - strip, w - left, strip), juce::Justification::centredLeft, true);
    g.drawText(labelText(), juce::Rectangle<int>(left, h - strip, w - left, strip), juce::Justification::centred,
               true);
}
} // namespace linqora::widgets
