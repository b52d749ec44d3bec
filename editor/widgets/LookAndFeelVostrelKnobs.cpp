// The knob drawing of LookAndFeelVostrel: a flat dial of thin strokes in the
// knob's hue on the dark panel background, white while pressed or just
// changed by the device.

#include "editor/widgets/LookAndFeelVostrel.h"

#include <algorithm>
#include <cmath>

namespace linqora::widgets
{
namespace
{
constexpr float kPi = juce::MathConstants<float>::pi;
// Angles are in radians, clockwise from straight up, as JUCE's arcs take them. The sweep runs from
// -144 to 144 degrees, 288 in all, which leaves a 72 degree gap at the bottom.
constexpr float kSweepStart = -0.8f * kPi;
constexpr float kSweepEnd = 0.8f * kPi;
// The track, and the bipolar dial's sweep, stop one degree short of the end.
constexpr float kTrackEnd = kSweepEnd - kPi / 180.0f;
const juce::Colour kAccent(0xfff0f0f0);
const juce::Colour kGrey(0xff666666);

// Sizes and centre of one dial, in pixels of the knob's own coordinates. They are worked out again
// on each draw, and the track, pointer, value dot and modulation range all start from them so that
// they line up.
struct DialGeometry
{
    int side;
    float radius;
    float innerRadius;
    float trackRadius;
    float cx;
    float cy;
};

DialGeometry geometryOf(const BaseKnob& knob)
{
    const int w = knob.getWidth();
    const int h = knob.getHeight();
    DialGeometry d{};
    // The dial is at most 40 px high; any further height stays free below it. A 44 by 60 px knob
    // that is not compact gets side 40, radius 20, inner radius 11.5, track radius 18.35 and
    // centre (22, 21).
    d.side = std::max(0, std::min(h - 1, 40));
    d.radius = static_cast<float>(std::min(d.side, w)) / 2.0f;
    d.innerRadius = knob.compact ? d.radius - 5.0f : d.radius - 8.5f;
    d.trackRadius = knob.compact ? d.innerRadius + 4.0f : d.innerRadius + 6.85f;
    d.cx = static_cast<float>(w) / 2.0f;
    // The dial sits 1 px below the top edge, which is why side is taken from h - 1: otherwise a
    // low knob would lose its bottom row.
    d.cy = static_cast<float>(d.side) / 2.0f + 1.0f;
    return d;
}

// The value's place in the drawn range, 0 at its start and 1 at its end.
float positionOf(const BaseKnob& knob, double value)
{
    // A drawn range, where set, replaces the slider's own limits for drawing only; either end can
    // be set without the other.
    const double start = knob.drawnRangeStart.value_or(knob.getMinimum());
    const double end = knob.drawnRangeEnd.value_or(knob.getMaximum());
    // An empty range would divide by zero, so the value counts as being at the start. Otherwise
    // the result is not clamped: in a drawn range of 0 to 10, a value of 12 gives 1.2.
    if (end == start)
        return 0.0f;
    return static_cast<float>((value - start) / (end - start));
}

juce::Colour accentOf(LookAndFeelVostrel& lookAndFeel, BaseKnob& knob, bool isMouseButtonDown)
{
    const auto base = isMouseButtonDown ? kAccent : lookAndFeel.getHueColours(knob.hue).bright;
    // A changeHighlight of 0 keeps the base colour and 1 gives the full accent. While the button
    // is down the base already is the accent, so the highlight has no effect.
    return base.interpolatedWith(kAccent, knob.changeHighlight);
}

juce::Point<float> onCircle(float cx, float cy, float radius, float angle)
{
    // Screen y grows downwards, so the cosine is subtracted. With radius 10, the start angle of
    // -144 degrees lands about 5.9 px left of the centre and 8.1 px below it.
    return {cx + radius * std::sin(angle), cy - radius * std::cos(angle)};
}

// A disc in the halo colour that cuts a gap into the track, and the value dot
// in it, centred on the track at the angle.
void drawValueDot(juce::Graphics& g, float cx, float cy, float trackRadius, float angle, juce::Colour halo,
                  juce::Colour dot)
{
    juce::Graphics::ScopedSaveState state(g);
    // The order matters: move up to the track, turn about the origin, then shift to the dial's
    // centre. The saved state undoes the transform on return.
    g.addTransform(juce::AffineTransform::translation(0.0f, -(trackRadius + 1.0f)).rotated(angle).translated(cx, cy));
    g.setColour(halo);
    // The line is as thick as the ellipse is wide, so it closes up into a solid disc of radius 4,
    // centred 1 px outside the track. The dot below becomes a disc of radius 2, whose own 1 px
    // offset puts it exactly on the track.
    g.drawEllipse(-2.0f, -2.0f, 4.0f, 4.0f, 4.0f);
    g.setColour(dot);
    g.drawEllipse(-1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
}

void strokeArc(juce::Graphics& g, float cx, float cy, float radius, float from, float to,
               const juce::PathStrokeType& stroke)
{
    juce::Graphics::ScopedSaveState state(g);
    juce::Path arc;
    arc.addCentredArc(cx, cy, radius, radius, 0.0f, from, to, true);
    // The stroke takes the colour already set on g, so callers set it first.
    g.strokePath(arc, stroke);
}
} // namespace

void LookAndFeelVostrel::drawKnobTrack(juce::Graphics& g, BaseKnob& knob, bool, bool isMouseButtonDown)
{
    const auto d = geometryOf(knob);
    // The disabled colour is looked up on the look-and-feel, not on the knob, and ignores hue,
    // press and highlight.
    if (!knob.isEnabled())
        g.setColour(findColour(BaseKnob::disabledDialColourId));
    else
        g.setColour((isMouseButtonDown ? kGrey : getHueColours(knob.hue).dim).interpolatedWith(kGrey, knob.changeHighlight));
    strokeArc(g, d.cx, d.cy, d.trackRadius, kSweepStart, kTrackEnd,
              juce::PathStrokeType(2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void LookAndFeelVostrel::drawUnipolarKnob(juce::Graphics& g, BaseKnob& knob, bool, bool isMouseButtonDown)
{
    const auto d = geometryOf(knob);
    // Position 0 gives the start of the sweep, 0.5 gives 0, straight up, and 1 gives kSweepEnd.
    const float angle = positionOf(knob, knob.getValue()) * 1.6f * kPi + kSweepStart;
    const auto colour = knob.isEnabled() ? accentOf(*this, knob, isMouseButtonDown)
                                         : findColour(BaseKnob::disabledDialColourId);
    g.setColour(colour);
    g.drawEllipse(d.cx - d.innerRadius, d.cy - d.innerRadius, 2.0f * d.innerRadius, 2.0f * d.innerRadius, 2.0f);
    const auto tip = onCircle(d.cx, d.cy, d.innerRadius, std::max(angle, kSweepStart));
    g.drawLine(d.cx, d.cy, tip.x, tip.y, 2.0f);
    // The halo in the background colour can only cut its gap into a track that is already there,
    // so drawKnobTrack has to run before this method.
    drawValueDot(g, d.cx, d.cy, d.trackRadius, angle, knob.findColour(BaseKnob::backgroundColourId), colour);
}

void LookAndFeelVostrel::drawBipolarKnob(juce::Graphics& g, BaseKnob& knob, bool, bool isMouseButtonDown)
{
    const auto d = geometryOf(knob);
    // The sweep is a degree shorter than the unipolar one, so the highest value lands on
    // kTrackEnd.
    const float angle = positionOf(knob, knob.getValue()) * (1.6f * kPi - kPi / 180.0f) + kSweepStart;
    const bool enabled = knob.isEnabled();
    const auto ring = enabled ? accentOf(*this, knob, isMouseButtonDown) : findColour(BaseKnob::disabledDialColourId);
    // When disabled, only the ring takes the disabled colour; pointer and dot turn light.
    const auto pointer = enabled ? ring : kAccent;
    g.setColour(ring);
    g.drawEllipse(d.cx - d.innerRadius, d.cy - d.innerRadius, 2.0f * d.innerRadius, 2.0f * d.innerRadius, 2.0f);
    // Zero always points straight up, even where the range is not symmetric.
    const float pointerAngle = knob.getValue() <= 0.0 ? std::clamp(angle, kSweepStart, 0.0f)
                                                      : std::clamp(angle, 0.0f, kTrackEnd);
    const auto tip = onCircle(d.cx, d.cy, d.innerRadius, pointerAngle);
    g.setColour(pointer);
    g.drawLine(d.cx, d.cy, tip.x, tip.y, 2.0f);
    drawValueDot(g, static_cast<float>(knob.getWidth() / 2), static_cast<float>(d.side / 2 + 1), d.trackRadius, angle,
                 knob.findColour(BaseKnob::backgroundColourId), pointer);
}

void LookAndFeelVostrel::drawKnobModulationDepth(juce::Graphics& g, BaseKnob& knob, bool)
{
    // Written as a negated comparison so that a NaN depth also returns here.
    if (!(knob.modulationDepth > 0.001f))
        return;
    const int w = knob.getWidth();
    const int side = std::max(0, std::min(knob.getHeight(), 44));
    // This band has its own measure, from the full height and up to 44 px. At 44 by 44 px, not
    // compact, the radius is 22 - 6.5 - 2 = 13.5, which places the 4-px band between the ring at
    // 11.5 and the track at 18.35.
    const float radius = static_cast<float>(std::min(side, w)) / 2.0f - (knob.compact ? 3.0f : 6.5f) - 2.0f;
    const float angle = positionOf(knob, knob.getValue()) * 1.6f * kPi + kSweepStart;
    // The depth is a share of the full sweep, laid out on both sides of the value: 0.25 reaches 72
    // degrees each way, cut off at the ends of the sweep.
    const float depth = knob.modulationDepth * 1.6f * kPi;
    g.setColour(getHueColours(knob.hue).bright.withAlpha(static_cast<juce::uint8>(0x80)));
    strokeArc(g, static_cast<float>(w / 2), static_cast<float>(side / 2), radius, std::min(angle + depth, kSweepEnd),
              std::max(angle - depth, kSweepStart),
              juce::PathStrokeType(4.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void LookAndFeelVostrel::drawKnobModulationRange(juce::Graphics& g, BaseKnob& knob, bool)
{
    const float a = knob.modulationValues[0];
    const float b = knob.modulationValues[1];
    // Equal offsets span no arc, so there is nothing to draw.
    if (a == b)
        return;
    const auto d = geometryOf(knob);
    const double start = knob.drawnRangeStart.value_or(knob.getMinimum());
    const double end = knob.drawnRangeEnd.value_or(knob.getMaximum());
    // The drawn range may run backwards, with start above end. std::clamp needs its lower bound
    // first, hence the min and max.
    const double value = std::clamp(knob.getValue(), std::min(start, end), std::max(start, end));
    const float angle = positionOf(knob, value) * 1.6f * kPi + kSweepStart;
    const auto limit = [](float x) { return std::clamp(x, kSweepStart, kSweepEnd); };
    g.setColour(getHueColours(knob.hue).bright.withAlpha(static_cast<juce::uint8>(0x80)));
    // Both offsets are shares of the sweep, counted from the value's angle. For a value in the
    // middle, -0.25 and 0.75 give -72 and 216 degrees, and the second is held at 144.
    strokeArc(g, static_cast<float>(knob.getWidth() / 2), static_cast<float>(d.side / 2 + 1), d.trackRadius,
              limit(angle + a * 1.6f * kPi), limit(angle + b * 1.6f * kPi),
              juce::PathStrokeType(knob.compact ? 3.0f : 4.0f, juce::PathStrokeType::mitered,
                                   juce::PathStrokeType::butt));
}
} // namespace linqora::widgets
