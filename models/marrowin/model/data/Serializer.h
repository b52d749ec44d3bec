#pragma once

// Reads the Marrowin's stored records (host order, current version) into the
// host records the data objects take: stored positions become slots, names
// pass the unit's name filter, and every small field is checked against its
// range. A value out of range prints "WARNING: 'src->globalTempo' > max value
// 36000" (or "< min value") to the report sink and the log and is replaced,
// never clamped. A wrong version prints the reader's error and fails it,
// leaving the destination as it was; a missing argument fails it silently.
// Inside a kit, a sound, effect block or MIDI track block that cannot be read
// gets its defaults and the kit still reads.
//
// Runs on the update jobs' threads; keeps no state.

#include "models/marrowin/model/data/StorageLayouts.h"

#include <array>
#include <cstdint>

namespace linqora::marrowin
{
// Stored position -> slot, for a sound (its LFO values interleaved), the
// effect block (positions 0 and 8 both on slot 0, which no effect value
// uses) and a MIDI track.
extern const std::array<uint8_t, Marrowin::kSoundPositions> soundPositionSlots;
extern const std::array<uint8_t, Marrowin::kFxPositions> fxPositionSlots;
extern const std::array<uint8_t, Marrowin::kMidiPositions> midiPositionSlots;

// The slot of a stored position; 0 for a position outside the table (a
// negative one included). Stored destinations (LFO, modulation, macro and
// track modulation targets) are sound positions.
int slotOfSoundPosition(int position);
// The other way round: the stored position of a slot (the sound position
// table names every slot once); a slot outside 0..78 goes as position 0,
// "None".
int soundPositionOfSlot(int slot);
int slotOfMidiPosition(int position);

// The defaults the default records are built from: the default of the
// parameter-table row a slot map names for a slot, 0 where it names none.
// tableSlotDefaults() answers them from the table and the slot maps; tests
// and the fuzz target may give their own.
class SlotDefaults
{
public:
    virtual ~SlotDefaults() = default;
    virtual int16_t soundDefault(int slot) const = 0;
    virtual int16_t fxDefault(int slot) const = 0;
    virtual int16_t midiDefault(int slot) const = 0;
};

// Every default 0 until the slot maps are built.
const SlotDefaults& tableSlotDefaults();

class Serializer
{
public:
    static bool readKit(Marrowin::kit_t* destination, const Marrowin::kitStorage_v11_t* source,
                        const SlotDefaults& defaults = tableSlotDefaults());
    static bool readSound(Marrowin::sound_t* destination, const Marrowin::soundStorage_v6_t* source);
    // Only the 37 stored positions' slots are written; the others keep what
    // the destination held.
    static bool readFxParams(Marrowin::fx_t* destination, const Marrowin::fxSetupStorage_v2_t* source);
    static bool readSettings(Marrowin::settings_t* destination, const Marrowin::projectSettingsStorage_v7_t* source);

    static void makeDefaultSound(Marrowin::sound_t* sound, const SlotDefaults& defaults = tableSlotDefaults());
    static void makeDefaultFx(Marrowin::fx_t* fx, const SlotDefaults& defaults = tableSlotDefaults());
    static void makeDefaultMidiTrack(Marrowin::midiTrack_t* track,
                                     const SlotDefaults& defaults = tableSlotDefaults());
};
} // namespace linqora::marrowin
