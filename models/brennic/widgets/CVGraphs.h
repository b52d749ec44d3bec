#pragma once

#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::brennic
{
// What a CV output sends in its current mode, sketched as voltage over time:
// two arrows for the axes 16 px inside the top-left corner, the plot
// (width - 32) x (height - 32) beyond them, and the signal in the hue's
// colour. The owner writes the fields and repaints.
class CVGraphBase : public juce::Component, public widgets::HasHue
{
public:
    // The plot's height and width.
    float plotHeight() const;
    float plotWidth() const;

    // The plot's y of 0 V (from the plot's top); bipolar signals have it in
    // the middle.
    virtual float getZeroLevel();
    // The plot's y of a voltage; `range` volts lie `getAmplitude` above 0 V.
    virtual float valueToY(double voltage);
    virtual float getAmplitude();
    virtual void drawAxes(juce::Graphics& g);

    // A pulse of the given length (0..127 across the plot) at the voltage:
    // low for 5 px, up, along, and down again at its falling edge.
    juce::Path makePulsePath(int length, double voltage, bool inverted);
    // The background, the axes and the signal colour set for the signal.
    void paintBackground(juce::Graphics& g);

    // A voltage as the labels print it: "5", "2.5", "-10" in every locale.
    static juce::String voltageText(double voltage);

    double range = 10.0;
};

// Clock, trigger and gate outputs: unipolar, 0 V low in the plot.
class CVGraphUnipolar : public CVGraphBase
{
public:
    float getZeroLevel() override;
    float getAmplitude() override;

protected:
    // The pulse continued to the right edge, and the voltage label.
    void paintPulse(juce::Graphics& g, int length, double voltage, bool inverted);
};

// A clock of pulses of a length; the length label's x truncated.
class CVGraphClock : public CVGraphUnipolar
{
public:
    CVGraphClock();
    void paint(juce::Graphics& g) override;
    // Where the length label starts.
    virtual int lengthLabelX() const;

    int length = 0;
    bool inverted = false;
    double voltage = 0.0;
};

// A trigger: as the clock, the length label's x rounded.
class CVGraphTrig : public CVGraphClock
{
public:
    int lengthLabelX() const override;
};

// A gate, held as long as the note.
class CVGraphGate : public CVGraphUnipolar
{
public:
    CVGraphGate();
    void paint(juce::Graphics& g) override;

    bool inverted = false;
    double voltage = 0.0;
};

// An output at 0 V.
class CVGraphGrounded : public CVGraphBase
{
public:
    CVGraphGrounded();
    void paint(juce::Graphics& g) override;
};

// A pitch output: a line from the lowest to the highest note's voltage.
class CVGraphVOct : public CVGraphBase
{
public:
    CVGraphVOct();
    void paint(juce::Graphics& g) override;

    double firstVoltage = 0.0;
    double secondVoltage = 0.0;
};

// A value scaled linearly between two voltages, with an optional dot at the
// current position along the line and captions under its two ends.
class CVGraphValueLinear : public CVGraphBase
{
public:
    CVGraphValueLinear();
    void paint(juce::Graphics& g) override;
    // The dot's centre.
    juce::Point<float> dotCentre();

    bool showLabels = true;
    double firstVoltage = 0.0;
    double secondVoltage = 0.0;
    double dotPosition = 0.0;
    juce::String unitText{"V"};
    juce::String leftCaption;
    juce::String rightCaption;
    bool showDot = false;
};

// A jack plug, its tip or its ring lit: where the CV signal is. Pieces of
// fixed width from the right (cap, sleeve, ring, tip body), the tip's point
// fitted into what is left.
class TipRingComponent : public juce::Component, public widgets::HasHue
{
public:
    void paint(juce::Graphics& g) override;

    bool tipSelected = false;
};
} // namespace linqora::brennic
