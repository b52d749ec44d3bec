#include "editor/widgets/GraphShapes.h"

#include <cmath>

namespace linqora::widgets
{
namespace
{
constexpr float kPi = juce::MathConstants<float>::pi;

void addArc(juce::Path& path, juce::Point<float> centre, float radius, float from, float to)
{
    path.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, from, to, true);
}

// The same cubic joins every stage of an envelope: it leaves its start steeply
// and flattens out into its end, the way a level decays.
void addStageCurve(juce::Path& path, juce::Point<float> from, juce::Point<float> to)
{
    path.cubicTo(from.x + 0.23f * (to.x - from.x), from.y + 0.66f * (to.y - from.y), to.x - 0.62f * (to.x - from.x),
                 to.y, to.x, to.y);
}

// The random waveform's picture: a fixed staircase, not a live one, so it
// looks the same every time.
const juce::Path& randomStaircase()
{
    static const juce::Path path = [] {
        juce::Path p;
        p.startNewSubPath(2.094f, 6.895f);
        const float steps[][2] = {{3.572f, 6.895f},  {3.572f, 9.298f},   {5.789f, 9.298f},   {5.789f, 4.038f},
                                  {8.068f, 4.038f},  {8.068f, 13.185f},  {10.346f, 13.185f}, {10.346f, 5.662f},
                                  {12.686f, 5.662f}, {12.686f, 7.025f},  {14.349f, 7.025f}};
        for (const auto& step : steps)
            p.lineTo(step[0], step[1]);
        p.setUsingNonZeroWinding(true);
        return p;
    }();
    return path;
}

juce::Path oneCycle(int waveform)
{
    juce::Path p;
    switch (waveform)
    {
    case 0:
        p.startNewSubPath(0.0f, 0.5f);
        p.lineTo(0.25f, 0.0f);
        p.lineTo(0.5f, 0.5f);
        p.lineTo(0.75f, 1.0f);
        p.lineTo(1.0f, 0.5f);
        break;
    case 1:
        p.startNewSubPath(0.0f, 0.5f);
        // Summed in single precision: the sample positions are part of the picture.
        for (float t = 0.0f; t < 1.0f; t += 0.02f)
            p.lineTo(t, 0.5f - std::sin(6.28f * t));
        break;
    case 2:
        p.startNewSubPath(0.0f, 0.5f);
        p.lineTo(0.0f, 0.0f);
        p.lineTo(0.5f, 0.0f);
        p.lineTo(0.5f, 0.5f);
        p.startNewSubPath(0.5f, 0.5f);
        p.lineTo(0.5f, 1.0f);
        p.lineTo(1.0f, 1.0f);
        p.lineTo(1.0f, 0.5f);
        break;
    case 3:
        p.startNewSubPath(0.0f, 0.5f);
        p.lineTo(0.0f, 0.0f);
        p.lineTo(0.5f, 0.5f);
        p.startNewSubPath(0.5f, 0.5f);
        p.lineTo(1.0f, 1.0f);
        p.lineTo(1.0f, 0.5f);
        break;
    case 4:
        p.startNewSubPath(0.0f, 0.98f);
        p.lineTo(0.0f, 0.0f);
        p.cubicTo(0.0f, 0.98f, 0.5f, 0.98f, 1.0f, 0.98f);
        break;
    case 5:
        p.startNewSubPath(0.0f, 1.0f);
        p.lineTo(0.5f, 0.0f);
        p.lineTo(0.5f, 0.98f);
        p.lineTo(1.0f, 0.98f);
        break;
    case 6:
        p = randomStaircase();
        break;
    default:
        break;
    }
    return p;
}
} // namespace

const HueColours& graphHueRow(int hue)
{
    static const std::vector<HueColours> palette = LookAndFeelVostrel::makeHuePalette();
    const auto index = static_cast<size_t>(hue);
    return hue >= 0 && index < palette.size() ? palette[index] : palette.back();
}

void drawControlPoint(const GraphHandle& handle, juce::Graphics& g, juce::Colour colour, bool pressed)
{
    const auto held = colour.withSaturation(0.0f);
    g.setColour(pressed && handle.hovered ? held : colour);
    const float d = handle.diameter;
    g.fillEllipse(handle.x - d / 2.0f, handle.y - d / 2.0f, d, d);
    if (!handle.hovered)
        return;

    const juce::Point<float> centre(handle.x - d / 2.0f + 3.0f, handle.y - d / 2.0f + 3.0f);
    juce::Path arcs;
    if (handle.vertical)
    {
        addArc(arcs, centre, 7.0f, -kPi / 4.0f, kPi / 4.0f);
        addArc(arcs, centre, 7.0f, -5.0f * kPi / 4.0f, -3.0f * kPi / 4.0f);
    }
    else
    {
        addArc(arcs, centre, 7.0f, -3.0f * kPi / 4.0f, -kPi / 4.0f);
        addArc(arcs, centre, 7.0f, -7.0f * kPi / 4.0f, -5.0f * kPi / 4.0f);
    }
    g.setColour(pressed ? held : colour.withAlpha(static_cast<juce::uint8>(0xcc)));
    g.strokePath(arcs, juce::PathStrokeType(2.0f));
}

juce::Path makeEnvelopePath(juce::Point<float> p0, juce::Point<float> p1, juce::Point<float> p2, juce::Point<float> p3,
                            juce::Point<float> p4, juce::Point<float> p5, juce::Point<float> p6)
{
    juce::Path path;
    path.startNewSubPath(p1);
    path.lineTo(p0);
    path.lineTo(p2);
    path.lineTo(p3);
    addStageCurve(path, p3, p4);
    path.lineTo(p5);
    addStageCurve(path, p5, p6);
    path.lineTo(2.0f, p6.y);
    return path;
}

EnvelopeShape makeLfoWaveformPath(const LfoSettings& settings)
{
    EnvelopeShape shape;
    auto cycle = oneCycle(settings.waveform);
    if (cycle.isEmpty())
        return shape;
    const bool oneSided = settings.waveform == 4 || settings.waveform == 5;
    cycle.applyTransform(cycle.getTransformToScaleToFit(0.0f, 0.0f, 1.0f, oneSided ? 0.5f : 1.0f, false));
    shape.outline = cycle;
    shape.outline.addPath(cycle, juce::AffineTransform::translation(1.0f, 0.0f));
    return shape;
}

void drawOverviewMarker(juce::Graphics& g, float x, int height, float dash, bool grabbed)
{
    const auto at = static_cast<float>(std::nearbyint(x));
    const float dashes[] = {dash, dash};
    g.drawDashedLine({at, 0.0f, at, static_cast<float>(height + 1)}, dashes, 2, grabbed ? 3.0f : 1.0f);
}

OverviewMarker nearestOverviewMarker(int toStart, int toEnd, int toLoop)
{
    if (toStart < toEnd && toStart <= toLoop)
        return startMarker;
    return toLoop < toEnd ? loopMarker : endMarker;
}
} // namespace linqora::widgets
