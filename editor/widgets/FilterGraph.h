#pragma once

#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/HasHue.h"

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <vector>

namespace linqora::widgets
{
// A schematic filter response: a chain of flat levels joined by slopes of a
// fixed width, with dots the user drags to move a point's position (left and
// right) or its level (up and down). Values are parameter units 0..127; the
// owner sets them from the device and reads the points back on each change
// message (one per drag step).
class FilterGraph : public juce::Component,
                    public foundation::SafeChangeBroadcaster,
                    public juce::SettableTooltipClient,
                    public HasHue
{
public:
    // Per point: where a level handle sits on its flat stretch (0 start,
    // 1 middle, 2 end), whether the level is fixed (no level handle), where
    // the slope to the next level lies (0 after the position, 1 centred on
    // it, 2 before it) and whether the position is fixed (no position handle).
    struct PointSpec
    {
        int handlePlacement;
        int levelFixed;
        int slopeKind;
        int positionFixed;
    };

    struct Point
    {
        int position = 0;
        // Levels outside 0..range lie off the drawn area.
        int level = 0;
        int slopeKind = 0;
        int handlePlacement = 0;
    };

    // Every handle of a filter graph is visible.
    using Handle = GraphHandle;

    FilterGraph(const std::vector<PointSpec>& specs, float cornerRadius);
    ~FilterGraph() override;

    // No range check: the index must exist.
    virtual void setPointLevel(unsigned index, int level);
    // Truncates and calls the int form; a subclass may tie points together here.
    virtual void setPointPosition(unsigned index, double position);
    virtual void setPointPosition(unsigned index, int position);

    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    // The outline in pixels; also moves every handle onto it.
    juce::Path createPath();
    // Value units to pixels: levels -5 and range - 5 sit 11 px inside the
    // bottom and top edges; the margins left and right take a slope each.
    juce::AffineTransform getValueToPixelTransform() const;
    // The room point i's slope takes to its right plus the room point j's
    // slope takes to its left, in whole units.
    int minimumGap(unsigned i, unsigned j) const;

    std::vector<Handle> handles;
    std::vector<Point> points;
    // Handle index to point index.
    std::map<int, int> handlePoints;
    bool extendLeft = true;
    bool extendRight = true;
    float range = 127.0f;
    float slopeWidth = 0.2f;
    float cornerRadius;
    bool mouseIsDown = false;

private:
    float slope() const { return range * slopeWidth; }
    float leftMargin() const { return extendLeft ? slope() : 0.0f; }
    float rightMargin() const { return extendRight ? slope() : 0.0f; }
    float slopeOffset(unsigned index) const;
};

// A high cut with one frequency handle.
class LPFilter : public FilterGraph
{
public:
    LPFilter();
};

// A low cut with one frequency handle.
class HPFilter : public FilterGraph
{
public:
    HPFilter();
};

// A shelf: one dot carries both the frequency handle and the level handle.
class ShelvingFilter : public FilterGraph
{
public:
    ShelvingFilter();
    using FilterGraph::setPointPosition;
    // Always the shelf's level (point 1), whatever the index.
    void setPointLevel(unsigned index, int level) override;
};

// A band: the lower edge's handle, and the upper edge kept bandWidth (scaled
// into the room above minimumWidth) above it.
class BPFilter : public FilterGraph
{
public:
    BPFilter();
    // Index 0 moves the lower edge, keeping the width; index 1 sets the width.
    void setPointPosition(unsigned index, double x) override;
    // The same for whole numbers, so that no caller can move one edge alone.
    void setPointPosition(unsigned index, int x) override;
    // Places the upper edge from the lower edge and bandWidth; the owner calls
    // it after writing a new width.
    void updateUpperPoint();

    int bandWidth = 0;
    int minimumWidth = 12;
};
} // namespace linqora::widgets
