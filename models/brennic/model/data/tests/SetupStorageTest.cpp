/*
 * Checks how stored FX and CV setups are upgraded, read and defaulted, by building raw byte blocks
 * and comparing results at fixed offsets. The upgrade tests copy a block of some version into a
 * container, let Serializer change it in place, and compare the return value, the reported text
 * and the bytes. The reader tests run one body over both layouts through a table of kinds, which
 * flattens each decoded record into a map of named integers. The default tests fill a record with
 * a byte pattern first, then check the fields that the default maker must set.
 */
#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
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

// The exact text reported when an upgrade ends without reaching the current version; the cases
// compare the whole captured report with it.
constexpr const char* kNotUpgraded = "Not fully upgraded! (missing code?)\n";

// Byte offset of stored value i: the words follow the four-byte version. So value(0) is 4,
// value(72) is 148 and value(76) is 156, the last two being where the CV and FX modulation start.
size_t value(int i) { return static_cast<size_t>(4 + 2 * i); }

// FX 0..2 and CV 0..3: version, 112 words at 4, 8 bytes at 228 (236 bytes).
Block oldSetup(uint32_t version)
{
    Block b(236);
    b.put32(0, version);
    return b;
}
// FX 3 (258 bytes) and 4 (260): 76 words, modulation at 156, setup bytes at 258.
constexpr size_t kFxModulation = 156;
Block fxSetup(uint32_t version)
{
    // Version 3 ends where the modulation ends, at 156 + 102 = 258, and version 4 adds the two
    // setup bytes. Any version other than 3 gets the longer block.
    Block b(version == 3 ? 258 : 260);
    b.put32(0, version);
    return b;
}
// CV 4 (250 bytes) and 5 (252): 72 words, modulation at 148, setup bytes at 250.
constexpr size_t kCvModulation = 148;
Block cvSetup(uint32_t version)
{
    // The same arithmetic as for FX with four words fewer: 148 + 102 = 250, then two setup bytes
    // from version 5 on.
    Block b(version == 4 ? 250 : 252);
    b.put32(0, version);
    return b;
}

// One stored block and what its upgrade must give. The check sees the bytes after the upgrade, and
// report is the entire text expected, so an empty string means that nothing may be reported.
struct UpgradeCase
{
    std::string name;
    Block start;
    bool reachesCurrent;
    std::string report;
    std::function<void(const Block&)> check;
};

// Every one of the 25 entries: no depth, track 4, the given parameter;
// the velocity value byte and bipolar flag zero.
void expectUnrouted(const Block& b, size_t modulation, int paramId)
{
    for (Source s : {Source::velocity, Source::pitchBend, Source::modWheel, Source::breath, Source::aftertouch})
        for (int e = 0; e < 5; ++e)
        {
            // An entry is four bytes: a 16-bit depth, then one byte of track and one of parameter.
            const size_t at = modulation + entryOffset(s, e);
            EXPECT_EQ(b.get16(at), 0) << "depth at " << at;
            EXPECT_EQ(b.bytes[at + 2], 4) << "track at " << at;
            EXPECT_EQ(b.bytes[at + 3], paramId) << "paramId at " << at;
        }
    // With these two bytes the 25 entries of four bytes make up the whole 102-byte modulation, so
    // no byte left over from an old layout can go unnoticed.
    EXPECT_EQ(b.bytes[modulation + testing::kVelocityValue], 0);
    EXPECT_EQ(b.bytes[modulation + testing::kVelocityBipolar], 0);
}

