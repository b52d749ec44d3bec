#pragma once

// Reads the Quillon's stored records (host order, current version) into the
// host records, checking every field with a range against it: a value out of
// range prints "WARNING: 'src->globalTempo' > max value 36000" (or "< min
// value") to the report sink and the log and is replaced, never clamped. Only
// a wrong version or a missing argument makes a reader fail, and then the
// destination is left as it was; a sound, FX or MIDI setup of a kit that
// cannot be read gets its defaults and the kit still reads.
//
// Stored LFO destination words hold, in their high byte, a position in the
// stored word order; the destination tables turn it into a device number. A
// position outside the table, or a negative one, gives device 0.

#include "models/quillon/model/data/StorageLayouts.h"

#include <array>
#include <cstdint>
#include <span>

namespace linqora::quillon
{
// Stored sound word position -> device number (also the modulation slots').
extern const std::array<uint8_t, 46> soundDestinationTable;
// Stored MIDI setup word position -> device number.
extern const std::array<uint8_t, 41> midiDestinationTable;
// Stored FX word position -> device number (words 0..35; the rest not read).
extern const std::array<uint8_t, 36> fxWordTable;
// The destination codes of sound and MIDI setup version 0 (codes 0..32).
extern const std::array<uint8_t, 33> soundVersion0DestinationTable;
extern const std::array<uint8_t, 33> midiVersion0DestinationTable;

// table[position], 0 for a position outside the table or negative.
int lookUpDestination(std::span<const uint8_t> table, int position);
// A stored destination word: the device of its (signed) high byte, x 256.
uint16_t convertLfoDestination(uint16_t stored, std::span<const uint8_t> table);

// The parameter table's default values by device number, which the default
// records are built from: the sound's for each machine type 0..3 (devices
// 17..24 through that machine's map), the FX map's and the MIDI map's, 0
// where a map gives none. The device model fills it from its table.
struct StorageDefaults
{
    std::array<std::array<uint16_t, Quillon::kDeviceParameters>, 4> sound{};
    // The sound's defaults with devices 17..24 left 0 (machine types above 3).
    std::array<uint16_t, Quillon::kDeviceParameters> soundWithoutMachine{};
    std::array<uint16_t, Quillon::kDeviceParameters> fx{};
    std::array<uint16_t, Quillon::kDeviceParameters> midi{};
};

class Serializer
{
public:
    static bool readSettings(Quillon::SettingsRecord* destination, const Quillon::projectSettingsStorage_v7_t* source);
    static bool readKit(Quillon::KitRecord* destination, const Quillon::kitStorage_v10_t* source,
                        const StorageDefaults& defaults);
    static bool readKit(Quillon::KitRecord* destination, const Quillon::kitStorageContainer_t* source,
                        const StorageDefaults& defaults);
    static bool readSound(Quillon::SoundRecord* destination, const Quillon::soundStorage_v3_t* source);
    static bool readSound(Quillon::SoundRecord* destination, const Quillon::soundStorageContainer_t* source);
    static bool readFxParams(Quillon::FxRecord* destination, const Quillon::fxSetupStorage_v3_t* source);
    static bool readFxParams(Quillon::FxRecord* destination, const Quillon::fxSetupStorageContainer_t* source);
    static bool readMidiSetup(Quillon::MidiSetupRecord* destination, const Quillon::midiSetupStorage_v1_t* source);

    static void makeDefaultSound(Quillon::SoundRecord* sound, int machineType, const StorageDefaults& defaults);
    static void makeDefaultFx(Quillon::FxRecord* fx, const StorageDefaults& defaults);
    static void makeDefaultMidiSetup(Quillon::MidiSetupRecord* setup, const StorageDefaults& defaults);
};
} // namespace linqora::quillon
