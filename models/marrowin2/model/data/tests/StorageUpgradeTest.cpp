/*
 * Builds stored records in host order, copies them into containers, upgrades them in place and
 * reads the result back at the offsets of the newest layout. Kits climb from version 0 to 3 and
 * sounds from 0 to 2, one step per version, with the parts inside a kit converted on the way. The
 * tests follow values through whole chains, check that a chain that cannot finish leaves its
 * record as it was, and try the single steps against each version. Reports are captured, because
 * warnings are part of the result.
 */
#include "foundation/ReportPrint.h"
#include "models/marrowin2/model/data/StorageUpgrade.h"
#include "models/marrowin2/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::marrowin2
{
namespace
{
using namespace Ferrowane;
namespace fx = testing;
using fx::Order;
using fx::RecordImage;

constexpr const char* kNotUpgraded = "Not fully upgraded! (missing code?)";
constexpr const char* kAlgorithmWarning =
    "WARNING: 'src->params.synth[offsetof(drumSynthParams_t, algo)/2]>>8' > max value 6";

// The upgrade overwrites the container, while the image stays as it was and can serve as the state
// to compare with.
std::unique_ptr<kitStorageContainer_t> containerOf(const RecordImage& image)
{
    auto container = std::make_unique<kitStorageContainer_t>();
    image.into(*container);
    return container;
}

TEST(Marrowin2StorageUpgrade, AVersion1KitReachesVersion3)
{
    // The parts after the sounds move between layouts, so values are written at the offsets of
    // version 1 and read at those of version 3.
    const fx::KitOffsets& k = fx::kitOffsets(1);
    RecordImage image = fx::kit(1);
    // Masks are 16 bits wide here and 32 bits wide in version 3. 0xFFFF has its top bit set and
    // widens to 0xFFFFFFFF, while 0x0102 keeps its value.
    image.text(fx::kKitName, "OLD KIT").u16(k.masks, 0xFFFF).u16(k.masks + 2, 0x0102).u16(k.kitWordA, 0x1111);
    image.u8(k.voiceConfig + 2, 0x85).u8(k.voiceConfig + 80, 0x7E);
    // Each sound's arpeggiator speed, among them the edges of the table and one outside it.
    const int speeds[16] = {5, 0, 17, 18, 9, 1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13};
    for (size_t t = 0; t < 16; ++t)
        image.u8(fx::kKitSounds + t * fx::kSoundBytes + fx::sound::kArpSpeed, speeds[t]);
    auto container = containerOf(image);

    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(upgradeKitStorage(container.get()));
    EXPECT_EQ(capture.text(), "");

    const RecordImage out = RecordImage::of(*container);
    const fx::KitOffsets& n = fx::kitOffsets(3);
    EXPECT_EQ(out.word32(4), 3u);
    EXPECT_EQ(out.word32(n.tail), fx::kMagicTail);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data() + fx::kKitName)), "OLD KIT");
    EXPECT_EQ(out.word32(n.masks), 0xFFFFFFFFu) << "sign-extended";
    EXPECT_EQ(out.word32(n.masks + 4), 0x0102u);
    EXPECT_EQ(out.word16(n.kitWordA), 0x1111);
    EXPECT_EQ(out.word16(n.kitWords), 0xFFFF);
    // The test wrote none of these 33 words. After the upgrade the first is all ones and words 1
    // to 32 are zero.
    for (int w = 1; w < 33; ++w)
        EXPECT_EQ(out.word16(n.kitWords + 2 * static_cast<size_t>(w)), 0) << w;
    EXPECT_EQ(out.byte(n.voiceConfig + 2), 0x85);
    EXPECT_EQ(out.byte(n.voiceConfig + 80), 0x7E);
    // Matches speeds entry by entry: 5 becomes 8 and 17, the table's last index, becomes 22. 18
    // lies past the table and stays 18, the same result that 13 gets through the table.
    const int upgraded[16] = {8, 0, 22, 18, 13, 2, 4, 5, 6, 9, 10, 12, 14, 16, 17, 18};
    for (size_t t = 0; t < 16; ++t)
    {
        const size_t at = fx::kKitSounds + t * fx::kSoundBytes;
        EXPECT_EQ(out.word32(at + fx::sound::kVersion), 2u) << t;
        EXPECT_EQ(out.byte(at + fx::sound::kArpSpeed), upgraded[t]) << t;
        EXPECT_EQ(out.word32(n.midi + t * fx::kMidiSetupBytes + fx::midi::kVersion), 2u) << t;
    }
}

