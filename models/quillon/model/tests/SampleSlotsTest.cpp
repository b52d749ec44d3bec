/*
 * Feeds a settings record with one filled slot to the settings object, then queries its slot
 * functions for names, sizes, hashes, sample information and overviews. The sample's hash links
 * the sources: the record gives the slot's hash, and the file names, the information cache and the
 * waveform cache are looked up by it. The record therefore has to be read before a slot can be
 * resolved.
 */
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/quillon/model/tests/QuillonTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace linqora::quillon::Quillon
{
namespace
{
using testing::QuillonObjects;
using widgets::testing::ChangeMessageCounter;

constexpr size_t kSettingsSlots = 0x046;
constexpr uint32_t kHash = 0xA1B2C3D4u;

testing::WireImage settingsWithSlot5()
{
    testing::WireImage image = testing::validSettings();
    // Slot 5 begins 80 bytes into the list. Its second word is the hash and its third the size,
    // which the slot functions below return.
    const size_t slot5 = kSettingsSlots + 16 * 5;
    image.u32(slot5, 1).u32(slot5 + 4, kHash).u32(slot5 + 8, 44100).u32(slot5 + 12, 4);
    return image;
}

TEST_F(QuillonObjects, TheSlotFaceNamesSizesAndHashesTheListedSlots)
{
    juce::String name;
    int size = -1, hash = -1;
    // Until a record has been read no slot is known, so the queries fail even for a valid index.
    EXPECT_FALSE(settings.getSampleName(5, name));
    EXPECT_FALSE(settings.getSampleSize(5, size));

    ChangeMessageCounter messages(settings);
    // The hash is above the largest int and turns negative in the cast. Names, caches and
    // getSampleHash use the same cast, so the bits still match.
    link.names.setName(static_cast<int>(kHash), "Kick.wav");
    ASSERT_TRUE(settings.updateFromDevice(*testing::decodeSettings(settingsWithSlot5())));
    // One message per stored slot and one for the record.
    EXPECT_EQ(messages.take(), 129);

    // Slot 0 plays nothing, whatever the record says of it.
    EXPECT_TRUE(settings.getSampleName(0, name));
    EXPECT_EQ(name, "OFF");
    EXPECT_TRUE(settings.getSampleName(5, name));
    EXPECT_EQ(name, "Kick.wav");
    EXPECT_TRUE(settings.getSampleSize(5, size));
    EXPECT_EQ(size, 44100);
    EXPECT_TRUE(settings.getSampleHash(5, hash));
    EXPECT_EQ(hash, static_cast<int>(kHash));

    // A slot past the project's slots was never listed; a listed slot
    // without a sample is shown as empty.
    EXPECT_FALSE(settings.getSampleName(128, name));
    EXPECT_FALSE(settings.getSampleSize(128, size));
    EXPECT_FALSE(settings.getSampleHash(128, hash));
    EXPECT_TRUE(settings.getSampleName(6, name));
    EXPECT_EQ(name, "---");
    EXPECT_TRUE(settings.getSampleSize(6, size));
    EXPECT_EQ(size, 0);
}

TEST_F(QuillonObjects, ASlotsSampleOutsideTheListedFilesIsNamedByItsInformation)
{
    ASSERT_TRUE(settings.updateFromDevice(*testing::decodeSettings(settingsWithSlot5())));
    juce::String name;
    // The call returns false but still writes a placeholder, so callers can show the text while
    // the name is unknown.
    EXPECT_FALSE(settings.getSampleName(5, name));
    EXPECT_EQ(name, "<wait>");
    settings.getSampleInfoCache().storeName(static_cast<int>(kHash), "KICK");
    EXPECT_TRUE(settings.getSampleName(5, name));
    EXPECT_EQ(name, "KICK");
    // The file system's name, once it has listed the file, comes first.
    link.names.setName(static_cast<int>(kHash), "Kick.wav");
    // Both sources now hold a name for this hash, and the file's name wins over the cached one.
    EXPECT_TRUE(settings.getSampleName(5, name));
    EXPECT_EQ(name, "Kick.wav");
}

TEST_F(QuillonObjects, ASlotsSampleInformationComesFromTheCache)
{
    ASSERT_TRUE(settings.updateFromDevice(*testing::decodeSettings(settingsWithSlot5())));
    // The slot is listed, but nothing is cached for its hash yet, so the result is empty, just as
    // it is for index 128.
    EXPECT_FALSE(settings.findSampleInfo(5));
    settings.getSampleInfoCache().storeName(static_cast<int>(kHash), "KICK");
    EXPECT_EQ(settings.findSampleInfo(5).value_or("none"), "KICK");
    EXPECT_FALSE(settings.findSampleInfo(128));
}
TEST_F(QuillonObjects, ASlotsOverviewIsACopyThatOutlivesTheCachesNextOverview)
{
    ASSERT_TRUE(settings.updateFromDevice(*testing::decodeSettings(settingsWithSlot5())));
    EXPECT_FALSE(settings.findSampleOverview(5)) << "no overview yet";
    std::array<int8_t, 360> upper{}, lower{};
    // Different magnitudes show up swapped arguments: the cache takes upper before lower, while a
    // Point lists the low value first, giving {-90, 100}.
    upper[0] = 100;
    lower[0] = -90;
    auto& cache = settings.getWaveformCache();
    cache.storeWaveform({0, kHash, 0, 0}, upper.data(), lower.data());
    const auto overview = settings.findSampleOverview(5);
    ASSERT_TRUE(overview);
    ASSERT_EQ(overview->size(), 360u);
    EXPECT_EQ(overview->front(), (torvasse::Torvasse::SampleWaveformCache::Point{-90, 100}));
    // Stores a different waveform under the same hash. If the overview still referred to the
    // cache, its first high value would now read 1.
    upper[0] = 1;
    cache.storeWaveform({0, kHash, 0, 0}, upper.data(), lower.data());
    EXPECT_EQ(overview->front().high, 100) << "the copy keeps what it was given";
    EXPECT_FALSE(settings.findSampleOverview(6)) << "a slot without a sample";
    EXPECT_FALSE(settings.findSampleOverview(128));

    juce::StringArray names;
    link.names.setName(static_cast<int>(kHash), "Kick.wav");
    settings.getSampleSlotNames(names);
    // The list covers all 128 slots, with the same placeholders for slot 0 and for empty slots as
    // the single-name query.
    ASSERT_EQ(names.size(), 128);
    EXPECT_EQ(names[0], "OFF");
    EXPECT_EQ(names[5], "Kick.wav");
    EXPECT_EQ(names[6], "---");
}
} // namespace
} // namespace linqora::quillon::Quillon
