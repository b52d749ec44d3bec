/*
 * Turns a sideways drag into an integer value. Each step is worked out from the value at the press
 * rather than from the previous step, so rounding does not build up. The graph's points are set
 * once here and do not follow the value.
 */
#include "models/quillon2/editor/adapters/SidechainFilter.h"

#include <algorithm>

namespace linqora::quillon2::gui_widgets
{
SidechainFilter::InternalBandPassFilter::InternalBandPassFilter()
    : FilterGraph({{1, 1, 2, 0}, {1, 1, 0, 0}, {1, 1, 0, 1}}, 8.0f)
{
    // Low outside the band, high inside it.
    setPointLevel(0, -10);
    repaint();
    setPointLevel(1, 64);
    repaint();
    setPointLevel(2, -10);
    repaint();
}

SidechainFilter::SidechainFilter()
{
    addAndMakeVisible(graph);
    addMouseListener(this, true);
}

SidechainFilter::~SidechainFilter()
{
    removeMouseListener(this);
}

void SidechainFilter::resized()
{
    graph.setBounds(0, 0, getWidth(), getHeight());
}

void SidechainFilter::mouseDown(const juce::MouseEvent& e)
{
    if (!e.mods.isLeftButtonDown())
        return;
    dragOrigin = value;
    dragging = true;
}

void SidechainFilter::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging || getWidth() <= 0)
        return;
    const int dx = juce::roundToInt(e.position.x - e.mouseDownPosition.x);
    // Integer division truncates towards zero: with 0 to 127 and a width of 100, 50 px right adds
    // 6350 / 200 = 31.
    const int moved = dragOrigin + (maximum - minimum) * dx / (2 * getWidth());
    // std::clamp needs a lower bound no greater than the upper.
    value = std::clamp(moved, std::min(minimum, maximum), maximum);
    sendChangeMessage(juce::Identifier());
}

void SidechainFilter::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
}

void SidechainFilter::setTooltip(const juce::String& newTooltip)
{
    graph.setTooltip(newTooltip);
}
} // namespace linqora::quillon2::gui_widgets
