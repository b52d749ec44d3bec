#pragma once

// A sound, the effect block and a MIDI track's setup are each an array of 79
// 16-bit values addressed by slot; these maps say which row of the parameter
// table describes each slot (0: none). Where two rows claim one slot of a
// map, the later row holds it. Both LFO multipliers sit on one slot: the
// 24-step rows belong to the sound's map, the 12-step ones to the MIDI map.
//
// The maps are process-wide and filled from the table by
// buildParameterMaps(), which the processor calls while it is built. A later
// call says so ("Parameter maps already built. ...") and builds them again,
// which leaves them as they were: the table is constant, and an entry is
// only written where it would change, so readers of a running processor
// never see one cleared. Calls at the same time are serialised. Before the
// first build every entry is 0. Lookups read an array, from any thread.

#include "models/marrowin/model/data/ParameterTable.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace linqora::marrowin
{
using SlotMap = std::array<std::int32_t, kSlotCount>;

struct ParameterMaps
{
    SlotMap soundSlotMap{};
    SlotMap fxSlotMap{};
    SlotMap midiSlotMap{};

    bool operator==(const ParameterMaps&) const = default;
};

// Fills maps from the table in row order; each row outside the arrays (the
// track page and the external controllers) prints "unmapped parameter: %d".
void fillParameterMaps(ParameterMaps& maps);

void buildParameterMaps();
bool parameterMapsBuilt();

// The row on a slot of each map; 0 for a slot outside 0..78 or before the
// maps are built.
int soundSlotMap(int slot);
int fxSlotMap(int slot);
int midiSlotMap(int slot);

// A copy of the process-wide maps, for checks.
ParameterMaps currentParameterMaps();
} // namespace linqora::marrowin
