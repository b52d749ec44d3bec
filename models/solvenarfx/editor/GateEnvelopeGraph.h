#pragma once

// The noise gate's curve on the envelope panels' graph: the gate opens (after
// an optional delay), holds, falls over the release to the closed level
// ("range", 127 = fully closed) and may ramp back over a tail. The record
// lays out its own outline; the graph draws it, and the user drags the hold
// end and the release end sideways and the closed level up and down.
//
// Threads: message thread only.

#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/EnvelopeShapes.h"

#include <vector>

namespace linqora::solvenarfx
{
struct EnvDataGate
{
    int hold = 0;
    int release = 0;
    int range = 0;
    int tail = 0;
    // Kept for the other envelope records' layout; the gate's shape ignores it.
    int kind = 1;
    int delay = 0;
    // The release starts right at the hold end; otherwise an eighth of the
    // width later, with a shorter tail.
    bool immediate = true;
    widgets::EnvelopeValueRange holdRange{0, 127};
    widgets::EnvelopeValueRange releaseRange{0, 127};
    widgets::EnvelopeValueRange tailRange{0, 127};
    widgets::EnvelopeValueRange delayRange{0, 127};

    // What the envelope graph asks of its record: the shape in the unit
    // square; the handles shown (the delay's when wanted, the hold's while
    // its range is not empty, the tail's never); the value each handle drags
    // and the bounds of the drag.
    widgets::EnvelopeShape makeShape() const;
    void showHandles(std::vector<widgets::GraphHandle>& handles, const widgets::EnvelopeShape& fresh,
                     bool delayHandleShown) const;
    int* valueOf(size_t handle);
    widgets::EnvelopeValueRange rangeOf(size_t handle) const;
};

// The handles in order: 0 delay end, 1 hold end, 2 release end, 3 closed
// level (vertical), 4 tail end. Points are x 0..1 from the left, y 0..1 from
// the top before the graph's optional flip.
widgets::EnvelopeShape layoutGateEnvelopeShape(const EnvDataGate& envelope);

// The graph writes "Note" while the release waits after the hold.
inline bool showsNoteWord(const EnvDataGate& envelope) { return ! envelope.immediate; }

// Built in this library (GateEnvelopeGraph.cpp): construct, lay out and
// drag it; the other records' setters are not there.
using GateEnvelopeGraph = widgets::EnvelopePanelGraph<EnvDataGate>;
} // namespace linqora::solvenarfx
