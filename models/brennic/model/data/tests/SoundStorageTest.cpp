/*
 * Checks how stored sound blocks are upgraded, read into a sound_t and defaulted by Serializer.
 * Byte blocks are built by hand at fixed offsets for three storage layouts. The upgrade cases run
 * them through upgradeSound and look at the raw bytes that result, while the read tests start from
 * a version 6 block and look at the decoded record. Reports are captured and compared as whole
 * strings, so an extra, missing or reworded line fails a test just as a wrong value does.
 */
#include "models/brennic/model/data/ParameterTable.h"
#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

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

constexpr uint32_t kMagic = 0xBEEFBABA;
constexpr uint32_t kEnd = 0xBABEFACE;
// Compared character for character with the captured text, including the newline. Cases that stop
// early expect it, and it comes last when another report precedes it.
constexpr const char* kNotUpgraded = "Not fully upgraded! (missing code?)\n";

// First family: 112 words at 0, versionId at 224, setup bytes at 228,
// modulation block at 236, name at 338.
Block firstFamily(uint32_t versionId)
{
    // The 16 name bytes at 338 end the block: 338 + 16 = 354. This family has neither magic nor
    // end marker, so the versionId at 224 is the one field set here.
    Block b(354);
    b.put32(224, versionId);
    return b;
}
// Byte offset of word i in the first family, whose words start at 0. Word 111 sits at 222,
// directly before the versionId at 224.
size_t firstValue(int i) { return static_cast<size_t>(2 * i); }

// Versions 3, 4: magic, version, tags, name at 12, 112 words at 28, setup
// bytes at 252, resonance boost at 256, modulation at 260, end marker at 362.
Block secondFamily(uint32_t version)
{
    // The 102-byte modulation block runs from 260 to 362, and the four-byte end marker brings the
    // size to 366.
    Block b(366);
    b.put32(0, kMagic).put32(4, version).put32(362, kEnd);
    return b;
}

// Versions 5, 6: as above up to the 104 words; setup bytes at 236..240,
// modulation at 244, end marker at 346.
Block thirdFamily(uint32_t version)
{
    // With 104 words instead of 112, the words end at 28 + 208 = 236, where the setup bytes begin.
    // Bytes 241 to 243 lie between the last setup byte and the modulation at 244.
    Block b(350);
    b.put32(0, kMagic).put32(4, version).put32(346, kEnd);
    return b;
}
// Byte offset of word i in the second and third families, which both start their words at 28. The
// same helper therefore serves for writing a version 3 or 4 block and for checking the version 6
// result. For example, value(98) = 28 + 196 = 224.
size_t value(int i) { return static_cast<size_t>(28 + 2 * i); }

// One run of upgradeSound: the bytes it starts from and all that is expected of it. A chain that
// stops early is a case like the others, with reachesCurrent false and a check on the bytes left
// behind.
struct UpgradeCase
{
    std::string name;
    Block start;
    // Expected return value of upgradeSound: true when the block ends up at version 6, including
    // when it was there from the start.
    bool reachesCurrent;
    // The complete expected report text. An empty string means that the upgrade must stay silent.
    std::string report;
    // Runs after soundUpgradeCases has returned, so a lambda that needs the starting block or
    // expected numbers has to capture them by value.
    std::function<void(const Block& upgraded)> check;
};

// The frame a finished upgrade must have: magic, version and the end marker at its version 6
// place. A first family block has none of these at the start, so the upgrade has to write them.
void expectVersion6(const Block& b)
{
    EXPECT_EQ(b.get32(0), kMagic);
    EXPECT_EQ(b.get32(4), 6u);
    EXPECT_EQ(b.get32(346), kEnd);
}

