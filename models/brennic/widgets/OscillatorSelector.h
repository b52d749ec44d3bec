#pragma once

#include "editor/widgets/BaseSlider.h"
#include "editor/widgets/HasHue.h"

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::brennic
{
// The oscillator's sound sources, numbered as the unit numbers them.
enum OscillatorSource
{
    sawSource,
    transistorPulseSource,
    pulseSource,
    triangleSource,
    inputLeftSource,
    inputRightSource,
    // Filter 1's feedback for oscillator 1, the neighbour oscillator for oscillator 2.
    sixthSource,
    offSource
};

// The numbers that bend the triangle by its shape value: t = (v + 64) / 127
// is the peak's x, e its height; a and d are the heights at the period's
// edges, g and h the x where the falling and the rising flank cross the
// middle line.
struct TriangleBend
{
    float t, a, d, e, g, h;
};
TriangleBend bendTriangle(int shapeValue);

// One period of a source's waveform in the unit square (x to the right, y
// downwards, 0.5 the middle line) for a shape value (-64..63, clamped): the
// saw's skew, the pulses' width, the triangle's bend. Empty for the sources
// without a waveform (4..7).
juce::Path buildOscillatorPeriod(int source, int shapeValue);
// The period four times, at x -1, 0, 1 and 2: more than the display shows.
juce::Path buildOscillatorPath(int source, int shapeValue);

// A slider that draws nothing: the drag surface over a picture.
class InvisibleSlider : public widgets::BaseSlider
{
public:
    void paint(juce::Graphics&) override {}
};

// An oscillator's waveform, whose shape the user changes by dragging left
// and right across it; the sources that are no waveform show their name. The
// owner sets the source and the marker directly (then updatePath), feeds the
// shape value with setShapeValue and hears drags through its listener.
class OscillatorSelector : public juce::Component,
                           public juce::Slider::Listener,
                           public foundation::SafeChangeListener,
                           public juce::SettableTooltipClient,
                           public widgets::HasHue
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void oscillatorShapeChanged(OscillatorSelector* selector, int shapeValue) = 0;
    };

    // feedbackVariant: source 6 is filter 1's feedback (oscillator 1), else
    // the neighbour oscillator.
    explicit OscillatorSelector(bool feedbackVariant);
    ~OscillatorSelector() override;

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    // A changed value redraws the waveform and moves the slider silently.
    void setShapeValue(int value);
    int getShapeValue() const { return shapeValue; }
    // Rebuilds the outline for the source, the value and the size.
    void updatePath();

    void setTooltip(const juce::String& newTooltip) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void sliderValueChanged(juce::Slider* changed) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    // The name shown instead of a curve; empty for the waveform sources.
    juce::String sourceText() const;
    // Where the marker's 10 x 10 box starts; only for the waveform sources.
    juce::Point<float> markerPosition() const;

    InvisibleSlider slider;
    int shapeValue = 0;
    int waveform = pulseSource;
    bool feedbackVariant;
    // The outline in pixels.
    juce::Path path;
    bool markerVisible = false;

private:
    std::vector<Listener*> listeners;
};
} // namespace linqora::brennic
