#pragma once

// What the models' LFO panels share: the order in which their owners name an
// LFO's eight parameters, and how a waveform the unit reports reaches the
// waveform row and the graph. Message thread only.

#include "editor/widgets/LFOVisualizer.h"
#include "editor/widgets/Selectors.h"

#include <cstddef>

namespace linqora::editor_components
{
struct LfoParameterOrder
{
    enum Parameter : size_t
    {
        speed = 0,
        multiplier,
        fade,
        triggerMode,
        startPhase,
        waveform,
        destination,
        depth,
        parameterCount
    };
};

// The waveform row's last waveform (Random).
inline constexpr int kLastLfoWaveform = 6;

// Shows a waveform from the unit on the row and redraws the graph with it;
// one the row does not know keeps the last one shown (false).
inline bool showLfoWaveform(widgets::SelectLFOWaveform& row, widgets::LFOVisualizer& visualizer, int waveform)
{
    if (waveform < 0 || waveform > kLastLfoWaveform)
        return false;
    row.setSelectedWaveform(waveform, false);
    visualizer.graph.settings.waveform = waveform;
    visualizer.graph.updatePath();
    return true;
}
} // namespace linqora::editor_components