// Builds the table for the upgrade test. Each case stores a copy of its block, so a block can be
// changed and used again for a later case. The checks see raw storage, where an unused value is 0;
// readSound may turn the same value into 0x4000.
std::vector<UpgradeCase> soundUpgradeCases()
{
    std::vector<UpgradeCase> cases;
    // Builds a versionId 0 case in which word 68 selects whether word 72 is rescaled. Any selector
    // but 44 halves the distance to the centre 0x4000, so 0x7F00 becomes 0x4000 + 0x3F00 / 2 =
    // 0x5F80.
    const auto rescale = [](int selectorValue, int stored, int expected) {
        Block b = firstFamily(0);
        b.put16(firstValue(68), selectorValue).put16(firstValue(72), stored);
        return UpgradeCase{"v0, selector " + std::to_string(selectorValue) + ", word 72 = " + std::to_string(stored), b,
                           true, "", [expected](const Block& out) {
                               expectVersion6(out);
                               EXPECT_EQ(out.get16(value(72)), expected);
                           }};
    };
    cases.push_back(rescale(0, 0x7F00, 0x5F80));
    // The halved distance is cut off toward zero, which rounds toward the centre: 1 - 0x4000 =
    // -0x3FFF, half of that is -0x1FFF, and the result is 0x2001. Halving the word and adding
    // 0x2000 would give 0x2000 instead.
    cases.push_back(rescale(0, 0x0001, 0x2001));
    cases.push_back(rescale(0, 0x0000, 0x2000));
    // One step above and one step below the centre both land on 0x4000, since 1 / 2 and -1 / 2 are
    // both 0. A shift in place of the division would turn the second into 0x3FFF.
    cases.push_back(rescale(0, 0x4001, 0x4000));
    cases.push_back(rescale(0, 0x3FFF, 0x4000));
    // As a signed word this is -32768: the distance -49152 halves to -24576, and adding 16384
    // gives -8192, stored as 0xE000. Read as unsigned it would end at 0x6000.
    cases.push_back(rescale(0, 0x8000, 0xE000)); // the word counts as signed
    // 44 is the one selector that leaves the target alone; its neighbour 43 in the next case shows
    // that the comparison is exact.
    cases.push_back(rescale(44, 0x7F00, 0x7F00));
    cases.push_back(rescale(43, 0x7F00, 0x5F80));
    {
        // Each target follows its own selector.
        Block b = firstFamily(0);
        // Pairs of target and selector word; each selector lies four words below its target.
        const std::pair<int, int> pairs[] = {{72, 68}, {92, 88}, {73, 69}, {93, 89},
                                             {74, 70}, {94, 90}, {75, 71}, {95, 91}};
        // Even targets get selector 44 and odd ones 7, so neighbouring targets must come out
        // differently. A step that used one selector for a whole group would fail here.
        for (auto [target, selector] : pairs)
            b.put16(firstValue(target), 0x7F00).put16(firstValue(selector), target % 2 == 0 ? 44 : 7);
        // Word 76 is next to the targets but is not one of them, so it must pass through
        // unchanged.
        b.put16(firstValue(76), 0x7F00);
        cases.push_back({"v0: only the targets whose selector is not 44 rescale", b, true, "", [](const Block& out) {
                             for (int target : {72, 92, 74, 94})
                                 EXPECT_EQ(out.get16(value(target)), 0x7F00) << target;
                             for (int target : {73, 93, 75, 95})
                                 EXPECT_EQ(out.get16(value(target)), 0x5F80) << target;
                             EXPECT_EQ(out.get16(value(76)), 0x7F00);
                         }});
    }
    {
        Block b = firstFamily(1);
        // Word 68 is not set to 44, so the rescaling would give 0x5F80 if it ran for this version
        // too.
        b.put16(firstValue(72), 0x7F00);
        cases.push_back({"v1 is not rescaled again", b, true, "",
                         [](const Block& out) { EXPECT_EQ(out.get16(value(72)), 0x7F00); }});
    }
    {
        Block b = firstFamily(2);
        // Words 0 and 95 are the first and last that survive the whole chain, and 17 is the last
        // before the cleared group 18 to 20.
        b.put16(firstValue(0), 0x1111).put16(firstValue(17), 0x2222).put16(firstValue(95), 0x3333);
        b.put8(228, 1).put8(229, 2).put8(230, 1).put8(231, 3);
        // Filler in the four bytes between the setup bytes and the modulation block. It must not
        // leak into the new fifth setup byte at 240 or into bytes 241 to 243.
        b.put8(232, 0x55).put8(233, 0x55).put8(234, 0x55).put8(235, 0x55);
        b.put16(236 + entryOffset(Source::velocity, 0), 0x1234).put8(236 + entryOffset(Source::velocity, 0) + 2, 3);
        b.put8(236 + testing::kVelocityValue, 0x66).put8(236 + testing::kVelocityBipolar, 1);
        // An entry holds a 16-bit depth, then the track byte at +2 and the paramId byte at +3.
        // Using the last entry of aftertouch as well as the first of velocity shows that the block
        // moves as a whole.
        b.put16(236 + entryOffset(Source::aftertouch, 4), 0x4321)
            .put8(236 + entryOffset(Source::aftertouch, 4) + 3, 99);
        b.putText(338, "OLD PAD");
        cases.push_back(
            {"v2: name, words, setup bytes and modulation move to their new places", b, true, "", [](const Block& out) {
                 expectVersion6(out);
                 EXPECT_EQ(out.get32(8), 0u) << "tags";
                 EXPECT_EQ(std::string(reinterpret_cast<const char*>(&out.bytes[12]), 7), "OLD PAD");
                 // The seven characters fill bytes 12 to 18, so the rest of the name field starts
                 // at 19 and must be zero.
                 EXPECT_EQ(out.bytes[19], 0);
                 EXPECT_EQ(out.get16(value(0)), 0x1111);
                 EXPECT_EQ(out.get16(value(17)), 0x2222);
                 EXPECT_EQ(out.get16(value(95)), 0x3333);
                 // The old block never set word 100; the centre value comes from the step that
                 // leaves version 4.
                 EXPECT_EQ(out.get16(value(100)), 0x4000);
                 // Four bytes come from 228 to 231. The fifth, resonanceBoost, has no source in
                 // the old block and must be 0.
                 const uint8_t setup[] = {1, 2, 1, 3, 0};
                 for (size_t i = 0; i < 5; ++i)
                     EXPECT_EQ(out.bytes[236 + i], setup[i]) << "setup byte " << i;
                 for (size_t i = 241; i < 244; ++i)
                     EXPECT_EQ(out.bytes[i], 0) << "byte " << i;
                 EXPECT_EQ(out.get16(244 + entryOffset(Source::velocity, 0)), 0x1234);
                 EXPECT_EQ(out.bytes[244 + entryOffset(Source::velocity, 0) + 2], 3);
                 EXPECT_EQ(out.bytes[244 + testing::kVelocityValue], 0x66);
                 EXPECT_EQ(out.bytes[244 + testing::kVelocityBipolar], 1);
                 EXPECT_EQ(out.get16(244 + entryOffset(Source::aftertouch, 4)), 0x4321);
                 EXPECT_EQ(out.bytes[244 + entryOffset(Source::aftertouch, 4) + 3], 99);
             }});
    }
    {
        Block b = secondFamily(3);
        // Byte 256 holds the boost, which version 3 must not carry over although 1 is a valid
        // value. Byte 252 is oscillatorDrift and has to survive the move to 236.
        b.put8(256, 1).put8(257, 9).put8(252, 1);
        cases.push_back({"v3: a stored resonance boost is cleared", b, true, "", [](const Block& out) {
                             expectVersion6(out);
                             EXPECT_EQ(out.bytes[236], 1) << "oscillatorDrift";
                             EXPECT_EQ(out.bytes[240], 0) << "resonanceBoost";
                         }});
    }
    {
        Block b = secondFamily(4);
        b.put32(8, 0xA0B0C0D0).put8(256, 1).put8(255, 2);
        // Each word gets a value of its own, so a word copied to the wrong place shows. Words 86
        // and 87 become 0x0156 and 0x0157, not 6, which keeps the mode rule from clearing 82 or
        // 83.
        for (int i = 0; i < 112; ++i)
            b.put16(value(i), 0x0100 + i);
        cases.push_back(
            {"v4: words 96..111 dropped, 100 centred, 101 zero, boost kept", b, true, "", [](const Block& out) {
                 expectVersion6(out);
                 EXPECT_EQ(out.get32(8), 0xA0B0C0D0u) << "tags";
                 EXPECT_EQ(out.bytes[240], 1) << "resonanceBoost";
                 EXPECT_EQ(out.bytes[239], 2) << "velocityVolMode";
                 for (int i = 0; i < 104; ++i)
                 {
                     // Values 18 to 20 and 44 are cleared by the step from version 5, which this
                     // block also passes through. Value 95 is the last one kept, as 0x015F.
                     const bool zero = (i >= 18 && i <= 20) || i == 44 || (i >= 96 && i != 100);
                     const int expected = i == 100 ? 0x4000 : zero ? 0 : 0x0100 + i;
                     EXPECT_EQ(out.get16(value(i)), expected) << "value " << i;
                 }
             }});
    }
    {
        Block b = secondFamily(4);
        // Sixteen characters fill bytes 12 to 27 and leave no room for a terminator, so the copy
        // must be bounded by the field and not by a NUL.
        b.putText(12, "ABCDEFGHIJKLMNOP");
        cases.push_back({"v4: a name of all 16 characters stays whole", b, true, "", [](const Block& out) {
                             EXPECT_EQ(std::string(reinterpret_cast<const char*>(&out.bytes[12]), 16),
                                       "ABCDEFGHIJKLMNOP");
                         }});
        // Puts a NUL at byte 14 and more letters after it. The upgrade has to clear everything
        // from there to byte 27, not merely copy the field.
        b.putText(12, "AB").put8(14, 0).putText(15, "CD");
        cases.push_back({"v4: a name ends at its first NUL", b, true, "", [](const Block& out) {
                             EXPECT_EQ(out.bytes[12], 'A');
                             EXPECT_EQ(out.bytes[13], 'B');
                             for (size_t i = 14; i < 28; ++i)
                                 EXPECT_EQ(out.bytes[i], 0) << "name byte " << i - 12;
                         }});
    }
    // Builds a version 5 case for two independent rules: value 86 equal to 6 clears value 82, and
    // value 87 equal to 6 clears value 83.
    const auto modes = [](int mode86, int mode87, int expected82, int expected83) {
        Block b = thirdFamily(5);
        b.put16(value(86), mode86).put16(value(82), 0x1234).put16(value(87), mode87).put16(value(83), 0x5678);
        return UpgradeCase{"v5, value 86 = " + std::to_string(mode86) + ", value 87 = " + std::to_string(mode87), b,
                           true, "", [=](const Block& out) {
                               expectVersion6(out);
                               EXPECT_EQ(out.get16(value(82)), expected82);
                               EXPECT_EQ(out.get16(value(83)), expected83);
                           }};
    };
    cases.push_back(modes(6, 0, 0, 0x5678));
    cases.push_back(modes(5, 6, 0x1234, 0));
    // 0x0600 has a 6 in its upper byte only. Value 82 stays, so the whole word is compared and not
    // one byte of it.
    cases.push_back(modes(0x0600, 7, 0x1234, 0x5678));
    {
        Block b = thirdFamily(5);
        for (int i = 0; i < 104; ++i)
            b.put16(value(i), 0x0200 + i);
        cases.push_back(
            {"v5: values 18..20, 44, 96..99, 102, 103 cleared; 100 and 101 kept", b, true, "", [](const Block& out) {
                 for (int i = 0; i < 104; ++i)
                 {
                     // Unlike a version 4 block, a version 5 block already owns values 100 and
                     // 101, so they keep 0x0264 and 0x0265 rather than being set to 0x4000 and 0.
                     const bool zero = (i >= 18 && i <= 20) || i == 44 || (i >= 96 && i <= 99) || i >= 102;
                     EXPECT_EQ(out.get16(value(i)), zero ? 0 : 0x0200 + i) << "value " << i;
                 }
             }});
    }
    {
        Block b = thirdFamily(6);
        // Value 44 would be cleared if the version 5 step ran again. Drift 5 is out of range, yet
        // stays: range checks belong to readSound, not to the upgrade.
        b.put16(value(44), 0x1234).put8(236, 5);
        cases.push_back({"v6 is left as it is", b, true, "", [b](const Block& out) {
                             // The container can be longer than the block, so only the first 350
                             // bytes are compared.
                             EXPECT_EQ(std::vector<uint8_t>(out.bytes.begin(), out.bytes.begin() + 350), b.bytes);
                         }});
    }
    // The chains that stop keep the version they reached.
    {
        Block b = thirdFamily(7);
        b.put16(value(3), 0x1234);
        cases.push_back({"magic and version 7", b, false, kNotUpgraded, [b](const Block& out) {
                             EXPECT_EQ(std::vector<uint8_t>(out.bytes.begin(), out.bytes.begin() + 350), b.bytes);
                         }});
    }
    {
        Block b = firstFamily(3);
        // Words 2 and 3 cover offsets 4 to 7, where the newer families keep their version. Without
        // the magic at 0 that 6 must not pass for a version, or the block would be taken as
        // current.
        b.put16(firstValue(2), 6).put16(firstValue(3), 0);
        cases.push_back(
            {"first family, versionId 3 (offset 4 holding 6)", b, false, kNotUpgraded, [b](const Block& out) {
                 EXPECT_EQ(std::vector<uint8_t>(out.bytes.begin(), out.bytes.begin() + 354), b.bytes);
             }});
    }
    {
        Block b = secondFamily(3);
        // The step from 3 to 4 does not depend on the marker, but the one from 4 to 5 does, so the
        // block is left at 4 with that number stored.
        b.put32(362, 0);
        cases.push_back({"v3 without its end marker stops at 4", b, false, kNotUpgraded, [](const Block& out) {
                             EXPECT_EQ(out.get32(0), kMagic);
                             EXPECT_EQ(out.get32(4), 4u);
                         }});
    }
    {
        Block b = thirdFamily(5);
        // A wrong but nonzero marker: it must equal kEnd, not merely be set.
        b.put32(346, kMagic);
        cases.push_back({"v5 without its end marker stays at 5", b, false, kNotUpgraded,
                         [](const Block& out) { EXPECT_EQ(out.get32(4), 5u); }});
    }
    {
        // Offset 224 of a newer block is value 98 and 99; a negative word
        // there is reported as the old step sees it, and nothing stops.
        Block b = thirdFamily(6);
        b.put32(224, 0x80000000);
        cases.push_back({"v6 with its word at 224 negative", b, true,
                         "upgrade(snd v1, snd v0): versionId=-2147483648\n",
                         [](const Block& out) { EXPECT_EQ(out.get32(224), 0x80000000u); }});
    }
    // Here the negative number really is the versionId, so both reports appear, in this order, and
    // the block stays unconverted. 0xFFFFFFFE is printed as a signed number, -2.
    cases.push_back({"negative versionId", firstFamily(0xFFFFFFFE), false,
                     std::string("upgrade(snd v1, snd v0): versionId=-2\n") + kNotUpgraded,
                     [](const Block& out) { EXPECT_EQ(out.get32(224), 0xFFFFFFFEu); }});
    return cases;
}

