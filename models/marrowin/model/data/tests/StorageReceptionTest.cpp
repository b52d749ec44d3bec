/*
 * Checks which payload lengths the reception functions accept, and follows an old kit from the
 * wire to the program's own kit structure. Each record must be at least as long as the layout its
 * version word names; longer input is accepted and shorter, empty or null input yields a null
 * pointer. A version that is not known is still received, but with its version word alone, and it
 * is the upgrade that then refuses it. The last test runs the steps in the order they depend on
 * each other: reception, upgrade, then the reader, which takes the version 11 layout.
 */
#include "StorageFixtures.h"

#include "foundation/ReportPrint.h"
#include "foundation/testing/LogCapture.h"
#include "models/marrowin/model/data/Serializer.h"
#include "models/marrowin/model/data/StorageReception.h"
#include "models/marrowin/model/data/StorageUpgrade.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace linqora::marrowin
{
namespace
{
using namespace Marrowin;
using testing::Order;
using testing::RecordImage;

// A row of the size test; received hides the differing container types behind a plain yes or no.
struct SizeCase
{
    std::string name;
    RecordImage image; // as the unit sends it, exactly its layout's size
    std::function<bool(const uint8_t*, size_t)> received;
};

// The container is released on return, as only acceptance matters here.
bool kitReceived(const uint8_t* p, size_t n)
{
    return convertKitStorageContainer(p, n) != nullptr;
}

bool soundReceived(const uint8_t* p, size_t n)
{
    return convertSoundStorageContainer(p, n) != nullptr;
}

bool fxReceived(const uint8_t* p, size_t n)
{
    return convertFxSetupStorageContainer(p, n) != nullptr;
}

TEST(MarrowinStorageReceptionTest, EachRecordAtItsLayoutsSizeIsTakenOneByteShorterRefused)
{
    std::vector<SizeCase> cases;
    for (uint32_t v = 0; v <= 11; ++v)
        cases.push_back({"kit v" + std::to_string(v), testing::validKit(v, Order::Unit), kitReceived});
    for (uint32_t v = 0; v <= 6; ++v)
        cases.push_back({"sound v" + std::to_string(v), testing::validSound(v, Order::Unit), soundReceived});
    for (uint32_t v = 0; v <= 2; ++v)
        cases.push_back({"effect v" + std::to_string(v), testing::validFx(v, Order::Unit), fxReceived});
    cases.push_back({"settings", testing::validSettings(Order::Unit),
                     [](const uint8_t* p, size_t n) { return receiveProjectSettings(p, n) != nullptr; }});
    cases.push_back({"sound setup", testing::validSoundSetup(1, Order::Unit),
                     [](const uint8_t* p, size_t n) { return receiveSoundSetup(p, n) != nullptr; }});
    cases.push_back({"voice configuration", testing::validVoiceConfig(),
                     [](const uint8_t* p, size_t n) { return convertKitVoiceConfigData(p, n) != nullptr; }});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name + ", " + std::to_string(c.image.size()) + " bytes");
        // A copy, because the image is shared with the const table and a byte is appended below.
        std::vector<uint8_t> payload = c.image.bytes;
        EXPECT_TRUE(c.received(payload.data(), payload.size()));
        // Starts after the accepted call, and its count is read before the null and empty calls,
        // so the single message belongs to the short record alone.
        foundation::testing::LogCapture log;
        // Exactly one byte short, on the heap, so that a read past it is a
        // fault under the sanitizers.
        std::vector<uint8_t> shorter(payload.begin(), payload.end() - 1);
        EXPECT_FALSE(c.received(shorter.data(), shorter.size()));
        EXPECT_EQ(log.count("Refused a"), 1) << log.text();
        EXPECT_FALSE(c.received(nullptr, payload.size()));
        EXPECT_FALSE(c.received(payload.data(), 0));
        payload.push_back(0xEE);
        // The appended byte lies behind the layout, so it must not cause a refusal.
        EXPECT_TRUE(c.received(payload.data(), payload.size())) << "a longer answer is cut";
    }
}

TEST(MarrowinStorageReceptionTest, ALayoutNeedsItsOwnSizeNotTheSmallestOne)
{
    // A current kit in an old kit's length, a current sound or effect block
    // in an old one's: each would have read past the answer.
    const RecordImage kit = testing::validKit(3, Order::Unit);
    // The version word says 3, which needs 2560 bytes; 2048 would be enough for versions 0 to 2.
    // The same pattern follows with 302 against 283 bytes for a sound and 116 against 108 for an
    // effect block.
    EXPECT_EQ(convertKitStorageContainer(kit.data(), 2048), nullptr);
    const RecordImage sound = testing::validSound(4, Order::Unit);
    EXPECT_EQ(convertSoundStorageContainer(sound.data(), 283), nullptr);
    const RecordImage fx = testing::validFx(2, Order::Unit);
    EXPECT_EQ(convertFxSetupStorageContainer(fx.data(), 108), nullptr);
    // And a version 1 sound is one byte longer than a version 2 one.
    const RecordImage old = testing::validSound(1, Order::Unit);
    // Here the older layout is the longer one, 283 bytes against 282, so a check that takes newer
    // versions to be larger would let it through.
    EXPECT_EQ(convertSoundStorageContainer(old.data(), 282), nullptr);
}

