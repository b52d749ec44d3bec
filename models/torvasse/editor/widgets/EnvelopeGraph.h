#pragma once

#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/EnvelopeShapes.h"

#include <cstddef>
#include <vector>

namespace linqora::torvasse
{
// The envelope record of the Torvasse envelope panels: every stage finite,
// each value 0..127. Its second point (the attack) shows only while the
// first range is not empty, its first (the delay) only when the graph's owner
// asks for it; the others as their layout shows them.
struct EnvData
{
    int attack = 0;
    int decay = 0;
    int sustain = 0;
    int release = 0;
    // Outline kind 0..7; any other number draws nothing.
    int kind = 1;
    int delay = 0;
    // False labels the second point "Note": the envelope holds there while
    // the note does.
    bool skipNoteHold = true;
    widgets::EnvelopeValueRange attackRange{0, 127};
    widgets::EnvelopeValueRange decayRange{0, 127};
    widgets::EnvelopeValueRange releaseRange{0, 127};
    widgets::EnvelopeValueRange delayRange{0, 127};

    // What EnvelopePanelGraph asks of its record.
    widgets::EnvelopeShape makeShape() const;
    void showHandles(std::vector<widgets::GraphHandle>& handles, const widgets::EnvelopeShape& fresh,
                     bool firstPointShown) const;
    int* valueOf(size_t handle);
    widgets::EnvelopeValueRange rangeOf(size_t handle) const;
};

// Instantiated once, in EnvelopeGraph.cpp.
using EnvelopeGraph = widgets::EnvelopePanelGraph<EnvData>;
} // namespace linqora::torvasse