std::vector<UpgradeCase> fxUpgradeCases()
{
    std::vector<UpgradeCase> cases;
    {
        Block b = oldSetup(0);
        // The values probe both edges and the rounding of the halving, which is signed and centred
        // on 0x4000. 0x7F00 gives 0x4000 + 0x3F00 / 2 = 0x5F80. 0x0001 is 0x3FFF below the centre,
        // halved towards zero to 0x1FFF, giving 0x2001. 0x8000 counts as -32768 and ends at
        // 0xE000.
        b.put16(value(68), 0x7F00).put16(value(69), 0x7F00).put16(value(70), 0x0001).put16(value(71), 0x3FFF);
        b.put16(value(72), 0x8000).put16(value(73), 0x7F00).put16(value(15), 0x1234).put16(value(9), 0x0909);
        // Offsets 228 and 235 are the first and last of the old trailing bytes. In the new layout
        // they lie inside the modulation, 156 to 257, so an 0xAA that survived would show up in
        // expectUnrouted.
        b.put16(value(26), 0x2626).put8(228, 0xAA).put8(235, 0xAA);
        cases.push_back(
            {"v0: 69..72 halved around the centre, 10..25 and 73 on gone", b, true, "", [](const Block& out) {
                 EXPECT_EQ(out.get32(0), 4u);
                 // Value 68 is the neighbour just below the halved range and must keep its 0x7F00.
                 EXPECT_EQ(out.get16(value(68)), 0x7F00);
                 EXPECT_EQ(out.get16(value(69)), 0x5F80);
                 EXPECT_EQ(out.get16(value(70)), 0x2001);
                 EXPECT_EQ(out.get16(value(71)), 0x4000);
                 EXPECT_EQ(out.get16(value(72)), 0xE000);
                 EXPECT_EQ(out.get16(value(73)), 0);
                 EXPECT_EQ(out.get16(value(15)), 0);
                 // 9 and 26 border the cleared range 10 to 25 on either side, so they show that
                 // the clearing stops where it should.
                 EXPECT_EQ(out.get16(value(9)), 0x0909);
                 EXPECT_EQ(out.get16(value(26)), 0x2626);
                 expectUnrouted(out, kFxModulation, 73);
                 EXPECT_EQ(out.bytes[258], 2);
                 EXPECT_EQ(out.bytes[259], 0);
             }});
    }
    {
        Block b = oldSetup(1);
        // The same 0x7F00 that becomes 0x5F80 from version 0 stays whole here, which ties the
        // halving to the step out of version 0.
        b.put16(value(69), 0x7F00);
        cases.push_back(
            {"v1 is not halved again", b, true, "", [](const Block& out) { EXPECT_EQ(out.get16(value(69)), 0x7F00); }});
    }
    {
        // Starts from the 258-byte layout, which has no setup bytes, so the 2 and 0 found at 258
        // and 259 must come from the upgrade.
        Block b = fxSetup(3);
        b.put16(value(75), 0x7575).put16(kFxModulation + entryOffset(Source::breath, 1), 0x1234);
        b.put8(kFxModulation + entryOffset(Source::breath, 1) + 2, 2);
        cases.push_back({"v3: values and modulation kept, setup bytes 2 and 0", b, true, "", [](const Block& out) {
                             EXPECT_EQ(out.get32(0), 4u);
                             EXPECT_EQ(out.get16(value(75)), 0x7575);
                             EXPECT_EQ(out.get16(kFxModulation + entryOffset(Source::breath, 1)), 0x1234);
                             EXPECT_EQ(out.bytes[kFxModulation + entryOffset(Source::breath, 1) + 2], 2);
                             EXPECT_EQ(out.bytes[258], 2);
                             EXPECT_EQ(out.bytes[259], 0);
                         }});
    }
    {
        Block b = fxSetup(4);
        // The setup bytes differ from the 2 and 0 that the last step writes, so running that step
        // on a current block would be seen.
        b.put8(258, 7).put8(259, 9).put16(value(12), 0x1212);
        // The lambda holds its own copy of the block, because b is gone by the time the test calls
        // the check.
        cases.push_back({"v4 is left as it is", b, true, "", [b](const Block& out) { EXPECT_EQ(out.bytes, b.bytes); }});
    }
    // 5 is the first version past the current one and 9 lies further off. Both must return false,
    // report the text and leave all the bytes alone, including the version.
    for (uint32_t version : {5u, 9u})
    {
        Block b = fxSetup(4);
        b.put32(0, version).put16(value(3), 0x0303);
        cases.push_back({"version " + std::to_string(version), b, false, kNotUpgraded,
                         [b](const Block& out) { EXPECT_EQ(out.bytes, b.bytes); }});
    }
    return cases;
}

