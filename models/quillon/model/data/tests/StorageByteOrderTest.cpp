/*
 * Checks the conversion of stored records between wire order, with the most significant byte
 * first, and the host's order. Fixed images pin the offsets, a round trip with random bytes shows
 * that each conversion undoes itself, and runs over several versions show which parts are swapped,
 * copied as bytes or left out. Sound and kit conversions take the version as an argument, and
 * older versions lose some bytes for good.
 */
#include "StorageFixtures.h"

#include "models/quillon/model/data/StorageByteOrder.h"
#include "models/quillon/model/data/StorageReception.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace linqora::quillon
{
namespace
{
using namespace Quillon;
using testing::HostImage;
using testing::WireImage;

// The layout has no padding, so after the 16 name bytes and three single bytes the 32-bit words
// start at the odd offset 25.
std::vector<uint8_t> goldenSoundSetup()
{
    WireImage image(49);
    image.u16(0, 5).u32(2, 0x11223344);
    const char name[] = "KICK 01";
    // The bound leaves out the literal's terminator, so seven characters are written from offset
    // 6.
    for (size_t i = 0; i + 1 < sizeof name; ++i)
        image.u8(6 + i, name[i]);
    image.u8(22, 2).u8(23, 1).u8(24, 3);
    image.u32(25, 0).u32(29, 0xA1B2C3D4).u32(33, 0x00012345).u32(37, 0);
    return image.bytes;
}

TEST(QuillonStorageByteOrderTest, SoundSetupGoldenBytesBothWays)
{
    const std::vector<uint8_t> golden = goldenSoundSetup();
    auto setup = receiveSoundSetup(golden.data(), golden.size());
    ASSERT_NE(setup, nullptr);
    const HostImage host = HostImage::of(*setup);
    EXPECT_EQ(host.word(0), 5);
    EXPECT_EQ(host.word32(2), 0x11223344u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&host.bytes[6]), 7), "KICK 01");
    EXPECT_EQ(host.bytes[22], 2);
    EXPECT_EQ(host.bytes[23], 1);
    EXPECT_EQ(host.bytes[24], 3);
    EXPECT_EQ(host.word32(25), 0u);
    EXPECT_EQ(host.word32(29), 0xA1B2C3D4u);
    EXPECT_EQ(host.word32(33), 0x00012345u);

    LqAsyncSoundSetupData toUnit;
    swapSoundSetupData(*setup, toUnit);
    // Compares all 49 bytes, including those after offset 40 that no check above looks at.
    EXPECT_EQ(HostImage::of(toUnit).bytes, golden);
}

// Shows that a conversion is its own inverse, so one function serves both directions. The
// generator has a fixed seed, which makes a failure repeatable.
template <typename Record, typename Swap>
void expectTwiceGivesInput(Swap&& swap, const char* what)
{
    std::mt19937 random(7);
    auto record = std::make_unique<Record>();
    auto* bytes = reinterpret_cast<uint8_t*>(record.get());
    for (size_t i = 0; i < sizeof(Record); ++i)
        bytes[i] = static_cast<uint8_t>(random());
    const HostImage input = HostImage::of(*record);
    auto once = std::make_unique<Record>();
    swap(*record, *once);
    // Without this a conversion that merely copies would pass, since copying twice also gives the
    // input back.
    EXPECT_NE(HostImage::of(*once).bytes, input.bytes) << what;
    // Source and target are the same object here, so a conversion must read a value in full before
    // overwriting it.
    swap(*once, *once); // in place
    EXPECT_EQ(HostImage::of(*once).bytes, input.bytes) << what;
}

TEST(QuillonStorageByteOrderTest, ConvertingTwiceGivesTheInputBack)
{
    expectTwiceGivesInput<LqAsyncSoundSetupData>([](auto& s, auto& d) { swapSoundSetupData(s, d); }, "setup");
    expectTwiceGivesInput<projectSettingsStorage_v7_t>([](auto& s, auto& d) { swapSettingsStorage(s, d); },
                                                       "settings");
    expectTwiceGivesInput<fxSetupStorageContainer_t>([](auto& s, auto& d) { swapFxSetupStorage(s, d); }, "fx");
    expectTwiceGivesInput<midiSetupStorageContainer_t>([](auto& s, auto& d) { swapMidiSetupStorage(s, d); },
                                                       "midi");
    // Only versions that carry every byte can be used here. Sounds below 2 drop their setup and
    // modulation bytes, and a kit of version 3 drops the sounds' setup, so a second conversion
    // could not restore them.
    for (uint32_t version : {2u, 3u, 7u})
        expectTwiceGivesInput<soundStorageContainer_t>(
            [version](auto& s, auto& d) { swapSoundStorage(s, d, version); }, "sound");
    for (uint32_t version : {8u, 10u, 11u})
        expectTwiceGivesInput<kitStorageContainer_t>([version](auto& s, auto& d) { swapKitStorage(s, d, version); },
                                                     "kit");
}