TEST(Marrowin2StorageUpgrade, AVersion0KitReachesVersion3WithItsPartsCarried)
{
    const fx::KitOffsets& k = fx::kitOffsets(0);
    RecordImage image = fx::kit(0);
    // Bytes 0 and 80 are the first and last of the 81-byte voice configuration, so a copy that is
    // shifted or cut short shows at one of its ends.
    image.u16(fx::kKitLevels + 2, 0x6400).u16(k.masks + 2, 0xFFF0).u8(k.voiceConfig, 2).u8(k.voiceConfig + 80, 9);
    image.text(fx::kKitSounds + fx::sound::kName, "FIRST").u16(fx::kKitSounds + fx::sound0::kParams + 2 * 104, 0x77);
    // Word 105 lies at 28 + 210 = 238, just below the version 0 setup block at 240. It therefore
    // has room in the old layout, yet its value must not be carried over.
    image.u16(fx::kKitSounds + fx::sound0::kParams + 2 * 105, 0x55);
    // Both fields move inside the sound: play mode from 308 to 324 and the tail from 315 to 355.
    image.u8(fx::kKitSounds + fx::sound0::kPlay, 2).u32(fx::kKitSounds + fx::sound0::kTail, 0xABCD);
    image.u16(k.fx + 4, 0x3300);
    auto container = containerOf(image);

    ASSERT_TRUE(upgradeKitStorage(container.get()));
    const RecordImage out = RecordImage::of(*container);
    const fx::KitOffsets& n = fx::kitOffsets(3);
    EXPECT_EQ(out.word16(fx::kKitLevels + 2), 0x6400);
    EXPECT_EQ(out.word32(n.masks + 4), 0xFFFFFFF0u);
    EXPECT_EQ(out.byte(n.voiceConfig), 2);
    EXPECT_EQ(out.byte(n.voiceConfig + 80), 9);
    EXPECT_EQ(out.word16(n.fx + 4), 0x3300);
    // The first sound starts at 60 in both layouts. Later ones shift, as a sound grows from 319 to
    // 359 bytes.
    const size_t first = fx::kKitSounds;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data() + first + fx::sound::kName)), "FIRST");
    EXPECT_EQ(out.word16(first + fx::sound::kParams + 2 * 104), 0x77);
    EXPECT_EQ(out.word16(first + fx::sound::kParams + 2 * 105), 0) << "new in version 1";
    EXPECT_EQ(out.byte(first + fx::sound::kPlay), 2);
    EXPECT_EQ(out.word32(first + fx::sound::kTail), 0xABCDu);
    // The arpeggiator's defaults of version 1, speed 9 then remapped to 13.
    EXPECT_EQ(out.byte(first + fx::sound::kArpSpeed), 13);
    EXPECT_EQ(out.byte(first + fx::sound::kArpNoteLength), 14);
    EXPECT_EQ(out.byte(first + fx::sound::kArpLength), 15);
    EXPECT_EQ(out.word16(first + fx::sound::kArpMask), 0xFFFF);
    EXPECT_EQ(out.byte(first + fx::sound::kArpFlag), 1);
}

TEST(Marrowin2StorageUpgrade, AVersion0FmDrumSoundMovesItsAlgorithmAndTransient)
{
    struct Case
    {
        int machine;
        int algorithmByte;  // the high byte of word 37
        int transient;      // word 50
        int algorithmWord;  // word 37 afterwards
        int transientAfter; // word 50 afterwards
        bool warns;
    };
    // Only machine 2 is converted. Its transient results equal the signed word times 124/127,
    // truncated toward zero: 0x100 is 256, which gives 249.95 and so 0xF9, and 0x8000 is -32768,
    // which gives -31993 or 0x8307. Algorithms 7 and 0xFF exceed the maximum of 6, so they warn
    // and end up like 6. Machines 0 and 1 keep both words, and even algorithm 7 passes there
    // without a warning.
    const Case cases[] = {
        {2, 2, 0x7F00, 0x300, 0x7C00, false}, {2, 0, 0x100, 0x000, 0xF9, false},
        {2, 6, 0, 0x200, 0, false},           {2, 7, 0, 0x200, 0, true},
        {2, 0xFF, 0, 0x200, 0, true},         {2, 1, 0x8000, 0x100, 0x8307, false},
        {0, 7, 0x7F00, 0x700, 0x7F00, false}, {1, 2, 0x100, 0x200, 0x100, false},
    };
    for (const Case& c : cases)
    {
        RecordImage image = fx::soundOfVersion(0);
        image.u8(fx::sound0::kSetup, c.machine)
            .u16(fx::sound0::kParams + 2 * 37, c.algorithmByte << 8)
            .u16(fx::sound0::kParams + 2 * 50, c.transient);
        soundStorageContainer_t container;
        image.into(container);
        foundation::ScopedReportCapture capture;
        ASSERT_TRUE(upgradeSoundStorage(&container));
        const RecordImage out = RecordImage::of(container);
        EXPECT_EQ(out.word16(fx::sound::kParams + 2 * 37), c.algorithmWord) << c.algorithmByte;
        EXPECT_EQ(out.word16(fx::sound::kParams + 2 * 50), c.transientAfter) << c.transient;
        EXPECT_EQ(capture.countLinesContaining(kAlgorithmWarning), c.warns ? 1 : 0) << c.algorithmByte;
    }
}