std::vector<UpgradeCase> cvUpgradeCases()
{
    std::vector<UpgradeCase> cases;
    {
        Block b = oldSetup(0);
        // 35, 40 and 55 border the two halved ranges and must stay at 0x7F00. 60 borders one too,
        // but a later step overwrites it with 0x4000, so it has its own check.
        for (int i : {35, 36, 39, 40, 55, 56, 59, 60})
            b.put16(value(i), 0x7F00);
        cases.push_back({"v0: 36..39 and 56..59 halved", b, true, "", [](const Block& out) {
                             EXPECT_EQ(out.get32(0), 5u);
                             for (int i : {36, 39, 56, 59})
                                 EXPECT_EQ(out.get16(value(i)), 0x5F80) << i;
                             for (int i : {35, 40, 55})
                                 EXPECT_EQ(out.get16(value(i)), 0x7F00) << i;
                             EXPECT_EQ(out.get16(value(60)), 0x4000) << "reset at version 3";
                         }});
    }
    {
        Block b = oldSetup(2);
        // All 112 old words are non-zero and distinct. Words 72 to 111 sit at offsets 148 to 227,
        // where the new modulation starts, so leftovers would appear as routings in
        // expectUnrouted.
        for (int i = 0; i < 112; ++i)
            b.put16(value(i), 0x0100 + i);
        cases.push_back(
            {"v2: 60..63 centred, 64..67 a quarter, 68 on cleared, unrouted", b, true, "", [](const Block& out) {
                 EXPECT_EQ(out.get32(0), 5u);
                 for (int i = 0; i < 72; ++i)
                 {
                     // Index 59 keeps 0x0100 + 59 = 0x013B, 60 to 63 give 0x4000, 64 to 67 give
                     // 0x2000, and 68 to 71 give 0. The loop stops at 72 because the new layout
                     // holds no more values.
                     const int expected = i <= 59 ? 0x0100 + i : i <= 63 ? 0x4000 : i <= 67 ? 0x2000 : 0;
                     EXPECT_EQ(out.get16(value(i)), expected) << "value " << i;
                 }
                 expectUnrouted(out, kCvModulation, 68);
                 EXPECT_EQ(out.bytes[250], 2);
                 EXPECT_EQ(out.bytes[251], 0);
             }});
    }
    {
        Block b = oldSetup(3);
        // 60 and 67 are the ends of the range that the step from version 2 resets. From version 3
        // they must pass through unchanged, while 68 is still cleared by a later step.
        b.put16(value(60), 0x1111).put16(value(67), 0x6767).put16(value(68), 0x6868);
        cases.push_back({"v3: 60..67 kept, 68 on cleared", b, true, "", [](const Block& out) {
                             EXPECT_EQ(out.get16(value(60)), 0x1111);
                             EXPECT_EQ(out.get16(value(67)), 0x6767);
                             EXPECT_EQ(out.get16(value(68)), 0);
                         }});
    }
    {
        Block b = cvSetup(4);
        // The depth is stored as a 16-bit word, so -2 is read back by get16 as 0xFFFE.
        b.put16(value(71), 0x7171).put16(kCvModulation + entryOffset(Source::aftertouch, 4), -2);
        cases.push_back({"v4: values and modulation kept, setup bytes 2 and 0", b, true, "", [](const Block& out) {
                             EXPECT_EQ(out.get32(0), 5u);
                             EXPECT_EQ(out.get16(value(71)), 0x7171);
                             EXPECT_EQ(out.get16(kCvModulation + entryOffset(Source::aftertouch, 4)), 0xFFFE);
                             EXPECT_EQ(out.bytes[250], 2);
                             EXPECT_EQ(out.bytes[251], 0);
                         }});
    }
    {
        Block b = cvSetup(5);
        // As in the FX case, these differ from the 2 and 0 written by the last step, so a needless
        // rerun would change them.
        b.put8(250, 1).put8(251, 3);
        cases.push_back({"v5 is left as it is", b, true, "", [b](const Block& out) { EXPECT_EQ(out.bytes, b.bytes); }});
    }
    {
        Block b = cvSetup(5);
        b.put32(0, 6);
        cases.push_back(
            {"version 6", b, false, kNotUpgraded, [b](const Block& out) { EXPECT_EQ(out.bytes, b.bytes); }});
    }
    return cases;
}

