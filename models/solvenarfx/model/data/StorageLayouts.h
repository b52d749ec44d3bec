#pragma once

// The Solvenar +FX's records, byte for byte as the unit lays them out: the
// preset (layouts 0..6; 0..3 are the Solvenar's) and the settings (layouts
// 0..5) behind their common header, the preset list and the effect routing,
// and the two host-order forms the editor keeps, preset_t and
// SettingsValues. On the link every multi-byte field is big-endian; after
// the byte-order routines (StorageByteOrder.h) the same structs hold host
// order.
//
// The structs are packed, so most 16-bit fields are unaligned: read and
// write them by value, never through a pointer or a reference to the field.
// Sizes and offsets are asserted because a layout that slips by one byte
// still compiles and still "decodes".

#include "models/solvenar/model/shared/RecordHeader.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace linqora::solvenarfx
{
static_assert(std::endian::native == std::endian::little,
              "the record conversions turn the unit's big-endian fields into little-endian host order");

// The tags as host-order words: the unit sends the bytes "RTKP" and "RTKS",
// which read "PKTR" and "SKTR" in memory once turned around.
constexpr uint32_t kPresetTag = 0x52544B50;
constexpr uint32_t kSettingsTag = 0x52544B53;
constexpr uint32_t kNewestPresetVersion = 6;
constexpr uint32_t kNewestSettingsVersion = 5;
constexpr size_t kHeaderSize = 16;
constexpr size_t kStoredNameLength = 32;  // the name in the records and the list
constexpr size_t kPresetNameLength = 36;  // the name field of preset_t
constexpr size_t kSettingsTextLength = 32;
constexpr int kPresetWords = 128;
constexpr int kChainLength = 10;          // effect chain positions 1..10
constexpr int kFirstChainWord = 116;      // words 116..125 the chain
constexpr int kMuteMaskWord = 126;        // bit i: the effect at position i + 1 is active
constexpr int kPresetListSlots = 512;
constexpr int kSettingsFields = 67;

#pragma pack(push, 1)

// The family's header: tag, length, version, checksum of the payload.
using solvenar::RecordHeader;
static_assert(sizeof(RecordHeader) == kHeaderSize);

// Preset payloads by layout.
struct presetPayload_v0_t
{
    char name[kStoredNameLength];
    uint8_t values[42]; // payload offsets 32..73; the value at offset n is the Solvenar's word n - 32
};
struct presetPayload_v1_t // layouts 1 and 2
{
    char name[kStoredNameLength];
    int16_t words[46];
};
struct presetPayload_v3_t
{
    char name[kStoredNameLength];
    int16_t words[47];
};
struct presetPayload_v4_t
{
    char name[kStoredNameLength];
    int16_t words[116];
    uint8_t chain[kChainLength]; // turned around in pairs by the word-wise byte order
    uint16_t muteMask;
};
struct presetPayload_v5_t
{
    char name[kStoredNameLength];
    int16_t words[127];
};
struct presetPayload_v6_t
{
    char name[kStoredNameLength];
    int16_t words[kPresetWords];
};
static_assert(sizeof(presetPayload_v0_t) == 74);
static_assert(sizeof(presetPayload_v1_t) == 124);
static_assert(sizeof(presetPayload_v3_t) == 126);
static_assert(sizeof(presetPayload_v4_t) == 276);
static_assert(offsetof(presetPayload_v4_t, chain) == 264);
static_assert(offsetof(presetPayload_v4_t, muteMask) == 274);
static_assert(sizeof(presetPayload_v5_t) == 286);
static_assert(sizeof(presetPayload_v6_t) == 288);

// Room for the largest preset layout; a smaller record fills the front.
struct Preset_storage_container
{
    RecordHeader header;
    uint8_t payload[sizeof(presetPayload_v6_t)];
};
static_assert(sizeof(Preset_storage_container) == 304);

// Room for the largest settings layout (140 bytes), filled alike.
constexpr size_t kSettingsPayloadSize = 124;
struct Settings_storage_container
{
    RecordHeader header;
    uint8_t payload[kSettingsPayloadSize];
};
static_assert(sizeof(Settings_storage_container) == 140);

// The current preset in host order: the name (a record holds at most 32 of
// its bytes), then word k for preset index k. Word 0 ("None") is 0.
struct preset_t
{
    char name[kPresetNameLength];
    int16_t words[kPresetWords];
};
static_assert(sizeof(preset_t) == 292);
static_assert(offsetof(preset_t, words) == 36);

// The unit's settings in host order: field f at byte 4f, the field of the
// settings entry with that byte offset; fields 41..48 hold a 32-byte text.
struct SettingsValues
{
    int32_t fields[kSettingsFields];
};
static_assert(sizeof(SettingsValues) == 268);
constexpr int kSettingsTextField = 41;

// The 512 stored preset names, each zero-padded, without a terminating zero
// when all 32 bytes are used; kept as received.
struct LqAsyncPresetList
{
    char names[kPresetListSlots][kStoredNameLength];
};
static_assert(sizeof(LqAsyncPresetList) == 16384);

// The effect chain: the effect at positions 1..10 and the active mask (big-
// endian on the link, host order here).
struct LqAsyncFxRouting
{
    uint8_t slots[kChainLength];
    uint16_t muteMask;
};
static_assert(sizeof(LqAsyncFxRouting) == 12);

#pragma pack(pop)

// Record sizes by version, header included.
inline constexpr size_t kPresetRecordSizes[] = {90, 140, 140, 142, 292, 302, 304};
inline constexpr size_t kSettingsRecordSizes[] = {116, 117, 118, 137, 139, 140};
} // namespace linqora::solvenarfx
