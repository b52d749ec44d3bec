#pragma once

// The layouts that only the legacy project image holds, beside the kits,
// sounds, settings and globals of KitLayouts.h, StorageLayouts.h and
// ProjectLayouts.h that it holds too: the image's header, the pattern tracks
// and patterns, the songs, and the older settings and globals layouts. The
// editor never reads these sections, it only carries them from an old saved
// state to the unit, so their fields are named by their place and width, not
// by a meaning: only their byte order matters. Same rules as the other
// layouts: packed, fields read by value.

#include "models/brennic/model/data/ProjectLayouts.h"

#include <cstddef>
#include <cstdint>

namespace linqora::brennic::Brennic
{
inline constexpr int kPatternTracks = kTracks; // one track block per track of the kit
inline constexpr size_t kPatternTableBytes = 128 * 66;

#pragma pack(push, 1)

// Versions 0 to 7.
struct legacyImageHeader_t
{
    uint32_t head;
    uint32_t version; // the image's layout version, 0..22
};

// Versions 8 on: the project's name behind the version.
struct legacyImageNamedHeader_t
{
    uint32_t head;
    uint32_t version;
    uint8_t name[16];
};

// A pattern track: 64 16-bit values, then bytes with two 16-bit fields
// among them.
template <size_t Gap, size_t Middle, size_t Rest>
struct patternTrackStorage_t
{
    uint16_t values[64];
    uint8_t bytes[Gap];
    uint16_t word;
    uint8_t middle[Middle];
    uint16_t secondWord;
    uint8_t rest[Rest];
};
using patternTrackStorage_ta_t = patternTrackStorage_t<261, 269, 16>;
using patternTrackStorage_tb_t = patternTrackStorage_t<261, 270, 16>;
using patternTrackStorage_tc_t = patternTrackStorage_t<325, 270, 16>;
using patternTrackStorage_td_t = patternTrackStorage_t<325, 270, 18>;

// The tail of pattern PA: a single 16-bit field among bytes.
struct patternTailStorage_pa_t
{
    uint8_t bytes[3];
    uint16_t word;
    uint8_t rest[11];
};

// The tail of patterns PB to PD: two 16-bit fields up front.
template <size_t Rest>
struct patternTailStorage_t
{
    uint16_t words[2];
    uint8_t rest[Rest];
};

// The tail of pattern PE: one more 16-bit field among the bytes.
struct patternTailStorage_pe_t
{
    uint16_t words[2];
    uint8_t bytes[5];
    uint16_t word;
    uint8_t rest[5];
};

template <typename Track, typename Tail>
struct patternStorage_t
{
    uint32_t head;
    Track tracks[kPatternTracks];
    uint8_t table[kPatternTableBytes];
    Tail tail;
};
using patternStorage_pa_t = patternStorage_t<patternTrackStorage_ta_t, patternTailStorage_pa_t>;
using patternStorage_pb_t = patternStorage_t<patternTrackStorage_ta_t, patternTailStorage_t<12>>;
using patternStorage_pc_t = patternStorage_t<patternTrackStorage_tb_t, patternTailStorage_t<12>>;
using patternStorage_pd_t = patternStorage_t<patternTrackStorage_tc_t, patternTailStorage_t<12>>;
using patternStorage_pe_t = patternStorage_t<patternTrackStorage_td_t, patternTailStorage_pe_t>;

// A song; the later one has a second 16-bit field at its end.
template <size_t EndWords>
struct songStorage_t
{
    uint32_t head;
    uint8_t name[16];
    uint16_t values[128];
    uint8_t entries[1024];
    uint16_t endWords[EndWords];
};
using songStorage_1302_t = songStorage_t<1>;
using songStorage_1304_t = songStorage_t<2>;

// The project settings of image versions 0 to 4.
struct projectSettingsStorage_s36_t
{
    uint32_t version;
    uint16_t word4;
    uint8_t bytes6[8];
    uint16_t words14[3];
    uint32_t word20;
    uint16_t word24;
    uint8_t rest[10];
};

// The project settings of image versions 5 to 16, the fields where
// projectSettingsStorage_v5_t (versions 17 on) has its multi-byte ones.
template <size_t Size>
struct projectSettingsStorage_w14_t
{
    uint32_t version;
    uint16_t word4;
    uint8_t bytes6[8];
    uint16_t word14;
    uint32_t word16;
    uint16_t word20;
    uint8_t rest[Size - 22];
};
using projectSettingsStorage_s32_t = projectSettingsStorage_w14_t<32>;
using projectSettingsStorage_s60_t = projectSettingsStorage_w14_t<60>;
using projectSettingsStorage_s61_t = projectSettingsStorage_w14_t<61>;

// The globals of image versions 0 to 2.
struct projectGlobalsStorage_g220_t
{
    uint32_t words[8];
    uint8_t bytes32[26];
    uint16_t word58;
    uint32_t values[40];
};

// The globals of image versions 3 to 13; the later of them carry a
// multi-map and more single bytes behind.
template <size_t Size>
struct projectGlobalsStorage_w39_t
{
    uint32_t version;
    uint8_t bytes4[35];
    uint16_t word39;
    uint32_t values[40];
    uint8_t rest[Size - 201];
};
using projectGlobalsStorage_g217_t = projectGlobalsStorage_w39_t<217>;
using projectGlobalsStorage_g2270_t = projectGlobalsStorage_w39_t<2270>;

// The globals of image versions 14 to 20, the fields where
// projectGlobalsStorage_v11_t (versions 21 on) has its multi-byte ones.
template <size_t Size>
struct projectGlobalsStorage_w41_t
{
    uint32_t version;
    uint8_t bytes4[37];
    uint16_t word41;
    uint32_t values[40];
    uint8_t rest[Size - 203];
};
using projectGlobalsStorage_g2272_t = projectGlobalsStorage_w41_t<2272>;
using projectGlobalsStorage_g2276_t = projectGlobalsStorage_w41_t<2276>;

#pragma pack(pop)

static_assert(sizeof(legacyImageHeader_t) == 8);
static_assert(offsetof(legacyImageNamedHeader_t, name) == 8);
static_assert(sizeof(legacyImageNamedHeader_t) == 24);

static_assert(offsetof(patternTrackStorage_ta_t, word) == 389);
static_assert(offsetof(patternTrackStorage_ta_t, secondWord) == 660);
static_assert(sizeof(patternTrackStorage_ta_t) == 678);
static_assert(offsetof(patternTrackStorage_tb_t, secondWord) == 661);
static_assert(sizeof(patternTrackStorage_tb_t) == 679);
static_assert(offsetof(patternTrackStorage_tc_t, word) == 453);
static_assert(offsetof(patternTrackStorage_tc_t, secondWord) == 725);
static_assert(sizeof(patternTrackStorage_tc_t) == 743);
static_assert(offsetof(patternTrackStorage_td_t, secondWord) == 725);
static_assert(sizeof(patternTrackStorage_td_t) == 745);

static_assert(offsetof(patternStorage_pa_t, table) == 4072);
static_assert(offsetof(patternStorage_pa_t, tail) + offsetof(patternTailStorage_pa_t, word) == 12523);
static_assert(sizeof(patternStorage_pa_t) == 12536);
static_assert(offsetof(patternStorage_pb_t, table) == 4072);
static_assert(offsetof(patternStorage_pb_t, tail) == 12520);
static_assert(sizeof(patternStorage_pb_t) == 12536);
static_assert(offsetof(patternStorage_pc_t, table) == 4078);
static_assert(offsetof(patternStorage_pc_t, tail) == 12526);
static_assert(sizeof(patternStorage_pc_t) == 12542);
static_assert(offsetof(patternStorage_pd_t, table) == 4462);
static_assert(offsetof(patternStorage_pd_t, tail) == 12910);
static_assert(sizeof(patternStorage_pd_t) == 12926);
static_assert(offsetof(patternStorage_pe_t, table) == 4474);
static_assert(offsetof(patternStorage_pe_t, tail) == 12922);
static_assert(offsetof(patternStorage_pe_t, tail) + offsetof(patternTailStorage_pe_t, word) == 12931);
static_assert(sizeof(patternStorage_pe_t) == 12938);

static_assert(offsetof(songStorage_1302_t, values) == 20);
static_assert(offsetof(songStorage_1302_t, entries) == 276);
static_assert(offsetof(songStorage_1302_t, endWords) == 1300);
static_assert(sizeof(songStorage_1302_t) == 1302);
static_assert(sizeof(songStorage_1304_t) == 1304);

static_assert(offsetof(projectSettingsStorage_s36_t, words14) == 14);
static_assert(offsetof(projectSettingsStorage_s36_t, word20) == 20);
static_assert(offsetof(projectSettingsStorage_s36_t, word24) == 24);
static_assert(sizeof(projectSettingsStorage_s36_t) == 36);
static_assert(offsetof(projectSettingsStorage_s32_t, word14) == 14);
static_assert(offsetof(projectSettingsStorage_s32_t, word16) == 16);
static_assert(offsetof(projectSettingsStorage_s32_t, word20) == 20);
static_assert(sizeof(projectSettingsStorage_s32_t) == 32);
static_assert(sizeof(projectSettingsStorage_s60_t) == 60);
static_assert(sizeof(projectSettingsStorage_s61_t) == 61);

static_assert(offsetof(projectGlobalsStorage_g220_t, word58) == 58);
static_assert(offsetof(projectGlobalsStorage_g220_t, values) == 60);
static_assert(sizeof(projectGlobalsStorage_g220_t) == 220);
static_assert(offsetof(projectGlobalsStorage_g217_t, word39) == 39);
static_assert(offsetof(projectGlobalsStorage_g217_t, values) == 41);
static_assert(sizeof(projectGlobalsStorage_g217_t) == 217);
static_assert(sizeof(projectGlobalsStorage_g2270_t) == 2270);
static_assert(offsetof(projectGlobalsStorage_g2272_t, word41) == 41);
static_assert(offsetof(projectGlobalsStorage_g2272_t, values) == 43);
static_assert(sizeof(projectGlobalsStorage_g2272_t) == 2272);
static_assert(sizeof(projectGlobalsStorage_g2276_t) == 2276);
} // namespace linqora::brennic::Brennic
