#include "models/pembrak/model/data/StorageReception.h"

#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::pembrak
{
namespace
{
std::vector<uint8_t> payloadWithVersion(size_t length, size_t versionOffset, uint32_t version, uint8_t fill = 0x5A)
{
    std::vector<uint8_t> payload(length, fill);
    if (length >= versionOffset + 4)
        for (int i = 0; i < 4; ++i)
            payload[versionOffset + static_cast<size_t>(i)] = static_cast<uint8_t>(version >> (24 - 8 * i));
    return payload;
}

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
        if (c.layoutBytes < Wembel::kitStorageContainer_t::kBytes)
        {
            EXPECT_EQ(container->bytes[c.layoutBytes], 0) << "the rest of the container reads zero";
        }

        auto longer = payloadWithVersion(c.layoutBytes + 100, 0, c.version);
        EXPECT_NE(receiveKitStorage(longer.data(), longer.size()), nullptr);

        auto shorter = payloadWithVersion(c.layoutBytes - 1, 0, c.version);
        EXPECT_EQ(receiveKitStorage(shorter.data(), shorter.size()), nullptr);
    }
    EXPECT_EQ(receiveKitStorage(nullptr, 0), nullptr);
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
    auto tooShortForAVersion = payloadWithVersion(7, 4, 7);
    EXPECT_EQ(receiveSoundStorage(tooShortForAVersion.data(), tooShortForAVersion.size()), nullptr);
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
    EXPECT_EQ(receiveProjectSettings(settings.data(), 511), nullptr);
    EXPECT_EQ(receiveProjectSettings(settings.data(), 0), nullptr);
    auto versionFour = payloadWithVersion(600, 0, 4);
    const auto converted = receiveProjectSettings(versionFour.data(), versionFour.size());
    ASSERT_NE(converted, nullptr) << "the reader, not reception, refuses another version";
    EXPECT_EQ(converted->version, 4u);

    std::vector<uint8_t> setup(108, 0);
    setup[1] = 5;
    const auto record = receiveSoundSetup(setup.data(), setup.size());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->track, 5);
    EXPECT_EQ(receiveSoundSetup(setup.data(), 107), nullptr);
    EXPECT_EQ(receiveSoundSetup(setup.data(), 0), nullptr);
}
} // namespace
} // namespace linqora::pembrak
