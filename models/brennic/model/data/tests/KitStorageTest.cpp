/*
 * Tests how Serializer::readKit and readPerfParam turn a stored version 11 kit, or one slot of it,
 * into the program's own records. KitImage builds the stored bytes at fixed offsets, validKit
 * fills in a kit that reads without a report, and each test changes a few fields, reads the result
 * and compares both the fields and the exact report text. The table from checkCases covers values
 * out of range and inner blocks at other versions. The report capture has to exist before the
 * read, since it collects what the read prints.
 */
#include "models/brennic/model/data/ParameterTable.h"
#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/StorageByteOrder.h"
#include "models/brennic/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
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

// Version 11: version word at 0, name at 4, six levels at 20, four 350-byte
// sounds from 32, FX setup at 1432, CV setup at 1692, twelve 38-byte slots
// from 1944, poly bytes at 2400..2406, quick performance word at 2407 (odd),
// perfMuteMode at 2409.
constexpr size_t kKitBytes = 2410;
// The six words fill 20 to 31, so the last one ends where the first sound begins.
constexpr size_t level(int track) { return 20 + 2 * static_cast<size_t>(track); }
// The fourth sound starts at 32 + 3 * 350 = 1082 and ends at 1432, where the FX setup begins.
constexpr size_t sound(int i) { return 32 + 350 * static_cast<size_t>(i); }
// A sound's values are 16-bit words from its byte 28; value 0 of the third sound lies at 732 + 28
// = 760.
constexpr size_t soundValue(int i, int index) { return sound(i) + 28 + 2 * static_cast<size_t>(index); }
constexpr size_t kFx = 1432;
constexpr size_t kCv = 1692;
// The last slot starts at 1944 + 11 * 38 = 2362 and ends at 2400, right before the poly bytes.
constexpr size_t slot(int p) { return 1944 + 38 * static_cast<size_t>(p); }
// Five entries of 4 bytes follow the 16-byte name: a depth word, then the track byte at +2 and the
// paramId byte at +3. Entry 3 of slot 7 is at 2210 + 16 + 12 = 2238.
constexpr size_t slotEntry(int p, int entry) { return slot(p) + 16 + 4 * static_cast<size_t>(entry); }
// The entries end at 16 + 5 * 4 = 36, which leaves the last two bytes of the slot for the value
// and the bipolar flag.
constexpr size_t slotValue(int p) { return slot(p) + 36; }
constexpr size_t slotBipolar(int p) { return slot(p) + 37; }
constexpr size_t kPolyGroup = 2400;
constexpr size_t kPolyMode = 2401;
constexpr size_t kLayering = 2402;
constexpr size_t kDetune = 2403;
constexpr size_t kPanSpread = 2404;
constexpr size_t kMuteFromMain = 2405;
constexpr size_t kMuteFromFx = 2406;
// At an odd offset the word has no natural alignment, so this field also tests that the code copes
// with that.
constexpr size_t kQuickPerf = 2407;
constexpr size_t kPerfMuteMode = 2409;

// Tells KitImage how to lay down words of 16 and 32 bits; single bytes and text are the same in
// both orders.
enum class Order
{
    host,
    unit // big-endian, as the unit sends it
};

// A kit image whose multi-byte fields go in the chosen byte order.
struct KitImage
{
    // Must be chosen before the first put, since each word is swapped as it is written and not
    // afterwards.
    Order order;
    Block block{kKitBytes};

    // The put functions return the image itself so that calls can be chained.
    KitImage& put8(size_t offset, int value)
    {
        block.put8(offset, value);
        return *this;
    }
    KitImage& put16(size_t offset, int value)
    {
        // Narrowing first gives negative numbers their stored pattern: -2 becomes 0xFFFE and -300
        // becomes 0xFED4.
        const auto v = static_cast<uint16_t>(value);
        // The shifts work on int, so the upper bits need cutting off: 0x1234 gives 0x123412, and
        // the cast leaves 0x3412.
        block.put16(offset, order == Order::unit ? static_cast<uint16_t>(v >> 8 | v << 8) : v);
        return *this;
    }
    KitImage& put32(size_t offset, uint32_t value)
    {
        block.put32(offset, order == Order::unit ? __builtin_bswap32(value) : value);
        return *this;
    }
    KitImage& putText(size_t offset, const std::string& text)
    {
        block.putText(offset, text);
        return *this;
    }

