/*
 * Checks how raw answers become host-order records: the length test, the conversion chosen by the
 * version word, and the copying of a kit name. Payloads for the conversion are built big-endian
 * with WireImage, and the results are copied into a HostImage so that values are compared by byte
 * offset. No upgrade runs here, so version words come out with the value they went in with.
 */
#include "StorageFixtures.h"

#include "models/quillon/model/data/StorageReception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace linqora::quillon
{
namespace
{
using namespace Quillon;
using testing::HostImage;
using testing::WireImage;

TEST(QuillonStorageReceptionTest, ShortAnswersAreRefusedLongerOnesCut)
{
    struct Case
    {
        const char* name;
        size_t size;
        std::function<bool(const uint8_t*, size_t)> received;
    };
    const Case cases[] = {
        {"kit", 2560, [](const uint8_t* p, size_t n) { return receiveKitStorage(p, n) != nullptr; }},
        {"settings", 2560, [](const uint8_t* p, size_t n) { return receiveSettingsStorage(p, n) != nullptr; }},
        {"sound", 160, [](const uint8_t* p, size_t n) { return receiveSoundStorage(p, n) != nullptr; }},
        {"fx", 108, [](const uint8_t* p, size_t n) { return receiveFxSetupStorage(p, n) != nullptr; }},
        {"sound setup", 49, [](const uint8_t* p, size_t n) { return receiveSoundSetup(p, n) != nullptr; }},
    };
    for (const auto& c : cases)
    {
        // One byte more than the record, so that the longer length passed below still lies inside
        // the buffer.
        std::vector<uint8_t> payload(c.size + 1, 0);
        EXPECT_TRUE(c.received(payload.data(), c.size)) << c.name;
        EXPECT_TRUE(c.received(payload.data(), c.size + 1)) << c.name;
        EXPECT_FALSE(c.received(payload.data(), c.size - 1)) << c.name;
        EXPECT_FALSE(c.received(payload.data(), 0)) << c.name;
        EXPECT_FALSE(c.received(nullptr, c.size)) << c.name;
    }
}

TEST(QuillonStorageReceptionTest, VersionWordPicksTheConversion)
{
    WireImage sound(161);
    // Byte 160 is the first one past the 160-byte record, a surplus the reception has to cut.
    sound.u32(0x04, 1).u16(0x1C, 0x1234).u8(0x7C, 2).u8(160, 0xEE);
    auto old = receiveSoundStorage(sound.data(), sound.bytes.size());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(HostImage::of(*old).word32(0x04), 1u);
    EXPECT_EQ(HostImage::of(*old).word(0x1C), 0x1234);
    // The 2 sent at 0x7C is not carried over: a version 1 sound comes out with this byte zero.
    EXPECT_EQ(HostImage::of(*old).bytes[0x7C], 0);

    // A version above the current 3 still yields a record here; it is the upgrade that turns such
    // versions down.
    sound.u32(0x04, 9);
    auto unknown = receiveSoundStorage(sound.data(), 160);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(HostImage::of(*unknown).word32(0x04), 9u);

    WireImage kit(2560);
    kit.u32(0, 4).u16(0x014, 0x6400);
    auto received = receiveKitStorage(kit.data(), kit.bytes.size());
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(HostImage::of(*received).word32(0), 4u);
    EXPECT_EQ(HostImage::of(*received).word(0x014), 0x6400);
}

TEST(QuillonStorageReceptionTest, KitSetupKeepsItsPadding)
{
    const std::string shortName = "ABCDE";
    KitSetupData setup = receiveKitSetup(reinterpret_cast<const uint8_t*>(shortName.data()), shortName.size());
    EXPECT_EQ(std::string(setup.name.data(), 5), "ABCDE");
    EXPECT_EQ(setup.name[5], 0);
    const std::string longName = "ABCDEFGHIJKLMNOPQR";
    setup = receiveKitSetup(reinterpret_cast<const uint8_t*>(longName.data()), longName.size());
    // Eighteen characters are cut to sixteen. The length is given explicitly so that the check
    // needs no zero after a full name.
    EXPECT_EQ(std::string(setup.name.data(), 16), "ABCDEFGHIJKLMNOP");
    setup = receiveKitSetup(nullptr, 0);
    EXPECT_EQ(setup.name[0], 0);
}
} // namespace
} // namespace linqora::quillon
