/*
 * Feeds raw payloads in the unit's byte order to the receive functions and checks what comes back:
 * a converted record, or null when the payload is shorter than the layout its version calls for.
 * Kits and sounds arrive in a container with room for every layout, zero behind the one received,
 * and an unknown version keeps just its version word. Two tests carry the container on into
 * upgradeKitStorage, and one of them into Serializer::readKit, which needs the upgraded layout and
 * the slot maps built beforehand.
 */
#include "models/pembrak/model/data/StorageReception.h"

#include "models/pembrak/model/data/KitStorageUpgrade.h"
#include "models/pembrak/model/data/ParameterMaps.h"
#include "foundation/ReportPrint.h"
#include "models/pembrak/model/data/Serializer.h"
#include "models/pembrak/model/data/SoundStorageUpgrade.h"

#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace linqora::pembrak
{
namespace
{
// The version is written big-endian, and only when all four bytes fit; otherwise the payload is
// pure fill. The fill is not zero, so a zero found in a container proves that the byte was not
// copied from the payload.
std::vector<uint8_t> payloadWithVersion(size_t length, size_t versionOffset, uint32_t version, uint8_t fill = 0x5A)
{
    std::vector<uint8_t> payload(length, fill);
    if (length >= versionOffset + 4)
        for (int i = 0; i < 4; ++i)
            payload[versionOffset + static_cast<size_t>(i)] = static_cast<uint8_t>(version >> (24 - 8 * i));
    return payload;
}

// The smallest payload length accepted for a version, which is the size of its layout.
struct LengthCase
{
    uint32_t version;
    size_t layoutBytes;
};

TEST(StorageReception, AKitOfAtLeastItsLayoutConvertsAndAShorterOneIsRefused)
{
    foundation::testing::LogCapture log;
    for (const auto& c : {LengthCase{0, 4608}, LengthCase{1, 4608}, LengthCase{2, 4608}, LengthCase{3, 5120},
                          LengthCase{6, 5120}, LengthCase{7, 5632}, LengthCase{11, 5632}})
    {
        SCOPED_TRACE("kit version " + std::to_string(c.version));
        auto exact = payloadWithVersion(c.layoutBytes, 0, c.version);
        const auto container = receiveKitStorage(exact.data(), exact.size());
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->version(), c.version);
        // A layout that fills the container has no byte behind it, so the index would run past the
        // end. For version 0 the byte checked is 4608, the first after the layout.
        if (c.layoutBytes < Wembel::kitStorageContainer_t::kBytes)
        {
            EXPECT_EQ(container->bytes[c.layoutBytes], 0) << "the rest of the container reads zero";
        }

        // The length is a minimum, not an exact match. For version 11 the payload is even longer
        // than the largest layout.
        auto longer = payloadWithVersion(c.layoutBytes + 100, 0, c.version);
        EXPECT_NE(receiveKitStorage(longer.data(), longer.size()), nullptr);

        // One byte less is enough to be refused, for instance 4607 bytes for version 0, although
        // the version word itself is intact.
        auto shorter = payloadWithVersion(c.layoutBytes - 1, 0, c.version);
        EXPECT_EQ(receiveKitStorage(shorter.data(), shorter.size()), nullptr);
    }
    EXPECT_EQ(receiveKitStorage(nullptr, 0), nullptr);
    // C++ has no arrays of length zero, so one byte provides a valid pointer while the length
    // passed says the answer is empty.
    const uint8_t empty[1] = {};
    EXPECT_EQ(receiveKitStorage(empty, 0), nullptr) << "an empty answer never becomes a kit of zeros";
    EXPECT_TRUE(log.has("warning Refused a kit record of 0 bytes"));
}

TEST(StorageReception, AKitVersionTheUnitNeverSendsPassesWithOnlyItsVersionWord)
{
    auto payload = payloadWithVersion(5632, 0, 12);
    const auto container = receiveKitStorage(payload.data(), payload.size());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->version(), 12u);
    // The payload is 0x5A throughout behind its version, so any byte that slipped through would
    // show.
    for (size_t i = 4; i < Wembel::kitStorageContainer_t::kBytes; ++i)
        ASSERT_EQ(container->bytes[i], 0) << "byte " << i;
}

TEST(StorageReception, ASoundOfAtLeastItsLayoutConvertsAndAShorterOneIsRefused)
{
    for (const auto& c : {LengthCase{0, 192}, LengthCase{1, 224}, LengthCase{2, 244}, LengthCase{4, 244},
                          LengthCase{5, 251}, LengthCase{6, 251}, LengthCase{7, 263}})
    {
        SCOPED_TRACE("sound version " + std::to_string(c.version));
        auto exact = payloadWithVersion(c.layoutBytes, 4, c.version);
        const auto container = receiveSoundStorage(exact.data(), exact.size());
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->version(), c.version);
        auto shorter = payloadWithVersion(c.layoutBytes - 1, 4, c.version);
        EXPECT_EQ(receiveSoundStorage(shorter.data(), shorter.size()), nullptr);
    }
    // The version occupies bytes 4 to 7 and needs eight bytes. With seven it can't be read, and
    // the payload is refused before any layout is chosen.
    auto tooShortForAVersion = payloadWithVersion(7, 4, 7);
    EXPECT_EQ(receiveSoundStorage(tooShortForAVersion.data(), tooShortForAVersion.size()), nullptr);
    // Eight bytes just hold the version word. Version 8 has no known layout and so no further
    // length to meet, and the payload is accepted.
    auto unknown = payloadWithVersion(8, 4, 8);
    const auto container = receiveSoundStorage(unknown.data(), unknown.size());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->version(), 8u);
    EXPECT_EQ(container->bytes[0], 0) << "nothing but the version word is taken from an unknown layout";
}

