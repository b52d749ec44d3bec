#pragma once

// Decodes the stored records (host order, newest layout) into their decoded
// forms (DecodedRecords.h), checking every field against its range. A value
// out of range prints a warning naming the field and takes the field's
// default; a part that cannot be read is filled with defaults. Only a wrong
// layout version or a missing argument makes a reader fail, and then the
// destination is left as it was. The texts go to standard output through
// printReport and also to the process log.
//
// Stateless: every function touches only its arguments and constant tables.

#include "models/pembrak/model/data/DecodedRecords.h"
#include "models/pembrak/model/data/StorageLayouts.h"

#include <array>
#include <cstdint>

namespace linqora::pembrak
{
// Stored index to slot, per record kind. The first 17 entries de-interleave
// the two LFOs, which the unit stores alternately.
extern const std::array<int8_t, 54> soundStorageOrder;
extern const std::array<int8_t, 69> fxStorageOrder;
extern const std::array<int8_t, 41> midiStorageOrder;

// The machine type of each track's default sound, tracks 1..12.
extern const std::array<int8_t, 12> defaultTrackMachine;

// The parameter (logical id) a trig modifier's param_idx selects, per
// machine type 0..44 and, in row 45, for the FX track.
constexpr int kModifierDestinationRows = 46;
constexpr int kModifierDestinationColumns = 33;
int modifierDestination(int row, int paramIndex) noexcept;

class Serializer
{
public:
    static bool readKit(kit_t* destination, const Wembel::kitStorage_v11_t* source);
    static bool readSound(sound_t* destination, const Wembel::soundStorage_v7_t* source);
    static bool readFxParams(fxParams_t* destination, const fxParamsStorage_t* source);
    static bool readSettings(projectSettings_t* destination, const Wembel::projectSettingsStorage_v3_t* source);
    static bool readTrigModifier(trigModifier_t* destination, const trigModifierStorage_t* source);
};

// One group of four modulation slots.
bool convertStoredModulationSlots(modSlot_t* destination, const modSlotStorage_t* source);

// Defaults from the parameter table; a missing record is ignored.
void fillDefaultSound(sound_t* sound, int machineType);
void fillDefaultFxParams(fxParams_t* fx);
void fillDefaultTrackMidi(trackMidiSetup_t* setup);
} // namespace linqora::pembrak
