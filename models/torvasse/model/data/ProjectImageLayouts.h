#pragma once

// The layouts that only the project image holds, beside the records of
// StorageLayouts.h that it holds too: the image's header, the patterns with
// their track blocks, the songs, the oldest project settings and the middle
// global slot layout. The editor never reads these sections, it only carries
// them over from an old saved state into the current one, so their fields are
// named by their place and width, not by a meaning: only their byte order
// matters. Packed like the other records; the same rules apply (fields by
// value, never through a pointer or a reference).

#include "models/torvasse/model/data/StorageLayouts.h"

#include <cstddef>
#include <cstdint>

namespace linqora::torvasse::Torvasse
{
constexpr int kPatternTracks = 13;

#pragma pack(push, 1)

struct projectImageHeader_t
{
    uint32_t head;
    uint32_t version; // the image's layout version, 0..8
    uint8_t bytes[16];
};

// Track blocks T1 and T2: 64 16-bit fields, then bytes with two 16-bit
// fields among them at +579 and +581. T2 is one byte longer.
template <size_t Rest>
struct patternTrackTwoWords_t
{
    uint16_t values[64];
    uint8_t bytes[451];
    uint16_t words[2];
    uint8_t rest[Rest];
};
using patternTrackStorage_t1_t = patternTrackTwoWords_t<65>;
using patternTrackStorage_t2_t = patternTrackTwoWords_t<66>;

// Track blocks T3 and T4: fewer 16-bit fields up front in T4, and a single
// 16-bit field among the bytes behind them.
template <size_t Values, size_t Rest>
struct patternTrackOneWord_t
{
    uint16_t values[Values];
    uint8_t bytes[451];
    uint16_t word;
    uint8_t rest[Rest];
};
using patternTrackStorage_t3_t = patternTrackOneWord_t<64, 68>;
using patternTrackStorage_t4_t = patternTrackOneWord_t<56, 76>;

// 72 entries of 66 single bytes.
struct patternBlockStorage_t
{
    uint8_t entries[72][66];
};

struct patternTailStorage_p1_t
{
    uint16_t words[2];
    uint8_t bytes[6];
};

// The tail of the pattern layouts P2 to P4.
struct patternTailStorage_p2_t
{
    uint16_t words[2];
    uint8_t bytes[5];
    uint16_t word;
    uint8_t byte;
};

template <typename Track, typename Tail>
struct patternStorage_t
{
    uint32_t head;
    Track tracks[kPatternTracks];
    patternBlockStorage_t block;
    Tail tail;
};
using patternStorage_p1_t = patternStorage_t<patternTrackStorage_t1_t, patternTailStorage_p1_t>;
using patternStorage_p2_t = patternStorage_t<patternTrackStorage_t2_t, patternTailStorage_p2_t>;
using patternStorage_p3_t = patternStorage_t<patternTrackStorage_t3_t, patternTailStorage_p2_t>;
using patternStorage_p4_t = patternStorage_t<patternTrackStorage_t4_t, patternTailStorage_p2_t>;

struct songEntryStorage_t
{
    uint16_t value;
    uint8_t bytes[2];
};

struct songStorage_t
{
    uint32_t head;
    uint8_t bytes[16];
    uint16_t values[128];
    songEntryStorage_t entries[256];
    uint16_t words[2];
};

// The project settings of image versions 0 to 3 (S1); the later ones are
// projectSettingsStorage_v3_t (S2). Its byte +25 is not carried: the
// destination keeps what it held there, zero in a fresh image.
struct projectSettingsStorage_s1_t
{
    uint32_t version;
    uint16_t word4;
    uint8_t bytes6[6];
    uint16_t words12[3];
    uint32_t word18;
    uint8_t bytes22[3];
    uint8_t notCarried;
    uint32_t words26[512];
    uint8_t bytes2074[8];
};

// The global slot of image version 5; versions 0 to 4 and 6 to 8 keep the
// layout of projectGlobalsStorage_v2_t.
struct projectGlobalsStorage_v1_t
{
    uint32_t version;
    uint8_t bytes4[45];
    uint16_t words49[2];
    uint8_t bytes53[27];
};

#pragma pack(pop)

static_assert(sizeof(projectImageHeader_t) == 24);

static_assert(sizeof(patternTrackStorage_t1_t) == 648);
static_assert(offsetof(patternTrackStorage_t1_t, words) == 579);
static_assert(sizeof(patternTrackStorage_t2_t) == 649);
static_assert(sizeof(patternTrackStorage_t3_t) == 649);
static_assert(offsetof(patternTrackStorage_t3_t, word) == 579);
static_assert(sizeof(patternTrackStorage_t4_t) == 641);
static_assert(offsetof(patternTrackStorage_t4_t, word) == 563);

static_assert(sizeof(patternBlockStorage_t) == 4752);
static_assert(sizeof(patternTailStorage_p1_t) == 10);
static_assert(sizeof(patternTailStorage_p2_t) == 12);
static_assert(offsetof(patternTailStorage_p2_t, word) == 9);

static_assert(sizeof(patternStorage_p1_t) == 13190);
static_assert(offsetof(patternStorage_p1_t, block) == 8428);
static_assert(sizeof(patternStorage_p2_t) == 13205);
static_assert(offsetof(patternStorage_p2_t, block) == 8441);
static_assert(offsetof(patternStorage_p2_t, tail) == 13193);
static_assert(sizeof(patternStorage_p3_t) == 13205);
static_assert(sizeof(patternStorage_p4_t) == 13101);
static_assert(offsetof(patternStorage_p4_t, block) == 8337);
static_assert(offsetof(patternStorage_p4_t, tail) == 13089);

static_assert(sizeof(songStorage_t) == 1304);
static_assert(offsetof(songStorage_t, values) == 20);
static_assert(offsetof(songStorage_t, entries) == 276);
static_assert(offsetof(songStorage_t, words) == 1300);

static_assert(sizeof(projectSettingsStorage_s1_t) == 2082);
static_assert(offsetof(projectSettingsStorage_s1_t, word18) == 18);
static_assert(offsetof(projectSettingsStorage_s1_t, notCarried) == 25);
static_assert(offsetof(projectSettingsStorage_s1_t, bytes2074) == 2074);

static_assert(sizeof(projectGlobalsStorage_v1_t) == 80);
static_assert(offsetof(projectGlobalsStorage_v1_t, words49) == 49);
} // namespace linqora::torvasse::Torvasse
