#pragma once

#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/HasHue.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::torvasse
{
// A compressor's static curve, input left to right and output bottom to top:
// unity below the threshold, the ratio's slope above it, the corner rounded
// (the soft knee). The threshold point is dragged along the input axis. In
// mode 1 the curve takes the upper right quarter and a second point sets a
// range below the threshold (the graph adds that point itself when it is in
// mode 1 and drops it in mode 0). The owner sets the fields and repaints; a
// drag sends a change message of empty name.
class KneeGraph : public juce::Component,
                  public foundation::SafeChangeBroadcaster,
                  public widgets::HasHue,
                  public juce::SettableTooltipClient
{
public:
    KneeGraph();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;

    void setMode(int newMode);

    // The slope above the threshold: the custom one when useRatioSlope is set,
    // else the ratio index's (0.5, 0.25, 0.125, 0.05; 1 for any other index).
    float slope() const;
    // The curve in unit coordinates (y 0 the top) and its knee point, the
    // curve's point nearest to the threshold corner.
    juce::Path unitCurve() const;
    juce::Point<float> unitKneePoint() const;
    // Unit square to pixels for the current size and mode.
    juce::AffineTransform unitToPixels() const;
    // Places the points for the current fields (paint does it too).
    void placePoints();

    juce::String tooltipText;
    bool useRatioSlope = false;
    float ratioSlope = 1.0f;
    int ratioIndex = -1;
    float threshold = 30.0f;
    float range = 0.0f;
    int mode = 0;
    // 0 the threshold (knee) point; 1 the range point, in mode 1 only.
    std::vector<widgets::GraphHandle> points;
    bool roundedKnee = true;
    float maximum = 127.0f;

private:
    void matchPointsToMode();
};
} // namespace linqora::torvasse