TEST(BrennicSoundStorage, UpgradesAsTheStepsSay)
{
    for (const auto& c : soundUpgradeCases())
    {
        SCOPED_TRACE(c.name);
        auto container = c.start.container<soundStorageContainer_t>();
        // Has to exist before the upgrade starts, or its reports would be missed.
        foundation::ScopedReportCapture capture;
        EXPECT_EQ(Serializer::upgradeSound(&container), c.reachesCurrent);
        EXPECT_EQ(capture.text(), c.report);
        // The upgrade works in place, so the check gets the bytes of the same container that was
        // passed in.
        c.check(testing::blockOf(container, soundStorageContainer_t::kBytes));
    }
}

// A valid version 6 block: every checked byte in range.
Block validSound()
{
    Block b = thirdFamily(6);
    // These three bytes equal the replacements that soundFields lists for them. Each test then
    // changes just what it probes, and other fields add no warnings.
    b.put8(237, 2).put8(239, 2).put8(240, 1);
    return b;
}

// A byte of the version 6 block that readSound checks against a range, with the name used in its
// warning and a way to read the decoded field.
struct FieldCase
{
    std::string name;
    size_t offset;
    // Both bounds are valid values. The replacement is what the record gets for a byte outside
    // them; it need not be the default sound's value, as oscillatorDrift is replaced by 0 but
    // defaults to 1.
    int minimum, maximum, replacement;
    std::function<int(const sound_t&)> read;
};