    // In host order, as the reader takes it.
    kitStorageContainer_t container() const
    {
        // A host-order image goes to the reader byte for byte, without the swap taking part.
        if (order == Order::host)
            return block.container<kitStorageContainer_t>();
        // A unit-order image passes through swapByteOrder first, so a field the swap misses shows
        // up as a wrong value in the test that reads both orders.
        const auto unit = block.layout<kitStorage_v11_t>();
        kitStorage_v11_t host;
        swapByteOrder(unit, host);
        kitStorageContainer_t c;
        c.store(host);
        return c;
    }
};

// A version 11 kit that reads without a warning: every inner block at its
// current version, every checked byte in range.
KitImage validKit(Order order = Order::host)
{
    // The block's size comes from its member initialiser; only the order is given here.
    KitImage kit{order};
    kit.put32(0, 11).putText(4, "TEST KIT");
    for (int t = 0; t < 6; ++t)
        kit.put16(level(t), 0x6400);
    for (int i = 0; i < 4; ++i)
    {
        // Each sound opens with one fixed word, has its version at +4 and closes with another
        // fixed word in its last four bytes, 346 to 349.
        kit.put32(sound(i), 0xBEEFBABA).put32(sound(i) + 4, 6).put32(sound(i) + 346, 0xBABEFACE);
        kit.putText(sound(i) + 12, "PAD " + std::to_string(i + 1));
    }
    // These are the versions the reader accepts for the two setups; 3 for FX or 0 for CV makes it
    // fall back to a default, as the cases below show.
    kit.put32(kFx, 4).put32(kCv, 5);
    // Detune, pan spread, both masks and the quick performance word get the same values the reader
    // uses as replacements, so a case has to store something else to show that a replacement
    // happened.
    kit.put8(kDetune, 16).put8(kPanSpread, 64).put8(kMuteFromMain, -1).put8(kMuteFromFx, -1);
    kit.put16(kQuickPerf, 1);
    return kit;
}

// A name of 16 characters fills the array and has no terminating zero, so the length is bounded by
// the array.
std::string name(const char (&text)[16]) { return std::string(text, strnlen(text, sizeof text)); }

