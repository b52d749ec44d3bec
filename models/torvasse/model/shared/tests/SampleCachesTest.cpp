#include "models/torvasse/model/shared/SampleCaches.h"
#include "models/torvasse/model/shared/tests/SharedTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <mutex>

namespace linqora::torvasse::Torvasse
{
namespace
{
using testing::ChangeMessageCounter;
using Point = SampleWaveformCache::Point;

TEST(SampleInfoCache, KnowsOnlyTheEmptySlotsNameFromTheStart)
{
    SampleInfoCache cache;
    juce::String name;
    EXPECT_TRUE(cache.getSampleName(0, name));
    EXPECT_EQ(name, "---");
    EXPECT_FALSE(cache.getSampleName(1, name));
    EXPECT_EQ(name, "<wait>");
    EXPECT_FALSE(cache.getSampleName(-1, name));
    const std::lock_guard<std::mutex> locked(cache.getMutex());
    EXPECT_TRUE(cache.contains(0));
    EXPECT_FALSE(cache.contains(1));
}

TEST(SampleInfoCache, AStoredNameIsAnsweredAndAnnouncedAndMayBeReplaced)
{
    SampleInfoCache cache;
    ChangeMessageCounter messages(cache);
    const int hash = static_cast<int>(0x89ABCDEFu);
    cache.storeName(hash, "Clap");
    juce::String name;
    EXPECT_TRUE(cache.getSampleName(hash, name));
    EXPECT_EQ(name, "Clap");
    EXPECT_EQ(messages.take(), 1);

    cache.storeName(hash, "Clap 2");
    cache.storeName(0, "Nothing");
    EXPECT_TRUE(cache.getSampleName(hash, name));
    EXPECT_EQ(name, "Clap 2");
    EXPECT_TRUE(cache.getSampleName(0, name));
    EXPECT_EQ(name, "Nothing");
    EXPECT_EQ(messages.take(), 2);
}

struct Overview
{
    std::array<uint32_t, 4> head{};
    std::array<int8_t, 360> upper{};
    std::array<int8_t, 360> lower{};

    Overview(uint32_t hash, int seed)
    {
        head = {0xFFFFFFFFu, hash, 7, 8};
        for (size_t k = 0; k < 360; ++k)
        {
            upper[k] = static_cast<int8_t>(static_cast<int>(k) + seed);
            lower[k] = static_cast<int8_t>(-static_cast<int>(k) - seed);
        }
    }
};

TEST(SampleWaveformCache, StoresPointsAsLowerAndUpperOutlineUnderTheHeadsHash)
{
    SampleWaveformCache cache;
    ChangeMessageCounter messages(cache);
    EXPECT_FALSE(cache.contains(42));
    const Overview overview(42, 3);
    cache.storeWaveform(overview.head, overview.upper.data(), overview.lower.data());
    EXPECT_TRUE(cache.contains(42));
    EXPECT_FALSE(cache.contains(7)) << "the key is word 1 of the head only";
    EXPECT_FALSE(cache.contains(static_cast<int>(0xFFFFFFFFu)));
    {
        const juce::ScopedLock locked(cache.getLock());
        const auto* points = cache.find(42);
        ASSERT_NE(points, nullptr);
        ASSERT_EQ(points->size(), 360u);
        for (size_t k = 0; k < 360; ++k)
            ASSERT_EQ((*points)[k], (Point{overview.lower[k], overview.upper[k]})) << k;
    }
    EXPECT_EQ(messages.take(), 1);
}

// A reader that kept the entry of a hash sees the points of a later overview.
TEST(SampleWaveformCache, ANewOverviewReplacesThePointsOfTheEntryAReaderKept)
{
    SampleWaveformCache cache;
    ChangeMessageCounter messages(cache);
    const Overview first(42, 0);
    cache.storeWaveform(first.head, first.upper.data(), first.lower.data());
    const SampleWaveformCache::Points* kept = nullptr;
    {
        const juce::ScopedLock locked(cache.getLock());
        kept = cache.find(42);
    }
    ASSERT_NE(kept, nullptr);
    // Other samples grow the map around the kept entry.
    for (uint32_t hash = 100; hash < 400; ++hash)
    {
        const Overview other(hash, 1);
        cache.storeWaveform(other.head, other.upper.data(), other.lower.data());
    }
    const Overview second(42, 50);
    cache.storeWaveform(second.head, second.upper.data(), second.lower.data());
    EXPECT_EQ(messages.take(), 302);
    const juce::ScopedLock locked(cache.getLock());
    EXPECT_EQ(cache.find(42), kept);
    ASSERT_EQ(kept->size(), 360u);
    EXPECT_EQ(kept->front(), (Point{second.lower[0], second.upper[0]}));
    EXPECT_EQ(kept->back(), (Point{second.lower[359], second.upper[359]}));
}

TEST(SampleWaveformCache, AMissingOutlineStoresAnEmptyEntry)
{
    SampleWaveformCache cache;
    const Overview overview(9, 0);
    cache.storeWaveform(overview.head, overview.upper.data(), overview.lower.data());
    cache.storeWaveform(overview.head, nullptr, overview.lower.data());
    std::array<uint32_t, 4> otherHead{0, 10, 0, 0};
    cache.storeWaveform(otherHead, overview.upper.data(), nullptr);
    const juce::ScopedLock locked(cache.getLock());
    ASSERT_NE(cache.find(9), nullptr);
    EXPECT_TRUE(cache.find(9)->empty());
    ASSERT_NE(cache.find(10), nullptr);
    EXPECT_TRUE(cache.find(10)->empty());
    EXPECT_EQ(cache.find(11), nullptr);
}
} // namespace
} // namespace linqora::torvasse::Torvasse
