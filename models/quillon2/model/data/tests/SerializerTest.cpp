/*
 * Checks the conversion of stored sound, kit, FX and MIDI setup records into their host
 * structures, and the building of default records. Most read tests take a valid byte image,
 * overwrite a few bytes at known offsets, pass it through a receive function or a byte swap, and
 * then call the Serializer reader. They compare the resulting fields and also the complete report
 * text, so a missing, extra or reordered message fails a test as surely as a wrong value. Field
 * names in the expected warnings are the source expressions the reader prints, and a renamed
 * expression there needs the same change here.
 */
#include "StorageFixtures.h"

#include "foundation/ReportPrint.h"
#include "models/quillon2/model/data/ParameterMaps.h"
#include "models/quillon2/model/data/Serializer.h"
#include "models/quillon2/model/data/StorageByteOrder.h"
#include "models/quillon2/model/data/StorageReception.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace linqora::quillon2
{
namespace
{
using namespace Ferrowane;
using testing::Order;
using testing::RecordImage;

// Byte offsets into a version 3 sound image. The sections adjoin: 210 + 8 setup bytes = 218, 218 +
// 6 sources * 12 bytes = 290, 290 + 7 play bytes = 297, 297 + 16 = 313, and 313 + 64 slices * 12
// bytes = 1081. Moving one section moves those after it.
constexpr size_t kSetup = 210;
constexpr size_t kPlay = 290;
constexpr size_t kModulation = 218;
constexpr size_t kSampleReference = 297;
constexpr size_t kSlices = 313;
constexpr size_t kArp = 1081;

// Gives the byte offset of a stored 16-bit value from its index in stored order, which is not the
// block index: index 36 lies 72 bytes after the first value. Kit tests add the result to the start
// of a sound within the kit.
size_t storedValue(int index)
{
    return testing::kSoundValues + 2 * static_cast<size_t>(index);
}

// Defaults that name their block, machine and filter, so that a default
// record shows which it was built for.
class NamingDefaults : public BlockDefaults
{
public:
    int16_t soundDefault(int block, int machineType, int filterType) const override
    {
        // The digits stay separable while block stays below 100. Machine 2, filter 4 and block 70
        // give 3000 + 500 + 70 = 3570, and machine 0 with filter 0 gives 1100 plus the block.
        return static_cast<int16_t>(1000 * (machineType + 1) + 100 * (filterType + 1) + block);
    }
    int16_t fxDefault(int block) const override { return static_cast<int16_t>(2000 + block); }
    int16_t midiDefault(int block) const override { return static_cast<int16_t>(3000 + block); }
};

// Result of one sound read. It keeps the received container beside the converted sound, with the
// return value and the captured reports.
struct Read
{
    std::shared_ptr<soundStorageContainer_t> stored;
    sound_t sound{};
    bool ok = false;
    std::string text;
};

Read readSoundImage(const RecordImage& image)
{
    Read read;
    read.stored = receiveSoundStorage(image.data(), image.size());
    EXPECT_NE(read.stored, nullptr);
    // The capture starts after reception, so the text holds what readSound reports and nothing
    // printed while the image was received.
    foundation::ScopedReportCapture capture;
    read.ok = Serializer::readSound(&read.sound, &read.stored->v3);
    read.text = capture.text();
    return read;
}

// Builds the exact line expected for a value over its bound. The bound is signed because slice
// limits can be negative, as in the -44 and -144 cases below.
std::string above(const char* name, int bound)
{
    return std::string("WARNING: '") + name + "' > max value " + std::to_string(bound) + "\n";
}

std::string below(const char* name, int bound)
{
    return std::string("WARNING: '") + name + "' < min value " + std::to_string(bound) + "\n";
}

// One checked byte of the sound record: where it is stored, the name its warning carries, its
// inclusive range, the value that takes the place of one out of range, and how to fetch the
// converted field.
struct ByteRow
{
    size_t offset;
    const char* name;
    int minimum;
    int maximum;
    int replacement;
    std::function<int(const sound_t&)> field;
};

// Widens the member to int, so that fields of different types can share one function signature and
// be compared with the plain numbers of a row.
#define SOUND(member) [](const sound_t& s) { return static_cast<int>(s.member); }

TEST(Quillon2SerializerTest, EverySoundRangeAtBelowAndAboveItsBounds)
{
    // The replacement is not always the minimum or zero: velocityVolMode falls back to its maximum
    // 4, pitchbend_depth to 2 and defaultArpSpeed to 13. Each row therefore states its own.
    const ByteRow rows[] = {
        {kSetup + 0, "src->setupParameters.machineType", -1, 6, 0, SOUND(machineType)},
        {kSetup + 1, "src->setupParameters.filterMachineType", -1, 5, 0, SOUND(filterMachineType)},
        {kSetup + 2, "src->setupParameters.velocityVolMode", 0, 4, 4, SOUND(velocityVolMode)},
        {kSetup + 3, "src->setupParameters.envResetMask", 0, 3, 0, SOUND(envResetMask)},
        {kSetup + 4, "src->setupParameters.filterKeyTracking", 0, 100, 0, SOUND(filterKeyTracking)},
        {kSetup + 5, "src->setupParameters.transposable", 0, 1, 1, SOUND(transposable)},
        {kSetup + 6, "src->setupParameters.pitchbend_depth", 0, 60, 2, SOUND(pitchbend_depth)},
        {kSetup + 7, "src->setupParameters.transpose", -60, 60, 0, SOUND(transpose)},
        {kPlay + 0, "src->playMode", 2, 3, 2, SOUND(playMode)},
        {kPlay + 1, "src->mono_note_priority", 0, 2, 0, SOUND(mono_note_priority)},
        {kPlay + 2, "src->portamentoAmount", 0, 100, 100, SOUND(portamentoAmount)},
        {kPlay + 3, "src->portamentoType", 0, 2, 0, SOUND(portamentoType)},
        {kPlay + 4, "src->portamentoStyle", 0, 1, 0, SOUND(portamentoStyle)},
        {kPlay + 5, "src->portamentoSlope", 0, 1, 1, SOUND(portamentoSlope)},
        {kPlay + 6, "src->portamentoGating", 0, 1, 0, SOUND(portamentoGating)},
        {kArp + 0, "src->defaultArpMode", 0, 4, 0, SOUND(defaultArpMode)},
        {kArp + 1, "src->defaultArpSpeed", 0, 22, 13, SOUND(defaultArpSpeed)},
        {kArp + 2, "src->defaultArpRange", 0, 7, 0, SOUND(defaultArpRange)},
        {kArp + 3, "src->defaultArpNoteLen", 0, 127, 14, SOUND(defaultArpNoteLen)},
        {kArp + 4, "src->arpPattern.length", 0, 15, 15, SOUND(arpPatternLength)},
    };
    for (const auto& row : rows)
    {
        struct Probe
        {
            int stored;
            int expected;
            std::string text;
        };
        // Both bounds must come through unchanged and silent. One below the minimum must give the
        // replacement and a warning; for a minimum of 0 that stores -1, the byte 0xFF, which the
        // reader has to take as signed.
        std::vector<Probe> probes = {{row.minimum, row.minimum, ""},
                                     {row.maximum, row.maximum, ""},
                                     {row.minimum - 1, row.replacement, below(row.name, row.minimum)}};
        // A signed byte cannot hold 128: it would read as -128 and trigger the minimum warning
        // instead. The row with maximum 127, defaultArpNoteLen, thus has no probe above its range.
        if (row.maximum < 127)
            probes.push_back({row.maximum + 1, row.replacement, above(row.name, row.maximum)});
        for (const auto& probe : probes)
        {
            // A fresh valid image for each probe leaves one byte out of range at most, so the
            // whole captured text can be compared with a single warning.
            RecordImage image = testing::validSound(3, Order::Unit);
            image.u8(row.offset, probe.stored);
            const Read read = readSoundImage(image);
            EXPECT_TRUE(read.ok);
            EXPECT_EQ(row.field(read.sound), probe.expected) << row.name << " stored " << probe.stored;
            EXPECT_EQ(read.text, probe.text) << row.name << " stored " << probe.stored;
        }
    }
}

// Writes a distinct value, 0x100 plus the stored index, at each listed place, so a value landing
// in the wrong block shows where it came from. Below index 32 the pairs follow a pattern: stored
// 4q + r, with r from 1 to 3, goes to block 8(r - 1) + q + 1. For example 29 = 4 * 7 + 1 goes to
// block 8, and 30 to block 16.
TEST(Quillon2SerializerTest, StoredValuesGoToTheirBlocksAndDestinationsAreTranslated)
{
    // Stored index -> block index, from the groups of the stored order.
    const std::pair<int, int> places[] = {
        {1, 1},   {29, 8},  {2, 9},   {30, 16}, {3, 17},  {31, 24}, {32, 0},  {33, 25}, {51, 43},
        {52, 48}, {53, 45}, {54, 46}, {55, 44}, {56, 49}, {61, 54}, {62, 57}, {63, 55}, {64, 56},
        {65, 58}, {68, 61}, {69, 63}, {70, 62}, {71, 64}, {74, 67}, {75, 47}, {76, 68},
    };
    RecordImage image = testing::validSound(3, Order::Unit);
    for (const auto& [stored, block] : places)
        image.u16(storedValue(stored), 0x100 + stored);
    image.u16(storedValue(0), 0x7777).u16(storedValue(28), 0x6666); // a group's first: no place
    image.u16(storedValue(77), 0x5555).u16(storedValue(89), 0x5555); // not read
    // A destination is kept in the high byte as a stored index and has to be turned into a block
    // index. 0x0D00 holds 13, which is block 4, so it reads as 0x0400; 0x2100 holds 33, block 25;
    // 0x5000 holds 80, which has no block and reads as 0. The three values themselves go to blocks
    // 4, 12 and 20.
    image.u16(storedValue(13), 0x0D00).u16(storedValue(14), 0x2100).u16(storedValue(15), 0x5000);
    const Read read = readSoundImage(image);
    ASSERT_TRUE(read.ok);
    for (const auto& [stored, block] : places)
        EXPECT_EQ(read.sound.block[block], 0x100 + stored) << "stored " << stored << " block " << block;
    EXPECT_EQ(read.sound.block[4], 0x0400) << "LFO1 destination: stored index 13 is block 4";
    EXPECT_EQ(read.sound.block[12], 25 * 256) << "LFO2 destination: stored index 33";
    EXPECT_EQ(read.sound.block[20], 0) << "LFO3 destination: stored index 80 is none";
    // Blocks 69 and 70 stay 0 although 0x5555 was stored at indexes 77 and 89.
    EXPECT_EQ(read.sound.block[69], 0);
    EXPECT_EQ(read.sound.block[70], 0);
}

TEST(Quillon2SerializerTest, SoundEdges)
{
    // One edge case: put alters a valid image, check inspects the converted sound, and text is the
    // complete report expected, empty when the reader must stay silent.
    struct Case
    {
        std::string name;
        std::function<void(RecordImage&)> put;
        std::function<void(const sound_t&)> check;
        std::string text;
    };
    // Returns a function that writes one slice as three 32-bit words: start, end and loop. The
    // values are captured by copy because the function runs after this call has returned. Slice 7
    // lies at 313 + 12 * 7 = 397.
    const auto slice = [](int i, uint32_t start, uint32_t end, uint32_t loop) {
        return [=](RecordImage& image) {
            const size_t at = kSlices + 12 * static_cast<size_t>(i);
            image.u32(at, start).u32(at + 4, end).u32(at + 8, loop);
        };
    };
    const Case cases[] = {
        {"play mode 0", [](RecordImage& i) { i.u8(kPlay, 0); },
         [](const sound_t& s) { EXPECT_EQ(s.playMode, 2); }, below("src->playMode", 2)},
        {"play mode 1", [](RecordImage& i) { i.u8(kPlay, 1); },
         [](const sound_t& s) { EXPECT_EQ(s.playMode, 2); }, below("src->playMode", 2)},
        {"loop past the end margin", slice(7, 1000, 5000, 4900),
         [](const sound_t& s) {
             // A loop may lie between the slice's start and its end less 144. With end 5000 the
             // limit is 4856, so 4900 is refused and replaced by the start, 1000, while start and
             // end stay as stored.
             EXPECT_EQ(s.slices[7].loop, 1000u);
             EXPECT_EQ(s.slices[7].start, 1000u);
             EXPECT_EQ(s.slices[7].end, 5000u);
         },
         above("src->slices[i].loop", 4856)},
        {"loop at the end margin", slice(7, 1000, 5000, 4856),
         [](const sound_t& s) { EXPECT_EQ(s.slices[7].loop, 4856u); }, ""},
        {"loop before the start", slice(7, 1000, 5000, 999),
         [](const sound_t& s) { EXPECT_EQ(s.slices[7].loop, 1000u); }, below("src->slices[i].loop", 1000)},
        {"end below the margin", slice(63, 10, 100, 10),
         [](const sound_t& s) { EXPECT_EQ(s.slices[63].loop, 10u); }, above("src->slices[i].loop", -44)},
        {"end below the margin, loop 0", slice(0, 0, 100, 0),
         [](const sound_t& s) { EXPECT_EQ(s.slices[0].loop, 0u); }, above("src->slices[i].loop", -44)},
        {"unused slice", slice(3, 0, 0, 77),
         [](const sound_t& s) {
             // With start and end both 0 the slice counts as unused: its stored loop of 77 becomes
             // 0 without a warning, and usedSlices does not rise.
             EXPECT_EQ(s.slices[3].loop, 0u);
             EXPECT_EQ(s.usedSlices, 0);
         },
         ""},
        {"used slices counted",
         [&](RecordImage& i) {
             // Three shapes of a used slice: start 0 with an end, start 5 with end 0, and both
             // set. One nonzero bound is enough to count. The middle one has the limit 0 - 144 =
             // -144, which gives the single warning; the others allow 856 and 256, above their
             // loops of 0 and 200.
             slice(0, 0, 1000, 0)(i);
             slice(9, 5, 0, 5)(i);
             slice(63, 100, 400, 200)(i);
         },
         [](const sound_t& s) { EXPECT_EQ(s.usedSlices, 3); }, above("src->slices[i].loop", -144)},
        {"sample slot block 0",
         [](RecordImage& i) {
             // Stored index 36 is block 28, and a 0 there overrides the stored reference: the
             // first word becomes 0xFFFFFFFF and the other three 0, whatever the record holds. The
             // next case stores the same reference with block 28 set and gets it back unchanged.
             i.u16(storedValue(36), 0).u32(kSampleReference, 1).u32(kSampleReference + 4, 0xCAFE);
             i.u32(kSampleReference + 8, 4096).u32(kSampleReference + 12, 9);
         },
         [](const sound_t& s) {
             EXPECT_EQ(s.sampleReference[0], 0xFFFFFFFFu);
             EXPECT_EQ(s.sampleReference[1], 0u);
             EXPECT_EQ(s.sampleReference[2], 0u);
             EXPECT_EQ(s.sampleReference[3], 0u);
         },
         ""},
        {"sample slot block set",
         [](RecordImage& i) {
             i.u16(storedValue(36), 0x0100).u32(kSampleReference, 1).u32(kSampleReference + 4, 0xCAFE);
             i.u32(kSampleReference + 8, 4096).u32(kSampleReference + 12, 9);
         },
         [](const sound_t& s) {
             EXPECT_EQ(s.block[28], 0x0100);
             EXPECT_EQ(s.sampleReference[0], 1u);
             EXPECT_EQ(s.sampleReference[1], 0xCAFEu);
             EXPECT_EQ(s.sampleReference[2], 4096u);
             EXPECT_EQ(s.sampleReference[3], 9u);
         },
         ""},
        {"slot destinations",
         [](RecordImage& i) {
             // Key Tracking (source 5) slot D: destination 80; Velocity slot A: 13; Aftertouch B: -1.
             i.u16(kModulation + 12 * 5 + 9, 0x7F00).u8(kModulation + 12 * 5 + 9 + 2, 80);
             // A source takes 12 bytes, four slots of 3: a 16-bit depth, then a destination byte.
             // Source 5, slot 3 starts at 218 + 60 + 9 = 287, so its destination at 289 is the
             // last byte before the play section.
             i.u16(kModulation + 0, 0xC000).u8(kModulation + 2, 13);
             i.u16(kModulation + 12 * 4 + 3, 0x0100).u8(kModulation + 12 * 4 + 3 + 2, 0xFF);
             i.u8(kModulation + 12 * 2 + 6 + 2, 76);
         },
         [](const sound_t& s) {
             // Slot destinations use the same translation from stored index to block: 13 becomes 4
             // and 76 becomes 68. Both 80 and -1 have no block and become 0, but the depth is kept
             // even when the destination is dropped.
             EXPECT_EQ(s.modulation[5][3].destination, 0);
             EXPECT_EQ(s.modulation[5][3].depth, 0x7F00);
             EXPECT_EQ(s.modulation[0][0].destination, 4);
             EXPECT_EQ(s.modulation[0][0].depth, static_cast<int16_t>(0xC000));
             EXPECT_EQ(s.modulation[4][1].destination, 0);
             EXPECT_EQ(s.modulation[2][2].destination, 68);
         },
         ""},
        {"name, tags and arpeggiator pattern",
         [](RecordImage& i) {
             i.text(testing::kSoundName, "kick*01").u32(testing::kSoundTags, 0x00FF00FF);
             // The step mask follows the pattern length byte at 1085, and the 16 step bytes run
             // from 1088 to 1103, so this sets the first and the last of them.
             i.u16(1086, 0x8001).u8(1088, 3).u8(1103, 4);
         },
         [](const sound_t& s) {
             // Reading puts the name in capitals and drops the asterisk, which leaves six
             // characters and a terminator at index 6.
             EXPECT_EQ(std::string(s.name, 6), "KICK01");
             EXPECT_EQ(s.name[6], 0);
             EXPECT_EQ(s.tags, 0x00FF00FFu);
             EXPECT_EQ(s.arpStepMask, 0x8001);
             EXPECT_EQ(s.arpSteps[0], 3);
             EXPECT_EQ(s.arpSteps[15], 4);
         },
         ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordImage image = testing::validSound(3, Order::Unit);
        c.put(image);
        const Read read = readSoundImage(image);
        EXPECT_TRUE(read.ok);
        c.check(read.sound);
        EXPECT_EQ(read.text, c.text);
    }
}

// A reader given a null record returns false without a report, while a wrong version returns false
// with one. The capture is not cleared between the two halves, so the last comparison also fixes
// the order of the four messages.
TEST(Quillon2SerializerTest, ReadersRefuseOtherVersionsAndMissingRecords)
{
    sound_t sound{};
    fxParams_t fx{};
    auto kit = std::make_unique<kit_t>();
    auto settings = std::make_unique<settings_t>();
    foundation::ScopedReportCapture capture;
    EXPECT_FALSE(Serializer::readSound(nullptr, nullptr));
    EXPECT_FALSE(Serializer::readFxParams(&fx, nullptr));
    EXPECT_FALSE(Serializer::readMidiSetup(nullptr, nullptr));
    EXPECT_FALSE(Serializer::readKit(kit.get(), nullptr, NamingDefaults{}));
    EXPECT_FALSE(Serializer::readSettings(settings.get(), nullptr));
    EXPECT_FALSE(Serializer::convertModulationSlots(nullptr, nullptr));
    EXPECT_EQ(capture.text(), "");

    auto stored = receiveSoundStorage(testing::validSound(2, Order::Unit).data(), 341);
    EXPECT_FALSE(Serializer::readSound(&sound, &stored->v3));
    // Only the version is set in this otherwise zeroed record. Together with the version 2 image
    // above it shows that readSound refuses versions on both sides of 3.
    soundStorageContainer_t soundAtVersion4{};
    soundAtVersion4.v3.version = 4;
    EXPECT_FALSE(Serializer::readSound(&sound, &soundAtVersion4.v3));
    fxParamsStorage_t fxAtVersion1{};
    fxAtVersion1.version = 1;
    EXPECT_FALSE(Serializer::readFxParams(&fx, &fxAtVersion1));
    // Reception accepts a version 3 kit and returns a container; the refusal comes from readKit,
    // which wants version 4.
    auto kitAtVersion3 = receiveKitStorage(testing::validKit(3, Order::Unit).data(), 10240);
    ASSERT_NE(kitAtVersion3, nullptr);
    EXPECT_FALSE(Serializer::readKit(kit.get(), &kitAtVersion3->v4, NamingDefaults{}));
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readSound() Wrong version: 2\n"
                              "ERROR! Serializer::readSound() Wrong version: 4\n"
                              "ERROR! Serializer::readFxParams() Wrong version: 1\n"
                              "ERROR! Serializer::readKit() Wrong version: 3\n");
}

TEST(Quillon2SerializerTest, FxBlockGoesToItsBlocksAndLeavesTheOthers)
{
    // The image is built in host order because it is copied straight into the structure, with no
    // byte swap before the read.
    RecordImage image(160, Order::Host);
    for (int v = 0; v < 74; ++v)
        image.u16(testing::kFxValues + 2 * static_cast<size_t>(v), 0x100 + v);
    image.u32(testing::kFxWord, 0x00ABCDEF);
    fxParamsStorage_t stored;
    image.into(stored);
    fxParams_t fx;
    // Stored values here start at 0x100, so a block still holding -7 afterwards was not written by
    // the reader.
    for (auto& value : fx.block)
        value = -7;
    ASSERT_TRUE(Serializer::readFxParams(&fx, &stored));
    // The order is not one plain shift. Values 1 to 35 are checked at both ends and land 24
    // higher, 36 goes to block 68, and 37 and 44 land 23 higher at 60 and 67.
    const std::pair<int, int> places[] = {{0, 0}, {1, 25}, {35, 59}, {36, 68}, {37, 60}, {44, 67}, {45, 69}};
    for (const auto& [value, block] : places)
        EXPECT_EQ(fx.block[block], 0x100 + value) << "value " << value;
    for (int block : {1, 12, 24, 70})
        EXPECT_EQ(fx.block[block], -7) << block;
    EXPECT_EQ(fx.word, 0x00ABCDEFu);
}

TEST(Quillon2SerializerTest, MidiSetupBlocksWordAndLabels)
{
    RecordImage image(268, Order::Unit);
    testing::putValidMidiSetup(image, 0, 3);
    for (int v = 0; v < 74; ++v)
        image.u16(testing::kMidiValues + 2 * static_cast<size_t>(v), 0x100 + v);
    image.u16(testing::kMidiValues + 2 * 13, 0x0D00);
    // The setup's word is stored in two parts, the low 16 bits and a separate high byte: 0x1234
    // and 0x56 join to 0x561234.
    image.u16(testing::kMidiWordLow, 0x1234).u8(testing::kMidiWordHigh, 0x56);
    image.text(testing::kMidiLabels + 5 * 1, "BASSY").text(testing::kMidiLabels + 5 * 15, "LD");
    image.text(testing::kSoundName, "lead");
    midiSetupStorage_t stored;
    image.into(stored);
    // The swap works in place, with the same record as source and destination. It has to come
    // before the read because the image is in unit order.
    swapByteOrder(stored, stored);
    midiSetup_t setup;
    for (auto& value : setup.block)
        value = -7;
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(Serializer::readMidiSetup(&setup, &stored));
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(setup.block[1], 0x101);
    EXPECT_EQ(setup.block[24], 0x100 + 31);
    EXPECT_EQ(setup.block[0], 0x100 + 32);
    EXPECT_EQ(setup.block[4], 0x0400);
    EXPECT_EQ(setup.block[25], 0x100 + 33) << "from 33 on in plain order";
    EXPECT_EQ(setup.block[44], 0x100 + 52);
    EXPECT_EQ(setup.block[64], 0x100 + 72);
    // Stored value 72 goes to block 64, the last one filled; value 73 was stored as well but
    // reaches none of these blocks.
    for (int block = 65; block <= 70; ++block)
        EXPECT_EQ(setup.block[block], -7) << block;
    EXPECT_EQ(setup.word, 0x561234u);
    EXPECT_EQ(std::string(setup.name), "LEAD");
    // A label has five bytes and no terminator when it fills them, as VAL10 and BASSY do. The
    // comparisons therefore give the length 5 instead of relying on a closing zero, and shorter
    // labels are compared with their padding.
    EXPECT_EQ(std::string(setup.labels[0], 5), std::string("VAL1\0", 5));
    EXPECT_EQ(std::string(setup.labels[1], 5), "BASSY");
    EXPECT_EQ(std::string(setup.labels[9], 5), "VAL10");
    EXPECT_EQ(std::string(setup.labels[15], 5), std::string("LD\0\0\0", 5));

    struct Broken
    {
        size_t offset;
        uint32_t value;
        std::string text;
    };
    // One wrong word per case: the version at 4, the head at 0 and the tail at 264, the last four
    // bytes of the 268. Each starts from a copy of the good image, so one error cannot hide
    // another.
    const Broken broken[] = {
        {4, 2, "ERROR! Serializer::read(midiSetup_t) Wrong version: 2\n"},
        {0, 0xBEEFBACF, "ERROR! Serializer::read(midiSetup_t) Wrong magic head.\n"},
        {264, 0, "ERROR! Serializer::read(midiSetup_t) Wrong magic tail.\n"},
    };
    for (const auto& b : broken)
    {
        RecordImage bad = image;
        bad.u32(b.offset, b.value);
        bad.into(stored);
        swapByteOrder(stored, stored);
        capture.clear();
        EXPECT_FALSE(Serializer::readMidiSetup(&setup, &stored));
        EXPECT_EQ(capture.text(), b.text);
    }
}

struct KitRead
{
    std::unique_ptr<kit_t> kit = std::make_unique<kit_t>();
    bool ok = false;
    std::string text;
};

KitRead readKitImage(const RecordImage& image)
{
    KitRead read;
    auto stored = receiveKitStorage(image.data(), image.size());
    EXPECT_NE(stored, nullptr);
    // The kit starts as zero bytes, so a field that readKit leaves alone reads as 0 and not as
    // leftover memory.
    std::memset(read.kit.get(), 0, sizeof(kit_t));
    foundation::ScopedReportCapture capture;
    read.ok = Serializer::readKit(read.kit.get(), &stored->v4, NamingDefaults{});
    read.text = capture.text();
    return read;
}

// Probes four kit fields at both bounds and one step outside each. The level rows take the first
// and last of 16 tracks, the last being 30 bytes on. For the masks -1, all bits set, is both a
// legal value and the replacement, so -2 is the first value refused below.
TEST(Quillon2SerializerTest, KitRangesAtBelowAndAboveTheirBounds)
{
    const auto& k = testing::kitOffsets(4);
    struct Row
    {
        size_t offset;
        int width;
        const char* name;
        int minimum;
        int maximum;
        int replacement;
        std::function<int(const kit_t&)> field;
    };
    const Row rows[] = {
        {testing::kKitTrackLevels, 2, "src->trackLevel[i]", 0, 0x7F00, 0x6400,
         [](const kit_t& kit) { return kit.trackLevel[0]; }},
        {testing::kKitTrackLevels + 30, 2, "src->trackLevel[i]", 0, 0x7F00, 0x6400,
         [](const kit_t& kit) { return kit.trackLevel[15]; }},
        {k.masks, 4, "src->track_mute_from_main_mask", -1, 0x7FFF, -1,
         [](const kit_t& kit) { return kit.track_mute_from_main_mask; }},
        {k.masks + 4, 4, "src->track_mute_from_fx_mask", -1, 0x3FFF, -1,
         [](const kit_t& kit) { return kit.track_mute_from_fx_mask; }},
    };
    for (const auto& row : rows)
        for (const auto& [stored, expected, text] : std::vector<std::tuple<int, int, std::string>>{
                 {row.minimum, row.minimum, ""},
                 {row.maximum, row.maximum, ""},
                 {row.minimum - 1, row.replacement, below(row.name, row.minimum)},
                 {row.maximum + 1, row.replacement, above(row.name, row.maximum)},
             })
        {
            RecordImage image = testing::validKit(4, Order::Unit);
            // The width must match the field's size in the record: a four-byte write at a track
            // level would also overwrite the next track.
            if (row.width == 2)
                image.u16(row.offset, stored);
            else
                image.u32(row.offset, static_cast<uint32_t>(stored));
            const KitRead read = readKitImage(image);
            EXPECT_TRUE(read.ok);
            EXPECT_EQ(row.field(*read.kit), expected) << row.name << " stored " << stored;
            EXPECT_EQ(read.text, text) << row.name << " stored " << stored;
        }
}

TEST(Quillon2SerializerTest, KitEdges)
{
    const auto& k = testing::kitOffsets(4);

    RecordImage wrongTail = testing::validKit(4, Order::Unit);
    wrongTail.u32(k.tail, 0xBACEF00D);
    KitRead read = readKitImage(wrongTail);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.text, "ERROR! Serializer::readKit() Wrong magic tail\n");

    RecordImage level = testing::validKit(4, Order::Unit);
    // 0x7F01 is one over the maximum, while 0x8000 is negative as a signed 16-bit value and so
    // falls under the minimum. Both become 0x6400, which is 25600, and the warnings follow track
    // order.
    level.u16(testing::kKitTrackLevels + 2 * 3, 0x7F01).u16(testing::kKitTrackLevels + 2 * 4, 0x8000);
    read = readKitImage(level);
    EXPECT_EQ(read.kit->trackLevel[3], 25600);
    EXPECT_EQ(read.kit->trackLevel[4], 25600);
    EXPECT_EQ(read.text, above("src->trackLevel[i]", 0x7F00) + below("src->trackLevel[i]", 0));

    // Sound 5 left at version 2, the FX block at 1 and setup 9 with a broken
    // head: each gets its defaults, the rest reads.
    RecordImage mixed = testing::validKit(4, Order::Unit);
    mixed.text(testing::kKitName, "my kit").u32(testing::soundAt(k, 5) + testing::kSoundVersion, 2);
    mixed.u32(k.fx, 1).u32(testing::midiAt(k, 9), 0);
    mixed.u16(testing::soundAt(k, 6) + storedValue(33), 0x4242);
    mixed.u16(k.kitValues, 0x1111).u16(k.kitValues + 2 * 34, 0x2222);
    read = readKitImage(mixed);
    ASSERT_TRUE(read.ok);
    // A refused record inside the kit does not fail the kit. The three messages come in reading
    // order: sounds, then the FX block, then the MIDI setups.
    EXPECT_EQ(read.text, "ERROR! Serializer::readSound() Wrong version: 2\n"
                         "ERROR! Serializer::readFxParams() Wrong version: 1\n"
                         "ERROR! Serializer::read(midiSetup_t) Wrong magic head.\n");
    EXPECT_EQ(std::string(read.kit->name), "MY KIT");
    const sound_t& five = read.kit->sounds[5];
    EXPECT_EQ(five.machineType, 0);
    EXPECT_EQ(five.filterMachineType, 0);
    for (int b : {0, 28, 70})
        EXPECT_EQ(five.block[b], 1100 + b) << "machine 0, filter 0, block " << b;
    // Sound 6 follows the refused sound 5 and still reads from its own place; stored index 33 is
    // block 25.
    EXPECT_EQ(read.kit->sounds[6].block[25], 0x4242);
    EXPECT_EQ(read.kit->sounds[6].playMode, 2);
    EXPECT_EQ(read.kit->fx.block[33], 2033);
    EXPECT_EQ(read.kit->fx.word, 0xFFFFu);
    EXPECT_EQ(read.kit->midiSetups[9].block[64], 3064);
    EXPECT_EQ(std::string(read.kit->midiSetups[9].labels[9], 5), "VAL10");
    EXPECT_EQ(read.kit->kitValues[0], 0x1111);
    EXPECT_EQ(read.kit->kitValues[34], 0x2222);
    EXPECT_EQ(read.kit->zero[0], 0);
}

TEST(Quillon2SerializerTest, DefaultRecordsTakeTheBlockDefaultsAndFixedFields)
{
    sound_t sound;
    // Filling the record with 0x5A first tells a field set to 0 from one that was never written.
    std::memset(&sound, 0x5A, sizeof sound);
    Serializer::makeDefaultSound(&sound, 2, 4, NamingDefaults{});
    EXPECT_EQ(sound.block[0], 3500);
    EXPECT_EQ(sound.block[70], 3570);
    EXPECT_EQ(sound.tags, 0u);
    EXPECT_EQ(sound.name[0], 0);
    EXPECT_EQ(sound.machineType, 2);
    EXPECT_EQ(sound.filterMachineType, 4);
    EXPECT_EQ(sound.velocityVolMode, 4);
    EXPECT_EQ(sound.transposable, 1);
    EXPECT_EQ(sound.pitchbend_depth, 2);
    EXPECT_EQ(sound.transpose, 0);
    EXPECT_EQ(sound.modulation[5][3].destination, 0);
    EXPECT_EQ(sound.playMode, 2);
    EXPECT_EQ(sound.portamentoAmount, 100);
    // The default record has slope 0, whereas the reader replaces an out-of-range slope with 1.
    // The two values are separate and cannot be taken from one another.
    EXPECT_EQ(sound.portamentoSlope, 0);
    EXPECT_EQ(sound.defaultArpSpeed, 13);
    EXPECT_EQ(sound.defaultArpNoteLen, 14);
    EXPECT_EQ(sound.arpPatternLength, 15);
    EXPECT_EQ(sound.arpStepMask, 0xFFFF);
    EXPECT_EQ(sound.arpFlag, 1);
    EXPECT_EQ(sound.usedSlices, 0);
    EXPECT_EQ(sound.slices[63].loop, 0u);
    EXPECT_EQ(sound.envResetMask, 0x5A) << "left as it was";
    EXPECT_EQ(sound.sampleReference[0], 0x5A5A5A5Au) << "left as it was";

    midiSetup_t setup;
    std::memset(&setup, 0x5A, sizeof setup);
    Serializer::makeDefaultMidiSetup(&setup, NamingDefaults{});
    EXPECT_EQ(setup.block[7], 3007);
    EXPECT_EQ(setup.word, 0u);
    EXPECT_EQ(setup.name[0], 0);
    EXPECT_EQ(std::string(setup.labels[0], 5), std::string("VAL1\0", 5));
    EXPECT_EQ(std::string(setup.labels[15], 5), "VAL16");
}
TEST(Quillon2SerializerTest, DefaultRecordsFromTheDescriptionTable)
{
    // The maps are built before the first default record, because the calls below pass no
    // BlockDefaults and take their values from the parameter descriptions.
    buildParameterMaps();
    struct Case
    {
        const char* what;
        int block;
        int expected;
        std::function<int16_t(int)> value;
    };
    // Returns a function fixed to one machine and filter type that builds a new zeroed record for
    // each lookup, so no case sees values left by another.
    const auto sound = [](int machineType, int filterType) {
        return [=](int block) {
            sound_t record{};
            Serializer::makeDefaultSound(&record, machineType, filterType);
            return record.block[block];
        };
    };
    const auto fx = [](int block) {
        fxParams_t record{};
        Serializer::makeDefaultFxParams(&record);
        return record.block[block];
    };
    const auto midi = [](int block) {
        midiSetup_t record{};
        Serializer::makeDefaultMidiSetup(&record);
        return record.block[block];
    };
    // The expected numbers are whole multiples of 256: 16384 is 64 * 256, 32512 is 127 * 256 and
    // 17920 is 70 * 256. Block 25 appears with machine types 0 and 5 to show that a type without
    // rows gives 0 instead of another type's default.
    const Case cases[] = {
        {"pan", 58, 16384, sound(0, 0)},
        {"sample machine tune", 25, 16384, sound(0, 0)},
        {"multi-mode filter frequency", 36, 32512, sound(0, 0)},
        {"machine type 5 has no rows", 25, 0, sound(5, 0)},
        {"chorus depth", 25, 32512, fx},
        {"compressor threshold", 60, 8192, fx},
        {"compressor attack", 61, 6144, fx},
        {"no FX row", 70, 0, fx},
        {"CC1 select", 49, 17920, midi},
        {"CC1 value", 33, 0, midi},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value(c.block), c.expected) << c.what;
}
} // namespace
} // namespace linqora::quillon2