TEST(Marrowin2StorageUpgrade, AChainThatStopsSaysSoOnceAndLeavesTheRecord)
{
    // A version 0 kit whose third MIDI setup is of version 1.
    RecordImage kit = fx::kit(0);
    kit.u32(fx::kitOffsets(0).midi + 2 * fx::kMidiSetupBytes + fx::midi::kVersion, 1);
    // A version 2 kit with a version 2 sound inside.
    RecordImage kitWithNewSound = fx::kit(2);
    // A version 2 kit holds version 1 sounds, so one sound that is already at version 2 makes the
    // step to version 3 refuse the whole kit.
    kitWithNewSound.u32(fx::kKitSounds + 5 * fx::kSoundBytes + fx::sound::kVersion, 2);
    RecordImage unknownKit(fx::kKitBytes, Order::Host);
    unknownKit.u32(4, 4);
    for (const RecordImage& image : {kit, kitWithNewSound, unknownKit})
    {
        auto container = containerOf(image);
        foundation::ScopedReportCapture capture;
        EXPECT_FALSE(upgradeKitStorage(container.get()));
        EXPECT_EQ(capture.countLinesContaining(kNotUpgraded), 1);
        // Comparing every byte shows that a refused chain leaves no half-converted kit behind.
        EXPECT_EQ(RecordImage::of(*container).bytes, image.bytes);
    }

    soundStorageContainer_t sound;
    RecordImage soundImage = fx::soundOfVersion(3);
    // The step to version 2 would turn speed 5 into 8, so a remap applied despite the refusal
    // would show in the byte comparison.
    soundImage.u8(fx::sound::kArpSpeed, 5);
    soundImage.into(sound);
    foundation::ScopedReportCapture capture;
    EXPECT_FALSE(upgradeSoundStorage(&sound));
    EXPECT_EQ(capture.countLinesContaining(kNotUpgraded), 1);
    EXPECT_EQ(RecordImage::of(sound).bytes, soundImage.bytes);
    EXPECT_FALSE(upgradeKitStorage(nullptr));
    EXPECT_FALSE(upgradeSoundStorage(nullptr));
}

TEST(Marrowin2StorageUpgrade, TheStepsTakeOnlyTheirOwnVersion)
{
    for (uint32_t version = 0; version < 4; ++version)
    {
        // All three steps run on the same container, so this also shows that a step returns a new
        // record and leaves its source alone. If the first step raised the version in place, the
        // second would accept it. Version 3 is refused by all three.
        auto container = containerOf(fx::kit(version));
        EXPECT_EQ(upgradeKitStorageToV1(*container) != nullptr, version == 0) << version;
        EXPECT_EQ(upgradeKitStorageToV2(*container) != nullptr, version == 1) << version;
        EXPECT_EQ(upgradeKitStorageToV3(*container) != nullptr, version == 2) << version;
    }
    // The same holds for sounds, where version 2 is the end of the chain and both steps refuse it.
    for (uint32_t version = 0; version < 3; ++version)
    {
        soundStorageContainer_t sound;
        fx::soundOfVersion(version).into(sound);
        EXPECT_EQ(upgradeSoundStorageToV1(sound) != nullptr, version == 0) << version;
        EXPECT_EQ(upgradeSoundStorageToV2(sound) != nullptr, version == 1) << version;
    }
}
} // namespace
} // namespace linqora::marrowin2
