#pragma once

// The Solvenar's records, byte for byte as the unit lays them out: the
// settings (layouts 0..2) and the preset (layouts 0..3) behind their common
// header, the list of stored preset names, and the two host-order records
// the editor keeps, preset_t and settings_t. On the link every multi-byte
// field is big-endian; after the byte-order routines (StorageByteOrder.h)
// the same structs hold host order.
//
// The structs are packed, so most 16-bit fields are unaligned: read and
// write them by value, never through a pointer or a reference to the field.
// The offsets are asserted because a layout that slips by one byte still
// compiles and still "decodes".

#include "models/solvenar/model/shared/RecordHeader.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace linqora::solvenar
{
static_assert(std::endian::native == std::endian::little,
              "the record conversions turn the unit's big-endian fields into little-endian host order");

// One byte names a data item of the unit: the type of a read request, the
// sub-command byte of a write and the type of a notification.
enum SolvenarItemType : uint8_t
{
    kItemPreset = 3,
    kItemPresetValue = 4,
    kItemPresetName = 5,
    kItemSettings = 6,
    kItemSettingsValue = 7,
    kItemPresetList = 8,
};

constexpr uint32_t kSettingsMagic = 0x56535653; // "VSVS"
constexpr uint32_t kPresetMagic = 0x56535650;   // "VSVP"
constexpr uint32_t kNewestSettingsVersion = 2;
constexpr uint32_t kNewestPresetVersion = 3;
constexpr size_t kStoredNameLength = 32;  // the name in the unit's records and list
constexpr size_t kPresetNameLength = 36;  // the name field of preset_t
constexpr size_t kSettingsTextLength = 32;
constexpr int kPresetSlotCount = 128;     // stored presets in the unit

#pragma pack(push, 1)

// The settings body of layout 0. Control input A and B have eight fields
// each: control mode, CV zero level, CV max level, expression up level,
// expression down level, footswitch up level, footswitch down level,
// footswitch destination.
struct settingsBody_v0_t
{
    int8_t active;
    int8_t fxOnChannels;
    int8_t presetSlot; // -1: none
    int16_t tempo;
    int8_t turboSpeed;
    int8_t midiChannel;
    int8_t midiOutPortFunction;
    int8_t midiThruPortFunction;
    int8_t midiInputFrom;
    int8_t midiOutputTo;
    int8_t parameterOutputMode;
    int8_t midiClockReceive;
    int8_t midiClockSend;
    int8_t programChangeReceive;
    int8_t programChangeSend;
    int8_t parameterInputEnabled;
    int8_t noteInputEnabled;
    int8_t encoderDestination;
    int8_t inputSensitivity;
    int8_t noiseGateMode;
    int16_t controlInputA[8];
    int16_t reservedA[2]; // converted, never read
    int16_t controlInputB[8];
    int16_t reservedB[2]; // converted, never read
    int8_t activeAtStart;
    int8_t analogIoMode;
    int8_t knobMode;
    int8_t usbMode;
    char text[kSettingsTextLength]; // zero-padded; kept, used by nothing else
    int8_t inputChannels;
    int8_t outputChannels;
    int8_t usbToMain;
};
static_assert(sizeof(settingsBody_v0_t) == 100);
static_assert(offsetof(settingsBody_v0_t, tempo) == 3);
static_assert(offsetof(settingsBody_v0_t, noiseGateMode) == 20);
static_assert(offsetof(settingsBody_v0_t, controlInputA) == 21);
static_assert(offsetof(settingsBody_v0_t, reservedA) == 37);
static_assert(offsetof(settingsBody_v0_t, controlInputB) == 41);
static_assert(offsetof(settingsBody_v0_t, reservedB) == 57);
static_assert(offsetof(settingsBody_v0_t, activeAtStart) == 61);
static_assert(offsetof(settingsBody_v0_t, usbMode) == 64);
static_assert(offsetof(settingsBody_v0_t, text) == 65);
static_assert(offsetof(settingsBody_v0_t, inputChannels) == 97);
static_assert(offsetof(settingsBody_v0_t, usbToMain) == 99);

struct settingsBody_v1_t
{
    settingsBody_v0_t v0;
    int8_t usbCcMode;
};
static_assert(sizeof(settingsBody_v1_t) == 101);

struct settingsBody_v2_t
{
    settingsBody_v1_t v1;
    int8_t fxToUsb;
};
static_assert(sizeof(settingsBody_v2_t) == 102);

template <typename Body>
struct settingsStorage_t
{
    RecordHeader header;
    Body body;
};
using settingsStorage_v0_t = settingsStorage_t<settingsBody_v0_t>;
using settingsStorage_v1_t = settingsStorage_t<settingsBody_v1_t>;
using settingsStorage_v2_t = settingsStorage_t<settingsBody_v2_t>;
static_assert(sizeof(settingsStorage_v0_t) == 116);
static_assert(sizeof(settingsStorage_v1_t) == 117);
static_assert(sizeof(settingsStorage_v2_t) == 118);

// Preset layout 0: one signed byte per slot, the high half of the word.
struct presetBody_v0_t
{
    char name[kStoredNameLength];
    int8_t slots[42];
};
static_assert(sizeof(presetBody_v0_t) == 74);

// Preset layouts 1 and 2 (which differ only in which slots they read).
struct presetBody_v1_t
{
    char name[kStoredNameLength];
    int16_t slots[46];
};
static_assert(sizeof(presetBody_v1_t) == 124);

struct presetBody_v3_t
{
    char name[kStoredNameLength];
    int16_t slots[47];
};
static_assert(sizeof(presetBody_v3_t) == 126);

template <typename Body>
struct presetStorage_t
{
    RecordHeader header;
    Body body;
};
using presetStorage_v0_t = presetStorage_t<presetBody_v0_t>;
using presetStorage_v1_t = presetStorage_t<presetBody_v1_t>;
using presetStorage_v3_t = presetStorage_t<presetBody_v3_t>;
static_assert(sizeof(presetStorage_v0_t) == 90);
static_assert(sizeof(presetStorage_v1_t) == 140);
static_assert(sizeof(presetStorage_v3_t) == 142);

// Room for the largest settings layout; a smaller record fills the front and
// the rest is zero.
struct Settings_storage_container
{
    RecordHeader header;
    uint8_t body[sizeof(settingsBody_v2_t)];
};
static_assert(sizeof(Settings_storage_container) == 118);

// Room for the largest preset layout, filled alike.
struct Preset_storage_container
{
    RecordHeader header;
    uint8_t body[sizeof(presetBody_v3_t)];
};
static_assert(sizeof(Preset_storage_container) == 142);

// The names of the 128 stored presets, each zero-padded, without a
// terminating zero when all 32 bytes are used; kept as received.
struct LqAsyncPresetList
{
    char names[kPresetSlotCount][kStoredNameLength];
};
static_assert(sizeof(LqAsyncPresetList) == 4096);

// The current preset in host order: the name, then word n for device number
// n (0..46). Word 0, the "None" parameter, is always 0. A fresh one is all
// zeros.
struct preset_t
{
    char name[kPresetNameLength];
    int16_t values[47];
};
static_assert(sizeof(preset_t) == 130);
static_assert(offsetof(preset_t, values) == 36);

// The unit's settings in host order: one signed 32-bit value per settings
// entry, at the entry's record offset (2 x device number), and the settings
// text at bytes 156..187.
struct settings_t
{
    int32_t lowValues[39]; // record offsets 0..152
    char text[kSettingsTextLength];
    int32_t highValues[6]; // record offsets 188..208

    int32_t valueAt(int recordOffset) const
    {
        int32_t value;
        std::memcpy(&value, reinterpret_cast<const uint8_t*>(this) + recordOffset, sizeof value);
        return value;
    }
    void setValueAt(int recordOffset, int32_t value)
    {
        std::memcpy(reinterpret_cast<uint8_t*>(this) + recordOffset, &value, sizeof value);
    }
};
static_assert(sizeof(settings_t) == 212);
static_assert(offsetof(settings_t, text) == 156);
static_assert(offsetof(settings_t, highValues) == 188);

#pragma pack(pop)
} // namespace linqora::solvenar