TEST(BrennicKitStorage, AKitInTheUnitsOrderAndInHostOrderReadsToItsFields)
{
    // The same values are expected from both orders, so the swap and the reader are checked
    // against one set of numbers.
    for (Order order : {Order::host, Order::unit})
    {
        SCOPED_TRACE(order == Order::host ? "host order" : "unit order");
        KitImage kit = validKit(order);
        kit.putText(4, "night kit");
        // The levels run from 0x1100 to 0x6600, all within the limit of 0x7F00 and different for
        // each track, so mixed-up tracks would be noticed.
        for (int t = 0; t < 6; ++t)
            kit.put16(level(t), 0x1100 * (t + 1));
        // Adding i makes every sound differ, which would expose a wrong distance between sounds.
        for (int i = 0; i < 4; ++i)
            kit.put32(sound(i) + 8, 0x01020300u + i).put16(soundValue(i, 5), 0x0A00 + i);
        // Value 3 lies at 4 + 2 * 3 = 10 in the FX setup, and the two setup bytes are the last of
        // its 260. In 0x1234 the two bytes differ, so a missing swap changes the result.
        kit.put16(kFx + 4 + 2 * 3, 0x1234).put8(kFx + 258, 2).put8(kFx + 259, 7);
        // The plain +2 and +3 rely on the velocity source's first entry standing at the very start
        // of the modulation block at 156.
        kit.put16(kFx + 156 + entryOffset(Source::velocity, 0), -2).put8(kFx + 156 + 2, 4).put8(kFx + 156 + 3, 73);
        kit.put16(kCv + 4, 0x4321).put16(kCv + 148 + entryOffset(Source::breath, 4), 0x0305);
        // The last slot is used on purpose: an error in the slot size would add up to its largest
        // there.
        kit.putText(slot(11), "last").put16(slotEntry(11, 2), -300).put8(slotEntry(11, 2) + 2, 5);
        kit.put8(slotEntry(11, 2) + 3, 111).put8(slotValue(11), 0xC8).put8(slotBipolar(11), 1);
        // Entry 4 is the last in a slot, and 0x7FFF is the largest positive depth a signed word
        // can hold.
        kit.put16(slotEntry(0, 4), 0x7FFF).put8(slotEntry(0, 4) + 2, 3).put8(slotEntry(0, 4) + 3, 9);
        // Most of these sit exactly on a limit, such as 15 for the group, 3 for the mode and 0 for
        // the pan spread, to show that the limits themselves are allowed.
        kit.put8(kPolyGroup, 15).put8(kPolyMode, 3).put8(kLayering, 1).put8(kDetune, 0x7F).put8(kPanSpread, 0);
        kit.put8(kMuteFromMain, 15).put8(kMuteFromFx, 0).put16(kQuickPerf, 0x0203).put8(kPerfMuteMode, 1);

        const auto container = kit.container();
        kit_t out{};
        foundation::ScopedReportCapture capture;
        // Stops the test on failure, since every comparison below needs a filled record.
        ASSERT_TRUE(Serializer::readKit(&out, &container));
        // Nothing may be reported: each value above is in range.
        EXPECT_EQ(capture.text(), "");

        // Stored in lower case; the reader raises it.
        EXPECT_EQ(name(out.name), "NIGHT KIT");
        for (int t = 0; t < 6; ++t)
            EXPECT_EQ(out.trackLevel[t], 0x1100 * (t + 1)) << "track " << t;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(out.sound[i].tags, 0x01020300u + i) << "sound " << i;
            EXPECT_EQ(out.sound[i].values[5], 0x0A00 + i) << "sound " << i;
            EXPECT_EQ(name(out.sound[i].name), "PAD " + std::to_string(i + 1));
        }
        EXPECT_EQ(out.fx.version, 4u);
        EXPECT_EQ(out.fx.values[3], 0x1234);
        EXPECT_EQ(out.fx.setup[0], 2);
        EXPECT_EQ(out.fx.setup[1], 7);
        EXPECT_EQ(out.fx.modulation.velocity.entries[0].depth, -2);
        EXPECT_EQ(out.fx.modulation.velocity.entries[0].track, 4);
        EXPECT_EQ(out.fx.modulation.velocity.entries[0].paramId, 73);
        EXPECT_EQ(out.cv.version, 5u);
        EXPECT_EQ(out.cv.values[0], 0x4321);
        EXPECT_EQ(out.cv.modulation.breath[4].depth, 0x0305);

        EXPECT_EQ(name(out.perf[11].name), "LAST");
        EXPECT_EQ(out.perf[11].destinations[2].depth, -300);
        EXPECT_EQ(out.perf[11].destinations[2].track, 5);
        EXPECT_EQ(out.perf[11].destinations[2].paramId, 111);
        // 0xC8 has its top bit set and must come out as 200, not as a negative number.
        EXPECT_EQ(out.perf[11].value, 0xC8);
        EXPECT_EQ(out.perf[11].bipolar, 1);
        EXPECT_EQ(out.perf[0].destinations[4].depth, 0x7FFF);
        EXPECT_EQ(out.perf[0].destinations[4].track, 3);
        EXPECT_EQ(out.perf[0].destinations[4].paramId, 9);
        EXPECT_EQ(name(out.perf[5].name), "") << "an empty slot name stays empty";

        EXPECT_EQ(out.polyGroup, 15);
        EXPECT_EQ(out.polyMode, 3);
        EXPECT_EQ(out.polyLayeringEnabled, 1);
        EXPECT_EQ(out.polyUnisonDetune, 0x7F);
        EXPECT_EQ(out.polyUnisonPanSpread, 0);
        EXPECT_EQ(out.voiceMuteFromMainMask, 15);
        EXPECT_EQ(out.voiceMuteFromFxMask, 0);
        EXPECT_EQ(out.quickPerfSelection, 0x0203);
        EXPECT_EQ(out.perfMuteMode, 1);
    }
}

