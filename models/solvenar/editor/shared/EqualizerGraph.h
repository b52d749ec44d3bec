#pragma once

// The frequency response of the unit's analog two-band equalizer, modelled
// rather than measured: four analog filter sections with fixed component
// values (a low bump, a low shelf, a high cut and a high shelf) whose gains
// follow the low and high controls through the gain cells' law of -0.033 V
// per dB and the circuit type's wiring. The graph draws the product of the
// four magnitudes on log-log axes, 20 Hz..20 kHz by -30..+15 dB.
//
// Threads: message thread only.

#include "editor/widgets/HasHue.h"
#include "editor/widgets/LineGridComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::solvenar
{
// H(s) = (b0 + b1 s + b2 s^2) / (a0 + a1 s + a2 s^2); 1 until a gain is set.
class TransferFunctionCommon
{
public:
    virtual ~TransferFunctionCommon() = default;
    virtual void setGain(double x) = 0;

    // |H(j 2 pi f)|.
    double magnitudeAt(double frequency) const;
    void reset();

    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
    double a0 = 1.0, a1 = 0.0, a2 = 0.0;
};

// The second-order low bump (the model passes it the negated gain).
class BunFilterTransferFunction : public TransferFunctionCommon
{
public:
    void setGain(double x) override;
    double R1 = 56000.0, R2 = 470000.0, R3 = 110000.0, C1 = 3.3e-8;
};

class LowShelfFilterTransferFunction : public TransferFunctionCommon
{
public:
    void setGain(double x) override;
    double R1 = 22000.0, R2 = 100000.0, C1 = 3.3e-8;
};

class LowPassFilterTransferFunction : public TransferFunctionCommon
{
public:
    void setGain(double x) override;
    double R = 33000.0, C1 = 1e-10;
};

class HighShelfFilterTransferFunction : public TransferFunctionCommon
{
public:
    void setGain(double x) override;
    double R1 = 47000.0, R2 = 10000.0, C1 = 2.2e-9;
};

struct EqualizerCircuitModel
{
    // The gain of a gain cell at a control voltage.
    static double gainAtVoltage(double volts);

    // Raw controls 0..32767 (16384 is flat); types outside 0..7 wire every
    // control to 0 V.
    void updateLowSection();
    void updateHighSection();
    double magnitudeAt(double frequency) const;

    double fullScaleVoltage = 4.7;
    double fullScaleValue = 32767.0;
    double gainLaw = -0.033;
    double lowValue = 0.0;
    double highValue = 0.0;
    int circuitType = 0;
    BunFilterTransferFunction bump;
    LowShelfFilterTransferFunction lowShelf;
    LowPassFilterTransferFunction lowPass;
    HighShelfFilterTransferFunction highShelf;
};

class EqualizerGraph : public juce::Component, public widgets::HasHue
{
public:
    EqualizerGraph();

    void initCircuitModel();
    void updateLowSection();
    void updateHighSection();
    void setLowValue(int raw);
    void setHighValue(int raw);
    void setCircuitType(int type);

    // The curve in plot units (x log10 Hz, y log10 of the magnitude), from
    // its entry below the left edge to its exit below the right edge.
    juce::Path makeCurve() const;

    const EqualizerCircuitModel& getCircuitModel() const { return model; }
    vostrel::LineGridComponent& getGrid() { return grid; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    float minimumFrequency = 20.0f;
    float maximumFrequency = 20000.0f;
    float frequencyStep = 0.1f;
    float minimumLevel = -1.5f;
    float maximumLevel = 0.75f;
    EqualizerCircuitModel model;
    juce::AffineTransform plotTransform;
    vostrel::LineGridComponent grid;
};
} // namespace linqora::solvenar
