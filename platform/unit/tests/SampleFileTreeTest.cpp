// The sample file system every model's simulated unit answers from its own
// node table: here a table of other names, numbers and depth than any
// model's, with a file listed before a folder and a directory whose parent
// is not in the table, so that an answer taken from the wrong place shows.

#include "platform/unit/SampleFileTree.h"

#include "platform/unit/RecordBytes.h"
#include "platform/unit/UnitBulkLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace linqora::unit
{
namespace
{
using Bytes = std::vector<uint8_t>;
using Node = SampleFileTree::Node;

// Short names for the two node kinds that the tables and the expectations below share.
constexpr uint8_t kFile = SampleFileTree::kFileNode;
constexpr uint8_t kDirectory = SampleFileTree::kDirectoryNode;

// 10 is listed in 9, which the table does not hold: its listing has no
// parent link. 11 and 12 are listed in 10, 13 and 14 in 11.
constexpr std::array<Node, 5> kNodes{{
    {10, kDirectory, 9, 0, 0, "TOP"},
    {12, kFile, 10, 0xA0000012, 1000, "ONE.WAV"},
    {11, kDirectory, 10, 0, 0, "SUB"},
    {13, kFile, 11, 0xA0000013, 2000, "TWO.WAV"},
    {14, kFile, 11, 0xA0000014, 3000, "A LONGER NAME.WAV"},
}};
// Built with the default record numbers, which the read and slot tests below use as 30 to 34. The
// tree refers to kNodes instead of copying it, as the lookups compare returned pointers with
// addresses in that array, so the table must outlive the tree.
constexpr SampleFileTree kTree{kNodes};

// The same nodes, 13 a stereo file, under other numbers and in the form that
// tells a file's channels.
constexpr std::array<Node, 5> kChannelNodes{{
    {10, kDirectory, 9, 0, 0, "TOP"},
    {12, kFile, 10, 0xA0000012, 1000, "ONE.WAV"},
    {11, kDirectory, 10, 0, 0, "SUB"},
    {13, kFile, 11, 0xA0000013, 2000, "TWO.WAV", true},
    {14, kFile, 11, 0xA0000014, 3000, "A LONGER NAME.WAV"},
}};
// In order: information by key, waveform, information by node, directory listing and slot
// assignment, then the flag that selects the form with channels. None of the numbers equals a
// default one, so an answer under a default number would show.
constexpr SampleFileTree::Records kChannelRecords{50, 51, 52, 53, 54, true};
constexpr SampleFileTree kChannelTree{kChannelNodes, kChannelRecords};

// Reads the four bytes from `at`, most significant first. The length is not checked here, so
// callers make sure that `at + 4` lies within the bytes.
uint32_t word(const Bytes& bytes, size_t at)
{
    return bigEndian32(&bytes[at]);
}

// The fields of a listing entry that the tests compare. An entry takes 18 bytes, and its bytes 12
// to 15 and 17 are not decoded here.
struct Entry
{
    uint32_t number;
    uint32_t hash;
    uint32_t size;
    uint8_t kind;
};

// Decodes as many entries as the listing's second word counts. That count is taken as it stands,
// so the listing must be long enough to hold them.
std::vector<Entry> entriesOf(const Bytes& listing)
{
    std::vector<Entry> entries;
    for (uint32_t n = 0; n < word(listing, 4); ++n)
    {
        // The entries follow two header words, the directory's number and the count. Entry 1
        // starts at 8 + 18 = 26, with its kind at byte 42.
        const size_t at = 8 + 18 * n;
        entries.push_back({word(listing, at), word(listing, at + 4), word(listing, at + 8), listing[at + 16]});
    }
    return entries;
}

// Packs a read request whose header gives the payload's length in bytes. The payload comes as raw
// bytes, not as words, so that a case can also send none or a word cut short.
AsyncPacket request(uint8_t type, const Bytes& words)
{
    Bytes bytes = AsyncPacket::makeHeader(1, 5, 0, UnitBulkLink::kCommandReadRequest, type, 0,
                                          static_cast<uint16_t>(words.size()));
    bytes.insert(bytes.end(), words.begin(), words.end());
    return AsyncPacket::fromBytes(std::move(bytes));
}

// Lays the words end to end, most significant byte first: {0xA0000013, 2000} becomes A0 00 00 13
// 00 00 07 D0. The buffer grows by four bytes before each write, as the word is put into its last
// four.
Bytes words32(std::initializer_list<uint32_t> words)
{
    Bytes bytes;
    for (const uint32_t w : words)
    {
        bytes.resize(bytes.size() + 4);
        putBigEndian32(&bytes[bytes.size() - 4], w);
    }
    return bytes;
}

// Both forms of file information begin alike, {node, hash, size, 0}, and
// end in the name's length and the name, from `nameAt` on.
void expectInformationOf(const Bytes& bytes, const Node& node, size_t nameAt)
{
    EXPECT_EQ(word(bytes, 0), node.number);
    EXPECT_EQ(word(bytes, 4), node.hash);
    EXPECT_EQ(word(bytes, 8), node.size);
    EXPECT_EQ(word(bytes, 12), 0u);
    const std::string name(node.name);
    // Stops this helper before the name is read past the end. With nameAt 16, "ONE.WAV" has its
    // length, 7, at byte 16 and its letters at bytes 17 to 23.
    ASSERT_GE(bytes.size(), nameAt + 1 + name.size());
    EXPECT_EQ(bytes[nameAt], name.size());
    const auto first = bytes.begin() + static_cast<long>(nameAt + 1);
    EXPECT_EQ(std::string(first, first + static_cast<long>(name.size())), name);
}

TEST(SampleFileTree, EveryUnitsTableHasItsFilesInTheTopBesideItsFolder)
{
    constexpr auto nodes = SampleFileTree::unitNodes("FOLDER", {
        {0xB0000001, 100, "FIRST.WAV"},
        {0xB0000002, 200, "SECOND.WAV", true},
        {0xB0000003, 300, "THIRD.WAV"},
    });
    // The three fixed directories and the three files given.
    static_assert(nodes.size() == 6);
    const std::vector<std::tuple<uint32_t, uint8_t, uint32_t, std::string>> tops{
        {1, kDirectory, 0, "ROOT"}, {2, kDirectory, 1, "SAMPLES"}, {3, kDirectory, 2, "FOLDER"}};
    for (size_t n = 0; n < tops.size(); ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(std::make_tuple(nodes[n].number, nodes[n].kind, nodes[n].directory, std::string(nodes[n].name)),
                  tops[n]);
        // Directories carry no key: hash and size are both zero.
        EXPECT_EQ(nodes[n].hash + nodes[n].size, 0u);
    }
    // Files start at index 3 with number 4, so a number is its index plus one. Index 4, for
    // example, is node 5 with hash 0xB0000002 and size 200, the one file given as stereo.
    for (size_t n = 3; n < nodes.size(); ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(nodes[n].number, n + 1);
        EXPECT_EQ(nodes[n].kind, kFile);
        EXPECT_EQ(nodes[n].directory, 2u);
        EXPECT_EQ(nodes[n].hash, 0xB0000000 + n - 2);
        EXPECT_EQ(nodes[n].size, 100 * (n - 2));
        EXPECT_EQ(nodes[n].stereo, n == 4);
    }
    EXPECT_EQ(std::string(nodes[5].name), "THIRD.WAV");
}

TEST(SampleFileTree, FindsNodesByNumberAndFilesByTheirWholeKey)
{
    EXPECT_EQ(kTree.nodes().size(), kNodes.size());
    // Compares addresses, not contents: the lookup must return the table's own node. Node 11
    // stands at index 2 because the table is not sorted by number.
    EXPECT_EQ(kTree.nodeNumbered(11), &kNodes[2]);
    EXPECT_EQ(kTree.nodeNumbered(9), nullptr);
    EXPECT_EQ(kTree.fileWithKey(0xA0000013, 2000), &kNodes[3]);
    EXPECT_EQ(kTree.fileWithKey(0xA0000013, 2001), nullptr);
    // 1000 is the size of another file in the table, so hash and size must match in the same node.
    EXPECT_EQ(kTree.fileWithKey(0xA0000013, 1000), nullptr);
    // A directory has no key, even one of zeros.
    EXPECT_EQ(kTree.fileWithKey(0, 0), nullptr);
}

TEST(SampleFileTree, FileInformationCarriesTheNodeTheKeyAndTheName)
{
    // Directories are included: information can be built for any node, with zeros for a
    // directory's hash and size.
    for (const Node& node : kNodes)
    {
        SCOPED_TRACE(node.name);
        const Bytes bytes = kTree.fileInfoOf(node);
        ASSERT_EQ(bytes.size(), SampleFileTree::kFileInfoBytes);
        expectInformationOf(bytes, node, 16);
        // The name starts at byte 17, after its length. The 17 letters of "A LONGER NAME.WAV" end
        // at byte 33, and from byte 34 on the count of zeros must equal the count of bytes left.
        const size_t named = 17 + std::string(node.name).size();
        EXPECT_EQ(std::count(bytes.begin() + static_cast<long>(named), bytes.end(), 0),
                  static_cast<long>(bytes.size() - named));
    }
}

TEST(SampleFileTree, AWaveformDecaysFromAPeakLowerForEachLaterFile)
{
    // The table's first file peaks at 127, each later number 16 lower.
    const std::vector<std::pair<const Node*, int>> cases{{&kNodes[1], 127}, {&kNodes[3], 111}, {&kNodes[4], 95}};
    for (const auto& [file, peak] : cases)
    {
        SCOPED_TRACE(file->name);
        const Bytes bytes = kTree.waveformOf(*file);
        ASSERT_EQ(bytes.size(), SampleFileTree::kWaveformBytes);
        EXPECT_EQ(word(bytes, 0), file->number);
        EXPECT_EQ(word(bytes, 4), file->hash);
        EXPECT_EQ(word(bytes, 8), file->size);
        for (size_t k = 0; k < 360; ++k)
        {
            // Integer division cuts the fraction off: for a peak of 127, k = 0 gives 127, k = 180
            // gives 63 and k = 359 gives 0.
            const int level = peak * static_cast<int>(360 - k) / 360;
            ASSERT_EQ(static_cast<int8_t>(bytes[16 + k]), level) << k;
            // The lower half follows the 360 upper values and mirrors them. The cast to int8_t is
            // needed because the bytes are unsigned: -127 is stored as 0x81.
            ASSERT_EQ(static_cast<int8_t>(bytes[16 + 360 + k]), -level) << k;
        }
        // The 16 header bytes and two runs of 360 values end at byte 736; the rest is zero.
        EXPECT_EQ(std::count(bytes.begin() + 16 + 720, bytes.end(), 0), static_cast<long>(bytes.size() - 736));
    }
}

TEST(SampleFileTree, AListingHasItsParentLinkFirstThenWhatItHoldsInTableOrder)
{
    const auto top = kTree.listingOf(10);
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), SampleFileTree::kDirectoryBytes);
    EXPECT_EQ(word(*top, 0), 10u);
    // The parent is not in the table: no link to it.
    const auto topEntries = entriesOf(*top);
    ASSERT_EQ(topEntries.size(), 2u);
    // The file comes before the folder although its number is higher, since entries keep the
    // table's order.
    EXPECT_EQ(topEntries[0].number, 12u);
    EXPECT_EQ(topEntries[0].hash, 0xA0000012u);
    EXPECT_EQ(topEntries[0].size, 1000u);
    EXPECT_EQ(topEntries[0].kind, kFile);
    EXPECT_EQ(topEntries[1].number, 11u);
    EXPECT_EQ(topEntries[1].kind, kDirectory);

    const auto sub = kTree.listingOf(11);
    ASSERT_TRUE(sub);
    EXPECT_EQ(word(*sub, 0), 11u);
    const auto subEntries = entriesOf(*sub);
    ASSERT_EQ(subEntries.size(), 3u);
    // Node 10 is in the table, so this listing starts with a link to it. The link has a kind of
    // its own, not the directory kind, and no key.
    EXPECT_EQ(subEntries[0].number, 10u);
    EXPECT_EQ(subEntries[0].hash, 0u);
    EXPECT_EQ(subEntries[0].size, 0u);
    EXPECT_EQ(subEntries[0].kind, SampleFileTree::kParentLink);
    EXPECT_EQ(subEntries[1].number, 13u);
    EXPECT_EQ(subEntries[2].number, 14u);
    EXPECT_EQ(subEntries[2].size, 3000u);
    // Past the entries, nothing.
    EXPECT_EQ(std::count(sub->begin() + 8 + 3 * 18, sub->end(), 0), static_cast<long>(sub->size() - 8 - 3 * 18));

    // A file, or a number the table does not hold, has no listing.
    EXPECT_FALSE(kTree.listingOf(12));
    // Node 10 names 9 as its parent, but that alone gives 9 no listing.
    EXPECT_FALSE(kTree.listingOf(9));
}

