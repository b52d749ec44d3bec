/*
 * Converts the byte order of a whole legacy image, and works out where its sections lie, from one
 * table row per image version. The row names the layouts and runsOf turns them into counted runs
 * in image order; the section lookup and the whole-image conversion both build on those runs, so
 * they cannot disagree about where a block starts. The swapByteOrder overloads handle one block
 * each through shared templates. A version must be checked against kLegacyImageVersions before it
 * reaches the table. Blocks keep their layout and version throughout: only byte order changes
 * here, and upgrading is a separate matter.
 */
#include "models/brennic/model/data/LegacyImage.h"

#include "foundation/ByteSwap.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace linqora::brennic::Brennic
{
namespace
{
using foundation::kWordSection;
using foundation::layoutOf;
using foundation::SectionLayout;
using foundation::SectionRuns;

// Source and destination may be one object, so every overload builds its
// result in a local copy of the source and writes it at the end.
using foundation::byteswap::copyOf;
using foundation::byteswap::swapped;

// Gap, Middle and Rest only size the stretches between the swapped fields, so one body serves the
// four track layouts. Those stretches come across with the copy in their source order; a
// multi-byte field added to the layout needs its own line here or it stays unswapped.
template <size_t Gap, size_t Middle, size_t Rest>
patternTrackStorage_t<Gap, Middle, Rest> swappedTrack(const patternTrackStorage_t<Gap, Middle, Rest>& source)
{
    auto out = copyOf(source);
    for (size_t i = 0; i < 64; ++i)
        out.values[i] = swapped(source.values[i]);
    out.word = swapped(source.word);
    out.secondWord = swapped(source.secondWord);
    return out;
}

// The tail overloads are picked by the type of source.tail in swapPattern, so a pattern layout
// with a new kind of tail needs an overload here before it can be swapped.
patternTailStorage_pa_t swappedTail(const patternTailStorage_pa_t& source)
{
    auto out = copyOf(source);
    out.word = swapped(source.word);
    return out;
}

template <size_t Rest>
patternTailStorage_t<Rest> swappedTail(const patternTailStorage_t<Rest>& source)
{
    auto out = copyOf(source);
    out.words[0] = swapped(source.words[0]);
    out.words[1] = swapped(source.words[1]);
    return out;
}

// Has both the pair of words and a single word to swap, which is why the Rest template above
// cannot take it.
patternTailStorage_pe_t swappedTail(const patternTailStorage_pe_t& source)
{
    auto out = copyOf(source);
    out.words[0] = swapped(source.words[0]);
    out.words[1] = swapped(source.words[1]);
    out.word = swapped(source.word);
    return out;
}

// Track and Tail are deduced from the pattern type, and both arguments must be of the same layout:
// this never turns one pattern version into another. The destination is assigned only once the
// head, all tracks and the tail are done, so converting a pattern in place works.
template <typename Track, typename Tail>
void swapPattern(const patternStorage_t<Track, Tail>& source, patternStorage_t<Track, Tail>& destination)
{
    // The blocks are packed too (alignment 1), so they bind to references.
    static_assert(alignof(Track) == 1 && alignof(Tail) == 1);
    auto out = copyOf(source);
    out.head = swapped(source.head);
    for (int t = 0; t < kPatternTracks; ++t)
        out.tracks[t] = swappedTrack(source.tracks[t]);
    out.tail = swappedTail(source.tail);
    destination = out;
}

// EndWords is the number of words in endWords, the one thing that differs between the song
// layouts, so the loop over them follows the type instead of a fixed count.
template <size_t EndWords>
void swapSong(const songStorage_t<EndWords>& source, songStorage_t<EndWords>& destination)
{
    auto out = copyOf(source);
    out.head = swapped(source.head);
    for (size_t i = 0; i < 128; ++i)
        out.values[i] = swapped(source.values[i]);
    for (size_t i = 0; i < EndWords; ++i)
        out.endWords[i] = swapped(source.endWords[i]);
    destination = out;
}

// Size sets the full length of the block while the swapped fields keep their names, so the longer
// settings layouts share this body and their additional bytes are carried unswapped.
template <size_t Size>
void swapSettings(const projectSettingsStorage_w14_t<Size>& source, projectSettingsStorage_w14_t<Size>& destination)
{
    auto out = copyOf(source);
    out.version = swapped(source.version);
    out.word4 = swapped(source.word4);
    out.word14 = swapped(source.word14);
    out.word16 = swapped(source.word16);
    out.word20 = swapped(source.word20);
    destination = out;
}

// Fills in only the values of a copy the caller has already made; the caller still swaps its own
// words and writes the destination. It reads from source, not from out, so each value is turned
// exactly once.
template <typename Globals>
void swapGlobalsValues(const Globals& source, Globals& out)
{
    for (size_t i = 0; i < 40; ++i)
        out.values[i] = swapped(source.values[i]);
}

template <size_t Size>
void swapGlobals(const projectGlobalsStorage_w39_t<Size>& source, projectGlobalsStorage_w39_t<Size>& destination)
{
    auto out = copyOf(source);
    out.version = swapped(source.version);
    out.word39 = swapped(source.word39);
    swapGlobalsValues(source, out);
    destination = out;
}

// Separate from the overload above because the word beside the values is a different member,
// word41 instead of word39; the version and the values are treated alike.
template <size_t Size>
void swapGlobals(const projectGlobalsStorage_w41_t<Size>& source, projectGlobalsStorage_w41_t<Size>& destination)
{
    auto out = copyOf(source);
    out.version = swapped(source.version);
    out.word41 = swapped(source.word41);
    swapGlobalsValues(source, out);
    destination = out;
}

// The layouts by the names the unit's table gives them.
constexpr SectionLayout H8 = layoutOf<legacyImageHeader_t>;
constexpr SectionLayout H24 = layoutOf<legacyImageNamedHeader_t>;
constexpr SectionLayout PA = layoutOf<patternStorage_pa_t>;
constexpr SectionLayout PB = layoutOf<patternStorage_pb_t>;
constexpr SectionLayout PC = layoutOf<patternStorage_pc_t>;
constexpr SectionLayout PD = layoutOf<patternStorage_pd_t>;
constexpr SectionLayout PE = layoutOf<patternStorage_pe_t>;
constexpr SectionLayout song1302 = layoutOf<songStorage_1302_t>;
constexpr SectionLayout song1304 = layoutOf<songStorage_1304_t>;
constexpr SectionLayout S36 = layoutOf<projectSettingsStorage_s36_t>;
constexpr SectionLayout S32 = layoutOf<projectSettingsStorage_s32_t>;
constexpr SectionLayout S60 = layoutOf<projectSettingsStorage_s60_t>;
constexpr SectionLayout S61 = layoutOf<projectSettingsStorage_s61_t>;
constexpr SectionLayout S62 = layoutOf<projectSettingsStorage_v5_t>;
constexpr SectionLayout G220 = layoutOf<projectGlobalsStorage_g220_t>;
constexpr SectionLayout G217 = layoutOf<projectGlobalsStorage_g217_t>;
constexpr SectionLayout G2270 = layoutOf<projectGlobalsStorage_g2270_t>;
constexpr SectionLayout G2272 = layoutOf<projectGlobalsStorage_g2272_t>;
constexpr SectionLayout G2276 = layoutOf<projectGlobalsStorage_g2276_t>;
constexpr SectionLayout G2277 = layoutOf<projectGlobalsStorage_v11_t>;

// The kit layout of each kit version 0..11 and the sound layout of each
// sound version 0..6.
constexpr std::array<SectionLayout, kCurrentKitVersion + 1> kKitLayouts{
    layoutOf<kitStorage_v0_t>, layoutOf<kitStorage_v1_t>, layoutOf<kitStorage_v2_t>, layoutOf<kitStorage_v3_t>,
    layoutOf<kitStorage_v4_t>, layoutOf<kitStorage_v5_t>, layoutOf<kitStorage_v6_t>, layoutOf<kitStorage_v7_t>,
    layoutOf<kitStorage_v8_t>, layoutOf<kitStorage_v9_t>, layoutOf<kitStorage_v10_t>, layoutOf<kitStorage_v11_t>,
};
// Indexed by the sound version itself, so the order matters and a new sound version must be
// appended together with a larger array size.
constexpr std::array<SectionLayout, 7> kSoundLayouts{
    layoutOf<soundStorage_v0_t>, layoutOf<soundStorage_v1_t>, layoutOf<soundStorage_v2_t>, layoutOf<soundStorage_v3_t>,
    layoutOf<soundStorage_v4_t>, layoutOf<soundStorage_v5_t>, layoutOf<soundStorage_v6_t>,
};

// What an image version chooses; the rest of the image is the same in all.
struct VersionLayouts
{
    SectionLayout header;
    SectionLayout pattern;
    // Index into kKitLayouts, used for the first kit and for the 128 others alike.
    uint32_t kitVersion;
    SectionLayout song;
    // Index into kSoundLayouts for the 128 sounds outside the kits. It keeps pace with the sounds
    // inside the row's kits: image version 6 has kit version 3 but sound version 2, because the
    // kit step to 3 copies its sounds unchanged.
    uint32_t soundVersion;
    SectionLayout settings;
    SectionLayout globals;
};

// One row per image version, 0 to 22.
// clang-format off
constexpr std::array<VersionLayouts, kLegacyImageVersions> kVersionLayouts{{
    {H8,  PA, 0,  song1302, 0, S36, G220},
    {H8,  PA, 0,  song1302, 0, S36, G220},
    {H8,  PA, 1,  song1302, 1, S36, G220},
    {H8,  PA, 2,  song1302, 2, S36, G217},
    {H8,  PA, 2,  song1302, 2, S36, G217},
    {H8,  PA, 2,  song1304, 2, S32, G217},
    {H8,  PA, 3,  song1304, 2, S32, G217},
    {H8,  PB, 3,  song1304, 2, S32, G217},
    {H24, PC, 4,  song1304, 3, S32, G217},
    {H24, PC, 5,  song1304, 4, S32, G217},
    {H24, PC, 5,  song1304, 4, S60, G217},
    {H24, PC, 5,  song1304, 4, S60, G2270},
    {H24, PC, 5,  song1304, 4, S61, G2270},
    {H24, PC, 5,  song1304, 4, S61, G2270},
    {H24, PC, 5,  song1304, 4, S61, G2272},
    {H24, PC, 6,  song1304, 5, S61, G2272},
    {H24, PD, 7,  song1304, 5, S61, G2272},
    {H24, PD, 8,  song1304, 5, S62, G2272},
    {H24, PD, 9,  song1304, 5, S62, G2272},
    {H24, PE, 10, song1304, 5, S62, G2272},
    {H24, PE, 10, song1304, 5, S62, G2276},
    {H24, PE, 10, song1304, 5, S62, G2277},
    {H24, PE, 11, song1304, 6, S62, G2277},
}};
// clang-format on

// The image as runs of sections of one layout each, in their order.
enum RunIndex : size_t
{
    // These are positions in the list runsOf returns and in the starts computed from it.
    // Reordering one without the other would silently pair a name with the wrong section.
    header,
    patterns,
    firstKit,
    kitWord, // none before version 5
    kits,
    songs,
    poolWord,
    sounds,
    settings,
    globals,
    finalWord,
    // Also a valid index into the starts: the entry behind the last run is the end of the image,
    // and so its size.
    runCount
};

// Does no range check, so the version must be below kLegacyImageVersions. The kits are split into
// 1 and 128 because a word may stand between them; where its count is 0, the run stays in the list
// to keep the later indices fixed, and the 128 kits follow the first one directly.
constexpr SectionRuns<runCount> runsOf(uint32_t version)
{
    const VersionLayouts& v = kVersionLayouts[version];
    const SectionLayout kit = kKitLayouts[v.kitVersion];
    return {{
        {v.header, 1},
        {v.pattern, 129},
        {kit, 1},
        {kWordSection, version >= kFirstLegacyImageVersionWithKitWord ? 1u : 0u},
        {kit, 128},
        {v.song, 17},
        {kWordSection, 1},
        {kSoundLayouts[v.soundVersion], 128},
        {v.settings, 1},
        {v.globals, 4},
        {kWordSection, 1},
    }};
}

// Looks at every version because a newer image need not be larger: from image version 14 to 15 the
// kit shrinks from 2355 to 2327 bytes, which over 129 kits takes away 3612 bytes. Running at
// compile time over the whole table, it also stops the build when a row names a kit or sound
// version outside its array.
constexpr size_t largestImage()
{
    size_t largest = 0;
    for (uint32_t version = 0; version < kLegacyImageVersions; ++version)
        largest = std::max(largest, foundation::imageSizeOf(runsOf(version)));
    return largest;
}
static_assert(largestImage() == kLegacyImageSize, "the converted image holds the largest version");

// The checked way into runsOf for a version read from an image, which may be any 32-bit number.
std::optional<SectionRuns<runCount>> runsOfVersion(uint32_t version)
{
    if (version >= kLegacyImageVersions)
        return std::nullopt;
    return runsOf(version);
}
} // namespace

void swapByteOrder(const legacyImageHeader_t& source, legacyImageHeader_t& destination)
{
    auto out = copyOf(source);
    out.head = swapped(source.head);
    out.version = swapped(source.version);
    destination = out;
}

void swapByteOrder(const legacyImageNamedHeader_t& source, legacyImageNamedHeader_t& destination)
{
    auto out = copyOf(source);
    out.head = swapped(source.head);
    out.version = swapped(source.version);
    destination = out;
}

void swapByteOrder(const patternTrackStorage_ta_t& source, patternTrackStorage_ta_t& destination)
{
    destination = swappedTrack(source);
}

void swapByteOrder(const patternTrackStorage_tb_t& source, patternTrackStorage_tb_t& destination)
{
    destination = swappedTrack(source);
}

void swapByteOrder(const patternTrackStorage_tc_t& source, patternTrackStorage_tc_t& destination)
{
    destination = swappedTrack(source);
}

void swapByteOrder(const patternTrackStorage_td_t& source, patternTrackStorage_td_t& destination)
{
    destination = swappedTrack(source);
}

void swapByteOrder(const patternStorage_pa_t& source, patternStorage_pa_t& destination)
{
    swapPattern(source, destination);
}

void swapByteOrder(const patternStorage_pb_t& source, patternStorage_pb_t& destination)
{
    swapPattern(source, destination);
}

void swapByteOrder(const patternStorage_pc_t& source, patternStorage_pc_t& destination)
{
    swapPattern(source, destination);
}

void swapByteOrder(const patternStorage_pd_t& source, patternStorage_pd_t& destination)
{
    swapPattern(source, destination);
}

void swapByteOrder(const patternStorage_pe_t& source, patternStorage_pe_t& destination)
{
    swapPattern(source, destination);
}

void swapByteOrder(const songStorage_1302_t& source, songStorage_1302_t& destination)
{
    swapSong(source, destination);
}

void swapByteOrder(const songStorage_1304_t& source, songStorage_1304_t& destination)
{
    swapSong(source, destination);
}

// Written out by itself because this layout has three words in words14 and a further word24, where
// the other settings have word14 and word16.
void swapByteOrder(const projectSettingsStorage_s36_t& source, projectSettingsStorage_s36_t& destination)
{
    auto out = copyOf(source);
    out.version = swapped(source.version);
    out.word4 = swapped(source.word4);
    for (size_t i = 0; i < 3; ++i)
        out.words14[i] = swapped(source.words14[i]);
    out.word20 = swapped(source.word20);
    out.word24 = swapped(source.word24);
    destination = out;
}

void swapByteOrder(const projectSettingsStorage_s32_t& source, projectSettingsStorage_s32_t& destination)
{
    swapSettings(source, destination);
}

void swapByteOrder(const projectSettingsStorage_s60_t& source, projectSettingsStorage_s60_t& destination)
{
    swapSettings(source, destination);
}

void swapByteOrder(const projectSettingsStorage_s61_t& source, projectSettingsStorage_s61_t& destination)
{
    swapSettings(source, destination);
}

// Swaps eight words and word58 where the other globals have a version and one single word, so only
// the loop over the values can be shared.
void swapByteOrder(const projectGlobalsStorage_g220_t& source, projectGlobalsStorage_g220_t& destination)
{
    auto out = copyOf(source);
    for (size_t i = 0; i < 8; ++i)
        out.words[i] = swapped(source.words[i]);
    out.word58 = swapped(source.word58);
    swapGlobalsValues(source, out);
    destination = out;
}

void swapByteOrder(const projectGlobalsStorage_g217_t& source, projectGlobalsStorage_g217_t& destination)
{
    swapGlobals(source, destination);
}

void swapByteOrder(const projectGlobalsStorage_g2270_t& source, projectGlobalsStorage_g2270_t& destination)
{
    swapGlobals(source, destination);
}

void swapByteOrder(const projectGlobalsStorage_g2272_t& source, projectGlobalsStorage_g2272_t& destination)
{
    swapGlobals(source, destination);
}

void swapByteOrder(const projectGlobalsStorage_g2276_t& source, projectGlobalsStorage_g2276_t& destination)
{
    swapGlobals(source, destination);
}

// Gives the byte offsets, block sizes and inner versions a reader needs to find each block, or
// nothing for a version outside the table. For runs of several blocks the offset is that of the
// first; block i lies i times the block size further on.
std::optional<LegacyImageSections> legacyImageSections(uint32_t version)
{
    if (version >= kLegacyImageVersions)
        return std::nullopt;
    const VersionLayouts& layouts = kVersionLayouts[version];
    const auto runs = runsOf(version);
    const auto starts = foundation::startsOf(runs);
    LegacyImageSections s;
    s.version = version;
    s.headerSize = layouts.header.size;
    s.patternSize = layouts.pattern.size;
    s.patterns = starts[patterns];
    s.kitVersion = layouts.kitVersion;
    s.kitSize = runs[firstKit].layout.size;
    s.firstKit = starts[firstKit];
    // Set only when the word exists. An empty run still has a start, the same as that of the kits,
    // and handing it out would make the first bytes of a kit look like the word.
    if (runs[kitWord].count != 0)
        s.kitWord = starts[kitWord];
    s.kits = starts[kits];
    s.songSize = layouts.song.size;
    s.songs = starts[songs];
    s.poolWord = starts[poolWord];
    s.soundVersion = layouts.soundVersion;
    s.soundSize = runs[sounds].layout.size;
    s.sounds = starts[sounds];
    s.settingsSize = layouts.settings.size;
    s.settings = starts[settings];
    s.globalsSize = layouts.globals.size;
    s.globals = starts[globals];
    s.finalWord = starts[finalWord];
    s.imageSize = starts[runCount];
    return s;
}

// The destination has the fixed size of the largest version, whatever the source holds; the
// version read from the source decides which runs are converted.
LegacyImageRefusal convertByteOrderByVersion(std::span<const uint8_t> source,
                                             std::span<uint8_t, kLegacyImageSize> destination)
{
    // Must come before the version is read, or the copy would run past the end of a short source.
    // It only ensures that the version word is there, not that the image is complete.
    if (source.size() < kLegacyImageVersionOffset + sizeof(uint32_t))
        return LegacyImageRefusal::tooShort;
    // Taken as the bytes lie, without a swap, so the source's version has to be in host order:
    // with its bytes reversed, 22 would read as 0x16000000 and match no row. The offset is the
    // same for both header layouts, since which one applies is known only after this read. The
    // copy avoids an unaligned access.
    uint32_t version;
    std::memcpy(&version, source.data() + kLegacyImageVersionOffset, sizeof version);
    // An unknown version is passed on as an empty optional, so this call's result is also the
    // answer for that case.
    return foundation::convertSectionedImage(source, runsOfVersion(version), destination);
}
} // namespace linqora::brennic::Brennic
