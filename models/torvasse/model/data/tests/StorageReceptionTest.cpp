// The receptions pick the layout that the version word names: each kit and
// sound version arrives exactly as its own layout's conversion makes it, needs
// that layout's bytes and no more, and an unknown version keeps nothing but
// its version word. The listing of every other record, with its size, is the
// typed reads' table test (models/torvasse/model/tests/ReadRequestsTest.cpp).

#include "models/torvasse/model/data/StorageReception.h"

#include "foundation/BigEndian.h"
#include "foundation/testing/ByteOrderFixture.h"
#include "models/torvasse/model/data/StorageByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace linqora::torvasse::Torvasse
{
namespace
{
using foundation::testing::Bytes;
using foundation::testing::patterned;

// A patterned answer one layout long with its version word, and the bytes
// the layout's own conversion makes of it.
template <typename Layout>
std::pair<Bytes, Bytes> answerAndConversion(uint32_t version, size_t versionOffset)
{
    // The sixteen bytes past the layout make an answer that is longer than needed. The version
    // word is laid over the pattern in big-endian order, as it arrives, so that swapByteOrder
    // turns it along with the other multi-byte fields.
    Bytes answer = patterned(sizeof(Layout) + 16);
    foundation::writeBigEndian32(answer.data() + versionOffset, version);
    Layout source;
    std::memcpy(&source, answer.data(), sizeof source);
    Layout converted;
    // swapByteOrder leaves the bytes an old sound does not carry as they were in the destination,
    // so without this clearing the expected image would hold indeterminate bytes there.
    std::memset(&converted, 0, sizeof converted);
    swapByteOrder(source, converted);
    Bytes expected(sizeof converted);
    std::memcpy(expected.data(), &converted, sizeof converted);
    return {answer, expected};
}

template <typename Container>
using Reception = std::shared_ptr<Container> (*)(const uint8_t*, size_t);

// The caller names Layout, and Container is deduced from the function pointer. One answer is
// received at exactly the layout's length and again sixteen bytes longer, and both must give the
// same container. A byte too few must give null.
template <typename Layout, typename Container>
void expectLayoutOfVersion(Reception<Container> receive, uint32_t version, size_t versionOffset, size_t bytes)
{
    SCOPED_TRACE("version " + std::to_string(version));
    ASSERT_EQ(sizeof(Layout), bytes);
    const auto [answer, expected] = answerAndConversion<Layout>(version, versionOffset);
    for (const size_t length : {bytes, answer.size()})
    {
        const auto container = receive(answer.data(), length);
        ASSERT_NE(container, nullptr) << length << " bytes";
        const auto* got = reinterpret_cast<const uint8_t*>(container.get());
        EXPECT_EQ(Bytes(got, got + bytes), expected) << length << " bytes";
        // A container can be larger than the layout it holds. The kit container also has room for
        // the 2695 bytes of version 0, so after a version 6 kit of 2610 bytes at least 85 more
        // must read zero.
        for (size_t i = bytes; i < sizeof(Container); ++i)
            ASSERT_EQ(got[i], 0) << "byte " << i << " after the layout";
    }
    EXPECT_EQ(receive(answer.data(), bytes - 1), nullptr);
}

// The layouts in the order of their versions, from version 0.
template <typename... Layouts, typename Container>
void expectEachVersionInItsLayout(Reception<Container> receive, size_t versionOffset,
                                  std::initializer_list<size_t> bytes)
{
    // The sizes are read through a bare iterator, so a list shorter than the pack would be read
    // past its end. The comma fold runs from left to right, which pairs version 0 with the first
    // layout and the first size, version 1 with the second, and so on.
    ASSERT_EQ(bytes.size(), sizeof...(Layouts));
    uint32_t version = 0;
    auto size = bytes.begin();
    (expectLayoutOfVersion<Layouts>(receive, version++, versionOffset, *size++), ...);
}

TEST(StorageReception, EachVersionArrivesInItsOwnLayout)
{
    // A kit and an FX setup begin with the version word, while a sound has it at offset 4, behind
    // its head mark. The sizes are plain numbers, so a change in a struct's packing fails here.
    expectEachVersionInItsLayout<kitStorage_v0_t, kitStorage_v1_t, kitStorage_v2_t, kitStorage_v3_t, kitStorage_v4_t,
                                 kitStorage_v5_t, kitStorage_v6_t>(receiveKitStorage, 0,
                                                                   {2695, 2695, 2695, 2647, 2681, 2682, 2610});
    expectEachVersionInItsLayout<soundStorage_v0_t, soundStorage_v1_t, soundStorage_v2_t, soundStorage_v3_t,
                                 soundStorage_v4_t>(receiveSoundStorage, 4, {172, 172, 172, 168, 162});
    expectEachVersionInItsLayout<fxSetupStorage_v0_t>(receiveFxSetupStorage, 0, {108});
}

TEST(StorageReception, AVersionWithoutALayoutKeepsOnlyItsVersionWord)
{
    struct Case
    {
        const char* record;
        uint32_t version;
        size_t versionOffset;
        std::function<Bytes(const Bytes&)> received;
    };
    // An empty result stands for a null record, which lets three record types share one signature.
    // The bytes behind raw are read only once record is known not to be null.
    const auto bytesOf = [](const auto& record) {
        const auto* raw = reinterpret_cast<const uint8_t*>(record.get());
        return record ? Bytes(raw, raw + sizeof(*record)) : Bytes{};
    };
    // The versions are one past the last that has a layout, so a new layout moves its number here
    // as well.
    const Case cases[] = {
        {"kit", 7, 0, [&](const Bytes& a) { return bytesOf(receiveKitStorage(a.data(), a.size())); }},
        {"sound", 5, 4, [&](const Bytes& a) { return bytesOf(receiveSoundStorage(a.data(), a.size())); }},
        {"FX setup", 1, 0, [&](const Bytes& a) { return bytesOf(receiveFxSetupStorage(a.data(), a.size())); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.record);
        Bytes answer = patterned(c.versionOffset + 4);
        foundation::writeBigEndian32(answer.data() + c.versionOffset, c.version);
        const Bytes got = c.received(answer);
        ASSERT_FALSE(got.empty()) << "the version word alone is enough";
        // The version is expected in host order and the rest as zero. For the sound that includes
        // the four patterned bytes ahead of the version word, which must not come through.
        Bytes expected(got.size(), 0);
        std::memcpy(expected.data() + c.versionOffset, &c.version, 4);
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(c.received(Bytes(answer.begin(), answer.end() - 1)).empty());
    }
}

TEST(StorageReception, TheKitSetupComesBackAsItWasSent)
{
    KitSetupRecord sent;
    std::memcpy(sent.name.data(), "GROOVE 2", 8);
    sent.activeScene = 11;
    sent.muteFromMainMask = 0x0ABC;
    sent.muteFromFxMask = 0x0102;
    sent.retrigAlwaysActiveMask = 8191;
    const auto bytes = sent.toBigEndian();
    // A round trip would also pass if both directions made the same mistake, so the two bytes of
    // 0x0ABC are checked directly: high byte first, at the odd offset 17.
    EXPECT_EQ(bytes[17], 0x0A);
    EXPECT_EQ(bytes[18], 0xBC);

    const auto received = receiveKitSetup(bytes.data(), bytes.size());
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(*received, sent);
    EXPECT_EQ(receiveKitSetup(bytes.data(), bytes.size() - 1), nullptr);

    KitSetupRecord noScene;
    noScene.activeScene = -1;
    const auto noSceneBytes = noScene.toBigEndian();
    EXPECT_EQ(receiveKitSetup(noSceneBytes.data(), noSceneBytes.size())->activeScene, -1) << "the scene is signed";
}
} // namespace
} // namespace linqora::torvasse::Torvasse