TEST(SampleFileTree, ReadsAreAnsweredFromTheirWordsOrRefused)
{
    struct Case
    {
        const char* label;
        uint8_t type;
        Bytes words;
        // The expected bytes come from the tree's own builders, whose contents the tests above
        // check; here it matters which node and which record a request selects.
        std::optional<Bytes> answer; // none: refused
    };
    // Types 30 and 31 need both words of the key, while 32 and 33 look a node up by the first word
    // alone. So 32 is answered with a single word, and missing or incomplete words are refused.
    const std::vector<Case> cases{
        {"information by key", 30, words32({0xA0000013, 2000}), kTree.fileInfoOf(kNodes[3])},
        {"information by a key of the wrong size", 30, words32({0xA0000013, 1000}), std::nullopt},
        {"information of a directory by key", 30, words32({0, 0}), std::nullopt},
        {"waveform by key", 31, words32({0xA0000014, 3000}), kTree.waveformOf(kNodes[4])},
        {"waveform by a key of nothing", 31, words32({0xA0000014, 0}), std::nullopt},
        {"information by node, a directory", 32, words32({11, 0}), kTree.fileInfoOf(kNodes[2])},
        {"information by node, only its word", 32, words32({12}), kTree.fileInfoOf(kNodes[1])},
        {"information by a node not held", 32, words32({9, 0}), std::nullopt},
        {"listing", 33, words32({11, 0}), *kTree.listingOf(11)},
        {"listing of a file", 33, words32({13, 0}), std::nullopt},
        {"listing without words (node 0)", 33, {}, std::nullopt},
        {"listing with a word cut short", 33, Bytes{0, 0, 0}, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const auto answer = kTree.answerRead(request(c.type, c.words));
        // An answer without a value means that the type is not the tree's. A type it does serve
        // gets a value even when the read is refused.
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->refused, !c.answer);
        // A refused read carries no bytes.
        EXPECT_EQ(answer->bytes, c.answer.value_or(Bytes{}));
    }
    // Every other read is not the tree's.
    for (const uint8_t type : {uint8_t{0}, uint8_t{29}, uint8_t{34}, uint8_t{255}})
        EXPECT_FALSE(kTree.answerRead(request(type, words32({11, 0})))) << int{type};
}

