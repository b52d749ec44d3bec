#pragma once

// Reads the Quillon II's stored records (host order, current version) into
// the host records the data objects take, checking every field with a range
// against it: a value out of range prints "WARNING: 'src->globalTempo' > max
// value 36000" (or "< min value") to the report sink and the log and is
// replaced, never clamped. A wrong version, magic head or magic tail prints
// the reader's error and fails it; a missing argument fails it silently.
// Inside a kit, a sound, FX block or MIDI setup that cannot be read gets its
// defaults and the kit still reads.
//
// Stored values sit in the unit's stored order; storageToBlockIndex turns a
// stored index into the block index of the parameter block (0 = none), which
// is also how stored modulation destinations are translated.

#include "models/quillon2/model/data/StorageLayouts.h"

#include <array>
#include <cstdint>

namespace linqora::quillon2
{
// Stored sound value index 0..76 -> block index.
extern const std::array<uint8_t, 77> storageToBlockIndex;

// The block index of a stored index, 0 for an index outside the table (a
// negative one included).
int blockIndexOfStoredIndex(int storedIndex);

// The declared default values the default records are built from: the value
// of the parameter that the block maps name for a block index, 0 where they
// name none. tableBlockDefaults() answers them from the parameter
// description table; tests may give their own.
class BlockDefaults
{
public:
    virtual ~BlockDefaults() = default;
    virtual int16_t soundDefault(int block, int machineType, int filterType) const = 0;
    virtual int16_t fxDefault(int block) const = 0;
    virtual int16_t midiDefault(int block) const = 0;
};

// The defaults of the parameter description table through the block maps
// (the maps are all zero, and so every default 0, until they are built).
const BlockDefaults& tableBlockDefaults();

class Serializer
{
public:
    static bool readKit(Ferrowane::kit_t* destination, const Ferrowane::kitStorage_v4_t* source,
                        const BlockDefaults& defaults = tableBlockDefaults());
    static bool readSound(Ferrowane::sound_t* destination, const Ferrowane::soundStorage_v3_t* source);
    static bool readFxParams(Ferrowane::fxParams_t* destination, const Ferrowane::fxParamsStorage_t* source);
    static bool readMidiSetup(Ferrowane::midiSetup_t* destination, const Ferrowane::midiSetupStorage_t* source);
    // The table-driven reader (SettingsReader.h) with the Quillon II's table.
    static bool readSettings(Ferrowane::settings_t* destination, const Ferrowane::projectSettingsStorage_v1_t* source);

    // One controller source's four slots: depths copied, destinations through
    // storageToBlockIndex (0 outside it). True unless an argument is missing.
    static bool convertModulationSlots(Ferrowane::modulationSlot_t* destination,
                                       const Ferrowane::modSlotStorage_t* source);

    static void makeDefaultSound(Ferrowane::sound_t* sound, int machineType, int filterType,
                                 const BlockDefaults& defaults = tableBlockDefaults());
    static void makeDefaultFxParams(Ferrowane::fxParams_t* fx, const BlockDefaults& defaults = tableBlockDefaults());
    static void makeDefaultMidiSetup(Ferrowane::midiSetup_t* setup,
                                     const BlockDefaults& defaults = tableBlockDefaults());
};
} // namespace linqora::quillon2