// Each case gets a fresh container and a fresh report capture, so neither bytes nor messages carry
// over to the next one.
TEST(BrennicSetupStorage, FxUpgradesAsTheStepsSay)
{
    for (const auto& c : fxUpgradeCases())
    {
        SCOPED_TRACE(c.name);
        auto container = c.start.container<fxSetupStorageContainer_t>();
        // The capture has to exist before the upgrade runs, since it collects what is reported
        // while it is in place.
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(Serializer::upgradeFxParams(&container), c.reachesCurrent);
        EXPECT_EQ(capture.text(), c.report);
        // For the cases that compare whole blocks the copied length must match the start block:
        // versions 4, 5 and 9 start at 260 bytes.
        c.check(testing::blockOf(container, container.version() == 3 ? 258 : 260));
    }
}

TEST(BrennicSetupStorage, CvUpgradesAsTheStepsSay)
{
    for (const auto& c : cvUpgradeCases())
    {
        SCOPED_TRACE(c.name);
        auto container = c.start.container<cvSetupStorageContainer_t>();
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(Serializer::upgradeCvParams(&container), c.reachesCurrent);
        EXPECT_EQ(capture.text(), c.report);
        // 252 is the current CV size and also the length of the version 5 and 6 start blocks,
        // which are compared byte for byte.
        c.check(testing::blockOf(container, 252));
    }
}

// The FX and CV readers side by side: the same rules over two layouts.
struct Kind
{
    // The name also selects the expected version in one test, so "FX" is more than a label for
    // failures.
    std::string name;
    std::function<Block()> valid;
    size_t modulation;
    int values;
    std::function<bool(int)> read; // which stored values reach the record
    std::string versionError;
    // Returns the reader's own result and fills the map whether or not the read succeeded.
    std::function<bool(const Block&, std::map<std::string, int>&)> decode;
};

// Flattens a record into integers keyed by name, such as "breathB.track" or "value12", so that one
// test body can serve two record types. A misspelt key makes map::at throw and the test fail.
template <typename Record>
void collect(const Record& r, std::map<std::string, int>& fields)
{
    const auto entries = [&](const std::string& source, const modDestination_t* e) {
        for (int i = 0; i < 5; ++i)
        {
            const std::string key = source + static_cast<char>('A' + i);
            fields[key + ".depth"] = e[i].depth;
            fields[key + ".track"] = e[i].track;
            fields[key + ".paramId"] = e[i].paramId;
        }
    };
    entries("velocity", r.modulation.velocity.entries);
    entries("pitchBend", r.modulation.pitchBend);
    entries("modWheel", r.modulation.modWheel);
    entries("breath", r.modulation.breath);
    entries("aftertouch", r.modulation.aftertouch);
    fields["velocity.value"] = r.modulation.velocity.value;
    fields["velocity.bipolar"] = r.modulation.velocity.bipolar;
    fields["setup0"] = r.setup[0];
    fields["setup1"] = r.setup[1];
    fields["version"] = static_cast<int>(r.version);
    // The count comes from the record's own array, so FX and CV each give their own number of
    // values.
    for (size_t i = 0; i < sizeof r.values / sizeof r.values[0]; ++i)
        fields["value" + std::to_string(i)] = r.values[i];
}

std::vector<Kind> kinds()
{
    return {
        {"FX", [] { return fxSetup(4); }, kFxModulation, 76, [](int i) { return i <= 9 || (i >= 26 && i <= 72); },
         "ERROR! Serializer::readFxParams() Wrong version: ",
         [](const Block& b, std::map<std::string, int>& fields) {
             const auto block = b.layout<fxSetupStorage_v4_t>();
             // The record starts zeroed, so a value that the reader leaves alone is seen as 0 in
             // the map.
             fxParams_t out{};
             const bool ok = Serializer::readFxParams(&out, &block);
             collect(out, fields);
             return ok;
         }},
        {"CV", [] { return cvSetup(5); }, kCvModulation, 72, [](int i) { return i <= 67; },
         "ERROR! Serializer::readCvParams() Wrong version: ",
         [](const Block& b, std::map<std::string, int>& fields) {
             const auto block = b.layout<cvSetupStorage_v5_t>();
             cvParams_t out{};
             const bool ok = Serializer::readCvParams(&out, &block);
             collect(out, fields);
             return ok;
         }},
    };
}