TEST(StorageReception, SettingsAndSoundSetupNeedTheirWholeRecord)
{
    auto settings = payloadWithVersion(512, 0, 3);
    EXPECT_NE(receiveProjectSettings(settings.data(), settings.size()), nullptr);
    // The buffer really holds 512 bytes; only the length passed decides.
    EXPECT_EQ(receiveProjectSettings(settings.data(), 511), nullptr);
    EXPECT_EQ(receiveProjectSettings(settings.data(), 0), nullptr);
    auto versionFour = payloadWithVersion(600, 0, 4);
    const auto converted = receiveProjectSettings(versionFour.data(), versionFour.size());
    ASSERT_NE(converted, nullptr) << "the reader, not reception, refuses another version";
    EXPECT_EQ(converted->version, 4u);

    std::vector<uint8_t> setup(108, 0);
    // The track is a two-byte field at the start of the record, so 00 05 must read as 5; unturned
    // it would be 0x0500.
    setup[1] = 5;
    const auto record = receiveSoundSetup(setup.data(), setup.size());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->track, 5);
    EXPECT_EQ(receiveSoundSetup(setup.data(), 107), nullptr);
    EXPECT_EQ(receiveSoundSetup(setup.data(), 0), nullptr);
}
// A kit as an old unit sends it, through reception, upgrade and reader.
TEST(StorageReception, AnOldKitFromTheUnitDecodesAfterItsUpgrade)
{
    {
        // The maps are shared by the whole process, so they are built only if no earlier test did
        // so. Their report goes into a capture of its own, which ends with this block and can't
        // mix with the text compared at the end.
        foundation::ScopedReportCapture buildReport;
        if (! parameterMapsBuilt())
            buildParameterMaps();
    }
    std::vector<uint8_t> payload(4608, 0);
    payload[3] = 2;                        // layout version 2, big-endian
    std::memcpy(&payload[4], "my kit", 6); // name
    payload[20] = 0x64;                    // track 1 level 0x6400
    const size_t sound0 = 46;
    payload[sound0 + 172] = 8;             // machine type of track 1's sound
    // Stored value 20 lies 28 + 40 = 68 bytes into the sound, byte 114 of the payload. Only its
    // high byte is set, giving 0x4000.
    payload[sound0 + 28 + 2 * 20] = 0x40;  // its stored value 20, 0x4000
    // The FX words start four bytes after the FX block at 2350, so value 43 is at byte 2440.
    payload[2350 + 4 + 2 * 43] = 0x06;     // FX j43 0x0600

    const auto container = receiveKitStorage(payload.data(), payload.size());
    ASSERT_NE(container, nullptr);
    foundation::ScopedReportCapture capture;
    ASSERT_TRUE(upgradeKitStorage(container.get()));
    // The fixed layout 11 is loaded here, so the upgrade has to have brought the version 2 record
    // all the way up first.
    Wembel::kitStorage_v11_t stored;
    container->load(stored);
    auto kit = std::make_unique<kit_t>();
    ASSERT_TRUE(Serializer::readKit(kit.get(), &stored));
    EXPECT_EQ(std::string(kit->name), "MY KIT");
    EXPECT_EQ(kit->trackLevel[0], 0x6400);
    EXPECT_EQ(kit->sounds[0].machineType, 8);
    EXPECT_EQ(kit->sounds[0].slots[soundStorageOrder[20]], 0x4000);
    // The payload has zero wherever nothing was set, so this 2 is supplied on the way, as is the
    // 0xFFFF of the kit mask below.
    EXPECT_EQ(kit->sounds[0].playMode, 2);
    // The stored 0x0600 comes out one step higher in its high byte, while the sound value above
    // passes unchanged: the FX value is translated for the newer layout.
    EXPECT_EQ(kit->fx.slots[fxStorageOrder[43]], 0x0700);
    EXPECT_EQ(kit->kitMaskWord, 0xFFFF);
    EXPECT_EQ(capture.text(), "") << "an old kit upgrades and decodes without a warning";

    const uint8_t nothing[1] = {};
    EXPECT_EQ(receiveKitStorage(nothing, 0), nullptr) << "and an empty answer never reaches the upgrade";
}

TEST(StorageReception, AnUnknownKitVersionIsRefusedByTheUpgrade)
{
    auto payload = payloadWithVersion(5632, 0, 12);
    const auto container = receiveKitStorage(payload.data(), payload.size());
    ASSERT_NE(container, nullptr);
    foundation::ScopedReportCapture capture;
    EXPECT_FALSE(upgradeKitStorage(container.get()));
    EXPECT_EQ(capture.text(), "Not fully upgraded! (missing code?)\n");
    // A refused upgrade leaves the version as it was, so the container can't be mistaken for a
    // current kit.
    EXPECT_EQ(container->version(), 12u);
}
} // namespace
} // namespace linqora::pembrak