TEST(MarrowinStorageReceptionTest, AnUnknownVersionConvertsOnlyItsVersionWordAndTheUpgradeRefusesIt)
{
    RecordImage kitWire(2560, Order::Unit);
    // Version 12 is one past the last layout. The track level at 20 is set only to show that it
    // does not arrive.
    kitWire.u32(0, 12).u16(20, 0x6400);
    auto kit = convertKitStorageContainer(kitWire.data(), kitWire.size());
    ASSERT_NE(kit, nullptr);
    RecordImage host = RecordImage::of(*kit);
    EXPECT_EQ(host.word32(0), 12u);
    EXPECT_EQ(host.word16(20), 0) << "nothing but the version word";

    // Eight bytes are just enough to reach the end of the version word at 4, which is why 7 bytes
    // are refused below. The magic head in front of it is not carried over either.
    RecordImage soundWire(8, Order::Unit);
    soundWire.u32(0, testing::kMagicHead).u32(4, 7);
    auto sound = convertSoundStorageContainer(soundWire.data(), soundWire.size());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(RecordImage::of(*sound).word32(4), 7u);
    EXPECT_EQ(RecordImage::of(*sound).word32(0), 0u);
    EXPECT_EQ(convertSoundStorageContainer(soundWire.data(), 7), nullptr) << "no whole version word";

    // An effect block has its version first, so four bytes suffice.
    RecordImage fxWire(4, Order::Unit);
    fxWire.u32(0, 3);
    auto fx = convertFxSetupStorageContainer(fxWire.data(), fxWire.size());
    ASSERT_NE(fx, nullptr);

    // One capture spans the three upgrades, so the count of 3 means one report from each. The
    // kit's version word stays at 12 afterwards.
    foundation::ScopedReportCapture capture;
    EXPECT_FALSE(upgradeKitStorage(kit.get()));
    EXPECT_FALSE(upgradeSoundStorage(sound.get()));
    EXPECT_FALSE(upgradeFxSetupStorage(fx.get()));
    EXPECT_EQ(capture.countLinesContaining("Not fully upgraded! (missing code?)"), 3);
    EXPECT_EQ(RecordImage::of(*kit).word32(0), 12u);
}

TEST(MarrowinStorageReceptionTest, AnOldKitGoesFromReceptionThroughTheUpgradeAndTheReader)
{
    RecordImage wire = testing::validKit(2, Order::Unit);
    const auto& k = testing::kitOffsets(2);
    // Values go in at old offsets and in wire order, and each one is looked for below under its
    // member name, so an error in any of the three steps shows. The level at + 2 is that of the
    // second track.
    wire.text(testing::kKitName, "Old kit").u16(testing::kKitTrackLevels + 2, 0x5000);
    const size_t second = testing::soundAt(k, 1);
    wire.text(second + testing::kSoundName, "Bell").u16(second + testing::kSoundValues + 2 * 3, 0x0500);
    wire.u16(k.fx + testing::kFxValues + 2 * 29, 0x2000);
    // The byte at + 0 belongs to the whole kit; the first track's four bytes start at + 1.
    wire.u8(k.voice + 1, 3); // track 1's locked voices
    wire.u16(k.masks + 2, 0x0003);
    auto stored = convertKitStorageContainer(wire.data(), wire.size());
    ASSERT_NE(stored, nullptr);
    foundation::ScopedReportCapture capture;
    // Has to come before readKit, which is handed the v11 member.
    ASSERT_TRUE(upgradeKitStorage(stored.get()));
    auto kit = std::make_unique<kit_t>();
    ASSERT_TRUE(Serializer::readKit(kit.get(), &stored->v11));
    // Neither the upgrade nor the reader had anything to report.
    EXPECT_EQ(capture.text(), "");
    // Lower-case letters arrive as capitals, in the kit's name and in the sound's.
    EXPECT_EQ(std::string(kit->name), "OLD KIT");
    EXPECT_EQ(kit->trackLevel[1], 0x5000);
    EXPECT_EQ(std::string(kit->sounds[1].name), "BELL");
    EXPECT_EQ(kit->sounds[1].values[2], 0x0500) << "position 3 is slot 2";
    // The wire left this at zero, so the value comes from the upgrade, as do the voice reuse flag
    // and the macro names below.
    EXPECT_EQ(kit->sounds[1].values[50], 0x4000) << "ratio offset C";
    // One stored send at position 29 becomes a left and a right one with the same value.
    EXPECT_EQ(kit->fx.values[43], 0x2000) << "the left input send, position 29";
    EXPECT_EQ(kit->fx.values[44], 0x2000) << "the right one, position 30";
    EXPECT_EQ(kit->voiceConfig.voicePerTrack[0].lockedVoices, 3);
    EXPECT_EQ(kit->voiceConfig.voicePerTrack[0].voice_reuse, 1);
    EXPECT_EQ(kit->track_mute_from_fx_mask, 3);
    // Exactly six characters are compared, so the check does not depend on what follows them.
    EXPECT_EQ(std::string(kit->macros.macros[7].name, 6), "MACRO7");
}
} // namespace
} // namespace linqora::marrowin