// One row of the table: a change to a valid kit and everything that must follow from it.
struct CheckCase
{
    std::string name;
    std::function<void(KitImage&)> change;
    // What readKit must return. It stays true when a single field or inner block is replaced, and
    // is false when the kit's own version is wrong.
    bool read;
    // Compared with the whole captured text, so an extra or repeated report fails the case too.
    std::string report;
    std::function<void(const kit_t&)> check;
};

// Ends in a newline like the real report, so that the texts of two warnings can simply be joined.
std::string above(const std::string& field, int maximum)
{
    return "WARNING: '" + field + "' > max value " + std::to_string(maximum) + "\n";
}
std::string below(const std::string& field, int minimum)
{
    return "WARNING: '" + field + "' < min value " + std::to_string(minimum) + "\n";
}

// A byte or word of the kit stored as given, read as expected.
CheckCase kitField(const std::string& field, size_t offset, bool word, int stored, std::string report,
                   std::function<int(const kit_t&)> read, int expected)
{
    // Both lambdas copy what they use, because they run long after this function's arguments are
    // gone.
    return {field + " stored " + std::to_string(stored),
            [=](KitImage& kit) { word ? kit.put16(offset, stored) : kit.put8(offset, stored); },
            true,
            report,
            [=](const kit_t& k) { EXPECT_EQ(read(k), expected); }};
}

