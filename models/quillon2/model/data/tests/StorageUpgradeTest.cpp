/*
 * Checks that old kit and sound records reach the newest layout with their contents in place.
 * Records are built as byte images at a version's own offsets, marked with distinctive values,
 * copied into a storage container and upgraded there in place. The container is then read back as
 * bytes at the newest offsets, and its newest member is decoded by the Serializer. Reports are
 * captured around these calls, so the tests also pin which messages appear. The later tests run
 * single upgrade steps, then the whole way from a record in the unit's byte order to a decoded
 * kit.
 */
#include "StorageFixtures.h"

#include "foundation/ReportPrint.h"
#include "models/quillon2/model/data/Serializer.h"
#include "models/quillon2/model/data/StorageReception.h"
#include "models/quillon2/model/data/StorageUpgrade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace linqora::quillon2
{
namespace
{
using namespace Ferrowane;
using testing::kitOffsets;
using testing::Order;
using testing::RecordImage;
using testing::soundOffsets;

// Compared with the whole captured text, so an extra report, or this one twice, fails the test
// too.
const char* const kNotUpgraded = "Not fully upgraded! (missing code?)\n";

// The caller keeps ownership while the upgrade rewrites the container in place. Its v4 member is
// meaningful only once that upgrade has returned true.
std::unique_ptr<kitStorageContainer_t> kitContainer(const RecordImage& image)
{
    auto container = std::make_unique<kitStorageContainer_t>();
    image.into(*container);
    return container;
}

// For a lone sound the newest member is v3, not v4.
std::unique_ptr<soundStorageContainer_t> soundContainer(const RecordImage& image)
{
    auto container = std::make_unique<soundStorageContainer_t>();
    image.into(*container);
    return container;
}

// A sound of the version with a recognisable value in every field it holds.
void markSound(RecordImage& image, size_t base, uint32_t version, int track)
{
    // The base is 0 for a lone sound and the sound's offset for one inside a kit, so both are
    // marked by the same code.
    const auto& s = soundOffsets(version);
    // The version word at base + 4 keeps what the fixture wrote, because the upgrade chooses its
    // steps by it.
    image.u32(base + 0, 0xF1F2F3F4).u32(base + testing::kSoundTags, 0x100 + static_cast<uint32_t>(track));
    image.text(base + testing::kSoundName, "SND");
    // Each value carries its own index, so a misplaced one shows where it came from: value 74
    // holds 0x104A.
    for (int j = 0; j < s.values; ++j)
        image.u16(base + testing::kSoundValues + 2 * static_cast<size_t>(j), 0x1000 + j);
    // The single 3 among ones gives away a shift by one byte.
    for (int k = 0; k < 8; ++k)
        image.u8(base + s.setup + static_cast<size_t>(k), k == 2 ? 3 : 1); // velocityVolMode 3, the rest 1
    for (int source = 0; source < s.sources; ++source)
        for (int slot = 0; slot < 4; ++slot)
        {
            // Each source takes 12 bytes, four slots of a 16-bit value and one byte. Source 4,
            // slot 3 therefore lies 48 + 9 = 57 bytes in and holds 0x0503.
            const size_t at = base + s.modulation + 12 * static_cast<size_t>(source) + 3 * static_cast<size_t>(slot);
            image.u16(at, 0x0100 * (source + 1) + slot).u8(at + 2, 33 + slot);
        }
    image.u8(base + s.play, 3).u8(base + s.play + 2, 50);
    image.u32(base + s.sampleReference + 4, 0xCAFE0000 + static_cast<uint32_t>(track));
    image.u32(base + s.last, 0xE1E2E3E4);
    // An offset of 0 stands for a layout without an arpeggiator; writing anyway would land in the
    // sound's first word. The three values differ from the defaults a version 0 sound is given, so
    // a kept field can be told from a filled one.
    if (s.arp != 0)
        image.u8(base + s.arp + 1, 3).u16(base + s.arpMask, 0x0F0F).u8(base + s.arpFlag, 0);
}

// Starts from a valid record, so the magic words and part versions already fit, and overwrites
// only fields that the tests look up again. Host order is needed because the upgrade works on
// records that reception has already converted.
RecordImage markedKit(uint32_t version)
{
    const auto& k = kitOffsets(version);
    RecordImage image = testing::validKit(version, Order::Host);
    image.text(testing::kKitName, "OLD KIT").u32(testing::kKitWord, 0x24242424);
    // The last of the 16 levels, to catch a short copy. 0x5000 is 20480, below the reader's limit
    // of 32512, so decoding stays silent.
    image.u16(testing::kKitTrackLevels + 2 * 15, 0x5000);
    for (int t = 0; t < 16; ++t)
    {
        // The kit's version decides which sound version it holds, and so which offsets apply.
        markSound(image, testing::soundAt(k, t), k.soundVersion, t);
        image.u16(testing::midiAt(k, t) + testing::kMidiValues + 2 * 40, 0x4000 + t);
    }
    image.u16(k.fx + testing::kFxValues, 0x0FF0);
    image.u16(k.kitValues, 0x0101).u16(k.kitValues + 2, 0x0202);
    // Some layouts hold 16-bit masks, others 32-bit ones. The first mask has every bit set in
    // either width and must come out as 0xFFFFFFFF, which a 16-bit 0xFFFF reaches only by sign
    // extension; the second must stay 3.
    if (k.maskWidth == 2)
        image.u16(k.masks, 0xFFFF).u16(k.masks + 2, 0x0003);
    else
        image.u32(k.masks, 0xFFFFFFFF).u32(k.masks + 4, 0x0003);
    return image;
}

TEST(Quillon2StorageUpgradeTest, EveryOldKitReachesTheCurrentLayoutWithItsParts)
{
    // Version 4 is already current and must pass through with the same result.
    for (uint32_t from : {0u, 1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE("kit version " + std::to_string(from));
        // Only the expectations use the old offsets: the sound version found here decides which
        // fields were carried over and which were filled in by a step.
        const auto& old = kitOffsets(from);
        auto container = kitContainer(markedKit(from));
        foundation::ScopedReportCapture capture;
        ASSERT_TRUE(upgradeKitStorage(container.get()));
        EXPECT_EQ(capture.text(), "");

        // From here on the bytes are read at version 4 offsets, whichever version the kit started
        // from.
        const RecordImage kit = RecordImage::of(*container);
        const auto& k = kitOffsets(4);
        EXPECT_EQ(kit.word32(0), testing::kMagicHead);
        EXPECT_EQ(kit.word32(4), 4u);
        // Taken by count, so the comparison needs no terminator after the seventh character.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&kit.bytes[testing::kKitName]), 7), "OLD KIT");
        EXPECT_EQ(kit.word32(testing::kKitWord), 0x24242424u);
        EXPECT_EQ(kit.word16(testing::kKitTrackLevels + 30), 0x5000);
        EXPECT_EQ(kit.word32(k.tail), testing::kMagicTail);
        EXPECT_EQ(kit.word16(k.fx + testing::kFxValues), 0x0FF0);
        EXPECT_EQ(kit.word32(k.masks), 0xFFFFFFFFu);
        EXPECT_EQ(kit.word32(k.masks + 4), 3u);
        EXPECT_EQ(kit.word16(k.kitValues), 0x0101);
        EXPECT_EQ(kit.word16(k.kitValues + 2), 0x0202);
        // Kit value 2 is the version 1 -> 2 step's: -1, and 3..34 zero.
        if (from <= 1)
        {
            // 0xFFFF is -1 in 16 bits. Kits from version 2 on skip that step, so nothing is
            // expected of these values for them.
            EXPECT_EQ(kit.word16(k.kitValues + 4), 0xFFFF);
            EXPECT_EQ(kit.word16(k.kitValues + 6), 0);
        }
        EXPECT_EQ(kit.byte(k.tail + 4), 0) << "reserved bytes";
        // First, middle and last track: a wrong distance between tracks would grow with the index
        // and show at 15.
        for (int t : {0, 7, 15})
        {
            SCOPED_TRACE("track " + std::to_string(t));
            const size_t s = testing::soundAt(k, t);
            const size_t m = testing::midiAt(k, t);
            EXPECT_EQ(kit.word32(s + testing::kSoundVersion), 3u);
            EXPECT_EQ(kit.word32(m + 4), 3u);
            EXPECT_EQ(kit.word32(m), testing::kMagicHead);
            EXPECT_EQ(kit.word32(m + testing::kMidiTail), testing::kMagicTail);
            EXPECT_EQ(kit.word16(m + testing::kMidiValues + 80), 0x4000 + t);
            EXPECT_EQ(kit.word32(s + testing::kSoundTags), 0x100u + static_cast<uint32_t>(t));
            EXPECT_EQ(kit.word16(s + testing::kSoundValues + 2 * 74), 0x1000 + 74);
            // Value 35 was marked with 0x1023 in older sounds as well, so the zero shows that the
            // step to version 3 clears it.
            EXPECT_EQ(kit.word16(s + testing::kSoundValues + 2 * 35), old.soundVersion == 3 ? 0x1000 + 35 : 0)
                << "no crossfade before version 3";
            // A version 0 sound ends at value 74, so the added one starts at zero.
            EXPECT_EQ(kit.word16(s + testing::kSoundValues + 2 * 75), old.soundVersion == 0 ? 0 : 0x1000 + 75);
            EXPECT_EQ(kit.byte(s + 212), 3) << "velocityVolMode";
            EXPECT_EQ(kit.word16(s + 218 + 12 * 4 + 9), 0x0500 + 3) << "Aftertouch slot D";
            EXPECT_EQ(kit.word16(s + 218 + 12 * 5), old.soundVersion == 0 ? 0 : 0x0600) << "Key Tracking slot A";
            EXPECT_EQ(kit.byte(s + 290), 3) << "play mode";
            EXPECT_EQ(kit.word32(s + 297 + 4), 0xCAFE0000u + static_cast<uint32_t>(t));
            EXPECT_EQ(kit.word32(s + 313 + 12 * 10), 0u) << "no slices before version 3";
            EXPECT_EQ(kit.word32(s + 1105), 0xE1E2E3E4u);
            // A version 0 sound gets the arpeggiator's defaults (speed 9, in
            // the version 2 scale 13); a version 1 sound's speed 3 becomes 5.
            const int speed = old.soundVersion == 0 ? 13 : old.soundVersion == 1 ? 5 : 3;
            EXPECT_EQ(kit.byte(s + 1082), speed);
            EXPECT_EQ(kit.word16(s + 1086), old.soundVersion == 0 ? 0xFFFF : 0x0F0F);
            EXPECT_EQ(kit.byte(s + 1085), old.soundVersion == 0 ? 15 : 0);
            EXPECT_EQ(kit.byte(s + 1104), old.soundVersion == 0 ? 1 : 0);
        }

        auto read = std::make_unique<kit_t>();
        capture.clear();
        // The upgraded record must also satisfy the reader's range checks without a report.
        EXPECT_TRUE(Serializer::readKit(read.get(), &container->v4));
        EXPECT_EQ(capture.text(), "");
        EXPECT_EQ(read->track_mute_from_main_mask, -1);
        EXPECT_EQ(read->sounds[15].sampleReference[1], 0xCAFE000Fu);
    }
}

// A kit step needs its sounds and setups at the versions that belong to that kit version. Each
// case breaks this for the very first step, so the container must stay as it was, byte for byte.
TEST(Quillon2StorageUpgradeTest, APartAtTheWrongVersionStopsTheChainWhereItIs)
{
    struct Case
    {
        std::string name;
        uint32_t kitVersion;
        // Runs after the kit has been marked and changes one version word, at offset 4 of the part
        // or of the kit itself.
        std::function<void(RecordImage&)> spoil;
    };
    const Case cases[] = {
        {"version 0 kit, sound 4 at version 1", 0,
         [](RecordImage& i) { i.u32(testing::soundAt(kitOffsets(0), 4) + 4, 1); }},
        {"version 0 kit, setup 15 at version 1", 0,
         [](RecordImage& i) { i.u32(testing::midiAt(kitOffsets(0), 15) + 4, 1); }},
        {"version 2 kit, sound 0 at version 2", 2,
         [](RecordImage& i) { i.u32(testing::soundAt(kitOffsets(2), 0) + 4, 2); }},
        {"version 3 kit, setup 3 at version 3", 3,
         [](RecordImage& i) { i.u32(testing::midiAt(kitOffsets(3), 3) + 4, 3); }},
        {"version 5 kit", 4, [](RecordImage& i) { i.u32(4, 5); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordImage image = markedKit(c.kitVersion);
        c.spoil(image);
        auto container = kitContainer(image);
        // Taken from the container rather than from the image, so both sides of the comparison
        // cover the whole container.
        const RecordImage before = RecordImage::of(*container);
        foundation::ScopedReportCapture capture;
        EXPECT_FALSE(upgradeKitStorage(container.get()));
        EXPECT_EQ(capture.text(), kNotUpgraded);
        EXPECT_TRUE(RecordImage::of(*container).bytes == before.bytes) << "left as it was";
    }
    // Null is answered with false. No capture is active here, so whether it is reported is left
    // open.
    EXPECT_FALSE(upgradeKitStorage(nullptr));
    EXPECT_FALSE(upgradeSoundStorage(nullptr));
}

TEST(Quillon2StorageUpgradeTest, SoundsReachVersionThreeAndAVersionFiveIsRefused)
{
    for (uint32_t from : {0u, 1u, 2u, 3u})
    {
        SCOPED_TRACE("sound version " + std::to_string(from));
        RecordImage image = testing::validSound(from, Order::Host);
        // Track 9 only colours the marks: the sample reference becomes 0xCAFE0009.
        markSound(image, 0, from, 9);
        auto container = soundContainer(image);
        foundation::ScopedReportCapture capture;
        ASSERT_TRUE(upgradeSoundStorage(container.get()));
        EXPECT_EQ(capture.text(), "");
        const RecordImage sound = RecordImage::of(*container);
        EXPECT_EQ(sound.word32(4), 3u);
        EXPECT_EQ(sound.word32(1105), 0xE1E2E3E4u);
        EXPECT_EQ(sound.word32(297 + 4), 0xCAFE0009u);
        EXPECT_EQ(sound.word16(testing::kSoundValues + 2 * 35), from == 3 ? 0x1000 + 35 : 0);
        // Speed 3 is rescaled to 5 only on the way from version 1; versions 2 and 3 already hold
        // the newer scale.
        EXPECT_EQ(sound.byte(1082), from == 0 ? 13 : from == 1 ? 5 : 3);
        sound_t read{};
        EXPECT_TRUE(Serializer::readSound(&read, &container->v3));
        EXPECT_EQ(read.velocityVolMode, 3);
    }

    // A version 3 layout that claims version 5. It must be refused with its version word
    // untouched.
    RecordImage future = testing::validSound(3, Order::Host);
    future.u32(4, 5);
    auto container = soundContainer(future);
    foundation::ScopedReportCapture capture;
    EXPECT_FALSE(upgradeSoundStorage(container.get()));
    EXPECT_EQ(capture.text(), kNotUpgraded);
    EXPECT_EQ(RecordImage::of(*container).word32(4), 5u);
}

TEST(Quillon2StorageUpgradeTest, ArpeggiatorSpeedsInTheVersionTwoScale)
{
    // Pairs of old and new speed. The old scale ends at 17; 18 and -1 lie outside it and get 13,
    // the same as the default speed 9.
    const std::pair<int, int> speeds[] = {{0, 0}, {1, 2}, {3, 5}, {9, 13}, {16, 21}, {17, 22}, {18, 13}, {-1, 13}};
    for (const auto& [old, expected] : speeds)
    {
        RecordImage image = testing::validSound(1, Order::Host);
        // In a version 1 sound the arpeggiator starts at 313, with the speed in its second byte.
        image.u8(313 + 1, old);
        // The step returns a record of its own, so the temporary container may go at the end of
        // this statement.
        auto next = upgradeSoundStorageToV2(*soundContainer(image));
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->arp.defaultArpSpeed, expected) << "speed " << old;
        EXPECT_EQ(next->version, 2u);
    }
}

TEST(Quillon2StorageUpgradeTest, EachStepTakesOnlyItsOwnVersion)
{
    for (uint32_t version : {0u, 1u, 2u, 3u, 4u, 5u})
    {
        // There is no version 5 layout to build, so a version 4 image gets its number overwritten.
        RecordImage kit = testing::validKit(version > 4 ? 4 : version, Order::Host);
        kit.u32(4, version);
        auto container = kitContainer(kit);
        // All four steps run on the same container, so a step must also leave its source's version
        // alone: if the first one raised 0 to 1, the second would wrongly succeed.
        EXPECT_EQ(upgradeKitStorageToV1(*container) != nullptr, version == 0) << version;
        EXPECT_EQ(upgradeKitStorageToV2(*container) != nullptr, version == 1) << version;
        EXPECT_EQ(upgradeKitStorageToV3(*container) != nullptr, version == 2) << version;
        EXPECT_EQ(upgradeKitStorageToV4(*container) != nullptr, version == 3) << version;
    }
    for (uint32_t version : {0u, 1u, 2u, 3u})
    {
        auto container = soundContainer(testing::validSound(version, Order::Host));
        EXPECT_EQ(upgradeSoundStorageToV1(*container) != nullptr, version == 0) << version;
        EXPECT_EQ(upgradeSoundStorageToV2(*container) != nullptr, version == 1) << version;
        EXPECT_EQ(upgradeSoundStorageToV3(*container) != nullptr, version == 2) << version;
    }
}

TEST(Quillon2StorageUpgradeTest, AnOldKitFromReceptionThroughUpgradeAndReader)
{
    RecordImage wire = testing::validKit(1, Order::Unit);
    // The wire image is version 1, so every write below needs that version's offsets.
    const auto& k = kitOffsets(1);
    // 0x7F01 is 32513, one above the level limit, to make the reader step in.
    wire.text(testing::kKitName, "wire kit").u16(testing::kKitTrackLevels + 2, 0x7F01);
    wire.u16(testing::soundAt(k, 2) + testing::kSoundValues + 2 * 36, 0x0300);
    wire.u32(testing::soundAt(k, 2) + 297 + 8, 123456);
    wire.u8(testing::soundAt(k, 2) + 313 + 1, 17);
    wire.u16(k.masks + 2, 0x0005);
    auto received = receiveKitStorage(wire.data(), wire.size());
    ASSERT_NE(received, nullptr);
    // Starts after reception, so the text holds only what the upgrade and the reader report.
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(upgradeKitStorage(received.get()));
    auto kit = std::make_unique<kit_t>();
    ASSERT_TRUE(Serializer::readKit(kit.get(), &received->v4));
    EXPECT_EQ(capture.text(), "WARNING: 'src->trackLevel[i]' > max value 32512\n");
    EXPECT_EQ(std::string(kit->name), "WIRE KIT");
    // The level out of range is replaced, not clamped to 32512.
    EXPECT_EQ(kit->trackLevel[1], 25600);
    // Value 36 of the record is block[28], as the block begins eight values in.
    EXPECT_EQ(kit->sounds[2].block[28], 0x0300);
    EXPECT_EQ(kit->sounds[2].sampleReference[2], 123456u);
    EXPECT_EQ(kit->sounds[2].defaultArpSpeed, 22);
    EXPECT_EQ(kit->sounds[3].sampleReference[0], 0xFFFFFFFFu);
    EXPECT_EQ(kit->track_mute_from_fx_mask, 5);
    // Set by the step from version 1 to 2, not by the wire record.
    EXPECT_EQ(kit->kitValues[2], -1);
}
} // namespace
} // namespace linqora::quillon2