TEST(SampleFileTree, SlotCommandsGiveTheSlotAFileOfTheTableOrNone)
{
    constexpr uint8_t kAssign = SampleFileTree::kAssignSample;
    constexpr uint8_t kClear = SampleFileTree::kClearSampleSlot;
    EXPECT_TRUE(kTree.takesSlotCommand(kAssign, 34));
    EXPECT_TRUE(kTree.takesSlotCommand(kClear, 34));
    // Both the command and the record number must match: 35 is not the slot record's number, and
    // 68 is not a command the tree takes.
    EXPECT_FALSE(kTree.takesSlotCommand(kAssign, 35));
    EXPECT_FALSE(kTree.takesSlotCommand(68, 34));

    struct Case
    {
        const char* label;
        uint8_t command;
        uint16_t slot;
        Bytes payload;
        std::optional<std::pair<uint32_t, uint32_t>> sample; // none: refused
    };
    // The slot limit passed below is 16 and is itself excluded, so slots 1 to 15 are accepted.
    // Clearing yields the zero key as its result, whereas assigning a zero key is refused because
    // no file has it.
    const std::vector<Case> cases{
        {"assign a file", kAssign, 5, words32({0xA0000014, 3000}), std::pair{0xA0000014u, 3000u}},
        {"assign to the last slot", kAssign, 15, words32({0xA0000012, 1000}), std::pair{0xA0000012u, 1000u}},
        {"assign past the last slot", kAssign, 16, words32({0xA0000012, 1000}), std::nullopt},
        {"assign to slot 0", kAssign, 0, words32({0xA0000012, 1000}), std::nullopt},
        {"assign a key of no file", kAssign, 5, words32({0xA0000012, 1001}), std::nullopt},
        {"assign a directory's zero key", kAssign, 5, words32({0, 0}), std::nullopt},
        {"assign without the size's word", kAssign, 5, words32({0xA0000012}), std::nullopt},
        {"clear a slot, whatever it carries", kClear, 5, Bytes{}, std::pair{0u, 0u}},
        {"clear slot 0", kClear, 0, Bytes{}, std::nullopt},
        {"clear past the last slot", kClear, 16, Bytes{}, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const auto sample = kTree.slotCommand(c.command, c.slot, 16, c.payload);
        // Must hold before the values are compared, since `c.sample` is dereferenced whenever the
        // tree gave a sample.
        ASSERT_EQ(sample.has_value(), c.sample.has_value());
        if (sample)
        {
            EXPECT_EQ(sample->hash, c.sample->first);
            EXPECT_EQ(sample->size, c.sample->second);
        }
    }
}

TEST(SampleFileTree, TheChannelsFormTellsAFilesChannelsUnderTheModelsNumbers)
{
    for (const Node& node : kChannelNodes)
    {
        SCOPED_TRACE(node.name);
        const Bytes info = kChannelTree.fileInfoOf(node);
        ASSERT_EQ(info.size(), SampleFileTree::kChannelFileInfoBytes);
        // The name's length moves from byte 16 to byte 21, behind one byte for the channels and a
        // second copy of the size.
        expectInformationOf(info, node, 21);
        EXPECT_EQ(info[16], node.stereo ? 1 : 0);
        EXPECT_EQ(word(info, 17), node.size);
    }

    // A mono file's second channel is empty, a stereo one's the first again.
    for (const Node* file : {&kChannelNodes[1], &kChannelNodes[3]})
    {
        SCOPED_TRACE(file->name);
        const Bytes bytes = kChannelTree.waveformOf(*file);
        ASSERT_EQ(bytes.size(), SampleFileTree::kChannelWaveformBytes);
        EXPECT_EQ(word(bytes, 4), file->hash);
        // One channel is 720 bytes, 360 upper values and then 360 lower ones. The second channel
        // therefore starts at byte 736 and ends before byte 1456.
        const Bytes first(bytes.begin() + 16, bytes.begin() + 16 + 720);
        EXPECT_EQ(static_cast<int8_t>(first[0]), file == &kChannelNodes[1] ? 127 : 111);
        EXPECT_EQ(static_cast<int8_t>(first[360]), -static_cast<int8_t>(first[0]));
        const Bytes second(bytes.begin() + 16 + 720, bytes.begin() + 16 + 1440);
        EXPECT_EQ(second, file->stereo ? first : Bytes(720, 0));
        // The record's last byte tells stereo from mono, so an empty second channel need not be
        // inferred from its zeros.
        EXPECT_EQ(bytes.back(), file->stereo ? 1 : 0);
    }

    // The reads and the slot commands under the model's numbers only.
    const std::vector<std::pair<uint8_t, Bytes>> reads{
        {50, kChannelTree.fileInfoOf(kChannelNodes[3])},
        {51, kChannelTree.waveformOf(kChannelNodes[3])},
        {52, kChannelTree.fileInfoOf(kChannelNodes[3])},
        {53, *kChannelTree.listingOf(11)},
    };
    for (const auto& [type, bytes] : reads)
    {
        SCOPED_TRACE(int{type});
        // Types 50 and 51 are asked by the key of node 13, 52 by its number and 53 by directory
        // 11.
        const Bytes words = type == 50 || type == 51 ? words32({0xA0000013, 2000}) : words32({type == 52 ? 13u : 11u, 0});
        const auto answer = kChannelTree.answerRead(request(type, words));
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->refused);
        EXPECT_EQ(answer->bytes, bytes);
    }
    // The default numbers are not kept as a fallback once a model gives its own.
    for (const uint8_t type : {uint8_t{30}, uint8_t{31}, uint8_t{32}, uint8_t{33}})
        EXPECT_FALSE(kChannelTree.answerRead(request(type, words32({11, 0})))) << int{type};
    // The command values stay the same in both forms; only the record number changes, from 34 to
    // 54.
    EXPECT_TRUE(kChannelTree.takesSlotCommand(SampleFileTree::kAssignSample, 54));
    EXPECT_FALSE(kChannelTree.takesSlotCommand(SampleFileTree::kAssignSample, 34));
}
} // namespace
} // namespace linqora::unit
