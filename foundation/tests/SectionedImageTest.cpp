// A tiny image of two section layouts in two versions: every section must be
// converted by its own layout's overload (found by argument-dependent lookup)
// at the place the runs before it end, a byte the layout does not carry must
// come out zero, and a refused image must leave the destination alone.

#include "foundation/SectionedImage.h"

#include "foundation/testing/ByteOrderFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace linqora::foundation
{
namespace
{
using testing::Bytes;
using testing::expectedConversion;
using testing::FieldMap;
using testing::patterned;

#pragma pack(push, 1)
// Packed to three bytes. Natural alignment would pad it to four, and the second pair would then
// start at 4 instead of the 3 the cases expect.
struct PairLayout
{
    uint16_t word;
    uint8_t byte;
};

// Packed to six bytes: the word at 0, kept at 4 and notCarried at 5, relative to the record.
struct TaggedLayout
{
    uint32_t word;
    uint8_t kept;
    uint8_t notCarried;
};
#pragma pack(pop)

void swapByteOrder(const PairLayout& source, PairLayout& destination)
{
    destination.word = __builtin_bswap16(source.word);
    destination.byte = source.byte;
}

// Leaves notCarried unassigned on purpose. The zero the test expects there has to come from the
// conversion around this overload, since nothing here writes the byte.
void swapByteOrder(const TaggedLayout& source, TaggedLayout& destination)
{
    destination.word = __builtin_bswap32(source.word);
    destination.kept = source.kept;
}

using TinyRuns = SectionRuns<3>;

constexpr TinyRuns runsOf(size_t pairs, size_t tagged)
{
    // The word section sits between the two record runs, so an image takes 3 * pairs + 4 + 6 *
    // tagged bytes: runsOf(2, 1) gives 6 + 4 + 6 = 16.
    return {{{layoutOf<PairLayout>, pairs}, {kWordSection, 1}, {layoutOf<TaggedLayout>, tagged}}};
}

// Larger than the longest image of the cases, 16 bytes, so the zeroed tail behind the converted
// part is checked too.
constexpr size_t kDestinationSize = 24;

struct VersionCase
{
    std::string name;
    TinyRuns runs;
    // One entry more than there are sections: the last is where the final run ends, which is the
    // image's size.
    std::vector<size_t> starts;
    FieldMap map;
};

// swapped holds pairs of offset and width; notCarried holds half-open ranges, so {15, 16} means
// byte 15 alone.
FieldMap mapOf(size_t size, std::vector<std::pair<size_t, int>> swapped,
               std::vector<std::pair<size_t, size_t>> notCarried)
{
    FieldMap map;
    map.size = size;
    map.swapped = std::move(swapped);
    map.notCarried = std::move(notCarried);
    return map;
}

// The maps are worked out by hand. In the first case the pairs start at 0 and 3, each with a
// two-byte word in front, the lone word lies at 6 and the tagged record at 10. That record's word
// fills 10 to 13, kept is 14, and 15 is the byte that must come out zero.
std::vector<VersionCase> versions()
{
    return {
        {"two pairs, a word, a tagged record",
         runsOf(2, 1),
         {0, 6, 10, 16},
         mapOf(16, {{0, 2}, {3, 2}, {6, 4}, {10, 4}}, {{15, 16}})},
        {"no pairs, a word, two tagged records",
         runsOf(0, 2),
         {0, 0, 4, 16},
         mapOf(16, {{0, 4}, {4, 4}, {10, 4}}, {{9, 10}, {15, 16}})},
        {"one pair, a word, no tagged record", runsOf(1, 0), {0, 3, 7, 7}, mapOf(7, {{0, 2}, {3, 4}}, {})},
    };
}

TEST(SectionedImage, ConvertsEverySectionByItsLayoutWhereTheRunsBeforeItEnd)
{
    for (const auto& v : versions())
    {
        SCOPED_TRACE(v.name);
        const auto starts = startsOf(v.runs);
        EXPECT_EQ(std::vector<size_t>(starts.begin(), starts.end()), v.starts);
        EXPECT_EQ(imageSizeOf(v.runs), v.map.size);

        // A longer image: what lies behind the last section is not carried.
        const Bytes image = patterned(v.map.size + 5);
        // The fill is neither zero nor left to chance, so a byte the conversion forgets to write
        // shows up as 0xEE.
        Bytes destination(kDestinationSize, 0xEE);
        EXPECT_EQ(convertSectionedImage(image, std::optional(v.runs), destination), SectionedImageRefusal::none);
        Bytes expected = expectedConversion(Bytes(image.begin(), image.begin() + v.map.size), v.map);
        // Behind the version's own size the whole destination must be zero, although the image
        // goes on for five more bytes.
        expected.resize(kDestinationSize, 0);
        EXPECT_EQ(destination, expected);
    }
}

TEST(SectionedImage, ARefusedImageLeavesTheDestinationAlone)
{
    struct Case
    {
        std::string name;
        size_t size;
        std::optional<TinyRuns> runs;
        SectionedImageRefusal refusal;
    };
    // Both 16-byte versions are met with too little, 15 bytes and none at all, while 7 bytes are
    // exactly 3 + 4 and must pass.
    const std::vector<Case> cases = {
        {"unknown version", 40, std::nullopt, SectionedImageRefusal::unknownVersion},
        {"one byte short", 15, runsOf(2, 1), SectionedImageRefusal::tooShort},
        {"empty", 0, runsOf(0, 2), SectionedImageRefusal::tooShort},
        {"exactly the version's size", 7, runsOf(1, 0), SectionedImageRefusal::none},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes image = patterned(c.size);
        // Taking the pattern from its second byte on keeps the destination from starting out as
        // the image's own pattern at the same offsets.
        const Bytes untouched = patterned(kDestinationSize + 1);
        Bytes destination(untouched.begin() + 1, untouched.end());
        const Bytes before = destination;
        EXPECT_EQ(refusalOf(c.size, c.runs), c.refusal);
        EXPECT_EQ(convertSectionedImage(image, c.runs, destination), c.refusal);
        if (c.refusal != SectionedImageRefusal::none)
            EXPECT_EQ(destination, before);
        else
            EXPECT_NE(destination, before);
    }
}
} // namespace
} // namespace linqora::foundation
