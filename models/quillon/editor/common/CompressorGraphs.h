#pragma once

// The compressor panels' three displays, which more than one editor sets up
// alike: the knee graph (dragged for the threshold, a hard knee on the
// ratio's slope), the sidechain filter's band (drawn, not dragged) and the
// gain-reduction meter, each with its tooltip, shown on the panel; the two
// graphs report to the panel's listener. The knee graph's type comes from the
// panel, so this holds no model's widget. Message thread only.

#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/ReductionIndicatorComponent.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::quillon
{
template <typename KneeGraph>
void addCompressorGraphs(juce::Component& panel, foundation::SafeChangeListener& listener, KneeGraph& kneeGraph,
                         widgets::BPFilter& sidechainGraph, widgets::ReductionIndicatorComponent& meter)
{
    panel.addAndMakeVisible(kneeGraph);
    kneeGraph.addChangeListener(&listener);
    kneeGraph.setTooltip(juce::translate("Click and drag to change the threshold."));
    kneeGraph.useRatioSlope = true;
    kneeGraph.ratioSlope = 1.0f;
    kneeGraph.roundedKnee = false;
    kneeGraph.repaint();

    panel.addAndMakeVisible(sidechainGraph);
    sidechainGraph.addChangeListener(&listener);
    sidechainGraph.setEnabled(false);
    sidechainGraph.setTooltip(juce::translate("Visual representation of the sidechain filter."));

    panel.addAndMakeVisible(meter);
    meter.setTooltip(juce::translate("Amount of gain reduction applied to the signal."));
}
} // namespace linqora::quillon