std::vector<CheckCase> checkCases()
{
    const std::string levelName = "src->trackLevel[i]";
    // Makes one reader per track; the index is copied into it.
    const auto levelOf = [](int t) { return [t](const kit_t& k) { return int{k.trackLevel[t]}; }; };
    const auto detune = [](const kit_t& k) { return k.polyUnisonDetune; };
    const auto mainMask = [](const kit_t& k) { return k.voiceMuteFromMainMask; };
    const auto fxMask = [](const kit_t& k) { return k.voiceMuteFromFxMask; };
    const auto quick = [](const kit_t& k) { return k.quickPerfSelection; };
    // The rows test each side of a limit. 0x7F01 is 32513, one above the maximum, while 0x8000
    // reads as -32768 and so falls below 0. The replacement is a default and not the nearest
    // limit: a quick selection of 1024 becomes 1, not 1023. For the masks 0xFF is -1 and allowed,
    // 0xFE is -2 and too low, and 0x10 is 16 and too high.
    std::vector<CheckCase> cases = {
        kitField(levelName, level(3), true, 0x7F01, above(levelName, 32512), levelOf(3), 0x6400),
        kitField(levelName, level(5), true, 0x8000, below(levelName, 0), levelOf(5), 0x6400),
        kitField(levelName, level(0), true, 0, "", levelOf(0), 0),
        kitField(levelName, level(4), true, 0x7F00, "", levelOf(4), 0x7F00),
        kitField("src->polyGroup", kPolyGroup, false, 16, above("src->polyGroup", 15),
                 [](const kit_t& k) { return k.polyGroup; }, 0),
        kitField("src->polyMode", kPolyMode, false, 4, above("src->polyMode", 3),
                 [](const kit_t& k) { return k.polyMode; }, 0),
        kitField("src->polyLayeringEnabled", kLayering, false, 2, above("src->polyLayeringEnabled", 1),
                 [](const kit_t& k) { return k.polyLayeringEnabled; }, 0),
        kitField("src->polyUnisonDetune", kDetune, false, 0x7F, "", detune, 0x7F),
        kitField("src->polyUnisonDetune", kDetune, false, 0x80, below("src->polyUnisonDetune", 0), detune, 16),
        kitField("src->polyUnisonPanSpread", kPanSpread, false, 0xFF, below("src->polyUnisonPanSpread", 0),
                 [](const kit_t& k) { return k.polyUnisonPanSpread; }, 64),
        kitField("src->voiceMuteFromMainMask", kMuteFromMain, false, 0xFF, "", mainMask, -1),
        kitField("src->voiceMuteFromMainMask", kMuteFromMain, false, 0x10, above("src->voiceMuteFromMainMask", 15),
                 mainMask, -1),
        kitField("src->voiceMuteFromMainMask", kMuteFromMain, false, 0xFE, below("src->voiceMuteFromMainMask", -1),
                 mainMask, -1),
        kitField("src->voiceMuteFromFxMask", kMuteFromFx, false, 0x10, above("src->voiceMuteFromFxMask", 15), fxMask,
                 -1),
        kitField("src->voiceMuteFromFxMask", kMuteFromFx, false, 0x0F, "", fxMask, 15),
        kitField("src->quickPerfSelection", kQuickPerf, true, 1023, "", quick, 1023),
        kitField("src->quickPerfSelection", kQuickPerf, true, 1024, above("src->quickPerfSelection", 1023), quick, 1),
        kitField("src->quickPerfSelection", kQuickPerf, true, 0xFFFF, below("src->quickPerfSelection", 0), quick, 1),
        kitField("src->perfMuteMode", kPerfMuteMode, false, 2, above("src->perfMuteMode", 1),
                 [](const kit_t& k) { return k.perfMuteMode; }, 0),
        kitField("src->perfMuteMode", kPerfMuteMode, false, 0x80, below("src->perfMuteMode", 0),
                 [](const kit_t& k) { return k.perfMuteMode; }, 0),
    };

    // Both bytes of one entry are wrong, so two warnings come in the order track, paramId. Each
    // byte becomes 0 on its own, and the depth beside them is kept.
    cases.push_back({"a slot's destination with track 6 and paramId 112",
                     [](KitImage& kit) {
                         kit.put16(slotEntry(7, 3), -1234).put8(slotEntry(7, 3) + 2, 6).put8(slotEntry(7, 3) + 3, 112);
                     },
                     true, above("src->track", 5) + above("src->paramId", 111), [](const kit_t& k) {
                         EXPECT_EQ(k.perf[7].destinations[3].depth, -1234);
                         EXPECT_EQ(k.perf[7].destinations[3].track, 0);
                         EXPECT_EQ(k.perf[7].destinations[3].paramId, 0);
                     }});
    // Only the bipolar byte has a range; the value byte passes through even at 0xFF, without a
    // report.
    cases.push_back({"a slot's bipolar byte 2, its value byte as stored",
                     [](KitImage& kit) { kit.put8(slotBipolar(2), 2).put8(slotValue(2), 0xFF); }, true,
                     above("src->bipolar", 1), [](const kit_t& k) {
                         EXPECT_EQ(k.perf[2].bipolar, 0);
                         EXPECT_EQ(k.perf[2].value, 0xFF);
                     }});
    cases.push_back(
        {"the third sound still at version 5",
         [](KitImage& kit) { kit.put32(sound(2) + 4, 5).put16(soundValue(2, 0), 0x1357); }, true,
         "ERROR! Serializer::readSound() Wrong version: 5\n", [](const kit_t& k) {
             // The replaced sound is named after its place counted from 1, so index 2 gives SOUND
             // 3 and not the stored PAD 3.
             EXPECT_EQ(name(k.sound[2].name), "SOUND 3");
             // SOUND 3 takes 7 characters. The record was filled with 'x' beforehand, so zeros
             // here prove that the rest of the name is written as well.
             for (size_t i = 7; i < sizeof k.sound[2].name; ++i)
                 EXPECT_EQ(k.sound[2].name[i], 0) << "name byte " << i;
             // The stored 0x1357 must not survive in value 0: the whole sound is replaced, not
             // just its version.
             for (int i = 0; i < kSoundValues; ++i)
                 EXPECT_EQ(k.sound[2].values[i], static_cast<uint16_t>(getLogicalSoundWord(i).defaultValue))
                     << "value " << i;
             EXPECT_EQ(k.sound[2].portamentoMode, 2);
             EXPECT_EQ(k.sound[2].modulation.pitchBend[0].depth, 0x0200);
             // One bad sound leaves its neighbours as stored, and the blocks after it are still
             // read.
             for (int i : {0, 1, 3})
                 EXPECT_EQ(name(k.sound[i].name), "PAD " + std::to_string(i + 1));
             EXPECT_EQ(k.fx.version, 4u);
             EXPECT_EQ(k.polyUnisonDetune, 16);
         }});
    // Value 3 is stored as 0, while the default is 0x7F00, so the result tells the two apart. The
    // record ends up with version 4 because the default setup brings its own.
    cases.push_back({"the FX setup at version 3", [](KitImage& kit) { kit.put32(kFx, 3).put16(kFx + 4 + 2 * 3, 0); },
                     true, "ERROR! Serializer::readFxParams() Wrong version: 3\n", [](const kit_t& k) {
                         EXPECT_EQ(k.fx.version, 4u);
                         EXPECT_EQ(k.fx.values[3], 0x7F00) << "the default FX setup";
                         EXPECT_EQ(k.fx.modulation.velocity.entries[0].paramId, 73);
                         EXPECT_EQ(k.cv.version, 5u);
                     }});
    // The same fallback for the CV setup, which must yield version 5 whatever was stored.
    cases.push_back({"the CV setup at version 0", [](KitImage& kit) { kit.put32(kCv, 0); }, true,
                     "ERROR! Serializer::readCvParams() Wrong version: 0\n", [](const kit_t& k) {
                         EXPECT_EQ(k.cv.version, 5u);
                         EXPECT_EQ(k.cv.values[0], 0x4000) << "the default CV setup";
                         EXPECT_EQ(k.cv.modulation.velocity.entries[0].paramId, 68);
                     }});
    // Version 10 has the same length as version 11 and is still refused: the reader takes the
    // current version only. The level of 0x7F01 would give a warning if it were looked at, so the
    // single error shows that the version is checked first.
    for (uint32_t version : {10u, 12u, 0u})
        cases.push_back({"a kit at version " + std::to_string(version),
                         [version](KitImage& kit) { kit.put32(0, version).put16(level(0), 0x7F01); }, false,
                         "ERROR! Serializer::readKit() Wrong version: " + std::to_string(version) + "\n",
                         [](const kit_t& k) {
                             EXPECT_EQ(k.name[0], 'x') << "the record is left alone";
                             // Four bytes of 'x' (0x78) read as one int.
                             EXPECT_EQ(k.polyGroup, 0x78787878);
                         }});
    return cases;
}

