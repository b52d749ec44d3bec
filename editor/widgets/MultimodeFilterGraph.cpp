/*
 * Computes the response curves of a filter display. A type number selects a member function, which
 * usually supplies a numerator in w_c and w to a shared second-order or master formula. There the
 * cutoff and the position become frequency ratios, and the resulting power ratio becomes decibels
 * of attenuation. The comb curves skip that conversion and shape a periodic drawing offset
 * instead.
 */
#include "editor/widgets/MultimodeFilterGraph.h"

#include <algorithm>
#include <cmath>

namespace linqora::vostrel
{
namespace
{
// Keeps a curve finite where its numerator vanishes (the notch bottoms).
constexpr double kFloor = 1.1920928955078125e-7;

// Cutoff 64 gives 128^0.5, about 11.3, which is also what positionRatio returns for x = 0.5, so
// the two meet at mid-width.
double cornerRatio(float cutoffValue) { return std::pow(128.0, static_cast<double>(cutoffValue) / 128.0); }
double positionRatio(float x) { return std::pow(128.0, static_cast<double>(x)); }
double squared(double v) { return v * v; }
} // namespace

MultimodeFilterGraph::CurveFunction MultimodeFilterGraph::getCurveFunction(MultiModeFilterType filterType)
{
    switch (filterType)
    {
    case 1: return &MultimodeFilterGraph::lowpass1;
    case 2: return &MultimodeFilterGraph::bandpass;
    case 3: return &MultimodeFilterGraph::highpass1;
    case 4: return &MultimodeFilterGraph::highpass2;
    case 5: return &MultimodeFilterGraph::bandstop;
    case 6: return &MultimodeFilterGraph::peak;
    case 7: return &MultimodeFilterGraph::flat;
    case 8:
    case 18: return &MultimodeFilterGraph::eq;
    case 9: return &MultimodeFilterGraph::lowshelf;
    case 10: return &MultimodeFilterGraph::highshelf;
    case 11: return &MultimodeFilterGraph::notch;
    case 12: return &MultimodeFilterGraph::doublenotch;
    case 13: return &MultimodeFilterGraph::wembelMasterLP2;
    case 14: return &MultimodeFilterGraph::wembelMasterHP2;
    case 15: return &MultimodeFilterGraph::wembelMasterBP2;
    case 16: return &MultimodeFilterGraph::wembelMasterLP4;
    case 17: return &MultimodeFilterGraph::lpnotch;
    case 19: return &MultimodeFilterGraph::stateVariable;
    case 20: return &MultimodeFilterGraph::combNegative;
    case 21: return &MultimodeFilterGraph::combPositive;
    default: return &MultimodeFilterGraph::lowpass2;
    }
}

// Attenuation counts as positive: a ratio of 0.5 gives about 3.01, a ratio of 2 about -3.01.
float MultimodeFilterGraph::decibelsOfPowerRatio(double ratio)
{
    // sqrt of a negative ratio is NaN, which passes through log10 unchanged.
    return static_cast<float>(-20.0 * std::log10(std::sqrt(ratio)));
}

// At the cutoff the first term of d vanishes and w_c^4 / q^2 remains, so the quality sets the
// height there: lowpass2 has the ratio q^2 / 2, about 3 dB of attenuation for q = 1. The quality
// is a divisor and must not be zero.
template <typename Numerator>
float MultimodeFilterGraph::secondOrderResponse(float cutoffValue, float quality, float x, Numerator numerator)
{
    const double wc = cornerRatio(cutoffValue);
    const double w = positionRatio(x);
    const double n = numerator(wc, w);
    const double d = squared(wc * wc - w * w) + squared(wc * w / static_cast<double>(quality));
    return decibelsOfPowerRatio((n + kFloor) / d);
}

// At the cutoff d is (k - 2)^2 times w_c^4, so wembelMasterLP2 gives 0 dB for k = 1 and about -6
// dB for k = 1.5. At k = 2 the denominator would be zero there.
template <typename Numerator>
float MultimodeFilterGraph::masterSecondOrderResponse(float cutoffValue, float k, float x, Numerator numerator)
{
    const double wc = cornerRatio(cutoffValue);
    const double w = positionRatio(x);
    const double n = numerator(wc, w);
    const double d = squared(static_cast<double>(k) - 2.0) * wc * wc * w * w + squared(wc * wc - w * w);
    return decibelsOfPowerRatio((n + kFloor) / d);
}

// Both shapes repeat every pi, so the graph holds 2 periods at cutoff 0 and 26 at 127. With
// feedback and tilt at 1, the offset runs between 16 and -16.
template <typename Shape>
float MultimodeFilterGraph::combResponse(float x, Shape shape) const
{
    const float t = (cutoff / 127.0f * 24.0f + 2.0f) * x * 3.1415927f;
    return (0.5f - (x * combTilt + (1.0f - x)) * shape(t)) * (combFeedback * 32.0f);
}

float MultimodeFilterGraph::lowpass2(float x) const
{
    return secondOrderResponse(cutoff, q, x, [](double wc, double) { return squared(wc * wc) * 0.5; });
}

// With q = 0.5 the denominator equals (w_c^2 + w^2)^2 and one factor cancels, which leaves a
// one-pole slope.
float MultimodeFilterGraph::lowpass1(float x) const
{
    return secondOrderResponse(cutoff, q, x,
                               [](double wc, double w) { return (squared(wc * w) + squared(wc * wc)) * 0.5; });
}

float MultimodeFilterGraph::bandpass(float x) const
{
    return secondOrderResponse(cutoff, q, x, [](double wc, double w) { return 2.0 * squared(wc * w); });
}

float MultimodeFilterGraph::highpass1(float x) const
{
    return secondOrderResponse(cutoff, q, x,
                               [](double wc, double w) { return (squared(wc * w) + squared(w * w)) * 0.5; });
}

float MultimodeFilterGraph::highpass2(float x) const
{
    return secondOrderResponse(cutoff, q, x, [](double, double w) { return squared(w * w) * 0.5; });
}

namespace
{
// The band stop and the notches share it; they differ in their quality
// mapping and drawing.
double notchNumerator(double wc, double w) { return squared(wc * wc - w * w) * 0.25; }
} // namespace

// Far from the cutoff the factor 0.25 leaves about 6 dB of attenuation; at the cutoff only kFloor
// remains in the numerator.
float MultimodeFilterGraph::bandstop(float x) const { return secondOrderResponse(cutoff, q, x, notchNumerator); }
float MultimodeFilterGraph::notch(float x) const { return secondOrderResponse(cutoff, q, x, notchNumerator); }
float MultimodeFilterGraph::doublenotch(float x) const { return secondOrderResponse(cutoff, q, x, notchNumerator); }
float MultimodeFilterGraph::lpnotch(float x) const { return secondOrderResponse(cutoff, q, x, notchNumerator); }

float MultimodeFilterGraph::peak(float x) const
{
    return secondOrderResponse(cutoff, q, x, [](double wc, double w) { return squared(wc * wc + w * w) * 0.5; });
}

// At a quality of 0.5 the denominator would cancel the squared sum entirely; 0.51 leaves the line
// almost level near 3 dB, whatever q is set to.
float MultimodeFilterGraph::flat(float x) const
{
    return secondOrderResponse(cutoff, 0.51f, x,
                               [](double wc, double w) { return squared(wc * wc + w * w) * 0.5; });
}

float MultimodeFilterGraph::eq(float x) const
{
    // A gain of 32 stands for 5.625 dB, so a is about 1.91 and the curve returns -5.625 at the
    // cutoff.
    const double a = std::pow(10.0, (static_cast<double>(gain) / 64.0) * 11.25 / 20.0);
    // A cut narrows the bell by A, so that the curve reaches A^2 in power at
    // the cutoff whichever way it goes.
    const auto qe = static_cast<float>(a >= 1.0 ? static_cast<double>(q) : static_cast<double>(q) * a);
    // In a cut, a cancels out of the numerator and stays in the denominator, which makes gain -32
    // the mirror image of 32.
    return secondOrderResponse(cutoff, qe, x, [a, qe](double wc, double w) {
        return squared(wc * wc - w * w) + squared(wc * w * a / static_cast<double>(qe));
    });
}

// Well below the cutoff the ratio tends to 1, or 0 dB; well above it tends to 0.1, or 10 dB of
// attenuation.
float MultimodeFilterGraph::lowshelf(float x) const
{
    return secondOrderResponse(cutoff, q, x,
                               [](double wc, double w) { return squared(wc * wc) + 0.1 * squared(w * w); });
}

float MultimodeFilterGraph::highshelf(float x) const
{
    return secondOrderResponse(cutoff, q, x,
                               [](double wc, double w) { return squared(w * w) + 0.1 * squared(wc * wc); });
}

float MultimodeFilterGraph::stateVariable(float x) const
{
    // The low-pass, high-pass and band-pass weights add up to 1, and d and e are never both above
    // zero: morph 0.25 gives d 0.5, e 0 and a band-pass weight of 0.5.
    const float d = std::max(0.0f, 1.0f - 2.0f * morph);
    const float e = std::max(0.0f, 2.0f * morph - 1.0f);
    return secondOrderResponse(cutoff, q, x, [d, e](double wc, double w) {
        return squared((1.0 - d - e) * wc * w + e * w * w + d * wc * wc) * 0.5;
    });
}

float MultimodeFilterGraph::wembelMasterLP2(float x) const
{
    return masterSecondOrderResponse(cutoff, q, x, [](double wc, double) { return squared(wc * wc); });
}

float MultimodeFilterGraph::wembelMasterHP2(float x) const
{
    return masterSecondOrderResponse(cutoff, q, x, [](double, double w) { return squared(w * w); });
}

float MultimodeFilterGraph::wembelMasterBP2(float x) const
{
    return masterSecondOrderResponse(cutoff, q, x, [](double wc, double w) { return 2.0 * squared(wc * w); });
}

float MultimodeFilterGraph::wembelMasterLP4(float x) const
{
    // A resonant two-pole section followed by two real poles at the cutoff.
    const double wc = cornerRatio(cutoff);
    const double w = positionRatio(x);
    // At the cutoff with q = 1 the ratio is 1/4, about 6 dB: 3 dB from each real pole.
    const double n = squared(squared(wc * wc));
    const double d = (squared(static_cast<double>(q) - 2.0) * wc * wc * w * w + squared(wc * wc - w * w)) *
                     squared(wc * wc + w * w);
    return decibelsOfPowerRatio((n + kFloor) / d);
}

float MultimodeFilterGraph::combNegative(float x) const
{
    return combResponse(x, [](float t) { return std::abs(std::sin(t)); });
}

float MultimodeFilterGraph::combPositive(float x) const
{
    return combResponse(x, [](float t) { return 1.0f - std::abs(std::cos(t)); });
}
} // namespace linqora::vostrel
