#pragma once

// The modulation slots of a data object's source, as the models' setup
// records carry them. A source (an LFO, velocity, the mod wheel, ...) has one
// or more slots, each a pair of parameters: a depth and a destination. The
// destination parameter holds the destination index shifted left by 8; a
// record from the unit carries the index itself, a record to the unit the
// unit's own code for it, which each model gives as a code table.
//
// These work on any data object through its public reads and stores, so they
// take no lock of their own.

#include "editor/core/MachineDataObject.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace linqora::editor_core
{
// What a modulation source reaches: its destination and depth parameters,
// slot by slot (destination i and depth i make slot i).
struct ModulationSource
{
    std::string name;
    std::vector<juce::Identifier> destinations;
    std::vector<juce::Identifier> depths;
};
// A model's constant table of its sources, keyed by the source number.
using ModulationSourceMap = std::map<int, ModulationSource>;

// One slot's values: the depth as stored, and the destination, an index
// (setModulationSlots) or the unit's code for one (getModulationSlots).
struct ModulationSlot
{
    int depth = 0;
    int destination = 0;
};

// The unit's code of a destination index: the table's entry, 0 for an index
// the table does not hold (a negative one included).
int destinationCodeOf(std::span<const uint8_t> codeTable, int destinationIndex);

// Reads the source's first out.size() slots (at most as many as it has;
// the others are left as they are): each depth as it is and the code of each
// destination's index (value >> 8). False when any depth or destination read
// has no value; out may then be partly written.
bool getModulationSlots(const MachineDataObject& object, const ModulationSource& source,
                        std::span<const uint8_t> codeTable, std::span<ModulationSlot> out);

// Stores the slots into the source's parameters as values from the unit
// without telling the host: depth i as it is, destination i as index << 8.
// Slots beyond the source's count are ignored, and so are the source's
// parameters beyond the slots given.
void setModulationSlots(MachineDataObject& object, const ModulationSource& source,
                        std::span<const ModulationSlot> slots);

// Registers a source's parameters on the object: the source's own value
// (0..32512, fine), each depth i (-32768..32512, fine, named "<source> Depth
// <i>", shown with the text function when one is given) and each
// destination i (0..32512, coarse, named "<source> Destination <i>"), all
// starting at 0.
void addModulationSourceParameters(MachineDataObject& object, const ModulationSource& source,
                                   const juce::Identifier& sourceId,
                                   std::optional<MachineDataObject::ValueToText> depthText = std::nullopt);

// The sources as MachineDataObject::getModulationSources lists them: key and
// name, in key order.
MachineDataObject::ModulationSources listModulationSources(const ModulationSourceMap& sources);
// A source's destination parameters; none for a key the map does not hold.
std::vector<juce::Identifier> modulationSlotIds(const ModulationSourceMap& sources, int key);
} // namespace linqora::editor_core