TEST(BrennicSetupStorage, EveryCheckedFieldAtBelowAndAboveItsBounds)
{
    struct Field
    {
        // check is the expression text quoted in the warning, shared by many fields, while key
        // names the one field in the map where the result is looked up.
        std::string check, key;
        Source source;
        int entry;
        size_t offset; // in the entry, or in the velocity source
        int minimum, maximum;
    };
    const std::vector<Field> fields = {
        {"src->track", "velocityA.track", Source::velocity, 0, 2, 0, 5},
        {"src->paramId", "velocityE.paramId", Source::velocity, 4, 3, 0, 111},
        {"src->bipolar", "velocity.bipolar", Source::velocity, 0, testing::kVelocityBipolar, 0, 1},
        {"src->track", "pitchBendC.track", Source::pitchBend, 2, 2, 0, 5},
        {"src->paramId", "modWheelB.paramId", Source::modWheel, 1, 3, 0, 111},
        {"src->track", "breathD.track", Source::breath, 3, 2, 0, 5},
        {"src->paramId", "aftertouchE.paramId", Source::aftertouch, 4, 3, 0, 111},
    };
    for (const auto& kind : kinds())
        for (const auto& field : fields)
        {
            const std::string over =
                "WARNING: '" + field.check + "' > max value " + std::to_string(field.maximum) + "\n";
            const std::string under =
                "WARNING: '" + field.check + "' < min value " + std::to_string(field.minimum) + "\n";
            // Each probe is the stored byte, the value read and the report. Out of range reads as
            // 0, not as the nearest bound: track 6 gives 0 and a warning against 5. The byte is
            // signed, so -1 is stored as 0xFF and falls below the minimum, as does 0x80, which is
            // -128.
            const std::vector<std::tuple<int, int, std::string>> probes = {
                {field.minimum, field.minimum, ""},
                {field.maximum, field.maximum, ""},
                {field.maximum + 1, 0, over},
                {field.minimum - 1, 0, under},
                {0x80, 0, under},
            };
            for (const auto& [stored, expected, report] : probes)
            {
                SCOPED_TRACE(kind.name + " " + field.key + " stored " + std::to_string(stored));
                Block b = kind.valid();
                // The field offset is added to the entry's offset. The bipolar flag uses velocity
                // entry 0, which adds nothing, because its offset already counts from the start of
                // the velocity source.
                b.put8(kind.modulation + entryOffset(field.source, field.entry) + field.offset, stored);
                std::map<std::string, int> out;
                foundation::ScopedReportCapture capture;
                // A field out of range is replaced and reported but does not fail the read; only
                // the version and null pointers do that in these tests.
                ASSERT_TRUE(kind.decode(b, out));
                EXPECT_EQ(capture.text(), report);
                EXPECT_EQ(out.at(field.key), expected);
            }
        }
}

TEST(BrennicSetupStorage, ReadsValuesByIndexSetupBytesAndDepthsAsStored)
{
    for (const auto& kind : kinds())
    {
        SCOPED_TRACE(kind.name);
        Block b = kind.valid();
        for (int i = 0; i < kind.values; ++i)
            b.put16(value(i), 0x1000 + i);
        const size_t size = b.bytes.size();
        // The setup bytes are the last two of either layout, 258 and 259 for FX, 250 and 251 for
        // CV. 0xFF must come back as 255, so they are read unsigned and unchecked.
        b.put8(size - 2, 0xFF).put8(size - 1, 0x7F);
        // The lowest 16-bit number shows that a depth is signed and has no range check.
        b.put16(kind.modulation + entryOffset(Source::modWheel, 3), -32768);
        b.put8(kind.modulation + testing::kVelocityValue, 0x99);
        std::map<std::string, int> out;
        foundation::ScopedReportCapture capture;
        ASSERT_TRUE(kind.decode(b, out));
        EXPECT_EQ(capture.text(), "");
        // Every stored value is non-zero, so a skipped index shows as 0 and a shifted one as its
        // neighbour's number.
        for (int i = 0; i < kind.values; ++i)
            EXPECT_EQ(out.at("value" + std::to_string(i)), kind.read(i) ? 0x1000 + i : 0) << "value " << i;
        EXPECT_EQ(out.at("setup0"), 0xFF);
        EXPECT_EQ(out.at("setup1"), 0x7F);
        EXPECT_EQ(out.at("modWheelD.depth"), -32768);
        EXPECT_EQ(out.at("velocity.value"), 0x99);
        EXPECT_EQ(out.at("version"), kind.name == "FX" ? 4 : 5);
    }
}

