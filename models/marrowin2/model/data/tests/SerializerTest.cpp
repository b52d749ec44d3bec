/*
 * Runs byte images of stored records through the Serializer and checks what is read, what is
 * returned and the exact text reported. A fixture gives a valid image, a test overwrites a few
 * fields at known offsets, into() copies it into the storage struct, and the read fills a record.
 * Reports go to a ScopedReportCapture, which has to be alive before the read. Distinct values per
 * word show which stored word lands in which slot. The tests that compare default sounds build the
 * process-wide parameter maps first, since the defaults come from them.
 */
#include "foundation/ReportPrint.h"
#include "models/marrowin2/model/data/ParameterMaps.h"
#include "models/marrowin2/model/data/Serializer.h"
#include "models/marrowin2/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>
#include <memory>
#include <string>

namespace linqora::marrowin2
{
namespace
{
using namespace Ferrowane;
namespace fx = testing;
using fx::Order;
using fx::RecordImage;

constexpr int64_t kNone = INT64_MIN; // a bound the field does not have

// One range-checked byte field: where it lies in its record, its warning
// name, its bounds and replacement, and how to read back what was stored.
struct RangeCase
{
    size_t offset;
    const char* name;
    int64_t minimum;
    int64_t maximum; // kNone: no maximum
    int64_t replacement;
    std::function<int64_t(const SoundRecord&)> value;
};

// The replacement is the field's default and not simply its nearest bound: a velocityVolMode of -1
// becomes 4, a pitchbendDepth of 61 becomes 2. Where a field is also checked in the default sound,
// the two values agree. Both machine types accept -1.
std::vector<RangeCase> soundRangeCases()
{
    using S = SoundRecord;
    const size_t setup = fx::sound::kSetup;
    const size_t play = fx::sound::kPlay;
    return {
        {setup + 0, "src->setupParameters.machineType", -1, 4, 0, [](const S& s) { return s.machineType; }},
        {setup + 1, "src->setupParameters.filterMachineType", -1, 5, 0, [](const S& s) { return s.filterMachineType; }},
        {setup + 2, "src->setupParameters.velocityVolMode", 0, 4, 4, [](const S& s) { return s.velocityVolMode; }},
        {setup + 3, "src->setupParameters.envResetMask", 0, 3, 0, [](const S& s) { return s.envResetMask; }},
        {setup + 4, "src->setupParameters.filterKeyTracking", 0, 100, 0, [](const S& s) { return s.filterKeyTracking; }},
        {setup + 5, "src->setupParameters.transposable", 0, 1, 1, [](const S& s) { return s.transposable; }},
        {setup + 6, "src->setupParameters.pitchbend_depth", 0, 60, 2, [](const S& s) { return s.pitchbendDepth; }},
        {setup + 7, "src->setupParameters.transpose", -60, 60, 0, [](const S& s) { return s.transpose; }},
        {play + 0, "src->playMode", 0, 3, 0, [](const S& s) { return s.playMode; }},
        {play + 1, "src->mono_note_priority", 0, 2, 0, [](const S& s) { return s.monoNotePriority; }},
        {play + 2, "src->portamentoAmount", 0, 100, 100, [](const S& s) { return s.portamentoAmount; }},
        {play + 3, "src->portamentoType", 0, 2, 0, [](const S& s) { return s.portamentoType; }},
        {play + 4, "src->portamentoStyle", 0, 1, 0, [](const S& s) { return s.portamentoStyle; }},
        {play + 5, "src->portamentoSlope", 0, 1, 1, [](const S& s) { return s.portamentoSlope; }},
        {play + 6, "src->portamentoGating", 0, 1, 0, [](const S& s) { return s.portamentoGating; }},
        {fx::sound::kArpMode, "src->defaultArpMode", 0, 4, 0, [](const S& s) { return s.defaultArpMode; }},
        {fx::sound::kArpSpeed, "src->defaultArpSpeed", 0, 22, 13, [](const S& s) { return s.defaultArpSpeed; }},
        {fx::sound::kArpRange, "src->defaultArpRange", 0, 7, 0, [](const S& s) { return s.defaultArpRange; }},
        {fx::sound::kArpNoteLength, "src->defaultArpNoteLen", 0, kNone, 14,
         [](const S& s) { return s.defaultArpNoteLen; }},
        {fx::sound::kArpLength, "src->arpPattern.length", 0, 15, 15, [](const S& s) { return s.arpLength; }},
    };
}

// The number in the text is the bound that was crossed, not the stored value: a playMode of 4
// prints WARNING: 'src->playMode' > max value 3.
std::string warning(const char* name, const char* bound, int64_t value)
{
    return std::string("WARNING: '") + name + "' " + bound + " value " + std::to_string(value) + "\n";
}

// The stored byte, the value read and the text it prints.
struct Probe
{
    int stored;
    int64_t read;
    std::string text;
};

// Gives a probe on each bound, read unchanged and silently, and one a step beyond it, replaced
// with a warning. For src->setupParameters.transpose that is -60, -61, 60 and 61, where -61 and 61
// both read as 0. A field without a maximum gets the first two.
std::vector<Probe> probesOf(int64_t minimum, int64_t maximum, int64_t replacement, const char* name)
{
    std::vector<Probe> probes{{static_cast<int>(minimum), minimum, ""},
                              {static_cast<int>(minimum - 1), replacement, warning(name, "< min", minimum)}};
    if (maximum != kNone)
    {
        probes.push_back({static_cast<int>(maximum), maximum, ""});
        probes.push_back({static_cast<int>(maximum + 1), replacement, warning(name, "> max", maximum)});
    }
    return probes;
}

// Default sounds are drawn from the maps, so tests that compare them call this first, before
// opening their own capture. A repeated build would report itself, and even the first one lists
// its unmapped rows; the capture here takes those lines.
void ensureParameterMaps()
{
    if (parameterMapsBuilt())
        return;
    foundation::ScopedReportCapture quiet;
    buildParameterMaps();
}

// The record starts zeroed, so a slot the read doesn't write comes back as 0, which the slot tests
// rely on. The returned flag is checked here, leaving values and reports to the callers.
SoundRecord readSoundImage(const RecordImage& image, bool expectRead = true)
{
    soundStorage_v2_t stored;
    image.into(stored);
    SoundRecord sound{};
    EXPECT_EQ(Serializer::readSound(&sound, &stored), expectRead);
    return sound;
}

TEST(Marrowin2Serializer, EverySoundRangeCheckAtAndBeyondItsBounds)
{
    for (const RangeCase& c : soundRangeCases())
        for (const Probe& p : probesOf(c.minimum, c.maximum, c.replacement, c.name))
        {
            // A new image for each probe, so that one changed byte accounts for the whole captured
            // text.
            RecordImage image = fx::currentSound();
            image.u8(c.offset, p.stored);
            foundation::ScopedReportCapture capture;
            const SoundRecord sound = readSoundImage(image);
            EXPECT_EQ(c.value(sound), p.read) << c.name << " " << p.stored;
            EXPECT_EQ(capture.text(), p.text) << c.name << " " << p.stored;
        }
}

TEST(Marrowin2Serializer, ASoundsWordsGoToTheirSlots)
{
    RecordImage image = fx::currentSound();
    image.u32(fx::sound::kTags, 0x01020304).text(fx::sound::kName, "BASS");
    // Each of the 108 words carries its own index, so 0x100 + 82 found in a slot says that word 82
    // went there. The destination words are overwritten after this loop.
    for (int j = 0; j < 108; ++j)
        image.u16(fx::sound::kParams + 2 * static_cast<size_t>(j), 0x100 + j);
    // LFO 1's destination word holds stored word 82, LFO 2's an index
    // outside the table, LFO 3's a negative one.
    image.u16(fx::sound::kParams + 2 * 13, 0x5200).u16(fx::sound::kParams + 2 * 14, 0x6B00);
    image.u16(fx::sound::kParams + 2 * 15, 0xFF00);
    image.u16(fx::sound::kArpMask, 0xA5A5).u8(fx::sound::kArpNotes + 15, 7);
    const SoundRecord sound = readSoundImage(image);
    EXPECT_EQ(sound.tags, 0x01020304u);
    EXPECT_EQ(std::string(sound.name), "BASS");
    EXPECT_EQ(sound.values[0], 0x100 + 32) << "word 32 lands last on slot 0";
    // Word 13 held 0x5200, high byte 82. The table sends stored word 82 to slot 79, so the
    // destination becomes 79 * 256 = 0x4F00. Index 107 and the negative one have no slot and
    // become 0.
    EXPECT_EQ(sound.values[4], 0x4F00) << "slot 79";
    EXPECT_EQ(sound.values[12], 0);
    EXPECT_EQ(sound.values[20], 0);
    EXPECT_EQ(sound.values[79], 0x100 + 82);
    EXPECT_EQ(sound.values[78], 0x100 + 105);
    EXPECT_EQ(sound.values[99], 0x100 + 106);
    EXPECT_EQ(sound.values[25], 0x100 + 33);
    EXPECT_EQ(sound.values[65], 0) << "no stored word";
    EXPECT_EQ(sound.values[100], 0) << "no stored word";
    EXPECT_EQ(sound.arpStepMask, 0xA5A5);
    EXPECT_EQ(sound.arpSteps[15], 7);
}

// A modulation entry is three bytes: a 16-bit depth and a destination byte that holds a stored
// word's index. Index 106 still has a slot, 99; index 107 and the bytes with the top bit set give
// 0, while their depth is read as usual.
TEST(Marrowin2Serializer, ModulationDestinationsBecomeSlots)
{
    struct Case
    {
        int stored;
        int slot;
    };
    const Case cases[] = {{82, 79}, {105, 78}, {33, 25}, {0, 0}, {106, 99}, {107, 0}, {0x80, 0}, {0xFF, 0}};
    RecordImage image = fx::currentSound();
    size_t k = 0;
    for (const Case& c : cases)
    {
        image.u16(fx::sound::kModulation + 3 * k, 0x1000 + static_cast<int>(k));
        image.u8(fx::sound::kModulation + 3 * k + 2, c.stored);
        ++k;
    }
    // The last source's last slot: key tracking.
    image.u16(fx::sound::kModulation + 3 * 23, 0xFF00).u8(fx::sound::kModulation + 3 * 23 + 2, 82);
    const SoundRecord sound = readSoundImage(image);
    k = 0;
    for (const Case& c : cases)
    {
        // Entries run through four slots per source: k = 5 is modulation[1][1], and entry 23 is
        // [5][3].
        const ModulationSlot slot = sound.modulation[k / 4][k % 4];
        EXPECT_EQ(slot.depth, 0x1000 + static_cast<int>(k));
        EXPECT_EQ(slot.destination, c.slot) << c.stored;
        ++k;
    }
    EXPECT_EQ(sound.modulation[5][3].depth, -256);
    EXPECT_EQ(sound.modulation[5][3].destination, 79);
}

TEST(Marrowin2Serializer, ASoundOfAnotherVersionOrAMissingArgumentIsNotRead)
{
    RecordImage image = fx::currentSound();
    image.u32(fx::sound::kVersion, 1);
    foundation::ScopedReportCapture capture;
    readSoundImage(image, false);
    // The message names the version found. It is checked before the null calls below, so the test
    // settles nothing about what those print.
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readSound() Wrong version: 1\n");
    soundStorage_v2_t stored{};
    SoundRecord sound{};
    EXPECT_FALSE(Serializer::readSound(nullptr, &stored));
    EXPECT_FALSE(Serializer::readSound(&sound, nullptr));
    EXPECT_FALSE(Serializer::readKit(nullptr, nullptr));
    EXPECT_FALSE(Serializer::read(nullptr, nullptr));
    EXPECT_FALSE(Serializer::readFxParams(nullptr, nullptr));
    EXPECT_FALSE(Serializer::readVoiceConfig(nullptr, nullptr));
    EXPECT_FALSE(Serializer::readSettings(nullptr, nullptr));
}

// Slot 65 is filled before the read, because a zeroed record couldn't show the difference between
// a slot left alone and one cleared.
MidiSetupRecord readSetupImage(const RecordImage& image, bool expectRead = true)
{
    midiSetupStorage_t stored;
    image.into(stored);
    MidiSetupRecord setup{};
    setup.values[65] = 0x1234; // no stored word names it: kept
    EXPECT_EQ(Serializer::read(&setup, &stored), expectRead);
    return setup;
}

TEST(Marrowin2Serializer, AMidiSetupGetsItsWordsLabelsAndControllerWord)
{
    RecordImage image = fx::midiSetup(2);
    image.u32(fx::midi::kWord, 0xCAFE);
    for (int j = 0; j < 74; ++j)
        image.u16(fx::midi::kValues + 2 * static_cast<size_t>(j), 0x200 + j);
    image.u16(fx::midi::kValues + 2 * 13, 0x4800); // stored word 72: slot 64
    image.u16(fx::midi::kValues + 2 * 14, 0x4900); // 73 lies outside the setup's table
    // Labels 2 and 12 keep what the fixture put there and read back as VAL3 and VAL13, numbered
    // from 1.
    for (size_t i = 0; i < 16; ++i)
        if (i != 2 && i != 12)
            image.text(fx::midi::kLabels + 5 * i, i == 0 ? "CUTOF" : "LBL");
    // Stored as a 16-bit low part and a separate extension byte, joined on reading: 0x56 << 16 |
    // 0x1234 = 0x561234.
    image.u16(fx::midi::kControllerWord, 0x1234).u8(fx::midi::kExtension, 0x56);
    const MidiSetupRecord setup = readSetupImage(image);
    EXPECT_EQ(setup.setupWord, 0xCAFEu);
    EXPECT_EQ(std::string(setup.name), "MIDI");
    EXPECT_EQ(setup.values[64], 0x200 + 72);
    EXPECT_EQ(setup.values[4], 64 * 256);
    EXPECT_EQ(setup.values[12], 0);
    EXPECT_EQ(setup.values[65], 0x1234);
    EXPECT_EQ(setup.values[66], 0) << "word 73 is not read";
    EXPECT_EQ(setup.controllerWord, 0x561234u);
    // A label is five bytes and may fill them all, with no terminating zero, so each comparison
    // passes the length 5; LBL and VAL3 are padded with zeros.
    EXPECT_EQ(std::string(setup.labels[0], 5), "CUTOF");
    EXPECT_EQ(std::string(setup.labels[1], 5), std::string("LBL\0\0", 5));
    EXPECT_EQ(std::string(setup.labels[2], 5), std::string("VAL3\0", 5));
    EXPECT_EQ(std::string(setup.labels[12], 5), "VAL13");
}

TEST(Marrowin2Serializer, AMidiSetupWithAWrongVersionOrMagicWordIsNotRead)
{
    struct Case
    {
        size_t offset;
        uint32_t value;
        const char* text;
    };
    const Case cases[] = {
        {fx::midi::kVersion, 1, "ERROR! Serializer::read(midiSetup_t) Wrong version: 1\n"},
        {0, 0xBEEFBACF, "ERROR! Serializer::read(midiSetup_t) Wrong magic head.\n"},
        {fx::midi::kTail, 0, "ERROR! Serializer::read(midiSetup_t) Wrong magic tail.\n"},
    };
    for (const Case& c : cases)
    {
        RecordImage image = fx::midiSetup(2);
        image.u32(c.offset, c.value);
        foundation::ScopedReportCapture capture;
        const MidiSetupRecord setup = readSetupImage(image, false);
        EXPECT_EQ(capture.text(), c.text);
        EXPECT_EQ(setup.values[65], 0x1234) << "untouched";
    }
}

TEST(Marrowin2Serializer, TheEffectBlocksWordsGoToTheirSlots)
{
    RecordImage image(fx::kFxBytes, Order::Host);
    // The words start at byte 4, behind the version, and 74 of two bytes end at 152, where the
    // routing word lies.
    for (int j = 0; j < 74; ++j)
        image.u16(4 + 2 * static_cast<size_t>(j), 0x300 + j);
    image.u32(152, 0xFEDC);
    fxParamsStorage_t stored;
    image.into(stored);
    FxParamsRecord fxRecord{};
    ASSERT_TRUE(Serializer::readFxParams(&fxRecord, &stored));
    struct Case
    {
        int slot;
        int word; // -1: not written
    };
    // The pairs sit where runs begin and end: slots 25 and 59 hold words 1 and 35, slots 60 and 67
    // words 37 and 44, while word 36 goes to slot 68. The first entry spells out Case because the
    // list takes its element type from it.
    for (const Case c : {Case{0, 0}, {25, 1}, {59, 35}, {68, 36}, {60, 37}, {67, 44}, {69, 45}, {1, -1}, {24, -1},
                         {70, -1}, {100, -1}})
        EXPECT_EQ(fxRecord.values[c.slot], c.word < 0 ? 0 : 0x300 + c.word) << c.slot;
    EXPECT_EQ(fxRecord.routingWord, 0xFEDCu);

    image.u32(0, 1);
    image.into(stored);
    foundation::ScopedReportCapture capture;
    EXPECT_FALSE(Serializer::readFxParams(&fxRecord, &stored));
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readFxParams() Wrong version: 1\n");
}

TEST(Marrowin2Serializer, EveryVoiceRangeCheckAtAndBeyondItsBounds)
{
    struct Case
    {
        size_t offset; // in the block; the last track's for the per-track bytes
        const char* name;
        int64_t minimum;
        int64_t maximum;
        int64_t replacement;
    };
    // One byte for the block, then 16 tracks of five bytes each: the last track starts at 1 + 15 *
    // 5 = 76. Probing that one shows that the checks reach the end of the tracks.
    const size_t last = 1 + 15 * 5;
    const Case cases[] = {
        {0, "src->voiceSteal", 0, 3, 0},
        {last + 0, "src->voicePerTrack[i].lockedVoices", 0, 16, 0},
        {last + 2, "src->voicePerTrack[i].unisonSpread", 0, kNone, 0},
        {last + 3, "src->voicePerTrack[i].voice_reuse", 0, 1, 0},
    };
    for (const Case& c : cases)
        for (const Probe& p : probesOf(c.minimum, c.maximum, c.replacement, c.name))
        {
            RecordImage image(fx::kVoiceConfigBytes, Order::Host);
            // The second byte of a track holds its unison count, which has to be at least 1. Left
            // at 0, each track would add a warning of its own to the captured text.
            for (size_t t = 0; t < 16; ++t)
                image.u8(1 + 5 * t + 1, 1);
            image.u8(c.offset, p.stored);
            voiceConfigStorage_t stored;
            image.into(stored);
            voiceConfigStorage_t read{};
            foundation::ScopedReportCapture capture;
            ASSERT_TRUE(Serializer::readVoiceConfig(&read, &stored));
            EXPECT_EQ(RecordImage::of(read).byte(c.offset), static_cast<uint8_t>(p.read)) << c.name << p.stored;
            EXPECT_EQ(capture.text(), p.text) << c.name << " " << p.stored;
        }
}

// The low seven bits are a count from 1 to 15 and the top bit is a flag. A bad count is replaced
// without touching the flag: 0x90 holds 16, over the maximum, and becomes 0x81, while 0x10 becomes
// 0x01.
TEST(Marrowin2Serializer, TheUnisonCountIsCheckedAndItsFlagCarried)
{
    struct Case
    {
        int stored;
        int read;
        const char* text;
    };
    const char* name = "src->voicePerTrack[i].unison & 0x7f";
    const Case cases[] = {
        {0x80, 0x81, "< min"}, {0x00, 0x01, "< min"}, {0x01, 0x01, ""}, {0x8F, 0x8F, ""},
        {0x0F, 0x0F, ""},      {0x10, 0x01, "> max"}, {0x90, 0x81, "> max"},
    };
    for (const Case& c : cases)
    {
        RecordImage image(fx::kVoiceConfigBytes, Order::Host);
        for (size_t t = 0; t < 16; ++t)
            image.u8(1 + 5 * t + 1, 1);
        image.u8(1 + 5 * 3 + 1, c.stored).u8(1 + 5 * 3 + 4, 0x77);
        voiceConfigStorage_t stored;
        image.into(stored);
        voiceConfigStorage_t read{};
        foundation::ScopedReportCapture capture;
        ASSERT_TRUE(Serializer::readVoiceConfig(&read, &stored));
        EXPECT_EQ(read.voicePerTrack[3].unison, c.read) << c.stored;
        EXPECT_EQ(read.voicePerTrack[3].spare, 0) << "the fifth byte is not written";
        const std::string expected = *c.text == 0 ? "" : warning(name, c.text, *c.text == '<' ? 1 : 15);
        EXPECT_EQ(capture.text(), expected) << c.stored;
    }
}

TEST(Marrowin2Serializer, TheDefaultVoiceConfigurationLeavesEachTracksFifthByte)
{
    voiceConfigStorage_t config;
    // Filled with a pattern first, so a byte the call skips still shows 0x5A; that is how the
    // fifth byte of each track is told from one set to 0.
    std::memset(&config, 0x5A, sizeof config);
    Serializer::makeDefaultVoiceConfig(&config);
    const RecordImage out = RecordImage::of(config);
    EXPECT_EQ(out.byte(0), 0);
    for (size_t t = 0; t < 16; ++t)
    {
        const size_t at = 1 + 5 * t;
        EXPECT_EQ(out.byte(at), 0) << t;
        EXPECT_EQ(out.byte(at + 1), 0x81) << t;
        EXPECT_EQ(out.byte(at + 2), 0x20) << t;
        EXPECT_EQ(out.byte(at + 3), 0) << t;
        EXPECT_EQ(out.byte(at + 4), 0x5A) << t;
    }
}

std::unique_ptr<KitRecord> readKitImage(const RecordImage& image, bool expectRead = true)
{
    auto stored = std::make_unique<kitStorage_v3_t>();
    image.into(*stored);
    auto kit = std::make_unique<KitRecord>();
    // Clears the padding as well as the fields; the kit test compares whole records with memcmp,
    // which looks at both.
    std::memset(kit.get(), 0, sizeof *kit);
    EXPECT_EQ(Serializer::readKit(kit.get(), stored.get()), expectRead);
    return kit;
}

// A part that can't be read doesn't fail the kit: it is replaced by its default, its error is
// reported, and the parts beside it are still read.
TEST(Marrowin2Serializer, AKitReadsItsPartsAndReplacesTheUnreadableOnes)
{
    ensureParameterMaps();
    const fx::KitOffsets& k = fx::kitOffsets(3);
    RecordImage image = fx::kit(3);
    image.text(fx::kKitSounds + 4 * fx::kSoundBytes + fx::sound::kName, "KEEP");
    // Track 2's sound is of version 1, track 3's MIDI setup has a wrong tail,
    // the effect block is of version 1.
    image.u32(fx::kKitSounds + 1 * fx::kSoundBytes + fx::sound::kVersion, 1);
    // This name has to vanish: a refused sound must leave nothing of itself in the default that
    // takes its place.
    image.text(fx::kKitSounds + 1 * fx::kSoundBytes + fx::sound::kName, "LOST");
    image.u32(k.midi + 2 * fx::kMidiSetupBytes + fx::midi::kTail, 0);
    image.u32(k.fx, 1);
    image.u16(k.kitWordA, 0x4444).u16(k.kitWordA + 2, 0x5555).u16(k.kitWords + 2 * 32, 0x6666);
    image.u8(k.voiceConfig + 1 + 5 * 15 + 1, 0x83).u8(k.voiceConfig + 1 + 5 * 15 + 4, 0x99);
    foundation::ScopedReportCapture capture;
    const auto kit = readKitImage(image);
    // The order is that of the read: sounds, effect block, MIDI setups.
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readSound() Wrong version: 1\n"
                              "ERROR! Serializer::readFxParams() Wrong version: 1\n"
                              "ERROR! Serializer::read(midiSetup_t) Wrong magic tail.\n");
    EXPECT_EQ(std::string(kit->name), "KIT");
    EXPECT_EQ(std::string(kit->sounds[4].name), "KEEP");
    EXPECT_EQ(std::string(kit->sounds[0].name), "SOUND");

