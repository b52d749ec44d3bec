#include "models/pembrak/model/data/SerializerParameterLookups.h"

#include "models/pembrak/model/data/ParameterMaps.h"
#include "models/pembrak/model/data/ParameterTable.h"

namespace linqora::pembrak::serializer
{
namespace
{
// The editor's processor builds the maps before any record arrives; a
// program without one (the simulated unit, a tool) gets them built here.
const ParameterMaps& builtMaps()
{
    if (! parameterMapsBuilt())
        buildParameterMaps();
    return parameterMaps();
}

int slotMapEntry(const SlotMap& map, int slot)
{
    return slot >= 0 && slot < kRecordSlots ? map[static_cast<size_t>(slot)] : 0;
}
} // namespace

int logicalIdOfSoundSlot(int slot, int machineType)
{
    builtMaps();
    return getLogicalParamIdForSlot(slot, machineType);
}

int logicalIdOfFxSlot(int slot) { return slotMapEntry(builtMaps().fxSlotMap, slot); }

int logicalIdOfMidiSetupSlot(int slot) { return slotMapEntry(builtMaps().midiSetupSlotMap, slot); }

int defaultValueOf(int logicalId) { return getParamMapEntry(logicalId).defaultValue; }

int slotOf(int logicalId) { return getParameterTableEntry(logicalId).destinationCode; }
} // namespace linqora::pembrak::serializer
