/*
 * Raises old sound, FX, MIDI setup and kit records to their current versions and compares the
 * results word by word. Images are filled in host order, copied into the storage structs, upgraded
 * in place and copied back to a HostImage for checking. Single steps are tested first, then the
 * full upgrades, which report a message and leave the record as it was when they cannot finish.
 * Raised kits also go through the Serializer, which shows that the upgraded values are in the
 * ranges it accepts.
 */
#include "StorageFixtures.h"

#include "foundation/ReportPrint.h"
#include "models/quillon/model/data/Serializer.h"
#include "models/quillon/model/data/StorageUpgrade.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::quillon
{
namespace
{
using namespace Quillon;
using testing::HostImage;

struct Word
{
    size_t offset;
    uint16_t value;
};

// Offsets are relative to base, and the failure message prints them without it, so they can be
// looked up in the record's own layout. Mismatches do not stop the loop, so one run shows them
// all.
void expectWords(const HostImage& image, std::initializer_list<Word> words, size_t base = 0)
{
    for (const Word& w : words)
        EXPECT_EQ(image.word(base + w.offset), w.value) << "offset 0x" << std::hex << w.offset;
}

// A version 0 sound: device 0, LFO 1 in device order, devices 17..32 and
// nine further words, and the parts every step carries.
void putVersion0Sound(HostImage& image, size_t base)
{
    image.u32(base + 0x04, 0).u32(base + 0x08, 0x0F0F0F0F).u16(base + 0x1C, 0x0A00);
    for (size_t k = 0; k < 8; ++k)
        image.u16(base + 0x1E + 2 * k, static_cast<uint16_t>(0x1100 + 0x100 * k));
    // Has to follow the loop above, since it replaces the 0x1400 that k = 3 put at 0x24.
    image.u16(base + 0x24, 26 << 8); // LFO 1 destination code 26
    for (size_t i = 0; i < 16; ++i)
        image.u16(base + 0x2E + 2 * i, static_cast<uint16_t>(0x2000 + i));
    for (size_t i = 0; i < 9; ++i)
        image.u16(base + 0x4E + 2 * i, static_cast<uint16_t>(0x3000 + i));
    image.bytes[base + 0x0C] = 'A';
    image.bytes[base + 0x7C] = 2;
    image.bytes[base + 0x83] = 7;
    image.u32(base + 0x88, 0xCAFE).u16(base + 0x94, 0x0505).u32(base + 0x9C, 0x99);
}

TEST(QuillonStorageUpgradeTest, SoundStepZeroToOne)
{
    HostImage image(160);
    putVersion0Sound(image, 0);
    auto sound = image.as<soundStorageContainer_t>();
    ASSERT_TRUE(upgradeSoundStep(sound, 0));
    const HostImage raised = HostImage::of(sound);
    EXPECT_EQ(raised.word32(0x04), 1u);
    // The eight packed words from 0x1E spread to every second word, so 0x1200 moves from 0x20 to
    // 0x22, and the gaps get fixed start values such as 0x7000 and 1024. The sixteen words from
    // 0x2E move to 0x3E, the nine from 0x4E move to 0x66, and the four words between them are
    // filled in. Destination code 26 becomes 38 here, unlike in the MIDI table below, where 26
    // gives 34.
    expectWords(raised, {{0x1C, 0x0A00}, {0x1E, 0x1100}, {0x20, 0x7000}, {0x22, 0x1200}, {0x24, 1024},
                         {0x26, 0x1300}, {0x28, 16384}, {0x2A, 38 << 8}, {0x2C, 0},       {0x2E, 0x1500},
                         {0x30, 256},    {0x32, 0x1600}, {0x34, 0},      {0x36, 0x1700},  {0x38, 0},
                         {0x3A, 0x1800}, {0x3C, 16384},  {0x3E, 0x2000}, {0x5C, 0x200F},  {0x5E, 0},
                         {0x60, 0x7F00}, {0x62, 0},      {0x64, 0},      {0x66, 0x3000},  {0x76, 0x3008}});
    EXPECT_EQ(raised.word32(0x08), 0x0F0F0F0Fu);
    EXPECT_EQ(raised.bytes[0x0C], 'A');
    EXPECT_EQ(raised.bytes[0x7C], 2);
    EXPECT_EQ(raised.bytes[0x83], 7);
    EXPECT_EQ(raised.word32(0x88), 0xCAFEu);
    EXPECT_EQ(raised.word(0x94), 0x0505);
    EXPECT_EQ(raised.word32(0x9C), 0x99u);
    // The record is now at version 1, and a step refuses a record that is not at the version it
    // starts from.
    EXPECT_FALSE(upgradeSoundStep(sound, 0));
}

TEST(QuillonStorageUpgradeTest, SoundStepsOneToTwoAndTwoToThree)
{
    HostImage image(160);
    image.u32(0x04, 1).u16(0x64, 0x1111).u16(0x76, 0x2222).u16(0x78, 0x3333).u16(0x62, 0x4444);
    image.bytes[0x7C] = 3;
    auto sound = image.as<soundStorageContainer_t>();
    ASSERT_TRUE(upgradeSoundStep(sound, 1));
    HostImage raised = HostImage::of(sound);
    EXPECT_EQ(raised.word32(0x04), 2u);
    // The word at 0x76 moves to 0x78 and overwrites the 0x3333 there, while 0x64 and the byte at
    // 0x7C are cleared. The neighbour at 0x62 shows that the clearing starts no earlier.
    expectWords(raised, {{0x62, 0x4444}, {0x64, 0}, {0x76, 0}, {0x78, 0x2222}});
    EXPECT_EQ(raised.bytes[0x7C], 0);

    struct Case
    {
        uint16_t waveform1, waveform2;
        uint16_t phase1, phase2;
    };
    // The last step clears a phase when its own waveform word is exactly 6. With waveforms 6 and 5
    // only the first phase goes from 0x4000 to 0, and 0x0600 does not count as 6, so the
    // comparison is on the whole word and not on its high byte.
    for (const Case c : {Case{6, 6, 0, 0}, Case{6, 5, 0, 0x4000}, Case{0x0600, 7, 0x4000, 0x4000}})
    {
        HostImage v2(160);
        v2.u32(0x04, 2).u16(0x2E, c.waveform1).u16(0x30, c.waveform2).u16(0x32, 0x4000).u16(0x34, 0x4000);
        auto s = v2.as<soundStorageContainer_t>();
        ASSERT_TRUE(upgradeSoundStorage(&s));
        expectWords(HostImage::of(s), {{0x2E, c.waveform1}, {0x32, c.phase1}, {0x34, c.phase2}});
    }
}

TEST(QuillonStorageUpgradeTest, StandaloneSoundAndFxReachTheCurrentVersionOrSaySo)
{
    // Version 3 is already current, so it has to succeed without any step; the older ones run
    // through the remaining steps in turn.
    for (uint32_t version : {0u, 1u, 2u, 3u})
    {
        HostImage image(160);
        image.u32(0x04, version);
        auto sound = image.as<soundStorageContainer_t>();
        foundation::ScopedReportCapture capture;
        EXPECT_TRUE(upgradeSoundStorage(&sound)) << version;
        EXPECT_EQ(HostImage::of(sound).word32(0x04), 3u);

        HostImage fxImage(108);
        fxImage.u32(0, version);
        auto fx = fxImage.as<fxSetupStorageContainer_t>();
        EXPECT_TRUE(upgradeFxSetupStorage(&fx)) << version;
        EXPECT_EQ(HostImage::of(fx).word32(0), 3u);
        if (version == 0)
            expectWords(HostImage::of(fx), {{0x26, 8192}, {0x2E, 768}, {0x36, 32512}, {0x3A, 0}, {0x3C, 16384},
                                            {0x40, 16384}, {0x4A, 256}});
        EXPECT_EQ(capture.text(), "");
    }
    HostImage image(160);
    image.u32(0x04, 4).u16(0x1C, 0x1234);
    auto sound = image.as<soundStorageContainer_t>();
    HostImage fxImage(108);
    fxImage.u32(0, 4);
    auto fx = fxImage.as<fxSetupStorageContainer_t>();
    foundation::ScopedReportCapture capture;
    EXPECT_FALSE(upgradeSoundStorage(&sound));
    EXPECT_FALSE(upgradeFxSetupStorage(&fx));
    // A refused sound is left byte for byte as it came, version word included, so a caller can
    // still keep or pass on the original.
    EXPECT_EQ(HostImage::of(sound).bytes, image.bytes);
    EXPECT_EQ(capture.text(), "Not fully upgraded! (missing code?)\nNot fully upgraded! (missing code?)\n");
}

TEST(QuillonStorageUpgradeTest, MidiSetupZeroToOne)
{
    HostImage image(108);
    image.u16(0x04, 0x0A00);
    for (size_t k = 0; k < 8; ++k)
        image.u16(0x06 + 2 * k, static_cast<uint16_t>(0x1100 + 0x100 * k));
    image.u16(0x0C, 28 << 8); // LFO 1 destination code 28
    // These 39 words fill 0x16 to 0x62. Each is numbered by its position, so the checks below can
    // tell how far it moved.
    for (size_t i = 0; i < 39; ++i)
        image.u16(0x16 + 2 * i, static_cast<uint16_t>(0x4000 + i));
    image.u16(0x64, 0xFFFE);
    for (size_t i = 0; i < 6; ++i)
        image.bytes[0x66 + i] = static_cast<uint8_t>(i + 1);
    auto setup = image.as<midiSetupStorageContainer_t>();
    ASSERT_TRUE(upgradeMidiSetupVersion0(setup));
    const HostImage raised = HostImage::of(setup);
    EXPECT_EQ(raised.word32(0), 1u);
    // Spreading the eight words from 0x06 takes eight more words of room, so the block from 0x16
    // starts at 0x26 instead. It still ends at 0x62, where word 30 (0x401E) now lies, and the last
    // eight of its 39 words are dropped. The word at 0x64 and the six bytes after it stay in
    // place.
    expectWords(raised, {{0x04, 0x0A00}, {0x06, 0x1100}, {0x08, 0x7000}, {0x0A, 0x1200}, {0x0C, 768},
                         {0x0E, 0x1300}, {0x10, 16384},  {0x12, 36 << 8}, {0x14, 0},     {0x16, 0x1500},
                         {0x18, 256},    {0x1A, 0x1600}, {0x1C, 0},      {0x1E, 0x1700}, {0x20, 0},
                         {0x22, 0x1800}, {0x24, 16384},  {0x26, 0x4000}, {0x62, 0x401E}, {0x64, 0xFFFE}});
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(raised.bytes[0x66 + i], i + 1);
    EXPECT_FALSE(upgradeMidiSetupVersion0(setup));
}

TEST(QuillonStorageUpgradeTest, MidiVersion0DestinationTable)
{
    // Indexed by the old code. Codes 1 to 8 become the odd numbers 1 to 15 (code n gives 2n - 1),
    // which leaves room for the interleaved second set, and codes 9 to 32 are shifted up by 8, so
    // 28 gives 36.
    const int expected[33] = {0,  1,  3,  5,  7,  9,  11, 13, 15, 17, 18, 19, 20, 21, 22, 23, 24,
                              25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
    for (int code = 0; code < 33; ++code)
    {
        HostImage image(108);
        image.u16(0x0C, static_cast<uint16_t>(code << 8));
        auto setup = image.as<midiSetupStorageContainer_t>();
        ASSERT_TRUE(upgradeMidiSetupVersion0(setup));
        EXPECT_EQ(HostImage::of(setup).word(0x12), expected[code] << 8) << code;
    }
    // Codes past the table's 33 entries become 0. 0x80 and 0xFF set the word's top bit, so they
    // also cover a code that would be negative if read as signed.
    for (int code : {33, 0x7F, 0x80, 0xFF})
    {
        HostImage image(108);
        image.u16(0x0C, static_cast<uint16_t>(code << 8));
        auto setup = image.as<midiSetupStorageContainer_t>();
        ASSERT_TRUE(upgradeMidiSetupVersion0(setup));
        EXPECT_EQ(HostImage::of(setup).word(0x12), 0) << code;
    }
}

// A kit of the given version whose parts are at the versions that kit held.
HostImage oldKit(uint32_t version, uint32_t fxVersion)
{
    HostImage image(2560);
    image.u32(0, version).u16(0x8F0, 3).u16(0x8F2, 5);
    for (size_t t = 0; t < 8; ++t)
    {
        putVersion0Sound(image, 0x024 + 160 * t);
        // In version 0, device 17 is at 0x2E, so device 20 is 6 bytes further on. This replaces
        // the 0x2003 written just before and must come after it.
        image.u16(0x024 + 160 * t + 0x2E + 6, 0x0100); // device 20 stays a sample slot
    }
    image.u32(0x524, fxVersion);
    return image;
}

TEST(QuillonStorageUpgradeTest, OldKitsReachTheCurrentVersionAndRead)
{
    struct Case
    {
        uint32_t version;
        uint32_t fxVersion;
        uint16_t masks;
    };
    // The FX version has to match the kit's: 0 in a version 0 kit, 2 in versions 4 and 5. The
    // masks word is 3 in all three images; only the version 0 kit ends with 0xFFFF, while the
    // later ones keep their 3.
    for (const Case c : {Case{0, 0, 0xFFFF}, Case{4, 2, 3}, Case{5, 2, 3}})
    {
        HostImage image = oldKit(c.version, c.fxVersion);
        auto kit = std::make_unique<kitStorageContainer_t>(image.as<kitStorageContainer_t>());
        foundation::ScopedReportCapture capture;
        ASSERT_TRUE(upgradeKitStorage(kit.get())) << c.version;
        const HostImage raised = HostImage::of(*kit);
        EXPECT_EQ(raised.word32(0), 10u);
        EXPECT_EQ(raised.word(0x8F0), c.masks);
        for (size_t t = 0; t < 8; ++t)
        {
            EXPECT_EQ(raised.word32(0x024 + 160 * t + 4), 3u);
            EXPECT_EQ(raised.word32(0x590 + 108 * t), 1u);
        }
        EXPECT_EQ(raised.word32(0x524), 3u);
        // The compressor words are set only by the steps a version 0 kit goes through.
        expectWords(raised, {{0x26, uint16_t(c.version == 0 ? 8192 : 0)}, {0x4A, 256}}, 0x524);
        auto record = std::make_unique<KitRecord>();
        EXPECT_TRUE(Serializer::readKit(record.get(), kit.get(), StorageDefaults{}));
        // Old code 26 is now stored position 38, which the reader turns into device 39.
        EXPECT_EQ(record->sounds[3].values[4], 39 << 8);
        EXPECT_EQ(record->sounds[3].values[0], 0x0A00);
        EXPECT_EQ(capture.text(), "") << c.version;
    }
}

TEST(QuillonStorageUpgradeTest, KitsThatCannotBeRaisedStayAsTheyWere)
{
    struct Case
    {
        uint32_t version;
        uint32_t fxVersion;
        int oddSound; // a sound at version 1 where the kit needs version 0
    };
    // One kit is newer than the current version 10, one holds an FX record at a version its kit
    // does not allow, and one has a single odd sound in the middle. In that last case sounds 0 to
    // 3 are fine, so a sound-by-sound upgrade in place would already have changed them when it met
    // sound 4.
    for (const Case c : {Case{11, 3, -1}, Case{0, 1, -1}, Case{5, 2, 4}})
    {
        HostImage image = oldKit(c.version, c.fxVersion);
        if (c.oddSound >= 0)
            image.u32(0x024 + 160 * static_cast<size_t>(c.oddSound) + 4, 1);
        auto kit = std::make_unique<kitStorageContainer_t>(image.as<kitStorageContainer_t>());
        foundation::ScopedReportCapture capture;
        EXPECT_FALSE(upgradeKitStorage(kit.get())) << c.version;
        // Compares the whole kit, so a part raised before the failure would show up here.
        EXPECT_EQ(HostImage::of(*kit).bytes, image.bytes) << c.version;
        EXPECT_EQ(capture.text(), "Not fully upgraded! (missing code?)\n") << c.version;
    }
    EXPECT_FALSE(upgradeKitStorage(nullptr));
}
} // namespace
} // namespace linqora::quillon