    // Track 2: the default FM tone sound.
    SoundRecord expected;
    // makeDefaultSound leaves some bytes as they were, envResetMask among them, so both sides have
    // to start zeroed for the bytes to match.
    std::memset(&expected, 0, sizeof expected);
    Serializer::makeDefaultSound(&expected, 0, 0);
    EXPECT_EQ(std::memcmp(&kit->sounds[1], &expected, sizeof expected), 0);
    EXPECT_EQ(kit->sounds[1].machineType, 0);
    EXPECT_EQ(kit->sounds[1].name[0], 0);
    EXPECT_EQ(kit->sounds[1].arpFlag, 1);

    FxParamsRecord defaultFx;
    std::memset(&defaultFx, 0, sizeof defaultFx);
    Serializer::makeDefaultFxParams(&defaultFx);
    EXPECT_EQ(std::memcmp(&kit->fx, &defaultFx, sizeof defaultFx), 0);
    EXPECT_EQ(kit->fx.routingWord, 0xFFFFu);
    MidiSetupRecord defaultSetup;
    std::memset(&defaultSetup, 0, sizeof defaultSetup);
    Serializer::makeDefaultMidiSetup(&defaultSetup);
    EXPECT_EQ(std::memcmp(&kit->midiSetups[2], &defaultSetup, sizeof defaultSetup), 0);
    EXPECT_EQ(std::string(kit->midiSetups[2].labels[15], 5), "VAL16");
    EXPECT_EQ(std::string(kit->midiSetups[1].name), "MIDI");

