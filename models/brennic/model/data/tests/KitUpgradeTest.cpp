/*
 * Builds synthetic kits of versions 0 to 11 and checks how the kit upgrade brings an older one to
 * version 11. The shape table gives the offsets and inner versions of a kit version; kitOf writes
 * markers at those offsets and expectUpgradedFrom looks for them at the version 11 offsets, so the
 * two have to change together. Altered copies of these kits cover refused upgrades, dropped FX and
 * CV setups, single steps and the quick performance mask. Reports are captured and compared as
 * text, so the wording and the order of messages are part of what is tested.
 */
#include "models/brennic/model/data/KitUpgrade.h"
#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
using namespace Brennic;
using testing::Block;
using testing::entryOffset;
using testing::Source;

// Sounds of the second and third family begin with kMagic and end with kEnd. A first family sound
// has neither, so kMagic in its first word is enough for the upgrade to refuse it in the edge
// cases below.
constexpr uint32_t kMagic = 0xBEEFBABA;
constexpr uint32_t kEnd = 0xBABEFACE;
// Closes the report of a refused upgrade, behind the messages of the blocks that failed. On its
// own it means that no block was named, as for version 12.
constexpr const char* kNotUpgraded = "Not fully upgraded! (missing code?)\n";

// The three sound families as they sit inside a kit.
enum class Family
{
    first,  // versions 0..2, 354 bytes: words at 0, versionId at 224, setup at 228, modulation at 236, name at 338
    second, // versions 3, 4, 366 bytes: magic, version, tags, name at 12, words at 28, setup at 252,
            // modulation at 260, end marker at 362
    third   // versions 5, 6, 350 bytes: as the second up to the words; setup at 236, modulation at 244,
            // end marker at 346
};
size_t soundSize(Family f) { return f == Family::first ? 354 : f == Family::second ? 366 : 350; }
// The index counts 16-bit words, not bytes: word 5 lies at 10 in the first family and at 28 + 10 =
// 38 in the other two.
size_t soundWord(Family f, int index) { return (f == Family::first ? 0 : 28) + 2 * static_cast<size_t>(index); }
size_t soundName(Family f) { return f == Family::first ? 338 : 12; }
size_t soundSetup(Family f) { return f == Family::first ? 228 : f == Family::second ? 252 : 236; }
size_t soundModulation(Family f) { return f == Family::first ? 236 : f == Family::second ? 260 : 244; }

// Every kit version's layout: sizes, inner versions and where things are.
struct Shape
{
    uint32_t version;
    size_t size;
    Family family;
    uint32_t soundVersion;
    // This and the later offsets count from the start of the kit.
    size_t fxAt;
    uint32_t fxVersion;
    size_t cvAt;
    uint32_t cvVersion;
    int slots;
    size_t slotsAt;
    // 0 can stand for none here and below, because offset 0 of a kit is taken by its version word.
    size_t polyAt;  // 0: none
    size_t quickAt; // 0: none
    // True where the field is a 16-bit mask of slots, false where it is one byte with a slot
    // index; without meaning while quickAt is 0.
    bool quickIsWord;
    size_t muteAt; // 0: none
};
// Rows are looked up by position, so row n has to describe version n. The numbers of a row add up:
// in version 0, 32 bytes and four sounds of 354 lead to the FX setup at 1448, two setups of 236
// bytes lead to the slots at 1920, and ten slots of 38 bytes end at the size, 2300.
const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> all = {
        {0, 2300, Family::first, 0, 1448, 0, 1684, 0, 10, 1920, 0, 0, false, 0},
        {1, 2300, Family::first, 1, 1448, 1, 1684, 1, 10, 1920, 0, 0, false, 0},
        {2, 2300, Family::first, 2, 1448, 2, 1684, 2, 10, 1920, 0, 0, false, 0},
        {3, 2300, Family::first, 2, 1448, 2, 1684, 3, 10, 1920, 0, 0, false, 0},
        {4, 2355, Family::second, 3, 1496, 2, 1732, 3, 10, 1968, 2348, 0, false, 0},
        {5, 2355, Family::second, 4, 1496, 2, 1732, 3, 10, 1968, 2348, 0, false, 0},
        {6, 2327, Family::third, 5, 1432, 3, 1690, 4, 10, 1940, 2320, 0, false, 0},
        {7, 2331, Family::third, 5, 1432, 4, 1692, 5, 10, 1944, 2324, 0, false, 0},
        {8, 2407, Family::third, 5, 1432, 4, 1692, 5, 12, 1944, 2400, 0, false, 0},
        {9, 2409, Family::third, 5, 1432, 4, 1692, 5, 12, 1944, 2400, 2407, false, 2408},
        {10, 2410, Family::third, 5, 1432, 4, 1692, 5, 12, 1944, 2400, 2407, true, 2409},
        {11, 2410, Family::third, 6, 1432, 4, 1692, 5, 12, 1944, 2400, 2407, true, 2409},
    };
    return all;
}
// at() throws for a version above 11 instead of reading past the table.
const Shape& shape(uint32_t version) { return shapes().at(version); }