TEST(BrennicSetupStorage, LaterSourcesAreCheckedEntryByEntryThenTheVelocitySource)
{
    for (const auto& kind : kinds())
    {
        SCOPED_TRACE(kind.name);
        Block b = kind.valid();
        // One bad byte in each of four sources, placed so that the order of checking shows: pitch
        // bend is spoilt in its second entry, mod wheel and aftertouch in their first. Going
        // through the sources one after another would report pitch bend first.
        b.put8(kind.modulation + entryOffset(Source::velocity, 0) + 2, 9);
        b.put8(kind.modulation + entryOffset(Source::pitchBend, 1) + 3, 120);
        b.put8(kind.modulation + entryOffset(Source::modWheel, 0) + 2, 7);
        b.put8(kind.modulation + entryOffset(Source::aftertouch, 0) + 3, -3);
        std::map<std::string, int> out;
        foundation::ScopedReportCapture capture;
        ASSERT_TRUE(kind.decode(b, out));
        // The order of these lines is part of the expectation. Entry A of the four later sources
        // comes before entry B of any of them, and velocity comes last although it is stored
        // first.
        EXPECT_EQ(capture.text(), "WARNING: 'src->track' > max value 5\n"     // mod wheel A
                                  "WARNING: 'src->paramId' < min value 0\n"   // aftertouch A
                                  "WARNING: 'src->paramId' > max value 111\n" // pitch bend B
                                  "WARNING: 'src->track' > max value 5\n");   // velocity A
    }
}

TEST(BrennicSetupStorage, OnlyTheCurrentVersionIsRead)
{
    for (const auto& kind : kinds())
        for (uint32_t version : {0u, 3u, 4u, 5u, 6u, 0x80000000u})
        {
            Block b = kind.valid();
            // The list holds the current version of both kinds, 4 for FX and 5 for CV; each kind
            // skips its own and must refuse the other's.
            if (b.get32(0) == version)
                continue;
            SCOPED_TRACE(kind.name + " version " + std::to_string(version));
            b.put32(0, version);
            std::map<std::string, int> out;
            foundation::ScopedReportCapture capture;
            EXPECT_FALSE(kind.decode(b, out));
            // The version is reported as a signed number, so 0x80000000 appears as -2147483648.
            EXPECT_EQ(capture.text(), kind.versionError + std::to_string(static_cast<int>(version)) + "\n");
        }
    const auto fx = fxSetup(4).layout<fxSetupStorage_v4_t>();
    const auto cv = cvSetup(5).layout<cvSetupStorage_v5_t>();
    fxParams_t fxOut{};
    cvParams_t cvOut{};
    // A null record or a null block must give false; only the return value is checked here, not
    // what is reported.
    EXPECT_FALSE(Serializer::readFxParams(nullptr, &fx));
    EXPECT_FALSE(Serializer::readFxParams(&fxOut, nullptr));
    EXPECT_FALSE(Serializer::readCvParams(nullptr, &cv));
    EXPECT_FALSE(Serializer::readCvParams(&cvOut, nullptr));
}

// The entries of both defaults: track 0, the "none" parameter, and these
// depths.
template <typename Record>
void expectDefaultRoutings(const Record& r, int paramId)
{
    std::map<std::string, int> fields;
    collect(r, fields);
    // Only the routings with a depth are listed; an entry missing from this map, including every
    // velocity entry, must have depth 0.
    const std::map<std::string, int> depths = {{"pitchBendA", 0x0200},
                                               {"modWheelA", 0x0400},
                                               {"modWheelB", 0x2000},
                                               {"breathA", 0x4000},
                                               {"aftertouchA", 0x2000}};
    for (const std::string source : {"velocity", "pitchBend", "modWheel", "breath", "aftertouch"})
        for (char e = 'A'; e <= 'E'; ++e)
        {
            const std::string key = source + e;
            const auto depth = depths.find(key);
            EXPECT_EQ(fields.at(key + ".depth"), depth == depths.end() ? 0 : depth->second) << key;
            // Defaults use track 0, whereas entries made by an upgrade use track 4. The parameter
            // is the same in both: 73 for FX and 68 for CV.
            EXPECT_EQ(fields.at(key + ".track"), 0) << key;
            EXPECT_EQ(fields.at(key + ".paramId"), paramId) << key;
        }
    EXPECT_EQ(fields.at("velocity.value"), 0);
    EXPECT_EQ(fields.at("velocity.bipolar"), 0);
    EXPECT_EQ(fields.at("setup0"), 2);
    EXPECT_EQ(fields.at("setup1"), 0);
}

