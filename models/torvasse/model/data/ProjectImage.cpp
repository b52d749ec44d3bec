/*
 * Converts a big-endian project image by reversing the bytes of its multi-byte fields, and tells
 * where its sections lie. The image version picks one row of layouts, and that row expands into an
 * ordered list of runs from which both the section offsets and the conversion are worked out. The
 * swapByteOrder overloads each handle one kind of record, swapping wider fields and copying plain
 * bytes into a record of the same type. The allocating conversion settles the refusal first and
 * only then sizes its buffer, which has one fixed size for every version.
 */
#include "models/torvasse/model/data/ProjectImage.h"

#include "foundation/ByteSwap.h"

#include <algorithm>
#include <array>

namespace linqora::torvasse::Torvasse
{
namespace
{
using foundation::byteswap::copyBytes;
using foundation::byteswap::swapped;
using foundation::layoutOf;
using foundation::SectionLayout;
using foundation::SectionRuns;

constexpr SectionLayout kWord = foundation::kWordSection;

// What an image version chooses; the rest of the image is the same in all.
struct VersionLayouts
{
    SectionLayout pattern;
    SectionLayout kit;
    SectionLayout sound;
    SectionLayout settings;
    SectionLayout globals;
};

// The layouts by the names the unit's table gives them.
constexpr SectionLayout P1 = layoutOf<patternStorage_p1_t>;
constexpr SectionLayout P2 = layoutOf<patternStorage_p2_t>;
constexpr SectionLayout P3 = layoutOf<patternStorage_p3_t>;
constexpr SectionLayout P4 = layoutOf<patternStorage_p4_t>;
constexpr SectionLayout kit0 = layoutOf<kitStorage_v0_t>;
constexpr SectionLayout kit1 = layoutOf<kitStorage_v1_t>;
constexpr SectionLayout kit2 = layoutOf<kitStorage_v2_t>;
constexpr SectionLayout kit3 = layoutOf<kitStorage_v3_t>;
constexpr SectionLayout kit4 = layoutOf<kitStorage_v4_t>;
constexpr SectionLayout kit5 = layoutOf<kitStorage_v5_t>;
constexpr SectionLayout kit6 = layoutOf<kitStorage_v6_t>;
constexpr SectionLayout sound0 = layoutOf<soundStorage_v0_t>;
constexpr SectionLayout sound1 = layoutOf<soundStorage_v1_t>;
constexpr SectionLayout sound2 = layoutOf<soundStorage_v2_t>;
constexpr SectionLayout sound3 = layoutOf<soundStorage_v3_t>;
constexpr SectionLayout sound4 = layoutOf<soundStorage_v4_t>;
constexpr SectionLayout S1 = layoutOf<projectSettingsStorage_s1_t>;
constexpr SectionLayout S2 = layoutOf<projectSettingsStorage_v3_t>;
// globals0 and globals2 name the same layout; version 5 is the only row with a different one,
// globals1.
constexpr SectionLayout globals0 = layoutOf<projectGlobalsStorage_v2_t>;
constexpr SectionLayout globals1 = layoutOf<projectGlobalsStorage_v1_t>;
constexpr SectionLayout globals2 = layoutOf<projectGlobalsStorage_v2_t>;

// One row per image version, 0 to 8.
// clang-format off
constexpr std::array<VersionLayouts, kProjectImageVersions> kVersionLayouts{{
    {P1, kit0, sound0, S1, globals0},
    {P1, kit1, sound1, S1, globals0},
    {P1, kit2, sound2, S1, globals0},
    {P1, kit3, sound3, S1, globals0},
    {P1, kit4, sound3, S2, globals0},
    {P2, kit5, sound3, S2, globals1},
    {P3, kit5, sound3, S2, globals2},
    {P3, kit5, sound3, S2, globals2},
    {P4, kit6, sound4, S2, globals2},
}};
// clang-format on

// The image as runs of sections of one layout each, in their order.
enum RunIndex : size_t
{
    // The enumerators index the list made by runsOf and the offsets computed from it, so their
    // order must match the order of the entries there.
    header,
    patterns, // the work pattern, then the stored ones
    workKit,
    kitWord,
    storedKits,
    songs, // the work song, then the stored ones
    poolWord,
    poolSounds,
    settings,
    globalSlots,
    finalWord,
    // Last on purpose: it is the number of runs, and in the list of starts it is the index of the
    // image's end.
    runCount
};

// Expands a version's layouts into pairs of layout and count. Nothing but the position ties an
// entry to its RunIndex, so a run added or moved here needs the same change in the enum.
constexpr SectionRuns<runCount> runsOf(const VersionLayouts& v)
{
    // Neighbours of one layout share a run: the work pattern and the 128 stored ones make a run of
    // 129. The kits need two runs because a single word stands between the work kit and the stored
    // ones.
    return {{
        {layoutOf<projectImageHeader_t>, 1},
        {v.pattern, 1 + 128},
        {v.kit, 1},
        {kWord, 1},
        {v.kit, 128},
        {layoutOf<songStorage_t>, 1 + 16},
        {kWord, 1},
        {v.sound, 128},
        {v.settings, 1},
        {v.globals, 4},
        {kWord, 1},
    }};
}

// The maximum is taken over all rows because size need not grow with the version number. It can
// run at compile time, which the assertion below depends on.
constexpr size_t largestImage()
{
    size_t largest = 0;
    for (const auto& layouts : kVersionLayouts)
        largest = std::max(largest, foundation::imageSizeOf(runsOf(layouts)));
    return largest;
}
// The test is for equality, so the build stops both when a new row outgrows kProjectImageSize and
// when the constant is larger than any version needs.
static_assert(largestImage() == kProjectImageSize, "the converted image holds the largest version");

// The runs of a version 0..8; nothing for another.
std::optional<SectionRuns<runCount>> runsOfVersion(uint32_t version)
{
    // Must come before the row is indexed, since the number may be one read straight from an
    // image.
    if (version >= kProjectImageVersions)
        return std::nullopt;
    return runsOf(kVersionLayouts[version]);
}
} // namespace

projectImageHeader_t& swapByteOrder(const projectImageHeader_t& s, projectImageHeader_t& d)
{
    d.head = swapped(s.head);
    d.version = swapped(s.version);
    // The last two arguments of copyBytes are a start and an end offset, not a start and a length;
    // this call carries everything from bytes to the end of the record.
    copyBytes(s, d, offsetof(projectImageHeader_t, bytes), sizeof s);
    return d;
}

// The copies and the swaps together must cover the record. Each copy ends at the offset of the
// next swapped field, so a byte field added in between is carried along, while a wider field added
// there would be carried with its bytes unreversed.
template <size_t Rest>
patternTrackTwoWords_t<Rest>& swapByteOrder(const patternTrackTwoWords_t<Rest>& s, patternTrackTwoWords_t<Rest>& d)
{
    using R = patternTrackTwoWords_t<Rest>;
    for (size_t i = 0; i < 64; ++i)
        d.values[i] = swapped(s.values[i]);
    copyBytes(s, d, offsetof(R, bytes), offsetof(R, words));
    d.words[0] = swapped(s.words[0]);
    d.words[1] = swapped(s.words[1]);
    copyBytes(s, d, offsetof(R, rest), sizeof s);
    return d;
}

// The same scheme for tracks with a single word. The number of values is a template argument, so
// the loop bound follows the record type.
template <size_t Values, size_t Rest>
patternTrackOneWord_t<Values, Rest>& swapByteOrder(const patternTrackOneWord_t<Values, Rest>& s,
                                                   patternTrackOneWord_t<Values, Rest>& d)
{
    using R = patternTrackOneWord_t<Values, Rest>;
    for (size_t i = 0; i < Values; ++i)
        d.values[i] = swapped(s.values[i]);
    copyBytes(s, d, offsetof(R, bytes), offsetof(R, word));
    d.word = swapped(s.word);
    copyBytes(s, d, offsetof(R, rest), sizeof s);
    return d;
}

// Carried over whole, with nothing to swap. The overload lets a pattern treat its block like its
// other parts.
patternBlockStorage_t& swapByteOrder(const patternBlockStorage_t& s, patternBlockStorage_t& d)
{
    copyBytes(s, d, 0, sizeof s);
    return d;
}

patternTailStorage_p1_t& swapByteOrder(const patternTailStorage_p1_t& s, patternTailStorage_p1_t& d)
{
    d.words[0] = swapped(s.words[0]);
    d.words[1] = swapped(s.words[1]);
    copyBytes(s, d, offsetof(patternTailStorage_p1_t, bytes), sizeof s);
    return d;
}

// Unlike the p1 tail, this one has another word near its end, so the copy stops there and the last
// byte is assigned separately.
patternTailStorage_p2_t& swapByteOrder(const patternTailStorage_p2_t& s, patternTailStorage_p2_t& d)
{
    d.words[0] = swapped(s.words[0]);
    d.words[1] = swapped(s.words[1]);
    copyBytes(s, d, offsetof(patternTailStorage_p2_t, bytes), offsetof(patternTailStorage_p2_t, word));
    d.word = swapped(s.word);
    d.byte = s.byte;
    return d;
}

// Builds a pattern's conversion from those of its parts. The Track and Tail types select the
// overloads at compile time, so all four pattern layouts share this body.
template <typename Track, typename Tail>
patternStorage_t<Track, Tail>& swapByteOrder(const patternStorage_t<Track, Tail>& s, patternStorage_t<Track, Tail>& d)
{
    // The blocks are packed too (alignment 1), so they bind to references.
    static_assert(alignof(Track) == 1 && alignof(Tail) == 1);
    d.head = swapped(s.head);
    for (size_t t = 0; t < kPatternTracks; ++t)
        swapByteOrder(s.tracks[t], d.tracks[t]);
    swapByteOrder(s.block, d.block);
    swapByteOrder(s.tail, d.tail);
    return d;
}

// The template bodies are in this source file, so other files can link only to the instantiations
// named here. A new track or pattern type needs its own line.
template patternTrackStorage_t1_t& swapByteOrder(const patternTrackStorage_t1_t&, patternTrackStorage_t1_t&);
template patternTrackStorage_t2_t& swapByteOrder(const patternTrackStorage_t2_t&, patternTrackStorage_t2_t&);
template patternTrackStorage_t3_t& swapByteOrder(const patternTrackStorage_t3_t&, patternTrackStorage_t3_t&);
template patternTrackStorage_t4_t& swapByteOrder(const patternTrackStorage_t4_t&, patternTrackStorage_t4_t&);
template patternStorage_p1_t& swapByteOrder(const patternStorage_p1_t&, patternStorage_p1_t&);
template patternStorage_p2_t& swapByteOrder(const patternStorage_p2_t&, patternStorage_p2_t&);
template patternStorage_p3_t& swapByteOrder(const patternStorage_p3_t&, patternStorage_p3_t&);
template patternStorage_p4_t& swapByteOrder(const patternStorage_p4_t&, patternStorage_p4_t&);

songStorage_t& swapByteOrder(const songStorage_t& s, songStorage_t& d)
{
    d.head = swapped(s.head);
    copyBytes(s, d, offsetof(songStorage_t, bytes), offsetof(songStorage_t, values));
    for (size_t i = 0; i < 128; ++i)
        d.values[i] = swapped(s.values[i]);
    // An entry mixes a wider value with two single bytes, so it goes field by field; reversing it
    // as one unit would also move the bytes.
    for (size_t e = 0; e < 256; ++e)
    {
        d.entries[e].value = swapped(s.entries[e].value);
        d.entries[e].bytes[0] = s.entries[e].bytes[0];
        d.entries[e].bytes[1] = s.entries[e].bytes[1];
    }
    d.words[0] = swapped(s.words[0]);
    d.words[1] = swapped(s.words[1]);
    return d;
}

projectSettingsStorage_s1_t& swapByteOrder(const projectSettingsStorage_s1_t& s, projectSettingsStorage_s1_t& d)
{
    using R = projectSettingsStorage_s1_t;
    d.version = swapped(s.version);
    d.word4 = swapped(s.word4);
    copyBytes(s, d, offsetof(R, bytes6), offsetof(R, words12));
    for (size_t i = 0; i < 3; ++i)
        d.words12[i] = swapped(s.words12[i]);
    d.word18 = swapped(s.word18);
    // This copy stops at notCarried and no later step writes that field, so d keeps whatever it
    // held there before the call.
    copyBytes(s, d, offsetof(R, bytes22), offsetof(R, notCarried));
    for (size_t i = 0; i < 512; ++i)
        d.words26[i] = swapped(s.words26[i]);
    copyBytes(s, d, offsetof(R, bytes2074), sizeof s);
    return d;
}

projectGlobalsStorage_v1_t& swapByteOrder(const projectGlobalsStorage_v1_t& s, projectGlobalsStorage_v1_t& d)
{
    using R = projectGlobalsStorage_v1_t;
    d.version = swapped(s.version);
    copyBytes(s, d, offsetof(R, bytes4), offsetof(R, words49));
    d.words49[0] = swapped(s.words49[0]);
    d.words49[1] = swapped(s.words49[1]);
    copyBytes(s, d, offsetof(R, bytes53), sizeof s);
    return d;
}

std::optional<ProjectImageSections> projectImageSections(uint32_t version)
{
    if (version >= kProjectImageVersions)
        return std::nullopt;
    const VersionLayouts& layouts = kVersionLayouts[version];
    // Holds one offset for each run and, at index runCount, the end of the last run, which is the
    // size of the image.
    const auto starts = foundation::startsOf(runsOf(layouts));
    ProjectImageSections s;
    s.version = version;
    s.patternSize = layouts.pattern.size;
    s.workPattern = starts[patterns];
    // The work pattern heads its run, so the stored patterns begin one pattern size further on.
    // The songs below follow the same rule, while the stored kits have a run, and so a start, of
    // their own.
    s.storedPatterns = starts[patterns] + layouts.pattern.size;
    s.kitSize = layouts.kit.size;
    s.workKit = starts[workKit];
    s.kitWord = starts[kitWord];
    s.storedKits = starts[storedKits];
    s.workSong = starts[songs];
    s.storedSongs = starts[songs] + sizeof(songStorage_t);
    s.poolWord = starts[poolWord];
    s.soundSize = layouts.sound.size;
    s.poolSounds = starts[poolSounds];
    s.settingsSize = layouts.settings.size;
    s.settings = starts[settings];
    s.globalSlots = starts[globalSlots];
    s.finalWord = starts[finalWord];
    s.imageSize = starts[runCount];
    return s;
}

// Reads the version from the unconverted bytes, because the layouts needed for converting depend
// on it. The number is not checked against the known versions here.
std::optional<uint32_t> bigEndianProjectImageVersion(std::span<const uint8_t> image)
{
    if (image.size() < kProjectImageVersionOffset + 4)
        return std::nullopt;
    uint32_t version = 0;
    // Builds the number from the most significant byte down, so the result does not depend on the
    // host's byte order: bytes 0, 0, 1, 2 give 258.
    for (size_t i = 0; i < 4; ++i)
        version = (version << 8) | image[kProjectImageVersionOffset + i];
    return version;
}

// An unknown version reaches the shared converter as an empty optional, never as a row index. The
// destination has the fixed size whatever the version.
ProjectImageRefusal convertProjectImage(std::span<const uint8_t> image, uint32_t version,
                                        std::span<uint8_t, kProjectImageSize> destination)
{
    return foundation::convertSectionedImage(image, runsOfVersion(version), destination);
}

ProjectImageConversion convertProjectImage(std::span<const uint8_t> image, uint32_t version)
{
    ProjectImageConversion result;
    result.version = version;
    // Worked out from the size and the version alone, before anything is allocated, so a refused
    // image costs no buffer and comes back with its version and the reason.
    result.refusal = foundation::refusalOf(image.size(), runsOfVersion(version));
    if (result.converted())
    {
        // The resize has to come first: the fixed-size span made below requires exactly
        // kProjectImageSize bytes behind it. The inner call's return value is dropped because the
        // same size and version were checked just above.
        result.image.resize(kProjectImageSize);
        convertProjectImage(image, version, std::span<uint8_t, kProjectImageSize>(result.image));
    }
    return result;
}

ProjectImageConversion convertProjectImage(std::span<const uint8_t> image)
{
    // An image that ends before its version field is refused as too short at once, as there is no
    // version by which to choose layouts; the result's version then keeps its initial value.
    const auto version = bigEndianProjectImageVersion(image);
    if (! version)
    {
        ProjectImageConversion result;
        result.refusal = ProjectImageRefusal::tooShort;
        return result;
    }
    return convertProjectImage(image, *version);
}
} // namespace linqora::torvasse::Torvasse
