#pragma once

#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/HasHue.h"

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::quillon2::gui_widgets
{
// The compressor's sidechain band: one value drawn as a band-pass response and
// changed by dragging sideways, twice the width covering the whole range. The
// widget sends a change message per drag step; its adapter writes the value to
// the parameter and, when the parameter comes back, moves the band's edges.
class SidechainFilter : public juce::Component,
                        public juce::SettableTooltipClient,
                        public widgets::HasHue,
                        public foundation::SafeChangeBroadcaster
{
public:
    // The drawn band: point 0 its lower edge, point 1 its upper edge, both set
    // by the adapter. Its own point dragging is left as it is; nothing listens
    // to it, so the next parameter change puts a moved point back.
    class InternalBandPassFilter : public widgets::FilterGraph
    {
    public:
        InternalBandPassFilter();
    };

    SidechainFilter();
    ~SidechainFilter() override;

    void resized() override;
    // Presses on the inner graph reach these too (the widget listens to its
    // whole subtree).
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    // The graph covers the widget, so the tooltip goes to it.
    void setTooltip(const juce::String& newTooltip) override;

    InternalBandPassFilter graph;
    int minimum = 0;
    int maximum = 127;
    int value = 0;
    bool dragging = false;
    // The value when the drag began.
    int dragOrigin = 0;
};
} // namespace linqora::quillon2::gui_widgets
