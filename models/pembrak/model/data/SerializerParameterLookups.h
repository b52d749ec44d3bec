#pragma once

// What the record reader needs of the parameter table and its slot maps,
// in one place.

namespace linqora::pembrak::serializer
{
// The logical parameter held by a slot (0..70) of each record kind; 0 for
// none.
int logicalIdOfSoundSlot(int slot, int machineType);
int logicalIdOfFxSlot(int slot);
int logicalIdOfMidiSetupSlot(int slot);
// The default value of a logical parameter (its low 16 bits are stored).
int defaultValueOf(int logicalId);
// The slot (destination code) a logical parameter occupies in its record.
int slotOf(int logicalId);
} // namespace linqora::pembrak::serializer
