#pragma once

// The bass effect's two displays and the texts of its crossover controls:
// the crossover graph (low band, high band and the split between them, each
// with a handle dragged one value step a pixel), the low band's
// phase-correlation meter (-1 at the bottom to +1 at the top) and the
// estimator that smooths the unit's reported pairs into it.
//
// Threads: message thread; the two text tables are built once, on first
// use, from any thread.

#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace linqora::solvenarfx
{
// The split's text ("50Hz".."8000Hz") and a band level's ("-INF".."0.0dB")
// for a value of the 0..127 scale (truncated and clamped).
juce::String crossoverFrequencyText(double value);
juce::String crossoverLevelText(double value);

class CrossFilterGraph : public juce::Component, public juce::SettableTooltipClient, public widgets::HasHue
{
public:
    // Told of every dragged value, on the 0..127 scale.
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void crossoverFrequencyChanged(float value) = 0;
        virtual void lowLevelChanged(float value) = 0;
        virtual void highLevelChanged(float value) = 0;
    };

    static constexpr float kLargestValue = 127.0f;
    // The split's line runs from this far in to this far from the right.
    static constexpr float kLineInset = 34.0f;
    static constexpr float kRightMargin = 8.0f;
    static constexpr float kLineSpan = 60.0f;
    static constexpr float kBandMargin = 4.0f;
    // The bands bend this far either side of the split.
    static constexpr float kBend = 20.0f;
    static constexpr float kPointSize = 6.0f;

    CrossFilterGraph();
    ~CrossFilterGraph() override;

    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }

    // The split's x for the current value and width.
    float crossoverX() const;

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    bool dragging = false;
    float dragStartValue = 0.0f;
    float pointSize = kPointSize;
    // Laid out anew by every paint; the mouse uses the last paint's places.
    widgets::GraphHandle loGainPoint{0.0f, 0.0f, kPointSize, false, true, true};
    widgets::GraphHandle hiGainPoint{0.0f, 0.0f, kPointSize, false, true, true};
    widgets::GraphHandle crossoverPoint{0.0f, 0.0f, kPointSize, false, false, true};
    // Set by the owner, followed by a repaint.
    float crossover = 0.0f;
    float hiGain = 0.0f;
    float loGain = 0.0f;

private:
    void placeHandles();

    juce::ListenerList<Listener> listeners;
};

// The low band's correlation, -1..+1, set by the owner before a repaint.
class BassPhaseCorrelationComponent : public juce::Component
{
public:
    static constexpr int kMargin = 8;

    ~BassPhaseCorrelationComponent() override;
    void paint(juce::Graphics& g) override;
    // The marker's top for the current correlation and height.
    int markerY() const;

    float correlation = 1.0f;
};

// The correlation of the last ten (left, right) pairs, smoothed over calls.
struct PhaseCorrelationEstimator
{
    static constexpr int kPairs = 10;

    // Returns the new smoothed value; when every pair is silent it returns 0
    // and keeps the smoothed value.
    float update(int leftValue, int rightValue);

    std::array<float, kPairs> left{};
    std::array<float, kPairs> right{};
    int writeIndex = 0;
    float smoothed = 0.0f;
};
} // namespace linqora::solvenarfx