// The 32 bytes in front are the version word, 16 bytes of name and six 16-bit levels. Sound 3 of a
// version 4 kit lies at 32 + 3 * 366 = 1130.
size_t soundAt(const Shape& s, int i) { return 32 + soundSize(s.family) * static_cast<size_t>(i); }
size_t slotAt(const Shape& s, int p) { return s.slotsAt + 38 * static_cast<size_t>(p); }
// A slot has 16 bytes of name, five routings of 4 bytes and two single bytes at 36 and 37. In
// version 11, routing 3 of slot 1 lies at 1944 + 38 + 16 + 12 = 2010.
size_t slotEntry(const Shape& s, int p, int entry) { return slotAt(s, p) + 16 + 4 * static_cast<size_t>(entry); }

// FX and CV: the version word, then the words from 4; the modulation block at
// 156 (FX 3, 4) or 148 (CV 4, 5); the two setup bytes at 258 (FX 4) or 250
// (CV 5).
bool fxHasModulation(uint32_t v) { return v >= 3; }
bool cvHasModulation(uint32_t v) { return v >= 4; }

void putEntry(Block& b, size_t at, int depth, int track, int paramId)
{
    b.put16(at, depth).put8(at + 2, track).put8(at + 3, paramId);
}

// A kit of the given version with its inner blocks at the versions that
// layout holds and a marker in every part that has to move.
Block kitOf(uint32_t version)
{
    const Shape& s = shape(version);
    // The checks count on unwritten bytes being 0: routing 0 of slot 5 is not written below, yet
    // expectUpgradedFrom expects it to have depth 0 and track 0.
    Block b(s.size);
    b.put32(0, version).putText(4, "KIT V" + std::to_string(version));
    // The index is part of the marker, here and in the sounds and slots below, so two parts that
    // change places fail the check.
    for (int t = 0; t < 6; ++t)
        b.put16(20 + 2 * static_cast<size_t>(t), 0x1000 + t);
    for (int i = 0; i < 4; ++i)
    {
        const size_t at = soundAt(s, i);
        // A first family sound keeps its version at 224 and has no tags. The others keep it behind
        // the magic, and their end marker fills the last four bytes, at 362 or 346.
        if (s.family == Family::first)
            b.put32(at + 224, s.soundVersion);
        else
        {
            b.put32(at, kMagic).put32(at + 4, s.soundVersion).put32(at + 8, 0x7A000000u + i);
            b.put32(at + soundSize(s.family) - 4, kEnd);
        }
        b.putText(at + soundName(s.family), "SND" + std::to_string(i));
        b.put16(at + soundWord(s.family, 5), 0x0500 + i);
        b.put8(at + soundSetup(s.family), 1);
        putEntry(b, at + soundModulation(s.family) + entryOffset(Source::modWheel, 0), 0x0111 * (i + 1), i, 50);
    }
    b.put32(s.fxAt, s.fxVersion).put16(s.fxAt + 4 + 2 * 3, 0x0333);
    // Written only where the FX version has a routing block; at version 2 the whole setup is 236
    // bytes long and has none.
    if (fxHasModulation(s.fxVersion))
        putEntry(b, s.fxAt + 156 + entryOffset(Source::pitchBend, 1), 0x0222, 5, 10);
    // 1 and 5 differ from the 2 and 0 expected for setups that had no such bytes, so carried
    // values can be told from filled-in ones. The CV setup below works the same way.
    if (s.fxVersion == 4)
        b.put8(s.fxAt + 258, 1).put8(s.fxAt + 259, 5);
    b.put32(s.cvAt, s.cvVersion).put16(s.cvAt + 4, 0x0444);
    if (cvHasModulation(s.cvVersion))
        putEntry(b, s.cvAt + 148 + entryOffset(Source::aftertouch, 4), 0x0555, 1, 11);
    if (s.cvVersion == 5)
        b.put8(s.cvAt + 250, 1).put8(s.cvAt + 251, 5);
    for (int p = 0; p < s.slots; ++p)
    {
        b.putText(slotAt(s, p), "P" + std::to_string(p));
        putEntry(b, slotEntry(s, p, 2), 0x0100 + p, 3, 20 + p);
        b.put8(slotAt(s, p) + 36, 0x10 + p).put8(slotAt(s, p) + 37, p % 2);
    }
    // The routings the step to version 7 looks at.
    putEntry(b, slotEntry(s, 0, 3), 0, 2, 1);
    // These routings vary one condition at a time: a track that is not a synth track, a depth of
    // 1, parameter 0, parameter 2. Of the five, only the two with depth 0, track 2 or 3 and
    // parameter 1 or 0 may change.
    putEntry(b, slotEntry(s, 0, 4), 0, 4, 1);
    putEntry(b, slotEntry(s, 1, 3), 1, 2, 1);
    putEntry(b, slotEntry(s, 1, 4), 0, 3, 0);
    putEntry(b, slotEntry(s, 2, 3), 0, 3, 2);
    if (s.polyAt != 0)
    {
        // Each byte differs from the default that expectUpgradedFrom expects in the same place for
        // kits without this block.
        const int poly[] = {1, 2, 1, 33, 44, 5, 6};
        for (size_t i = 0; i < 7; ++i)
            b.put8(s.polyAt + i, poly[i]);
    }
    // Mask 4 is the bit of slot 2 while index 3 becomes mask 8, so mixing up the two forms shows
    // in the result.
    if (s.quickAt != 0)
        s.quickIsWord ? b.put16(s.quickAt, 4) : b.put8(s.quickAt, 3);
    if (s.muteAt != 0)
        b.put8(s.muteAt, 1);
    return b;
}