std::vector<FieldCase> soundFields()
{
    // Offset of one byte in a modulation entry of a version 6 block: field 2 is the track, field 3
    // the paramId.
    const auto at = [](Source s, int entry, size_t field) { return 244 + entryOffset(s, entry) + field; };
    return {
        {"src->setupParameters.oscillatorDrift", 236, 0, 1, 0, [](const sound_t& s) { return s.oscillatorDrift; }},
        {"src->setupParameters.portamentoMode", 237, 0, 2, 2, [](const sound_t& s) { return s.portamentoMode; }},
        {"src->setupParameters.legatoMode", 238, 0, 1, 0, [](const sound_t& s) { return s.legatoMode; }},
        {"src->setupParameters.velocityVolMode", 239, 0, 3, 2, [](const sound_t& s) { return s.velocityVolMode; }},
        {"src->setupParameters.resonanceBoost", 240, 0, 1, 1, [](const sound_t& s) { return s.resonanceBoost; }},
        {"src->bipolar", 244 + testing::kVelocityBipolar, 0, 1, 0,
         [](const sound_t& s) { return s.modulation.velocity.bipolar; }},
        {"src->track", at(Source::velocity, 0, 2), 0, 5, 0,
         [](const sound_t& s) { return s.modulation.velocity.entries[0].track; }},
        {"src->paramId", at(Source::velocity, 4, 3), 0, 111, 0,
         [](const sound_t& s) { return s.modulation.velocity.entries[4].paramId; }},
        {"src->track", at(Source::pitchBend, 2, 2), 0, 5, 0,
         [](const sound_t& s) { return s.modulation.pitchBend[2].track; }},
        {"src->paramId", at(Source::modWheel, 1, 3), 0, 111, 0,
         [](const sound_t& s) { return s.modulation.modWheel[1].paramId; }},
        {"src->track", at(Source::breath, 3, 2), 0, 5, 0,
         [](const sound_t& s) { return s.modulation.breath[3].track; }},
        {"src->paramId", at(Source::aftertouch, 4, 3), 0, 111, 0,
         [](const sound_t& s) { return s.modulation.aftertouch[4].paramId; }},
    };
}