TEST(BrennicKitStorage, EveryCheckReportsOnceAndTakesItsReplacement)
{
    for (const auto& c : checkCases())
    {
        SCOPED_TRACE(c.name);
        // A fresh kit for each case, so that changes do not pile up.
        KitImage kit = validKit();
        c.change(kit);
        const auto container = kit.container();
        kit_t out;
        // The filling makes untouched fields visible, which the refused versions rely on.
        std::memset(&out, 'x', sizeof out);
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(Serializer::readKit(&out, &container), c.read);
        EXPECT_EQ(capture.text(), c.report);
        c.check(out);
    }
}

TEST(BrennicKitStorage, TheNameRuleForTheKitAndItsSlots)
{
    // One stored name, where it is stored, and which name of the record it should turn up in.
    struct Case
    {
        std::string name;
        size_t offset;
        std::string stored;
        std::string expected;
        std::function<const char*(const kit_t&)> read;
    };
    const auto kitName = [](const kit_t& k) { return k.name; };
    const auto slotName = [](const kit_t& k) { return k.perf[4].name; };
    // An empty name and one that is empty only after filtering are treated differently: the first
    // stays empty, the second becomes NEW KIT for the kit and --- for a slot.
    const std::vector<Case> cases = {
        {"an empty kit name stays empty", 4, "", "", kitName},
        {"a kit name of filtered characters only", 4, "??**..", "NEW KIT", kitName},
        {"a lower-case kit name is raised", 4, "deep kit", "DEEP KIT", kitName},
        {"a kit name of all 16 characters", 4, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", kitName},
        {"an empty slot name stays empty", slot(4), "", "", slotName},
        {"a slot name of filtered characters only", slot(4), "**", "---", slotName},
        {"a lower-case slot name is raised", slot(4), "filter", "FILTER", slotName},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        KitImage kit = validKit();
        // Clears all 16 bytes first, as validKit has already put TEST KIT into the kit's name.
        for (size_t i = 0; i < 16; ++i)
            kit.put8(c.offset + i, 0);
        if (! c.stored.empty())
            kit.putText(c.offset, c.stored);
        const auto container = kit.container();
        kit_t out;
        std::memset(&out, 'x', sizeof out);
        ASSERT_TRUE(Serializer::readKit(&out, &container));
        const char* read = c.read(out);
        EXPECT_EQ(std::string(read, strnlen(read, 16)), c.expected);
        // Every byte behind the name must be 0, not the 'x' from the filling. With 16 characters
        // nothing is left to check.
        for (size_t i = c.expected.size(); i < 16; ++i)
            EXPECT_EQ(read[i], 0) << "name byte " << i;
    }
}

TEST(BrennicKitStorage, ASlotReadOnItsOwn)
{
    // A slot by itself has the same layout with offsets from 0: entry 1 at 16 + 4 = 20 and entry 4
    // at 16 + 16 = 32.
    Block b(38);
    b.putText(0, "sweep").put16(16 + 4, 0x0100).put8(16 + 4 + 2, 4).put8(16 + 4 + 3, 70);
    // Track 9 is above the maximum of 5, which causes the one expected warning and is read as 0.
    b.put8(16 + 16 + 2, 9).put8(36, 0x42).put8(37, 1);
    const auto stored = b.layout<perfParamStorage_v0_t>();
    perfParam_t out{};
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readPerfParam(&out, &stored));
    EXPECT_EQ(capture.text(), above("src->track", 5));
    EXPECT_EQ(name(out.name), "SWEEP");
    EXPECT_EQ(out.destinations[1].depth, 0x0100);
    EXPECT_EQ(out.destinations[1].track, 4);
    EXPECT_EQ(out.destinations[1].paramId, 70);
    EXPECT_EQ(out.destinations[4].track, 0);
    EXPECT_EQ(out.value, 0x42);
    EXPECT_EQ(out.bipolar, 1);

    // Either pointer being null makes the read return false.
    EXPECT_FALSE(Serializer::readPerfParam(nullptr, &stored));
    EXPECT_FALSE(Serializer::readPerfParam(&out, nullptr));
}

TEST(BrennicKitStorage, AMissingArgumentIsRefused)
{
    const auto container = validKit().container();
    kit_t out{};
    foundation::ScopedReportCapture capture;
    EXPECT_FALSE(Serializer::readKit(nullptr, &container));
    EXPECT_FALSE(Serializer::readKit(&out, nullptr));
    // A null argument is refused silently, unlike a wrong version, which is reported.
    EXPECT_EQ(capture.text(), "");
}
} // namespace
} // namespace linqora::brennic