// strnlen stops at a zero byte or at the given length, so a name that fills its field without a
// terminator is not read past its end.
std::string text(const Block& b, size_t at, size_t length)
{
    const auto* first = reinterpret_cast<const char*>(&b.bytes[at]);
    return std::string(first, strnlen(first, length));
}

struct Entry
{
    int depth, track, paramId;
};
void expectEntry(const Block& b, size_t at, Entry expected)
{
    // The depth is compared as a signed value: stored 0xFFFF counts as -1.
    EXPECT_EQ(static_cast<int16_t>(b.get16(at)), expected.depth) << "depth at " << at;
    EXPECT_EQ(b.bytes[at + 2], expected.track) << "track at " << at;
    EXPECT_EQ(b.bytes[at + 3], expected.paramId) << "paramId at " << at;
}

// Goes through all 25 routings of a block, five for each of the five sources, and expects depth 0
// in each with the same track and parameter.
void expectUnrouted(const Block& b, size_t modulation, int track, int paramId)
{
    for (Source source : {Source::velocity, Source::pitchBend, Source::modWheel, Source::breath, Source::aftertouch})
        for (int e = 0; e < 5; ++e)
            expectEntry(b, modulation + entryOffset(source, e), {0, track, paramId});
}

// What the kit of version `from` (kitOf) must look like at version 11.
void expectUpgradedFrom(const Block& out, uint32_t from)
{
    // s says what the source kit held, now says where version 11 keeps it. Reads from out use the
    // offsets of version 11; s only decides which values to expect.
    const Shape& s = shape(from);
    const Shape& now = shape(11);
    EXPECT_EQ(out.get32(0), 11u);
    EXPECT_EQ(text(out, 4, 16), "KIT V" + std::to_string(from));
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(out.get16(20 + 2 * static_cast<size_t>(t)), 0x1000 + t) << "level " << t;

    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE("sound " + std::to_string(i));
        const size_t at = soundAt(now, i);
        EXPECT_EQ(out.get32(at), kMagic);
        EXPECT_EQ(out.get32(at + 4), 6u);
        EXPECT_EQ(out.get32(at + 346), kEnd);
        // A first family sound has no tags to carry, so the upgrade has to leave 0 here.
        EXPECT_EQ(out.get32(at + 8), s.family == Family::first ? 0u : 0x7A000000u + i) << "tags";
        EXPECT_EQ(text(out, at + 12, 16), "SND" + std::to_string(i));
        EXPECT_EQ(out.get16(at + 28 + 2 * 5), 0x0500 + i);
        EXPECT_EQ(out.bytes[at + 236], 1) << "oscillatorDrift";
        expectEntry(out, at + 244 + entryOffset(Source::modWheel, 0), {0x0111 * (i + 1), i, 50});
    }

    EXPECT_EQ(out.get32(1432), 4u) << "FX version";
    EXPECT_EQ(out.get16(1432 + 4 + 2 * 3), 0x0333);
    // A setup too old to have routings gains a block of unrouted entries on the way, aimed at
    // track 4 and parameter 73; for the CV setup below the parameter is 68.
    if (fxHasModulation(s.fxVersion))
        expectEntry(out, 1432 + 156 + entryOffset(Source::pitchBend, 1), {0x0222, 5, 10});
    else
        expectUnrouted(out, 1432 + 156, 4, 73);
    EXPECT_EQ(out.bytes[1432 + 258], s.fxVersion == 4 ? 1 : 2);
    EXPECT_EQ(out.bytes[1432 + 259], s.fxVersion == 4 ? 5 : 0);

    EXPECT_EQ(out.get32(1692), 5u) << "CV version";
    EXPECT_EQ(out.get16(1692 + 4), 0x0444);
    if (cvHasModulation(s.cvVersion))
        expectEntry(out, 1692 + 148 + entryOffset(Source::aftertouch, 4), {0x0555, 1, 11});
    else
        expectUnrouted(out, 1692 + 148, 4, 68);
    EXPECT_EQ(out.bytes[1692 + 250], s.cvVersion == 5 ? 1 : 2);
    EXPECT_EQ(out.bytes[1692 + 251], s.cvVersion == 5 ? 5 : 0);

    for (int p = 0; p < s.slots; ++p)
    {
        SCOPED_TRACE("slot " + std::to_string(p));
        EXPECT_EQ(text(out, slotAt(now, p), 16), "P" + std::to_string(p));
        expectEntry(out, slotEntry(now, p, 2), {0x0100 + p, 3, 20 + p});
        EXPECT_EQ(out.bytes[slotAt(now, p) + 36], 0x10 + p);
        EXPECT_EQ(out.bytes[slotAt(now, p) + 37], p % 2);
    }
    // A routing of no depth to a synth track's parameter 0 or 1 is taken for
    // unused once, on the way from version 6 to 7.
    const bool remapped = from <= 6;
    // The same routing ends at parameter 96 from a version 6 kit but stays at 1 from a version 7
    // kit, since only the step between the two replaces it.
    expectEntry(out, slotEntry(now, 0, 3), {0, 2, remapped ? 96 : 1});
    expectEntry(out, slotEntry(now, 0, 4), {0, 4, 1});
    expectEntry(out, slotEntry(now, 1, 3), {1, 2, 1});
    expectEntry(out, slotEntry(now, 1, 4), {0, 3, remapped ? 96 : 0});
    expectEntry(out, slotEntry(now, 2, 3), {0, 3, 2});
    // kitOf leaves this routing at zero, which reads as depth 0 to parameter 0 of track 0, so it
    // is replaced as well.
    expectEntry(out, slotEntry(now, 5, 0), {0, 0, remapped ? 96 : 0});
    // Kits up to version 7 have ten slots and gain two. Their names count from 1: slot 10 is IN1,
    // slot 11 is IN2.
    if (s.slots == 10)
        for (int p : {10, 11})
        {
            SCOPED_TRACE("slot " + std::to_string(p));
            EXPECT_EQ(text(out, slotAt(now, p), 16), "IN" + std::to_string(p - 9));
            for (int e = 0; e < 5; ++e)
                expectEntry(out, slotEntry(now, p, e), {0, 0, 96});
            EXPECT_EQ(out.bytes[slotAt(now, p) + 36], 0);
            EXPECT_EQ(out.bytes[slotAt(now, p) + 37], 0);
        }

    // Versions 0 to 3 have no such bytes and get the second list as defaults.
    const std::vector<int> poly = s.polyAt != 0 ? std::vector<int>{1, 2, 1, 33, 44, 5, 6}
                                                : std::vector<int>{0, 0, 0, 16, 64, 0xFF, 0xFF};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(out.bytes[2400 + i], poly[i]) << "poly byte " << i;
    // The quick performance: slot 0 until version 9, slot 3 in the version 9
    // kit, the mask 4 in the version 10 kit.
    EXPECT_EQ(out.get16(2407), from < 9 ? 1 : from == 9 ? 8 : 4) << "quickPerfSelection";
    EXPECT_EQ(out.bytes[2409], from < 9 ? 0 : 1) << "perfMuteMode";
}

