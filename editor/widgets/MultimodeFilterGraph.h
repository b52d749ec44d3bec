#pragma once

namespace linqora::vostrel
{
// The filter type numbers of the device's multimode and master filters
// (0..21); each has its response curve in MultimodeFilterGraph.
using MultiModeFilterType = int;

// The model behind every multimode filter display: the settings of one filter
// and, for a position x across the graph (0 at the left edge, 1 at the right,
// seven octaves: the frequency ratio is 128^x), how many decibels the filter
// attenuates there (negative above the 0 dB line). A cutoff c (0..127) sits at
// the fraction c / 128 of the width. The comb types return a drawing offset.
// The owner writes the members and calls (graph.*graph.curve)(x); nothing is
// cached, and no curve changes the struct.
struct MultimodeFilterGraph
{
    using CurveFunction = float (MultimodeFilterGraph::*)(float) const;

    // The curve of a type number; numbers without a curve of their own,
    // negative ones included, get the two-pole low pass. It only selects: the
    // caller stores the result in `curve` and the number in `type`.
    static CurveFunction getCurveFunction(MultiModeFilterType filterType);

    // The last step of every response: the decibels of a power ratio, NaN for
    // a negative ratio (the display drops NaN samples).
    static float decibelsOfPowerRatio(double ratio);

    CurveFunction curve = &MultimodeFilterGraph::lowpass2;
    float cutoff = 1.0f;
    // Quality; the owner keeps it at 0.5 or above. The master types read it
    // as their resonance coefficient k (below 2; the closer to 2, the higher
    // the peak).
    float q = 1.0f;
    // EQ gain in steps, -64..63 (64 steps are 11.25 dB).
    float gain = 1.0f;
    // State-variable mix: 0 low pass, 0.5 band pass, 1 high pass.
    float morph = 0.0f;
    // Comb depth 0..1, and the factor it reaches at the right edge (linearly
    // from 1 at the left edge).
    float combFeedback = 0.0f;
    float combTilt = 0.0f;
    MultiModeFilterType type = 0;

private:
    float lowpass1(float x) const;
    float lowpass2(float x) const;
    float highpass1(float x) const;
    float highpass2(float x) const;
    float bandpass(float x) const;
    float bandstop(float x) const;
    float peak(float x) const;
    float notch(float x) const;
    float doublenotch(float x) const;
    float lpnotch(float x) const;
    float combPositive(float x) const;
    float combNegative(float x) const;
    float lowshelf(float x) const;
    float highshelf(float x) const;
    float eq(float x) const;
    float flat(float x) const;
    float stateVariable(float x) const;
    float wembelMasterLP2(float x) const;
    float wembelMasterLP4(float x) const;
    float wembelMasterHP2(float x) const;
    float wembelMasterBP2(float x) const;

    // The numerators are lambdas of (w_c, w) taken by template, so that a
    // curve evaluated thousands of times per redraw never allocates.
    template <typename Numerator>
    static float secondOrderResponse(float cutoffValue, float quality, float x, Numerator numerator);
    template <typename Numerator>
    static float masterSecondOrderResponse(float cutoffValue, float k, float x, Numerator numerator);
    template <typename Shape>
    float combResponse(float x, Shape shape) const;
};
} // namespace linqora::vostrel