TEST(BrennicSetupStorage, TheDefaultFxRecord)
{
    // Lists only the non-zero values; an index that is absent, such as 0 or 31, is expected to be
    // 0.
    const std::map<int, int> values = {
        {3, 0x7F00},  {26, 0x7500}, {27, 0x3300}, {28, 0x5A00}, {29, 0x7F00}, {30, 0x6000}, {32, 0x7F00},
        {35, 0x7F00}, {36, 0x1700}, {38, 0x1000}, {39, 0x4000}, {40, 0x2000}, {42, 0x7F00}, {45, 0x2D00},
        {46, 0x0800}, {47, 0x2000}, {48, 0x4000}, {49, 0x4000}, {51, 0x7F00}, {52, 0x4000}, {53, 0x6000},
        {54, 0x6000}, {55, 0x0400}, {56, 0x0400}, {57, 0x4000}, {58, 0x4000}, {65, 0x2400}, {66, 0x2800},
        {67, 0x1B00}, {68, 0x3400}, {69, 0x4000}, {70, 0x4000}, {71, 0x4000}, {72, 0x4000}};
    fxParams_t fx;
    // Filling the record with 0x5A first means that a field the default maker does not write fails
    // its check instead of passing as a lucky zero.
    std::memset(&fx, 0x5A, sizeof fx);
    Serializer::makeDefaultFxParams(&fx);
    EXPECT_EQ(fx.version, 4u);
    for (int i = 0; i < 76; ++i)
    {
        const auto v = values.find(i);
        EXPECT_EQ(fx.values[i], v == values.end() ? 0 : v->second) << "value " << i;
    }
    expectDefaultRoutings(fx, 73);
}

TEST(BrennicSetupStorage, TheDefaultCvRecord)
{
    // A run of equal values with both ends included. Zeros are written out as runs too, so that
    // the table has no gaps.
    struct Run
    {
        int first, last, value;
    };
    const std::vector<Run> runs = {
        {0, 11, 0x4000},  {12, 15, 0x0700}, {16, 19, 0x0500}, {20, 21, 0},      {22, 25, 0x4000}, {26, 27, 0x0800},
        {28, 31, 0},      {32, 32, 0x0800}, {33, 33, 0x0900}, {34, 34, 0x0A00}, {35, 35, 0x0B00}, {36, 39, 0x4000},
        {40, 41, 0x7000}, {42, 43, 0x0400}, {44, 45, 0x4000}, {46, 51, 0},      {52, 52, 0x0800}, {53, 53, 0x0900},
        {54, 54, 0x0A00}, {55, 55, 0x0B00}, {56, 63, 0x4000}, {64, 67, 0x2000}, {68, 71, 0}};
    cvParams_t cv;
    std::memset(&cv, 0x5A, sizeof cv);
    Serializer::makeDefaultCvParams(&cv);
    EXPECT_EQ(cv.version, 5u);
    int next = 0;
    for (const auto& run : runs)
    {
        // Each run must start where the one before ended: after {12, 15} the next has to begin at
        // 16. This guards the table itself, so that an edit cannot leave an index untested.
        ASSERT_EQ(run.first, next) << "the runs cover every index once";
        for (int i = run.first; i <= run.last; ++i)
            EXPECT_EQ(cv.values[i], run.value) << "value " << i;
        next = run.last + 1;
    }
    // Shows that the last run reaches index 71, which the check at the start of each run cannot
    // tell.
    EXPECT_EQ(next, 72);
    expectDefaultRoutings(cv, 68);
}
} // namespace
} // namespace linqora::brennic
