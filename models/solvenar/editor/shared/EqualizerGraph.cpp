/*
 * Turns two raw control values and a circuit type into a drawn frequency response. A setter stores
 * its value in the circuit model and recomputes the sections that depend on it: control voltages
 * are chosen by type, turned into linear gains and worked into filter coefficients. Painting then
 * samples the product of the section magnitudes and maps the curve to pixels with the transform
 * that resized prepares. Coefficients are derived state, so a changed control or type has no
 * effect until its section is updated.
 */
#include "models/solvenar/editor/shared/EqualizerGraph.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <cmath>

namespace linqora::solvenar
{
namespace
{
constexpr int kHue = 9;
constexpr float kStrokeThickness = 2.0f;
// The curve enters below the plot's far left and leaves below its right,
// beyond 20 kHz, so that the stroke's ends never show.
constexpr float kEntryX = 20.0f - 20000.0f;
constexpr float kExitFrequency = 40000.0f;

// Raw control values at which a wiring changes its law.
constexpr double kLowKnee = 16256.0;
constexpr double kHighSecondKnee = 24384.0;

double squared(double v) { return v * v; }
} // namespace

double TransferFunctionCommon::magnitudeAt(double frequency) const
{
    // At s = jw the even terms are real and the odd one imaginary:
    // |b0 - b2 w^2 + j b1 w|, so a second-order section peaks at its true
    // height (1 + R3 g / (2 R1) for the bump) at its centre.
    const double w = juce::MathConstants<double>::twoPi * frequency;
    const double numerator = squared(b0 - b2 * w * w) + squared(w * b1);
    const double denominator = squared(a0 - a2 * w * w) + squared(w * a1);
    return std::sqrt(numerator / denominator);
}

void TransferFunctionCommon::reset()
{
    b0 = a0 = 1.0;
    b1 = b2 = a1 = a2 = 0.0;
}

void BunFilterTransferFunction::setGain(double x)
{
    // The outer coefficients are equal above and below, so the response is 1 far from the centre
    // (about 65 Hz) and x moves only the middle term. At x = 0 the section is flat; a negative x
    // raises b1 and boosts.
    b0 = a0 = R2 + R1;
    a1 = 2.0 * R1 * R2 * C1;
    b1 = 2.0 * R1 * R2 * C1 - R2 * x * R3 * C1;
    b2 = a2 = R1 * R2 * R3 * C1 * C1;
}

void LowShelfFilterTransferFunction::setGain(double x)
{
    // At x = 1 both constant terms have the size 2 R1 + R2, so the shelf is flat; a smaller x
    // lifts the lows and a larger one cuts them. Highs stay at 1 because b1 = -a1. The minus sign
    // is a phase inversion that the magnitude ignores.
    b0 = -R1 - R2 - R1 * x;
    b1 = -C1 * R1 * R2 - C1 * x * R1 * R2;
    a0 = R1 * x + R1 + R2 * x;
    a1 = C1 * R1 * R2 + C1 * x * R1 * R2;
}

void LowPassFilterTransferFunction::setGain(double x)
{
    // Lows pass at 1 and the corner moves in proportion to x: x / (2 pi R C1), about 48 kHz at x =
    // 1 and 480 kHz at x = 10.
    b0 = -R * x;
    a0 = R * x;
    a1 = R * R * C1;
}

void HighShelfFilterTransferFunction::setGain(double x)
{
    // The mirror of the low shelf: lows stay at 1, x = 1 is flat, and here a larger x lifts the
    // highs.
    b0 = -(x + 1.0);
    a0 = x + 1.0;
    b1 = -((R1 + R2) * x * C1 + R2 * C1);
    a1 = R2 * x * C1 + (R1 + R2) * C1;
}

// Positive volts attenuate: 0 V gives 1, 0.33 V gives -10 dB or about 0.316, and -0.66 V gives +20
// dB or 10.
double EqualizerCircuitModel::gainAtVoltage(double volts) { return std::pow(10.0, (volts / -0.033) / 20.0); }

void EqualizerCircuitModel::updateLowSection()
{
    const double L = lowValue;
    const double F = fullScaleValue;
    double bumpVolts = 0.0;
    double shelfVolts = 0.0;
    switch (circuitType)
    {
        case 0:
        case 2:
        case 4:
            // 3.3 V is -100 dB, which takes the bump out and leaves the shelf to do the work, from
            // 0.5 V of cut to 0.5 V of boost.
            bumpVolts = 3.3;
            shelfVolts = L / F - 0.5;
            break;
        case 1:
            // Up to the knee the shelf cut fades while the bump voltage falls from 3.3 to about
            // 0.92. Above it the shelf rests at 0 V and the bump alone boosts, from 0.9 V down to
            // about -0.18 V at full scale.
            if (L < kLowKnee)
            {
                bumpVolts = 3.3 - 4.8 * L / F;
                shelfVolts = L / F - 0.5;
            }
            else
            {
                bumpVolts = 0.9 - 2.15 * (L - kLowKnee) / F;
            }
            break;
        case 3:
        case 5:
            bumpVolts = 3.3;
            shelfVolts = 1.32 * (L / F - 0.5);
            break;
        case 6:
            shelfVolts = L / F - 0.5;
            break;
        case 7:
            bumpVolts = -0.2;
            shelfVolts = L / F - 0.5;
            break;
        // At 0 V the shelf is flat, but the bump is not: a gain of 1 still lifts its centre by
        // about 6 dB.
        default:
            break;
    }
    // The bump subtracts its argument's term from b1, so the gain is negated to make a larger gain
    // a higher peak.
    bump.setGain(-gainAtVoltage(bumpVolts));
    lowShelf.setGain(gainAtVoltage(shelfVolts));
}

void EqualizerCircuitModel::updateHighSection()
{
    const double H = highValue;
    const double F = fullScaleValue;
    double passVolts = 0.0;
    double shelfVolts = 0.0;
    switch (circuitType)
    {
        case 0:
        case 1:
        case 2:
            // This parks the high cut near 480 kHz, far above the plot, so the shelf alone shapes
            // the highs.
            passVolts = -0.66;
            shelfVolts = 0.5 - H / F;
            break;
        case 3:
            passVolts = 1.37 - 0.62 * H / F;
            shelfVolts = H < kLowKnee ? 0.394 * H / F - 0.197 : -0.236 * (H - kLowKnee) / F;
            break;
        case 4:
        case 5:
        case 6:
        case 7:
            // Three stretches that nearly meet: the cut's voltage falls from 1.6 to about 0.83,
            // then faster from 0.82 to about -0.19, opening the corner from some 180 Hz to beyond
            // the plot. Only then does the shelf start to boost, up to about -0.2 V.
            if (H <= kLowKnee)
                passVolts = 1.6 - 1.56 * H / F;
            else if (H < kHighSecondKnee)
                passVolts = 0.82 - 4.08 * (H - kLowKnee) / F;
            else
            {
                passVolts = -0.2;
                shelfVolts = -0.8 * (H - kHighSecondKnee) / F;
            }
            break;
        default:
            break;
    }
    lowPass.setGain(gainAtVoltage(passVolts));
    highShelf.setGain(gainAtVoltage(shelfVolts));
}

double EqualizerCircuitModel::magnitudeAt(double frequency) const
{
    return bump.magnitudeAt(frequency) * lowShelf.magnitudeAt(frequency) * lowPass.magnitudeAt(frequency)
           * highShelf.magnitudeAt(frequency);
}

EqualizerGraph::EqualizerGraph()
{
    hue = kHue;
    setOpaque(true);
    initCircuitModel();
    addAndMakeVisible(grid);
}

void EqualizerGraph::initCircuitModel()
{
    // The fresh model has both controls at 0, which is their low end and not the flat middle, so
    // the sections are computed at once to match.
    model = EqualizerCircuitModel{};
    model.bump.reset();
    model.lowShelf.reset();
    model.lowPass.reset();
    model.highShelf.reset();
    model.updateLowSection();
    model.updateHighSection();
}

void EqualizerGraph::updateLowSection() { model.updateLowSection(); }
void EqualizerGraph::updateHighSection() { model.updateHighSection(); }

void EqualizerGraph::setLowValue(int raw)
{
    model.lowValue = raw;
    updateLowSection();
    repaint();
}

void EqualizerGraph::setHighValue(int raw)
{
    model.highValue = raw;
    updateHighSection();
    repaint();
}

void EqualizerGraph::setCircuitType(int type)
{
    model.circuitType = type;
    // Both sections choose their law by the type, so both must be recomputed.
    updateLowSection();
    updateHighSection();
    repaint();
}

juce::Path EqualizerGraph::makeCurve() const
{
    juce::Path curve;
    curve.startNewSubPath(kEntryX, minimumLevel);
    // Stepped in single precision, as the plot's x positions are.
    for (float f = minimumFrequency; f < (1.0f + frequencyStep) * maximumFrequency; f += frequencyStep * f)
        curve.lineTo(std::log10(f), static_cast<float>(std::log10(model.magnitudeAt(f))));
    curve.lineTo(std::log10(kExitFrequency), minimumLevel);
    return curve;
}

void EqualizerGraph::resized()
{
    const float left = std::log10(minimumFrequency);
    const float right = std::log10(maximumFrequency);
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // Three matching corners fix the mapping, with the highest level at the top: at height 150,
    // level 0 (0 dB) falls at y = 50.
    plotTransform = juce::AffineTransform::fromTargetPoints(left, maximumLevel, 0.0f, 0.0f,    //
                                                            left, minimumLevel, 0.0f, height,  //
                                                            right, maximumLevel, width, 0.0f);
    grid.setBounds(getLocalBounds());
}

void EqualizerGraph::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    // The component is declared opaque, so every pixel has to be filled here.
    g.fillAll(colours.dark);
    auto curve = makeCurve();
    curve.applyTransform(plotTransform);
    g.setColour(colours.bright);
    g.strokePath(curve, juce::PathStrokeType(kStrokeThickness, juce::PathStrokeType::curved,
                                             juce::PathStrokeType::rounded));
}
} // namespace linqora::solvenar
