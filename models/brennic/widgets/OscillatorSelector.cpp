/*
 * Draws an oscillator's waveform and lets a sideways drag change its shape. The build functions
 * work in a unit square with y pointing down; updatePath lays the repeated period out in pixels,
 * and paint strokes it or writes the source's name instead. A drag moves the invisible slider on
 * top, whose callback stores the value through setShapeValue and then tells the listeners, while a
 * call from the owner stores it without telling them. The outline depends on source, value and
 * size, so updatePath must run after the source is set directly.
 */
#include "models/brennic/widgets/OscillatorSelector.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <algorithm>

namespace linqora::brennic
{
namespace
{
constexpr int kMinShape = -64;
constexpr int kMaxShape = 63;

float widthOf(int shapeValue) { return static_cast<float>(shapeValue + 64) / 127.0f; }

// At both ends of its range a pulse has no width left: the unit plays silence.
bool pulseVanishes(int shapeValue) { return shapeValue == kMaxShape || shapeValue == kMinShape; }

void flat(juce::Path& path)
{
    path.startNewSubPath(0.0f, 0.5f);
    path.lineTo(1.0f, 0.5f);
}

// Positive values skew the saw's ramp, negative ones split it into two saws
// of half the height at -32.
void saw(juce::Path& path, int v)
{
    // m is the x where the first ramp ends and the second begins, c the distance of their ends
    // from the top and bottom. At 0, m is 1 and c is 0: one ramp of full height. At -32, m is 0.5
    // and c 0.25: two ramps, each from 0.75 up to 0.25.
    const float m = v > 0 ? static_cast<float>(v) / 63.0f : 1.0f + static_cast<float>(v) / 64.0f;
    const float b = 1.0f - m;
    const float c = b / 2.0f;
    path.startNewSubPath(0.0f, 0.5f);
    path.lineTo(0.0f, 1.0f - c);
    path.lineTo(0.5f - c, 0.5f);
    path.startNewSubPath(0.5f - c, 0.5f);
    path.lineTo(m, c);
    path.lineTo(m, 0.5f);
    path.startNewSubPath(m, 0.5f);
    path.lineTo(m, c + 0.5f);
    path.lineTo(1.0f - c, 0.5f);
    path.startNewSubPath(1.0f - c, 0.5f);
    path.lineTo(1.0f, 0.5f - c);
    path.lineTo(1.0f, 0.5f);
}

// The transistor pulse's top and bottom lean: its high part starts higher
// the narrower it is.
void transistorPulse(juce::Path& path, int v)
{
    if (pulseVanishes(v))
        return flat(path);
    const float t = widthOf(v);
    // c and d add up to 1, so they lie equally far from the middle line. At value 0, t is about
    // 0.504, c 0.124 and d 0.876; the low part then slants to 0.75 at the period's end.
    const float c = 0.25f - 0.25f * t;
    const float d = 0.25f * t + 0.75f;
    path.startNewSubPath(0.0f, 0.5f);
    path.lineTo(0.0f, c);
    path.lineTo(t, c);
    path.lineTo(t, 0.5f);
    path.startNewSubPath(t, 0.5f);
    path.lineTo(t, d);
    path.lineTo(1.0f, 0.75f);
    path.lineTo(1.0f, 0.5f);
}

void pulse(juce::Path& path, int v)
{
    if (pulseVanishes(v))
        return flat(path);
    const float t = widthOf(v);
    path.startNewSubPath(0.0f, 0.5f);
    path.lineTo(0.0f, 0.0f);
    path.lineTo(t, 0.0f);
    path.lineTo(t, 1.0f);
    path.lineTo(1.0f, 1.0f);
    path.lineTo(1.0f, 0.5f);
}

void triangle(juce::Path& path, int v)
{
    const auto k = bendTriangle(v);
    // Three cases, by the side of the middle line on which the period's edges lie: both below it
    // for -26..25, only the left one from 26 up, only the right one from -27 down. With the left
    // edge below, the outline starts at g - 1, where the preceding period's falling flank crosses
    // the middle, so that the copies join.
    if (k.a > 0.5f)
    {
        path.startNewSubPath(k.g - 1.0f, 0.5f);
        if (k.d > 0.5f)
        {
            path.lineTo(0.0f, k.d);
            path.lineTo(0.0f, k.a);
            path.lineTo(k.h, 0.5f);
            path.startNewSubPath(k.h, 0.5f);
            path.lineTo(k.t, k.e);
            path.lineTo(k.g, 0.5f);
        }
        else
        {
            path.lineTo(0.0f, k.a);
            path.lineTo(k.h, 0.5f);
            path.startNewSubPath(k.h, 0.5f);
            path.lineTo(k.t, k.e);
            path.lineTo(1.0f, k.d);
            path.lineTo(1.0f, 0.5f);
        }
        return;
    }
    path.startNewSubPath(0.0f, 0.5f);
    path.lineTo(0.0f, k.a);
    path.lineTo(k.t, k.e);
    path.lineTo(k.g, 0.5f);
    path.startNewSubPath(k.g, 0.5f);
    path.lineTo(1.0f, k.d);
    path.lineTo(1.0f, 0.5f);
}

// The names are the keys that sourceText looks up for translation, so changing one also loses its
// translations. Numbers without a case read as OFF.
const char* sourceName(int source, bool feedbackVariant)
{
    switch (source)
    {
    case inputLeftSource:
        return "External Input Left";
    case inputRightSource:
        return "External Input Right";
    case sixthSource:
        return feedbackVariant ? "Filter 1 Feedback" : "Neighbour";
    default:
        return "OFF";
    }
}
} // namespace

TriangleBend bendTriangle(int shapeValue)
{
    const int v = std::clamp(shapeValue, kMinShape, kMaxShape);
    const float t = widthOf(v);
    const float tt = t * t;
    TriangleBend k{};
    k.t = t;
    // At -64, t and a are 0 and d is 1, a ramp falling from top to bottom; at 63, a is 1 and d is
    // 0, a rising one. At 0 both edges lie near 0.75 and the peak near 0.26.
    k.a = 2.0f * t - tt;
    k.d = 1.0f - tt;
    k.e = 1.028571f * t + 0.001428571f - 1.028571f * tt;
    // Past +-26 the fitted curves would leave the period: the flanks then
    // cross the middle exactly at its edges.
    k.h = v < -26 ? 0.0f : 2.16557f * t - 0.5508319f - 1.113732f * tt;
    k.g = v > 26 ? 1.0f : 0.4981429f - 0.03043664f * t + 1.043186f * tt;
    return k;
}

juce::Path buildOscillatorPeriod(int source, int shapeValue)
{
    const int v = std::clamp(shapeValue, kMinShape, kMaxShape);
    juce::Path path;
    switch (source)
    {
    case sawSource:
        saw(path, v);
        break;
    case transistorPulseSource:
        transistorPulse(path, v);
        break;
    case pulseSource:
        pulse(path, v);
        break;
    case triangleSource:
        triangle(path, v);
        break;
    default:
        break;
    }
    return path;
}

juce::Path buildOscillatorPath(int source, int shapeValue)
{
    const auto period = buildOscillatorPeriod(source, shapeValue);
    juce::Path path;
    // The display ends at about x 1.75, yet the copy at 2 is needed: a triangle can start left of
    // its period, at -26 by about 0.42, which puts that copy's start near 1.58.
    for (const float shift : {-1.0f, 0.0f, 1.0f, 2.0f})
        path.addPath(period, juce::AffineTransform::translation(shift, 0.0f));
    return path;
}

// ---------------------------------------------------------------------------

OscillatorSelector::OscillatorSelector(bool feedback) : feedbackVariant(feedback)
{
    slider.setRange(kMinShape, kMaxShape, 1.0);
    slider.setSliderStyle(juce::Slider::RotaryHorizontalDrag);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    slider.setValue(shapeValue, juce::dontSendNotification);
    slider.addListener(this);
    addAndMakeVisible(slider);
    setOpaque(true);
    setSize(200, 200);
    updatePath();
}

OscillatorSelector::~OscillatorSelector() { slider.removeListener(this); }

void OscillatorSelector::addListener(Listener* listener)
{
    // A second entry for the same listener would have it told twice for each change.
    if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void OscillatorSelector::removeListener(Listener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void OscillatorSelector::setShapeValue(int value)
{
    if (value == shapeValue)
        return;
    shapeValue = value;
    updatePath();
    // Silent, or the slider would call sliderValueChanged and the owner's own value would be
    // reported to the listeners as a drag.
    slider.setValue(value, juce::dontSendNotification);
    repaint();
}

void OscillatorSelector::updatePath()
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    // One period takes 0.4 of the width, starting at 0.3 of it; the curve
    // keeps to the middle 70 % of the height.
    const auto toPixels = juce::AffineTransform::translation(0.75f, 0.0f)
                              .scaled(0.4f, 1.0f)
                              .followedBy(juce::AffineTransform(w - 4.0f, 0.0f, 2.0f, 0.0f, h - 4.0f, 8.0f))
                              .followedBy(juce::AffineTransform(1.0f, 0.0f, 0.0f, 0.0f, 0.7f, 0.14f * h));
    path = buildOscillatorPath(waveform, shapeValue);
    // In a 200 x 200 component the period runs from x 60.8 to 139.2, and the middle line lies at y
    // 102.2.
    path.applyTransform(toPixels);
    if (getHeight() > 0)
        repaint();
}

void OscillatorSelector::setTooltip(const juce::String& newTooltip)
{
    SettableTooltipClient::setTooltip(newTooltip);
    // The slider lies over the whole selector: its tooltip is the one shown.
    slider.setTooltip(newTooltip);
}

void OscillatorSelector::resized()
{
    slider.setBounds(getLocalBounds());
    // The outline is in pixels, so a new size needs it laid out again.
    updatePath();
}

void OscillatorSelector::mouseDown(const juce::MouseEvent&) { repaint(); }
void OscillatorSelector::mouseDrag(const juce::MouseEvent&) { repaint(); }
void OscillatorSelector::mouseUp(const juce::MouseEvent&) {}

void OscillatorSelector::sliderValueChanged(juce::Slider* changed)
{
    if (changed != &slider)
        return;
    const int value = static_cast<int>(slider.getValue());
    // Stored before anyone is told, so a listener that calls getShapeValue already gets the new
    // value.
    setShapeValue(value);
    // A listener may remove itself, or another one, while it is told.
    const auto told = listeners;
    for (auto* listener : told)
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->oscillatorShapeChanged(this, value);
}

void OscillatorSelector::changeListenerCallback(foundation::SafeChangeBroadcaster*) {}

juce::String OscillatorSelector::sourceText() const
{
    // Relies on the waveform sources standing together at the start of the enum.
    if (waveform >= sawSource && waveform <= triangleSource)
        return {};
    return juce::translate(sourceName(waveform, feedbackVariant));
}

juce::Point<float> OscillatorSelector::markerPosition() const
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float middle = static_cast<float>(getHeight() / 2);
    // Centres the marker on the pulse's falling edge: at width 200 and value 0 the box starts at
    // about 95.3, so its centre is at 100.3, where updatePath puts the edge.
    if (waveform == pulseSource)
        return {0.3f * w + 0.39f * w * widthOf(std::clamp(shapeValue, kMinShape, kMaxShape)) - 4.0f, middle - 5.0f};
    if (waveform != triangleSource)
        return {0.3f * w - 4.0f, middle - 5.0f};

    // The triangle's marker sits where the curve crosses the line below the
    // middle at the start of the period.
    const float k = 0.3f * w + (shapeValue > 0 ? 1.0f : 0.0f);
    // The triangle's pieces begin and end on the middle line, so a point is inside when it lies
    // between the curve and that line. If just one of the two points is inside, the curve crosses
    // the probe between them.
    const bool upperInside = path.contains(k, middle + 1.0f, 1.0f);
    const bool bottomInside = path.contains(k, h, 1.0f);
    float y = 0.0f;
    if (upperInside == bottomInside)
    {
        y = bottomInside ? h : 0.0f;
    }
    else
    {
        y = h;
        if (!bottomInside)
        {
            const juce::Line<float> probe(k, middle + 1.0f, k, h);
            juce::PathFlatteningIterator segments(path, juce::AffineTransform(), 0.36f);
            // When several segments cross the probe, the last one along the path decides; with no
            // crossing found, y stays at the bottom edge.
            while (segments.next())
            {
                juce::Point<float> crossing;
                if (juce::Line<float>(segments.x1, segments.y1, segments.x2, segments.y2).intersects(probe, crossing))
                    y = crossing.y;
            }
        }
    }
    return {k - 5.0f, y - 5.0f};
}

void OscillatorSelector::paint(juce::Graphics& g)
{
    auto* lookAndFeel = dynamic_cast<widgets::LookAndFeelVostrel*>(&getLookAndFeel());
    if (lookAndFeel == nullptr)
        return;
    const auto& colours = lookAndFeel->getHueColours(hue);
    g.fillAll(colours.dark);
    g.setFont(juce::Font("Grotesk Text 55", 14.0f, juce::Font::plain));
    g.setColour(colours.bright);
    if (const auto text = sourceText(); text.isNotEmpty())
    {
        g.drawText(text, getLocalBounds(), juce::Justification::centred, true);
        return;
    }
    // Drawn before the curve, so the stroke runs over the marker.
    if (markerVisible)
    {
        const auto at = markerPosition();
        const juce::Rectangle<float> marker(at.x, at.y, 10.0f, 10.0f);
        g.setColour(colours.bright);
        g.fillEllipse(marker);
        g.setColour(colours.dim);
        g.drawEllipse(marker, 1.0f);
    }
    // While the user holds the curve it turns grey, so that the drag shows.
    g.setColour(slider.isMouseButtonDown() ? colours.bright.withSaturation(0.0f) : colours.bright);
    g.strokePath(path, juce::PathStrokeType(2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace linqora::brennic
