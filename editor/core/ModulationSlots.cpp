/*
 * Moves modulation slot values between a data object's parameters and plain slot records, and
 * registers those parameters. What setModulationSlots stores, getModulationSlots reads back,
 * turning each destination index into a unit code through destinationCodeOf. The two are not
 * inverses: a slot that was read holds a code, and storing it again would take that code for an
 * index.
 */
#include "editor/core/ModulationSlots.h"

#include <algorithm>

namespace linqora::editor_core
{
int destinationCodeOf(std::span<const uint8_t> codeTable, int destinationIndex)
{
    if (destinationIndex < 0 || static_cast<size_t>(destinationIndex) >= codeTable.size())
        return 0;
    return codeTable[static_cast<size_t>(destinationIndex)];
}

bool getModulationSlots(const MachineDataObject& object, const ModulationSource& source,
                        std::span<const uint8_t> codeTable, std::span<ModulationSlot> out)
{
    const size_t count = std::min({out.size(), source.depths.size(), source.destinations.size()});
    for (size_t n = 0; n < count; ++n)
    {
        int depth = 0;
        int destination = 0;
        // Both reads finish before the slot is written, so a failure at slot 1 leaves slot 0
        // filled and slot 1 untouched.
        if (! object.getValue(source.depths[n], depth) || ! object.getValue(source.destinations[n], destination))
            return false;
        out[n].depth = depth;
        // The low eight bits are dropped: stored values 768 to 1023 all give index 3. A negative
        // value stays negative after the shift and so yields code 0.
        out[n].destination = destinationCodeOf(codeTable, destination >> 8);
    }
    return true;
}

void setModulationSlots(MachineDataObject& object, const ModulationSource& source,
                        std::span<const ModulationSlot> slots)
{
    const size_t count = std::min({slots.size(), source.depths.size(), source.destinations.size()});
    for (size_t n = 0; n < count; ++n)
    {
        object.setValueFromMachine(source.depths[n], slots[n].depth, false);
        object.setValueFromMachine(source.destinations[n], slots[n].destination * 256, false);
    }
}

void addModulationSourceParameters(MachineDataObject& object, const ModulationSource& source,
                                   const juce::Identifier& sourceId,
                                   std::optional<MachineDataObject::ValueToText> depthText)
{
    const juce::String name(source.name);
    object.addParameter(sourceId, 0, {0, 32512}, true);
    for (size_t n = 0; n < source.depths.size(); ++n)
        object.addParameter(source.depths[n], 0, {-32768, 32512}, true,
                            name + " Depth " + juce::String(static_cast<int>(n) + 1), depthText);
    // The upper limit 32512 is 127 * 256, so 127 is the largest destination index within the
    // range.
    for (size_t n = 0; n < source.destinations.size(); ++n)
        object.addParameter(source.destinations[n], 0, {0, 32512}, false,
                            name + " Destination " + juce::String(static_cast<int>(n) + 1));
}

MachineDataObject::ModulationSources listModulationSources(const ModulationSourceMap& sources)
{
    MachineDataObject::ModulationSources list;
    for (const auto& [key, source] : sources)
        list.emplace_back(key, juce::String(source.name));
    return list;
}

std::vector<juce::Identifier> modulationSlotIds(const ModulationSourceMap& sources, int key)
{
    const auto found = sources.find(key);
    return found == sources.end() ? std::vector<juce::Identifier>{} : found->second.destinations;
}
} // namespace linqora::editor_core