TEST(BrennicSoundStorage, EveryCheckedFieldAtBelowAndAboveItsBounds)
{
    for (const auto& field : soundFields())
    {
        struct Probe
        {
            int stored;
            int expected;
            std::string report;
        };
        const std::string name = field.name;
        // The checked bytes count as signed. With a minimum of 0, minimum - 1 is stored as 0xFF
        // and read as -1, and 0x80 is read as -128, so both are reported as below the minimum and
        // not above the maximum.
        const std::vector<Probe> probes = {
            {field.minimum, field.minimum, ""},
            {field.maximum, field.maximum, ""},
            {field.maximum + 1, field.replacement,
             "WARNING: '" + name + "' > max value " + std::to_string(field.maximum) + "\n"},
            {field.minimum - 1, field.replacement,
             "WARNING: '" + name + "' < min value " + std::to_string(field.minimum) + "\n"},
            {0x80, field.replacement, "WARNING: '" + name + "' < min value " + std::to_string(field.minimum) + "\n"},
        };
        for (const auto& probe : probes)
        {
            // Several fields share a warning name such as 'src->track', so the offset is needed to
            // tell which one failed.
            SCOPED_TRACE(name + " at offset " + std::to_string(field.offset) + " stored "
                         + std::to_string(probe.stored));
            Block b = validSound();
            b.put8(field.offset, probe.stored);
            const auto block = b.layout<soundStorage_v6_t>();
            sound_t out{};
            foundation::ScopedReportCapture capture;
            ASSERT_TRUE(Serializer::readSound(&out, &block));
            EXPECT_EQ(capture.text(), probe.report);
            EXPECT_EQ(field.read(out), probe.expected);
        }
    }
}

