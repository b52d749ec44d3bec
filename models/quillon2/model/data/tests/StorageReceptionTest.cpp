#include "StorageFixtures.h"

#include "foundation/testing/LogCapture.h"
#include "models/quillon2/model/data/StorageReception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace linqora::quillon2
{
namespace
{
using namespace Ferrowane;
using testing::Order;
using testing::RecordImage;

struct SizeCase
{
    std::string name;
    RecordImage image; // as the unit sends it, exactly its layout's size
    std::function<bool(const uint8_t*, size_t)> received;
};

bool kitReceived(const uint8_t* p, size_t n)
{
    return receiveKitStorage(p, n) != nullptr;
}

bool soundReceived(const uint8_t* p, size_t n)
{
    return receiveSoundStorage(p, n) != nullptr;
}

bool settingsReceived(const uint8_t* p, size_t n)
{
    return receiveProjectSettings(p, n) != nullptr;
}

TEST(Quillon2StorageReceptionTest, EachRecordAtItsVersionsSizeIsTakenOneByteShorterRefused)
{
    const SizeCase cases[] = {
        {"kit v0", testing::validKit(0, Order::Unit), kitReceived},
        {"kit v1", testing::validKit(1, Order::Unit), kitReceived},
        {"kit v2", testing::validKit(2, Order::Unit), kitReceived},
        {"kit v3", testing::validKit(3, Order::Unit), kitReceived},
        {"kit v4", testing::validKit(4, Order::Unit), kitReceived},
        {"sound v0", testing::validSound(0, Order::Unit), soundReceived},
        {"sound v1", testing::validSound(1, Order::Unit), soundReceived},
        {"sound v2", testing::validSound(2, Order::Unit), soundReceived},
        {"sound v3", testing::validSound(3, Order::Unit), soundReceived},
        {"settings", testing::validSettings(Order::Unit), settingsReceived},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> payload = c.image.bytes;
        EXPECT_TRUE(c.received(payload.data(), payload.size()));
        foundation::testing::LogCapture log;
        // A payload exactly one byte short, on the heap, so that a read past
        // it is a fault under the sanitizers.
        std::vector<uint8_t> shorter(payload.begin(), payload.end() - 1);
        EXPECT_FALSE(c.received(shorter.data(), shorter.size()));
        EXPECT_EQ(log.count("Refused a"), 1) << log.text();
        EXPECT_FALSE(c.received(nullptr, payload.size()));
        payload.push_back(0xEE);
        EXPECT_TRUE(c.received(payload.data(), payload.size())) << "a longer answer is cut";
    }
}

TEST(Quillon2StorageReceptionTest, ALayoutNeedsItsOwnSizeNotTheSmallestOne)
{
    // A current kit in a version 1 kit's length, a current sound in an old
    // sound's: both would have read past the answer.
    const RecordImage kit = testing::validKit(4, Order::Unit);
    EXPECT_EQ(receiveKitStorage(kit.data(), 10272), nullptr);
    const RecordImage sound = testing::validSound(3, Order::Unit);
    EXPECT_EQ(receiveSoundStorage(sound.data(), 341), nullptr);
}

TEST(Quillon2StorageReceptionTest, TheVersionWordPicksTheConversionAnUnknownOneConvertsOnlyItself)
{
    // A version 0 sound's fields stand where version 0 keeps them.
    RecordImage old = testing::validSound(0, Order::Unit);
    old.u16(28 + 2 * 87, 0x1234).u16(212 + 12 * 4 + 3 * 3, 0x5678).u32(295, 0x0A0B0C0D);
    auto sound = receiveSoundStorage(old.data(), old.size());
    ASSERT_NE(sound, nullptr);
    RecordImage host = RecordImage::of(*sound);
    EXPECT_EQ(host.word32(4), 0u);
    EXPECT_EQ(host.word16(28 + 2 * 87), 0x1234);
    EXPECT_EQ(host.word16(212 + 12 * 4 + 3 * 3), 0x5678);
    EXPECT_EQ(host.word32(295), 0x0A0B0C0Du);
    EXPECT_EQ(host.byte(299), 0) << "the container beyond the layout stays zero";

    // A kit of a version without a layout: the version word in host order,
    // every other byte zero, whatever the answer held.
    RecordImage unknown(64, Order::Unit);
    unknown.u32(0, testing::kMagicHead).u32(4, 5).u16(28, 0x6400);
    auto kit = receiveKitStorage(unknown.data(), unknown.size());
    ASSERT_NE(kit, nullptr);
    host = RecordImage::of(*kit);
    EXPECT_EQ(host.word32(4), 5u);
    size_t nonZero = 0;
    for (size_t i = 0; i < host.size(); ++i)
        if ((i < 4 || i >= 8) && host.byte(i) != 0 && nonZero == 0)
            nonZero = i;
    EXPECT_EQ(nonZero, 0u) << "a byte beside the version word at " << nonZero;

    RecordImage unknownSound(8, Order::Unit);
    unknownSound.u32(0, 0x01020304).u32(4, 7);
    auto sound7 = receiveSoundStorage(unknownSound.data(), unknownSound.size());
    ASSERT_NE(sound7, nullptr);
    EXPECT_EQ(RecordImage::of(*sound7).word32(4), 7u);
    EXPECT_EQ(RecordImage::of(*sound7).word32(0), 0u);
    EXPECT_EQ(receiveSoundStorage(unknownSound.data(), 7), nullptr) << "no whole version word";
}
} // namespace
} // namespace linqora::quillon2
