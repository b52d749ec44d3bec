#pragma once

// Reads the Marrowin II's stored records (host order, current version) into
// the host records the data objects take, checking every field that has a
// range: a value out of range prints "WARNING: 'src->playMode' > max value
// 3" (or "< min value") to the report sink and the log and is replaced,
// never clamped. A wrong version or magic word prints the reader's error and
// fails it; a missing argument fails it silently. Inside a kit, a sound,
// effect block, MIDI setup or voice configuration that cannot be read gets
// its defaults and the kit still reads.
//
// Stored parameter words sit in the unit's stored order; storedWordSlotMap
// turns a stored word index into the slot of the 101 values (0 = none),
// which is also how stored LFO and modulation destinations are translated.
//
// The project settings go through the Quillon II's table-driven settings
// reader with this model's own field table (its record is 512 bytes).
//
// Runs on the update jobs' threads; keeps no state.

#include "models/marrowin2/model/data/StorageLayouts.h"
#include "models/quillon2/model/data/SettingsReader.h"

#include <array>
#include <cstdint>

namespace linqora::marrowin2
{
// Stored word index 0..106 -> slot.
extern const std::array<uint8_t, Ferrowane::kMappedStoredWords> storedWordSlotMap;

// The slot of a stored word index, 0 for an index outside 0..count - 1 (a
// negative one included).
int slotOfStoredWord(int storedWord, int count = Ferrowane::kMappedStoredWords);

// The declared defaults the default records are built from: the default of
// the row the slot maps name for a slot, 0 where they name none.
// tableSlotDefaults() answers them from the parameter table (all 0 until the
// maps are built); the fuzz target gives its own.
class SlotDefaults
{
public:
    virtual ~SlotDefaults() = default;
    virtual int16_t soundDefault(int slot, int machineType, int filterType) const = 0;
    virtual int16_t fxDefault(int slot) const = 0;
    virtual int16_t midiDefault(int slot) const = 0;
};

const SlotDefaults& tableSlotDefaults();

// The Marrowin II's 512-byte project settings, version 1.
const quillon2::SettingsFormat& marrowin2SettingsFormat();

namespace Ferrowane
{
class Serializer
{
public:
    static bool readKit(KitRecord* destination, const kitStorage_v3_t* source,
                        const SlotDefaults& defaults = tableSlotDefaults());
    static bool readSound(SoundRecord* destination, const soundStorage_v2_t* source);
    static bool read(MidiSetupRecord* destination, const midiSetupStorage_t* source);
    static bool readFxParams(FxParamsRecord* destination, const fxParamsStorage_t* source);
    static bool readVoiceConfig(voiceConfigStorage_t* destination, const voiceConfigStorage_t* source);
    static bool readSettings(quillon2::Ferrowane::settings_t* destination, const projectSettingsStorage_v1_t* source);

    static void makeDefaultSound(SoundRecord* sound, int machineType, int filterType,
                                 const SlotDefaults& defaults = tableSlotDefaults());
    static void makeDefaultFxParams(FxParamsRecord* fx, const SlotDefaults& defaults = tableSlotDefaults());
    static void makeDefaultMidiSetup(MidiSetupRecord* setup, const SlotDefaults& defaults = tableSlotDefaults());
    static void makeDefaultVoiceConfig(voiceConfigStorage_t* config);
};
} // namespace Ferrowane
} // namespace linqora::marrowin2
