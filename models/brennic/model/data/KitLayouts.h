#pragma once

// The Brennic's stored kit in its twelve layout versions and the performance
// slot inside it, byte for byte as the unit lays them out, and the records
// the kit reader decodes them into. Every kit starts alike: the version word,
// the name and six track levels, then the four sounds; the versions differ in
// their inner blocks' layouts, in the number of performance slots and in the
// fields behind them. Same rules as StorageLayouts.h: packed, big-endian on
// the unit and host order after swapByteOrder, fields read by value.

#include "models/brennic/model/data/StorageLayouts.h"

namespace linqora::brennic::Brennic
{
inline constexpr uint32_t kCurrentKitVersion = 11;
inline constexpr int kSynthTracks = 4;
inline constexpr int kPerformanceSlots = 12; // from version 8 on; 10 before
inline constexpr int kOlderPerformanceSlots = 10;

#pragma pack(push, 1)

// One performance macro: a name, five routings, the current value and
// whether it is bipolar. Also read on its own as a block of this type.
struct perfParamStorage_v0_t
{
    uint8_t name[16];
    modDestinationStorage_t destinations[kDestinationsPerSource];
    uint8_t value;
    int8_t bipolar;
};

// The kit's poly and voice-mute bytes, in the order every layout keeps them.
struct kitPolyStorage_t
{
    int8_t polyGroup;
    int8_t polyMode;
    int8_t polyLayeringEnabled;
    int8_t polyUnisonDetune;
    int8_t polyUnisonPanSpread;
    int8_t voiceMuteFromMainMask;
    int8_t voiceMuteFromFxMask;
};

// Versions 0 to 3.
struct kitStorage_v0_t
{
    uint32_t version;
    uint8_t name[16];
    int16_t trackLevel[kTracks];
    soundStorage_v0_t sound[kSynthTracks];
    setupStorage_v0_t fx;
    setupStorage_v0_t cv;
    perfParamStorage_v0_t perf[kOlderPerformanceSlots];
};

// Versions 4 and 5: the first sounds behind the magic, and the poly bytes.
struct kitStorage_v4_t
{
    uint32_t version;
    uint8_t name[16];
    int16_t trackLevel[kTracks];
    soundStorage_v3_t sound[kSynthTracks];
    setupStorage_v0_t fx;
    setupStorage_v0_t cv;
    perfParamStorage_v0_t perf[kOlderPerformanceSlots];
    kitPolyStorage_t poly;
};

// Version 6.
struct kitStorage_v6_t
{
    uint32_t version;
    uint8_t name[16];
    int16_t trackLevel[kTracks];
    soundStorage_v5_t sound[kSynthTracks];
    fxSetupStorage_v3_t fx;
    cvSetupStorage_v4_t cv;
    perfParamStorage_v0_t perf[kOlderPerformanceSlots];
    kitPolyStorage_t poly;
};

// Version 7: the FX and CV setups of today.
struct kitStorage_v7_t
{
    uint32_t version;
    uint8_t name[16];
    int16_t trackLevel[kTracks];
    soundStorage_v5_t sound[kSynthTracks];
    fxSetupStorage_v4_t fx;
    cvSetupStorage_v5_t cv;
    perfParamStorage_v0_t perf[kOlderPerformanceSlots];
    kitPolyStorage_t poly;
};

// Version 8: twelve performance slots.
struct kitStorage_v8_t
{
    uint32_t version;
    uint8_t name[16];
    int16_t trackLevel[kTracks];
    soundStorage_v5_t sound[kSynthTracks];
    fxSetupStorage_v4_t fx;
    cvSetupStorage_v5_t cv;
    perfParamStorage_v0_t perf[kPerformanceSlots];
    kitPolyStorage_t poly;
};

// Version 9: one byte for the quick performance and the mute mode.
struct kitStorage_v9_t
{
    uint32_t version;
    uint8_t name[16];
    int16_t trackLevel[kTracks];
    soundStorage_v5_t sound[kSynthTracks];
    fxSetupStorage_v4_t fx;
    cvSetupStorage_v5_t cv;
    perfParamStorage_v0_t perf[kPerformanceSlots];
    kitPolyStorage_t poly;
    uint8_t quickPerfIndex;
    uint8_t perfMuteMode;
};

// Versions 10 and 11 (11, with version 6 sounds, is what the unit writes
// today): the quick performance selection grew to a 16-bit mask.
struct kitStorage_v10_t
{
    uint32_t version;
    uint8_t name[16];
    int16_t trackLevel[kTracks];
    soundStorage_v5_t sound[kSynthTracks];
    fxSetupStorage_v4_t fx;
    cvSetupStorage_v5_t cv;
    perfParamStorage_v0_t perf[kPerformanceSlots];
    kitPolyStorage_t poly;
    int16_t quickPerfSelection;
    uint8_t perfMuteMode;
};

#pragma pack(pop)

using kitStorage_v1_t = kitStorage_v0_t;
using kitStorage_v2_t = kitStorage_v0_t;
using kitStorage_v3_t = kitStorage_v0_t;
using kitStorage_v5_t = kitStorage_v4_t;
using kitStorage_v11_t = kitStorage_v10_t;

static_assert(sizeof(perfParamStorage_v0_t) == 38);
static_assert(offsetof(perfParamStorage_v0_t, value) == 36);
static_assert(sizeof(kitPolyStorage_t) == 7);

static_assert(offsetof(kitStorage_v0_t, trackLevel) == 20);
static_assert(offsetof(kitStorage_v0_t, sound) == 32);
static_assert(offsetof(kitStorage_v0_t, fx) == 1448);
static_assert(offsetof(kitStorage_v0_t, cv) == 1684);
static_assert(offsetof(kitStorage_v0_t, perf) == 1920);
static_assert(sizeof(kitStorage_v0_t) == 2300);

static_assert(offsetof(kitStorage_v4_t, fx) == 1496);
static_assert(offsetof(kitStorage_v4_t, cv) == 1732);
static_assert(offsetof(kitStorage_v4_t, perf) == 1968);
static_assert(offsetof(kitStorage_v4_t, poly) == 2348);
static_assert(sizeof(kitStorage_v4_t) == 2355);

static_assert(offsetof(kitStorage_v6_t, fx) == 1432);
static_assert(offsetof(kitStorage_v6_t, cv) == 1690);
static_assert(offsetof(kitStorage_v6_t, perf) == 1940);
static_assert(offsetof(kitStorage_v6_t, poly) == 2320);
static_assert(sizeof(kitStorage_v6_t) == 2327);

static_assert(offsetof(kitStorage_v7_t, fx) == 1432);
static_assert(offsetof(kitStorage_v7_t, cv) == 1692);
static_assert(offsetof(kitStorage_v7_t, perf) == 1944);
static_assert(offsetof(kitStorage_v7_t, poly) == 2324);
static_assert(sizeof(kitStorage_v7_t) == 2331);

static_assert(offsetof(kitStorage_v8_t, poly) == 2400);
static_assert(sizeof(kitStorage_v8_t) == 2407);
static_assert(offsetof(kitStorage_v9_t, quickPerfIndex) == 2407);
static_assert(offsetof(kitStorage_v9_t, perfMuteMode) == 2408);
static_assert(sizeof(kitStorage_v9_t) == 2409);
static_assert(offsetof(kitStorage_v10_t, quickPerfSelection) == 2407);
static_assert(offsetof(kitStorage_v10_t, perfMuteMode) == 2409);
static_assert(sizeof(kitStorage_v10_t) == 2410);

// Room for a kit of any version.
struct kitStorageContainer_t : storageContainer_t<sizeof(kitStorage_v11_t)>
{
    uint32_t version() const noexcept { return wordAt(0); }
};
} // namespace linqora::brennic::Brennic

namespace linqora::brennic
{
// A decoded performance slot: the stored slot's fields in host types.
struct perfParam_t
{
    char name[16];
    modDestination_t destinations[Brennic::kDestinationsPerSource];
    uint8_t value;
    uint8_t bipolar;
};

// A decoded kit (zero-filled by the caller). The trailing values are the
// checked bytes or words sign-extended: a voice-mute mask of -1 stays -1.
struct kit_t
{
    char name[16];
    int16_t trackLevel[Brennic::kTracks];
    sound_t sound[Brennic::kSynthTracks];
    fxParams_t fx;
    cvParams_t cv;
    perfParam_t perf[Brennic::kPerformanceSlots];
    int32_t quickPerfSelection;
    int32_t perfMuteMode;
    int32_t polyGroup;
    int32_t polyMode;
    int32_t polyLayeringEnabled;
    int32_t polyUnisonDetune;
    int32_t polyUnisonPanSpread;
    int32_t voiceMuteFromMainMask;
    int32_t voiceMuteFromFxMask;
};
} // namespace linqora::brennic