TEST(BrennicSoundStorage, ADestinationEntryOutOfRangeKeepsItsDepth)
{
    Block b = validSound();
    const size_t entry = 244 + entryOffset(Source::pitchBend, 1);
    // Track 6 and paramId 112 are each one above their maximum. The two are replaced separately
    // and reported in that order, while the depth has no range check and keeps its sign.
    b.put16(entry, -1234).put8(entry + 2, 6).put8(entry + 3, 112);
    const auto block = b.layout<soundStorage_v6_t>();
    sound_t out{};
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readSound(&out, &block));
    EXPECT_EQ(capture.text(), "WARNING: 'src->track' > max value 5\nWARNING: 'src->paramId' > max value 111\n");
    EXPECT_EQ(out.modulation.pitchBend[1].depth, -1234);
    EXPECT_EQ(out.modulation.pitchBend[1].track, 0);
    EXPECT_EQ(out.modulation.pitchBend[1].paramId, 0);
}

TEST(BrennicSoundStorage, ReadsValuesTagsModulationAndTheVelocityValueByte)
{
    Block b = validSound();
    b.put32(8, 0x00C0FFEE);
    for (int i = 0; i < 104; ++i)
        b.put16(value(i), 0x1000 + i);
    // The velocity value byte is not range checked: 0xFE comes through as it is and without a
    // warning.
    b.put8(244 + testing::kVelocityValue, 0xFE);
    b.put16(244 + entryOffset(Source::breath, 2), 0x7FFF).put8(244 + entryOffset(Source::breath, 2) + 2, 5);
    b.put8(244 + entryOffset(Source::breath, 2) + 3, 111);
    const auto block = b.layout<soundStorage_v6_t>();
    sound_t out{};
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readSound(&out, &block));
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(out.tags, 0x00C0FFEEu);
    for (int i = 0; i < 104; ++i)
    {
        // For these values the stored word is ignored and the centre is used instead. That is why
        // the upgrade can leave 0 in them and the record still gets 0x4000.
        const bool centre = i == 18 || i == 19 || i == 20 || i == 44 || i == 97 || i == 98 || i == 99;
        const bool zero = i == 96 || i == 102 || i == 103;
        EXPECT_EQ(out.values[i], centre ? 0x4000 : zero ? 0 : 0x1000 + i) << "value " << i;
    }
    EXPECT_EQ(out.modulation.velocity.value, 0xFE);
    EXPECT_EQ(out.modulation.breath[2].depth, 0x7FFF);
    EXPECT_EQ(out.modulation.breath[2].track, 5);
    EXPECT_EQ(out.modulation.breath[2].paramId, 111);
}