TEST(BrennicKitUpgrade, EveryOlderVersionReachesElevenWithItsFieldsMoved)
{
    for (uint32_t version = 0; version <= 10; ++version)
    {
        SCOPED_TRACE("from version " + std::to_string(version));
        auto container = kitOf(version).container<kitStorageContainer_t>();
        foundation::ScopedReportCapture capture;
        // Fatal on failure, because the field checks below mean nothing for a kit that stopped at
        // an older version.
        ASSERT_TRUE(Serializer::upgradeKit(&container));
        EXPECT_EQ(capture.text(), "");
        expectUpgradedFrom(testing::blockOf(container, kitStorageContainer_t::kBytes), version);

        // And the kit reads as it stands.
        kit_t kit{};
        // The capture is still open, so the check after this also shows that reading the upgraded
        // kit reports nothing.
        EXPECT_TRUE(Serializer::readKit(&kit, &container));
        EXPECT_EQ(capture.text(), "");
    }
}

struct EdgeCase
{
    std::string name;
    Block start;
    bool reachesCurrent;
    std::string report;
    // Gets the kit as it was built and the whole container after the upgrade, which can be longer
    // than that kit.
    std::function<void(const Block& start, const Block& upgraded)> check;
};

void unchanged(const Block& start, const Block& upgraded)
{
    // Compares only the length of the start kit: a version 0 kit has 2300 bytes, while the
    // container has room for the 2410 of version 11.
    EXPECT_EQ(std::vector<uint8_t>(upgraded.bytes.begin(), upgraded.bytes.begin() + start.bytes.size()), start.bytes);
}

