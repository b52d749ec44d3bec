#pragma once

#include "editor/widgets/ControlPointComponent.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/MultimodeFilterGraph.h"

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

// The filter displays of the sound and master panels: the response of the
// filter for its type, with an invisible control point covering the graph so
// that a drag anywhere moves the cutoff (left-right) and the resonance, gain
// or comb depth (up-down). Owners set the values from the device; a drag
// sends a change message of empty name and the owner reads the values back.

namespace linqora::vostrel
{
// Where a resonance value (0..127) falls among the nine breakpoints 0, 15,
// 31, ..., 111, 127 of the quality tables: 0..8, fractions between them
// (31 gives 2, 120 gives 7.5625, 127 and above 8).
float interpolateBreakpoints(float value);

class MultimodeFilterComponent : public juce::Component,
                                 public foundation::SafeChangeListener,
                                 public foundation::SafeChangeBroadcaster,
                                 public widgets::HasHue,
                                 public juce::SettableTooltipClient
{
public:
    MultimodeFilterComponent();
    ~MultimodeFilterComponent() override;

    // The setters change nothing while the user drags the point, so that the
    // device's echo of a drag does not fight the pointer.
    // Cutoff in parameter units, 256 per step.
    void setFrequency(float value);
    // 0..127; the quality follows through mapResonance of the current type.
    void setResonance(float value);
    // EQ gain steps, -64..63.
    void setGain(float value);
    // The comb depth, 0..127: the vertical position of the comb types, and
    // their feedback as its share of 127.
    void setLevel(float value);
    // Selects the curve; the quality is re-mapped at the next setResonance.
    void setFilterType(MultiModeFilterType filterType);

    // Samples the curve across the width. Owners that write the graph's type
    // and curve directly call it themselves, then repaint.
    void updateCurve();

    // The quality of a resonance value for the graph's type. Type 8 takes
    // 1..5 as an index (the owner keeps it there; other values throw
    // std::out_of_range).
    float mapResonance(float value) const;

    float getFrequency() const { return frequency; }
    float getResonance() const { return resonance; }
    float getMappedQuality() const { return mappedQuality; }
    float getGain() const { return gain; }
    float getCombValue() const { return combValue; }
    const juce::Path& getCurvePath() const { return curvePath; }
    const std::vector<juce::Point<float>>& getPoints() const { return points; }
    widgets::ControlPointComponent& getControlPoint() { return controlPoint; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    // The user holds the control point in a drag.
    bool userIsDragging() const;

    MultimodeFilterGraph graph;

private:

    float frequency = 0.0f;
    float resonance = 0.0f;
    float mappedQuality = 0.0f;
    float gain = 0.0f;
    float combValue = 0.0f;
    juce::Path curvePath;
    widgets::ControlPointComponent controlPoint;
    std::vector<juce::Point<float>> samples;
    std::vector<juce::Point<float>> points;
};

class MasterFilterComponent : public juce::Component,
                              public foundation::SafeChangeListener,
                              public foundation::SafeChangeBroadcaster,
                              public widgets::HasHue,
                              public juce::SettableTooltipClient
{
public:
    MasterFilterComponent();
    ~MasterFilterComponent() override;

    void setFrequency(float value);
    void setResonance(float value);
    // Types 7 and 11..17 choose their output mix; 8, 9 and 10 keep the
    // previous one.
    void setFilterType(int filterType);

    // The numerator coefficients from the mixes and the quality k.
    void updateCoefficients();
    void updateCurve();
    float mapResonance(float value) const;

    float getFrequency() const { return frequency; }
    float getResonance() const { return resonance; }
    float getQuality() const { return k; }
    int getFilterType() const { return type; }
    const std::array<double, 5>& getMixes() const { return mixes; }
    const std::array<double, 5>& getNumeratorCoefficients() const { return numerator; }
    const juce::Path& getAreaPath() const { return areaPath; }
    widgets::ControlPointComponent& getControlPoint() { return controlPoint; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

private:
    bool userIsDragging() const;
    void sampleCurve(float width);
    const std::vector<float>& resonanceTable() const;

    float frequency = 0.0f;
    float resonance = 0.0f;
    float k = 0.0f;
    juce::Path areaPath;
    int type = 13;
    widgets::ControlPointComponent controlPoint;
    std::vector<juce::Point<float>> samples;
    std::vector<juce::Point<float>> points;
    std::array<double, 5> mixes{};
    std::array<double, 5> numerator{};
    std::vector<float> defaultTable{0.0f, 0.7f, 0.9f, 1.1f, 1.2f, 1.4f, 1.6f, 1.9f, 1.991f};
    std::vector<float> notchTable{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.55f, 0.7f, 0.9f, 1.0f};
    std::vector<float> doubleNotchTable{0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f};
    std::vector<float> lowPassNotchTable{1.0f, 1.1f, 1.3f, 1.5f, 1.7f, 1.8f, 1.85f, 1.9f, 1.995f};
};
} // namespace linqora::vostrel