    EXPECT_EQ(kit->kitWordA, 0x4444);
    EXPECT_EQ(kit->kitWordB, 0x5555);
    EXPECT_EQ(kit->kitWords[32], 0x6666);
    EXPECT_EQ(kit->voiceConfig.voicePerTrack[15].unison, 0x83);
    EXPECT_EQ(kit->voiceConfig.voicePerTrack[15].spare, 0);
}

TEST(Marrowin2Serializer, TheDefaultSoundTakesTheTablesDefaults)
{
    ensureParameterMaps();
    for (const auto& [machine, filter] : std::initializer_list<std::pair<int, int>>{{0, 0}, {2, 3}, {4, 5}})
    {
        SoundRecord sound{};
        sound.envResetMask = 3;
        Serializer::makeDefaultSound(&sound, machine, filter);
        for (int slot = 0; slot < kSlots; ++slot)
        {
            // Row 0 means that no parameter claims the slot, and the value is then 0. Slot 25
            // shows the choice: machine 0 leads to row 200 with default 0, machine 2 to row 263
            // with default 0x4000, and machine 4 to no row.
            const int row = getMachineParameterTableEntry(slot, machine, filter);
            EXPECT_EQ(sound.values[slot], row == 0 ? 0 : getParameterDescriptor(row).defaultValue) << slot;
        }
        EXPECT_EQ(sound.machineType, machine);
        EXPECT_EQ(sound.filterMachineType, filter);
        EXPECT_EQ(sound.envResetMask, 3) << "left as it was";
        EXPECT_EQ(sound.velocityVolMode, 4);
        EXPECT_EQ(sound.transposable, 1);
        EXPECT_EQ(sound.pitchbendDepth, 2);
        EXPECT_EQ(sound.portamentoAmount, 100);
        EXPECT_EQ(sound.defaultArpSpeed, 13);
        EXPECT_EQ(sound.defaultArpNoteLen, 14);
        EXPECT_EQ(sound.arpLength, 15);
        EXPECT_EQ(sound.arpStepMask, 0xFFFF);
    }
}

TEST(Marrowin2Serializer, EveryKitRangeCheckAtAndBeyondItsBounds)
{
    const fx::KitOffsets& k = fx::kitOffsets(3);
    struct Case
    {
        size_t offset;
        int width;
        const char* name;
        int64_t minimum;
        int64_t maximum;
        int64_t replacement;
        std::function<int64_t(const KitRecord&)> value;
    };
    const Case cases[] = {
        {fx::kKitLevels + 2 * 15, 2, "src->trackLevel[i]", 0, 0x7F00, 0x6400,
         [](const KitRecord& r) { return r.trackLevel[15]; }},
        {k.masks, 4, "src->track_mute_from_main_mask", -1, 0x7FFF, -1,
         [](const KitRecord& r) { return r.trackMuteFromMainMask; }},
        {k.masks + 4, 4, "src->track_mute_from_fx_mask", -1, 0x3FFF, -1,
         [](const KitRecord& r) { return r.trackMuteFromFxMask; }},
    };
    for (const Case& c : cases)
    {
        // The masks' minimum is -1, all 32 bits set, and it is also their replacement. The probe
        // below it is -2, stored as 0xFFFFFFFE.
        std::vector<Probe> probes = probesOf(c.minimum, c.maximum, c.replacement, c.name);
        // A stored 16-bit mask of every track, read as 32 bits.
        if (c.width == 4)
            probes.push_back({0xFFFF, c.replacement, warning(c.name, "> max", c.maximum)});
        for (const Probe& p : probes)
        {
            RecordImage image = fx::kit(3);
            // A level goes in as two bytes, so -1 is stored as 0xFFFF and has to come back as a
            // negative 16-bit number to be caught as < min.
            if (c.width == 2)
                image.u16(c.offset, p.stored);
            else
                image.u32(c.offset, static_cast<uint32_t>(p.stored));
            foundation::ScopedReportCapture capture;
            const auto kit = readKitImage(image);
            EXPECT_EQ(c.value(*kit), p.read) << c.name << " " << p.stored;
            EXPECT_EQ(capture.text(), p.text) << c.name << " " << p.stored;
        }
    }
}

TEST(Marrowin2Serializer, AKitWithAWrongVersionOrTailIsNotRead)
{
    RecordImage image = fx::kit(3);
    image.u32(4, 2);
    foundation::ScopedReportCapture capture;
    auto kit = readKitImage(image, false);
    // The kit began zeroed, so an empty name shows that the read gave up before copying it.
    EXPECT_EQ(kit->name[0], 0);
    // Starts again from a valid kit, so that the tail is the one thing wrong. The same capture
    // goes on, and the final text holds both messages in order.
    image = fx::kit(3);
    image.u32(fx::kitOffsets(3).tail, 0xBACEF00D);
    kit = readKitImage(image, false);
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readKit() Wrong version: 2\n"
                              "ERROR! Serializer::readKit() Wrong magic tail\n");
}
} // namespace
} // namespace linqora::marrowin2