std::vector<EdgeCase> edgeCases()
{
    const Shape& v0 = shape(0);
    std::vector<EdgeCase> cases;
    // Takes the kit by value, so the caller can go on altering its own block for the next case.
    // The closing line is added here; callers pass only the messages in front of it.
    const auto refused = [&cases](std::string name, Block start, std::string failures) {
        cases.push_back({std::move(name), std::move(start), false, failures + kNotUpgraded, unchanged});
    };

    cases.push_back({"version 11 passes every step unchanged", kitOf(11), true, "", unchanged});
    {
        Block b = kitOf(11);
        b.put32(0, 12);
        refused("version 12", b, "");
        b.put32(0, 0xFFFFFFFF);
        refused("version -1", b, "");
    }
    {
        Block b = kitOf(3);
        // The version word at 224 keeps the value this step accepts, so the magic alone has to
        // cause the refusal.
        b.put32(soundAt(shape(3), 1), kMagic);
        refused("version 3 with its second sound behind the magic", b, "Track Sound upgrade failed\n");
    }
    {
        Block b = kitOf(0);
        b.put32(v0.fxAt, 2);
        refused("version 0 with an FX setup of version 2", b, "FxParam upgrade failed\n");
    }
    {
        Block b = kitOf(0);
        b.put32(v0.cvAt, 1);
        refused("version 0 with a CV setup of version 1", b, "CvParam upgrade failed\n");
    }
    {
        // Each failing block is reported before the step gives up.
        Block b = kitOf(0);
        // Sound 0 fails by its version and sound 3 by its magic. The message comes once for each
        // failing sound, followed by FX and then CV.
        b.put32(soundAt(v0, 0) + 224, 1).put32(soundAt(v0, 3), kMagic).put32(v0.fxAt, 1).put32(v0.cvAt, 7);
        refused("version 0 with two sounds, the FX and the CV setup at other versions", b,
                "Track sound upgrade failed\nTrack sound upgrade failed\nFxParam upgrade failed\n"
                "CvParam upgrade failed\n");
    }
    {
        Block b = kitOf(1);
        b.put32(soundAt(shape(1), 2) + 224, 0);
        refused("version 1 with a sound at versionId 0", b, "Track sound upgrade failed\n");
        b = kitOf(1);
        b.put32(shape(1).fxAt, 0);
        refused("version 1 with an FX setup of version 0", b, "FxParam upgrade failed\n");
        b = kitOf(1);
        b.put32(shape(1).cvAt, 2);
        refused("version 1 with a CV setup of version 2", b, "CvParam upgrade failed\n");
    }
    {
        Block b = kitOf(2);
        // Version 3 is what this step would produce. A setup that is already there is refused too,
        // not passed through.
        b.put32(shape(2).cvAt, 3);
        refused("version 2 with a CV setup of version 3", b, "CvParam upgrade failed\n");
    }
    {
        Block b = kitOf(4);
        b.put32(soundAt(shape(4), 0) + 4, 4);
        refused("version 4 with a sound at version 4", b, "Track Sound upgrade failed\n");
    }
    {
        Block b = kitOf(5);
        // 362 is the last word of a 366-byte sound; its magic and version stay as they should be.
        b.put32(soundAt(shape(5), 3) + 362, 0);
        refused("version 5 with a sound without its end marker", b, "Track Sound upgrade failed\n");
    }
    {
        Block b = kitOf(10);
        // The step from version 10 refuses without naming the sound, so only the closing line is
        // expected.
        b.put32(soundAt(shape(10), 0) + 4, 6);
        refused("version 10 with a sound already at version 6", b, "");
        b = kitOf(10);
        b.put32(soundAt(shape(10), 2) + 346, 0);
        refused("version 10 with a sound without its end marker", b, "");
    }
    // FX and CV setups that cannot take their step on the way to 6 or 7 are
    // dropped without a word; the kit still arrives.
    const auto dropped = [](const Block&, const Block& out) {
        EXPECT_EQ(out.get32(0), 11u);
        // This range is exactly the FX setup of 260 bytes and the CV setup of 252 in version 11.
        // The checks behind it show that the sound before and the slot after are still in place.
        for (size_t i = 1432; i < 1944; ++i)
            ASSERT_EQ(out.bytes[i], 0) << "byte " << i;
        EXPECT_EQ(text(out, 32 + 12, 16), "SND0");
        EXPECT_EQ(text(out, 1944, 16), "P0");
    };
    {
        Block b = kitOf(5);
        // The step to 6 takes FX 2 and CV 3, so 3 and 4 do not fit and both setups end as zeros,
        // their version words included.
        b.put32(shape(5).fxAt, 3).put32(shape(5).cvAt, 4);
        cases.push_back({"version 5 with FX and CV setups one version ahead", b, true, "", dropped});
        b = kitOf(6);
        b.put32(shape(6).fxAt, 4).put32(shape(6).cvAt, 5);
        cases.push_back({"version 6 with FX and CV setups one version ahead", b, true, "", dropped});
    }
    return cases;
}