// Lower case is raised first-hand by the reader, and characters that are not allowed are removed
// rather than replaced, so "a.b" becomes "AB". The default name appears when text was stored but
// nothing of it remains, not when the name was empty.
TEST(BrennicSoundStorage, TheNameRule)
{
    struct Case
    {
        std::string name;
        std::string stored; // up to 16 bytes at offset 12
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"empty stays empty", "", ""},
        {"lower case is raised", "soft pad 2", "SOFT PAD 2"},
        {"nothing allowed gives the default", "??**..", "NEW SOUND"},
        {"disallowed characters are dropped", "a.b", "AB"},
        {"all 16 characters, no terminator", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Block b = validSound();
        if (! c.stored.empty())
            b.putText(12, c.stored);
        // A letter that would be accepted in a name. If the reader ran past the 16 bytes, it would
        // turn up as a seventeenth character.
        b.put8(28, 'Z'); // the first value's byte right after the name field
        const auto block = b.layout<soundStorage_v6_t>();
        sound_t out{};
        // Nonzero filler, so that the loop below proves the unused rest of the name is written
        // with zeros.
        std::memset(out.name, 'x', sizeof out.name);
        ASSERT_TRUE(Serializer::readSound(&out, &block));
        // A full name may have no terminator, so its length is limited by the field size.
        EXPECT_EQ(std::string(out.name, strnlen(out.name, sizeof out.name)), c.expected);
        for (size_t i = c.expected.size(); i < sizeof out.name; ++i)
            EXPECT_EQ(out.name[i], 0) << "name byte " << i;
    }
}

