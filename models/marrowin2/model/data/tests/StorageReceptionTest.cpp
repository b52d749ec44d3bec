/*
 * Feeds raw payloads in the unit's byte order to the conversion and receive functions and checks
 * when they hand back a record and when they return null. A table pairs each record and version
 * with its size and a wrapped call, so one loop can try the exact length, a longer one, one byte
 * less and a null pointer. The other tests look inside converted records: field values at known
 * offsets, and what remains when the version is unknown.
 */
#include "models/marrowin2/model/data/StorageReception.h"
#include "models/marrowin2/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace linqora::marrowin2
{
namespace
{
using namespace Ferrowane;
namespace fx = testing;
using fx::Order;
using fx::RecordImage;

// Whether a payload of some length is taken.
using Receive = std::function<bool(const uint8_t*, size_t)>;

struct Case
{
    std::string record;
    uint32_t version; // written big-endian at offset 4 of the payload
    size_t bytes;     // the layout's size
    Receive receive;
};

std::vector<Case> cases()
{
    // All four kit versions share this call, so the layout and the length it demands come from the
    // version word in the payload alone.
    const Receive kit = [](const uint8_t* p, size_t n) { return convertKitStorageContainer(p, n) != nullptr; };
    const Receive sound = [](const uint8_t* p, size_t n) { return convertSoundStorageContainer(p, n) != nullptr; };
    return {
        {"kit 0", 0, 9728, kit},
        {"kit 1", 1, 10752, kit},
        {"kit 2", 2, 10752, kit},
        {"kit 3", 3, 10752, kit},
        {"sound 0", 0, 319, sound},
        {"sound 1", 1, 359, sound},
        {"sound 2", 2, 359, sound},
        {"settings", 1, 512, [](const uint8_t* p, size_t n) { return receiveProjectSettings(p, n) != nullptr; }},
        {"kit setup", 0, 80, [](const uint8_t* p, size_t n) { return receiveKitSetup(p, n) != nullptr; }},
        {"voice configuration", 0, 65,
         [](const uint8_t* p, size_t n) { return receiveKitVoiceConfig(p, n) != nullptr; }},
        {"sound setup", 0, 125, [](const uint8_t* p, size_t n) { return receiveSoundSetup(p, n) != nullptr; }},
    };
}

TEST(Marrowin2StorageReception, EachRecordIsTakenAtItsVersionsSizeAndRefusedOneByteShorter)
{
    for (const Case& c : cases())
    {
        // Eight spare bytes back the longer call below, which passes a length of c.bytes + 8.
        RecordImage payload(c.bytes + 8, Order::Unit);
        payload.u32(4, c.version);
        EXPECT_TRUE(c.receive(payload.data(), c.bytes)) << c.record;
        EXPECT_TRUE(c.receive(payload.data(), c.bytes + 8)) << c.record << ": a longer payload is cut";
        EXPECT_FALSE(c.receive(payload.data(), c.bytes - 1)) << c.record;
        EXPECT_FALSE(c.receive(nullptr, c.bytes)) << c.record;
    }
}

TEST(Marrowin2StorageReception, AKitIsConvertedByItsVersionsLayout)
{
    RecordImage payload(fx::kKitBytes, Order::Unit);
    // The mask at 10252 is a signed 32-bit field, so 0xFFFFFFFF must come back as -1.
    payload.u32(0, fx::kMagicHead).u32(4, 3).u32(10252, 0xFFFFFFFF).u16(10260, 0x1234).u32(10411, fx::kMagicTail);
    const auto kit = convertKitStorageContainer(payload.data(), payload.size());
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->v3.header.head, fx::kMagicHead);
    EXPECT_EQ(kit->v3.header.version, 3u);
    EXPECT_EQ(kit->v3.track_mute_from_main_mask, -1);
    EXPECT_EQ(kit->v3.kitWordA, 0x1234);
    EXPECT_EQ(kit->v3.tail, fx::kMagicTail);
}

TEST(Marrowin2StorageReception, AnUnknownVersionKeepsOnlyItsVersionWord)
{
    const std::vector<uint8_t> bytes = foundation::testing::patterned(fx::kKitBytes);
    RecordImage payload(fx::kKitBytes, Order::Unit);
    payload.bytes = bytes;
    // Version 4 is one past the newest kit layout. The payload is still accepted by size, but none
    // of its patterned bytes may reach the result.
    payload.u32(4, 4);
    const auto kit = convertKitStorageContainer(payload.data(), payload.size());
    ASSERT_NE(kit, nullptr);
    RecordImage host = RecordImage::of(*kit);
    EXPECT_EQ(host.word32(4), 4u);
    for (size_t i = 0; i < fx::kKitBytes; ++i)
    {
        // Bytes 4 to 7 hold the version, checked above.
        if (i >= 4 && i < 8)
            continue;
        ASSERT_EQ(host.byte(i), 0) << i;
    }

    RecordImage sound(fx::kSoundBytes, Order::Unit);
    sound.bytes = foundation::testing::patterned(fx::kSoundBytes);
    // Likewise for sounds, whose newest version is 2.
    sound.u32(4, 3);
    const auto converted = convertSoundStorageContainer(sound.data(), sound.size());
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->v1.version, 3u);
    EXPECT_EQ(converted->v1.head, 0u);
}
} // namespace
} // namespace linqora::marrowin2