TEST(BrennicKitUpgrade, EdgeCases)
{
    for (const auto& c : edgeCases())
    {
        SCOPED_TRACE(c.name);
        auto container = c.start.container<kitStorageContainer_t>();
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(Serializer::upgradeKit(&container), c.reachesCurrent);
        EXPECT_EQ(capture.text(), c.report);
        c.check(c.start, testing::blockOf(container, kitStorageContainer_t::kBytes));
    }
    // Kept out of the table, as there is no container to compare afterwards.
    EXPECT_FALSE(Serializer::upgradeKit(nullptr));
}

TEST(BrennicKitUpgrade, AKitWithDroppedSetupsReadsWithTheDefaultSetups)
{
    Block b = kitOf(6);
    // Here the setups are one version behind instead of ahead, with the same outcome: they are
    // zeroed, and the reader then finds version 0.
    b.put32(shape(6).fxAt, 2).put32(shape(6).cvAt, 3);
    auto container = b.container<kitStorageContainer_t>();
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::upgradeKit(&container));
    kit_t kit{};
    ASSERT_TRUE(Serializer::readKit(&kit, &container));
    // The capture covers both calls, so these two lines also show that dropping the setups was not
    // reported. Reading still succeeds and fills in defaults at the current versions.
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readFxParams() Wrong version: 0\n"
                              "ERROR! Serializer::readCvParams() Wrong version: 0\n");
    EXPECT_EQ(kit.fx.version, 4u);
    EXPECT_EQ(kit.fx.values[3], 0x7F00);
    EXPECT_EQ(kit.cv.version, 5u);
    EXPECT_EQ(kit.cv.values[0], 0x4000);
}