TEST(BrennicSoundStorage, OnlyVersion6IsRead)
{
    // Both neighbours of 6, zero, and a number that the report prints as -1 because it is shown as
    // signed.
    for (uint32_t version : {5u, 7u, 0u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(version);
        Block b = validSound();
        b.put32(4, version);
        const auto block = b.layout<soundStorage_v6_t>();
        sound_t out{};
        // A marker value that must survive, since the version has to be rejected before anything
        // is written to the record.
        out.tags = 77;
        foundation::ScopedReportCapture capture;
        EXPECT_FALSE(Serializer::readSound(&out, &block));
        EXPECT_EQ(capture.text(),
                  "ERROR! Serializer::readSound() Wrong version: " + std::to_string(static_cast<int>(version)) + "\n");
        EXPECT_EQ(out.tags, 77u) << "the record is left alone";
    }
    // The block is valid here, so a failure can come only from the null pointer.
    const auto block = validSound().layout<soundStorage_v6_t>();
    sound_t out{};
    EXPECT_FALSE(Serializer::readSound(nullptr, &block));
    EXPECT_FALSE(Serializer::readSound(&out, nullptr));
}

TEST(BrennicSoundStorage, TheDefaultSound)
{
    sound_t sound;
    // Fills the record with a pattern first, so a checked field that makeDefaultSound forgets to
    // set does not look like a deliberate zero.
    std::memset(&sound, 0x5A, sizeof sound);
    Serializer::makeDefaultSound(&sound);
    EXPECT_EQ(sound.tags, 0u);
    for (char c : sound.name)
        EXPECT_EQ(c, 0);
    // Values are held as unsigned 16-bit words, so the default from the parameter table is cast
    // the same way before comparing.
    for (int i = 0; i < 104; ++i)
        EXPECT_EQ(sound.values[i], static_cast<uint16_t>(getLogicalSoundWord(i).defaultValue)) << "value " << i;
    EXPECT_EQ(sound.oscillatorDrift, 1);
    EXPECT_EQ(sound.portamentoMode, 2);
    EXPECT_EQ(sound.legatoMode, 0);
    EXPECT_EQ(sound.velocityVolMode, 2);
    EXPECT_EQ(sound.resonanceBoost, 1);
    EXPECT_EQ(sound.modulation.velocity.value, 0);
    EXPECT_EQ(sound.modulation.velocity.bipolar, 0);

    struct Routing
    {
        int depth, paramId;
    };
    struct Row
    {
        std::string source;
        // Points into sound, which therefore has to outlive the table.
        const modDestination_t* entries;
        std::vector<Routing> expected;
    };
    // Each source lists its five entries in order. Several have depth 0 but still name a target,
    // so the paramId is checked for these as well.
    const std::vector<Row> rows = {
        {"velocity", sound.modulation.velocity.entries, {{0, 38}, {0, 43}, {0, 35}, {0, 40}, {0, 36}}},
        {"pitch bend", sound.modulation.pitchBend, {{0x0200, 20}, {0, 34}, {0, 39}, {0, 12}, {0, 13}}},
        {"mod wheel", sound.modulation.modWheel, {{0x0400, 32}, {0x2000, 33}, {0, 34}, {0, 92}, {0, 94}}},
        {"breath", sound.modulation.breath, {{0x4000, 92}, {0, 93}, {0, 94}, {0, 95}, {0, 33}}},
        {"aftertouch", sound.modulation.aftertouch, {{0x2000, 33}, {0, 34}, {0, 39}, {0, 93}, {0, 94}}},
    };
    for (const auto& row : rows)
        for (size_t i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(row.source + " entry " + std::string(1, static_cast<char>('A' + i)));
            EXPECT_EQ(row.entries[i].depth, row.expected[i].depth);
            EXPECT_EQ(row.entries[i].track, 0);
            EXPECT_EQ(row.entries[i].paramId, row.expected[i].paramId);
        }
}
} // namespace
} // namespace linqora::brennic
