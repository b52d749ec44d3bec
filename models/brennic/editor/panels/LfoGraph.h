#pragma once

// What every Brennic LFO panel does alike with its waveform graph: the
// settings written into it and its path rebuilt, and which parameter a right
// press on it stands for (its top strip the waveform, below it the start
// phase). Message thread only.

#include "editor/widgets/LFOVisualizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

namespace linqora::brennic::lfo_graph
{
// The parameters of one LFO a panel edits besides its two destinations,
// empty until the panel is bound.
struct LfoParameterIds
{
    void storeParameterIds(const juce::Identifier& waveform, const juce::Identifier& depth1,
                           const juce::Identifier& depth2, const juce::Identifier& speed,
                           const juce::Identifier& multiplier, const juce::Identifier& startPhase,
                           const juce::Identifier& fade, const juce::Identifier& triggerMode)
    {
        waveformId = waveform;
        depth1Id = depth1;
        depth2Id = depth2;
        speedId = speed;
        multiplierId = multiplier;
        startPhaseId = startPhase;
        fadeId = fade;
        triggerId = triggerMode;
    }

    juce::Identifier waveformId, depth1Id, depth2Id, speedId, multiplierId, startPhaseId, fadeId, triggerId;
};

// The height of the graph's top strip that stands for the waveform.
inline constexpr int kWaveformStrip = 20;

inline void showWaveform(widgets::LFOVisualizer& graph, int waveform)
{
    graph.graph.settings.waveform = waveform;
    graph.graph.updatePath();
}

inline void showStartPhase(widgets::LFOVisualizer& graph, int phase)
{
    graph.graph.settings.startPhase = phase;
    graph.graph.updatePath();
}

// A free-running LFO (mode 0) has no phase to start from: no marker.
inline void showTriggerMode(widgets::LFOVisualizer& graph, int mode)
{
    graph.graph.showPhaseMarker = mode != 0;
    graph.graph.updatePath();
}

// The parameter of a press at that screen position on the graph: the
// waveform in its top strip (all of it when it is lower), else the start phase.
inline const juce::Identifier& parameterAt(const widgets::LFOVisualizer& graph, juce::Point<int> screenPosition,
                                           const juce::Identifier& waveform, const juce::Identifier& startPhase)
{
    auto strip = graph.getScreenBounds();
    strip.setHeight(std::min(strip.getHeight(), kWaveformStrip));
    return strip.contains(screenPosition) ? waveform : startPhase;
}
} // namespace linqora::brennic::lfo_graph