TEST(BrennicKitUpgrade, EachStepTakesOnlyItsInputVersion)
{
    using Step = std::function<std::optional<uint32_t>(const kitStorageContainer_t&)>;
    // Reduces whatever block a step returns to its version, or to nullopt if the step refused, so
    // that the steps fit into one list.
    const auto versionOf = [](const auto& block) -> std::optional<uint32_t> {
        if (! block)
            return std::nullopt;
        return block->version;
    };
    // steps[n] leads to version n + 1. The loop below relies on this order.
    const std::vector<Step> steps = {
        [&](const auto& c) { return versionOf(upgradeKitStorageToV1(c)); },
        [&](const auto& c) { return versionOf(upgradeKitStorageToV2(c)); },
        [&](const auto& c) { return versionOf(upgradeKitStorageToV3(c)); },
        [&](const auto& c) { return versionOf(upgradeKitStorageToV4(c)); },
        [&](const auto& c) { return versionOf(upgradeKitStorageToV5(c)); },
        [&](const auto& c) { return versionOf(upgradeKitStorageToV6(c)); },
        [&](const auto& c) { return versionOf(upgradeKitStorageToV7(c)); },
        [&](const auto& c) { return versionOf(upgradeKitStorageToV8(c)); },
        [&](const auto& c) { return versionOf(upgradeKitStorageToV9(c)); },
        [&](const auto& c) { return versionOf(upgradeKitStorageToV10(c)); },
        [&](const auto& c) { return versionOf(upgradeKitStorageToV11(c)); },
    };
    // 11 steps given 12 versions each make 132 pairs, of which 11 fit.
    for (uint32_t to = 1; to <= 11; ++to)
        for (uint32_t given = 0; given <= 11; ++given)
        {
            SCOPED_TRACE("step to " + std::to_string(to) + " given version " + std::to_string(given));
            const auto container = kitOf(given).container<kitStorageContainer_t>();
            foundation::ScopedReportCapture capture;
            const auto made = steps[to - 1](container);
            if (given == to - 1)
                EXPECT_EQ(made, std::optional<uint32_t>(to));
            else
                EXPECT_EQ(made, std::nullopt);
            // A step called directly refuses a foreign kit version without a report.
            EXPECT_EQ(capture.text(), "");
        }
}

TEST(BrennicKitUpgrade, TheQuickPerformanceArrivesAsTheMaskOfItsSlot)
{
    struct Case
    {
        uint32_t version;
        int stored; // a slot index at version 9, a mask at version 10
        int expected;
    };
    // Index n becomes the mask 1 << n, so 9 gives 0x0200 and 15 gives 0x8000. From 16 on the bit
    // has no place in 16 bits and the mask is 0. Masks of version 10 pass as they are.
    const std::vector<Case> cases = {
        {9, 0, 1},       {9, 3, 8},          {9, 9, 0x0200},      {9, 15, 0x8000}, {9, 16, 0},
        {9, 0xFF, 0},    {10, 4, 4},         {10, 0x03FF, 0x03FF}, {10, 0, 0},     {10, 0x0100, 0x0100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("version " + std::to_string(c.version) + " stored " + std::to_string(c.stored));
        Block b = kitOf(c.version);
        // Version 9 has room for one byte only; writing a word would also overwrite the byte at
        // 2408 behind it.
        c.version == 9 ? b.put8(2407, c.stored) : b.put16(2407, c.stored);
        auto container = b.container<kitStorageContainer_t>();
        ASSERT_TRUE(Serializer::upgradeKit(&container));
        EXPECT_EQ(testing::blockOf(container, kitStorageContainer_t::kBytes).get16(2407), c.expected);
    }
}
} // namespace
} // namespace linqora::brennic
