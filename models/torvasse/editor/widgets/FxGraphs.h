#pragma once

#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/LineGridComponent.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace linqora::torvasse
{
// The reverb's pre-delay and decay: a vertical step at the pre-delay followed
// by a decay curve, both points dragged left and right. The owner sets
// preDelay and decay (0..127) and repaints; a drag changes them and sends a
// change message of empty name. A decay of 127 is endless: the tail runs out
// of the graph and its point hides, and a drag never reaches it.
class ReverbGraph : public juce::Component,
                    public foundation::SafeChangeBroadcaster,
                    public juce::SettableTooltipClient,
                    public widgets::HasHue
{
public:
    ReverbGraph();

    void paint(juce::Graphics& g) override;
    void resized() override;
    virtual void drawControlPoints(juce::Graphics& g);
    // The graph's middle in pixels.
    virtual juce::Point<float> getCentre() const;

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;

    // The outline in pixels; also places the two points.
    juce::Path makePath();

    // 0 the pre-delay point, 1 the decay point.
    std::array<widgets::GraphHandle, 2> points;
    int preDelay = 0;
    int decay = 0;
    // The share of the inner width the pre-delay spans at 127.
    float preDelayShare = 0.33f;
    int margin = 5;
    bool armed = false;
    float dragStart = 0.0f;
    vostrel::LineGridComponent grid;

private:
    juce::AffineTransform unitToPixels() const;
    int innerWidth() const { return std::max(getWidth() - 2 * margin, 0); }
};

// The distortion's transfer shape from its amount (0..127) and symmetry
// (around 0); no interaction. The owner sets both and repaints.
class DistGraph : public juce::Component, public widgets::HasHue, public juce::SettableTooltipClient
{
public:
    DistGraph();

    void paint(juce::Graphics& g) override;
    void resized() override;

    // The curve through its four corner points before the corners are
    // rounded, in pixels.
    std::array<juce::Point<float>, 4> cornerPoints() const;
    // The faint straight line of the unsymmetric shape, in pixels.
    juce::Line<float> referenceLine() const;

    juce::String tooltipText;
    float amount = 32.0f;
    float symmetry = 32.0f;
    vostrel::LineGridComponent grid;
};
} // namespace linqora::torvasse