// Of the versions tried, 2 is the first that carries these bytes; 0 and 1 give zeros for them. The
// byte at 0x7F comes through in each version, so the cleared areas do not simply run from 0x7C to
// the end.
TEST(QuillonStorageByteOrderTest, OldSoundLayoutsCarryNoSetupOrModulationBytes)
{
    for (uint32_t version : {0u, 1u, 2u})
    {
        WireImage wire(160);
        wire.u32(0x04, version).u16(0x1C, 0x1234).u8(0x7C, 2).u8(0x7E, 1).u8(0x94, 9).u8(0x9B, 9).u8(0x7F, 4);
        soundStorageContainer_t source;
        std::memcpy(&source, wire.data(), sizeof source);
        soundStorageContainer_t host;
        swapSoundStorage(source, host, version);
        const HostImage image = HostImage::of(host);
        EXPECT_EQ(image.word32(0x04), version);
        EXPECT_EQ(image.word(0x1C), 0x1234);
        EXPECT_EQ(image.bytes[0x7C], version >= 2 ? 2 : 0) << version;
        EXPECT_EQ(image.bytes[0x7E], version >= 2 ? 1 : 0) << version;
        EXPECT_EQ(image.bytes[0x94], version >= 2 ? 9 : 0) << version;
        EXPECT_EQ(image.bytes[0x9B], version >= 2 ? 9 : 0) << version;
        EXPECT_EQ(image.bytes[0x7F], 4);
    }
}

// One kit version governs its parts: the masks are swapped from version 3 on, and the sounds'
// setup bytes are carried at 8 but not at 3.
TEST(QuillonStorageByteOrderTest, KitPartsAndMasksByKitVersion)
{
    struct Case
    {
        uint32_t version;
        bool masksSwapped;
        bool soundSetupCarried;
    };
    for (const Case c : {Case{2, false, false}, Case{3, true, false}, Case{8, true, true}, Case{10, true, true}})
    {
        WireImage wire(2560);
        wire.u32(0, c.version).u16(0x014 + 14, 0x6400).u16(0x8F0, 0x0102).u16(0x8F2, 0x0304);
        // Sound 7 is the last of the eight, so a loop that stops early would be noticed. The level
        // at 0x014 + 14 and MIDI setup 7 are chosen for the same reason.
        wire.u16(0x024 + 160 * 7 + 0x3E, 0x0A0B).u8(0x024 + 160 * 7 + 0x7C, 3);
        wire.u16(0x524 + 0x62, 0x0C0D).u16(0x590 + 108 * 7 + 0x64, 0x0E0F).u32(0x8F4, 0x01020304);
        kitStorageContainer_t source;
        std::memcpy(&source, wire.data(), sizeof source);
        auto host = std::make_unique<kitStorageContainer_t>();
        swapKitStorage(source, *host, c.version);
        const HostImage image = HostImage::of(*host);
        EXPECT_EQ(image.word32(0), c.version);
        EXPECT_EQ(image.word(0x014 + 14), 0x6400);
        EXPECT_EQ(image.word(0x024 + 160 * 7 + 0x3E), 0x0A0B);
        EXPECT_EQ(image.bytes[0x024 + 160 * 7 + 0x7C], c.soundSetupCarried ? 3 : 0);
        EXPECT_EQ(image.word(0x524 + 0x62), 0x0C0D);
        EXPECT_EQ(image.word(0x590 + 108 * 7 + 0x64), 0x0E0F);
        // Left unswapped, the wire bytes 01 02 read as 0x0201 on a little-endian host, which is
        // what version 2 gives.
        EXPECT_EQ(image.word(0x8F0), c.masksSwapped ? 0x0102 : 0x0201) << c.version;
        EXPECT_EQ(image.bytes[0x8F4], 1); // the tail as bytes
    }
}
} // namespace
} // namespace linqora::quillon
