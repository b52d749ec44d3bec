/*
 * Exercises the two caches that sit between the unit's sample records and the readers of names and
 * waveforms. Names are kept by hash, waveforms as channels of low and high points under the hash
 * in word 1 of a record's head. A stored overview replaces all channels of its entry, while an
 * added record appends one or two. The tests also pin what readers rely on: one change message for
 * each record taken in, and a first channel that keeps its address.
 */
#include "models/torvasse/model/shared/SampleCaches.h"
#include "models/torvasse/model/shared/tests/SharedTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <vector>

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
    // An unknown hash is refused, but the name is still written: it becomes the waiting text.
    EXPECT_FALSE(cache.getSampleName(1, name));
    EXPECT_EQ(name, "<wait>");
    EXPECT_FALSE(cache.getSampleName(-1, name));
    // The name cache's contains is asked with the cache's mutex held, as postSampleFetches does
    // it.
    const std::lock_guard<std::mutex> locked(cache.getMutex());
    EXPECT_TRUE(cache.contains(0));
    EXPECT_FALSE(cache.contains(1));
}

TEST(SampleInfoCache, AStoredNameIsAnsweredAndAnnouncedAndMayBeReplaced)
{
    SampleInfoCache cache;
    ChangeMessageCounter messages(cache);
    // The top bit is set, so the key is a negative int and has to be found like any other.
    const int hash = static_cast<int>(0x89ABCDEFu);
    cache.storeName(hash, "Clap");
    juce::String name;
    EXPECT_TRUE(cache.getSampleName(hash, name));
    EXPECT_EQ(name, "Clap");
    EXPECT_EQ(messages.take(), 1);

    cache.storeName(hash, "Clap 2");
    // Hash 0 has a name from the start, and that one can be replaced too.
    cache.storeName(0, "Nothing");
    EXPECT_TRUE(cache.getSampleName(hash, name));
    EXPECT_EQ(name, "Clap 2");
    EXPECT_TRUE(cache.getSampleName(0, name));
    EXPECT_EQ(name, "Nothing");
    // Counts the two stores since the last take; replacing a name announces itself like adding
    // one.
    EXPECT_EQ(messages.take(), 2);
}

// One single-channel record with its hash in word 1 of the head. The other words hold different
// values, so a cache that took its key from the wrong word would be noticed.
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
            // The sum outgrows int8_t and wraps: with seed 3, k = 124 gives 127 and k = 125 gives
            // -128. The lower outline is the negated sum, so at k = 0 the pair is 3 and -3, and
            // swapped outlines show.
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
        // find hands out a pointer into the cache, so the lock is held for as long as the points
        // are read.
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
    // The first overview, the 300 others (hashes 100 to 399) and the replacement make 302
    // messages.
    EXPECT_EQ(messages.take(), 302);
    const juce::ScopedLock locked(cache.getLock());
    // Compares addresses, not contents: the entry must be the same object, now with new points.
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
    // Hash 9 already has points; a null outline must empty the entry rather than leave the old
    // ones standing.
    cache.storeWaveform(overview.head, nullptr, overview.lower.data());
    std::array<uint32_t, 4> otherHead{0, 10, 0, 0};
    // Hash 10 is new, so here the missing outline has to create an entry that is empty.
    cache.storeWaveform(otherHead, overview.upper.data(), nullptr);
    const juce::ScopedLock locked(cache.getLock());
    ASSERT_NE(cache.find(9), nullptr);
    EXPECT_TRUE(cache.find(9)->empty());
    ASSERT_NE(cache.find(10), nullptr);
    EXPECT_TRUE(cache.find(10)->empty());
    // An entry without points and no entry at all are told apart: only the latter gives null.
    EXPECT_EQ(cache.find(11), nullptr);
}

// A record that carries a sample's channels together: four outlines, each
// with its own values so that a swapped or shifted array shows.
struct ChannelsRecord
{
    std::array<uint32_t, 4> head{};
    std::array<std::array<int8_t, 360>, 4> outlines{}; // upper 1, lower 1, upper 2, lower 2

    explicit ChannelsRecord(uint32_t hash)
    {
        head = {0x11111111u, hash, 0x33333333u, 0x44444444u};
        // Outline a starts at a * 61, so at k = 0 the four hold 0, 61, 122 and 183, the last
        // stored as -73. The step of 7 has no factor in common with 256, so values repeat only
        // after 256 points and a small shift is visible.
        for (size_t a = 0; a < outlines.size(); ++a)
            for (size_t k = 0; k < 360; ++k)
                outlines[a][k] = static_cast<int8_t>((k * 7 + a * 61) % 256);
    }
    const int8_t* outline(size_t a) const { return outlines[a].data(); }

    // Passes all four outlines even for a mono record, so the flag alone has to keep the second
    // channel out.
    void addTo(SampleWaveformCache& cache, bool secondChannel) const
    {
        cache.addWaveform(head, secondChannel, outline(0), outline(1), outline(2), outline(3));
    }

    // Channel c (0 or 1) as the cache should hold it: the lower outline as
    // each point's low, the upper as its high.
    SampleWaveformCache::Points channel(size_t c) const
    {
        SampleWaveformCache::Points points(360);
        // The outlines alternate upper and lower: channel 0 takes its low from outline 1 and its
        // high from outline 0, channel 1 from outlines 3 and 2.
        for (size_t k = 0; k < 360; ++k)
            points[k] = {outlines[2 * c + 1][k], outlines[2 * c][k]};
        return points;
    }
};

TEST(SampleWaveformCache, AMonoRecordAddsOneChannelAndAStereoRecordTwo)
{
    const struct
    {
        const char* what;
        bool secondChannel;
        size_t channels;
    } cases[] = {{"mono", false, 1}, {"stereo", true, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SampleWaveformCache cache;
        ChangeMessageCounter messages(cache);
        const ChannelsRecord record(0xCAFE0001u);
        EXPECT_TRUE(cache.getWaveformChannels(static_cast<int>(0xCAFE0001u)).empty());
        record.addTo(cache, c.secondChannel);

        const auto channels = cache.getWaveformChannels(static_cast<int>(0xCAFE0001u));
        ASSERT_EQ(channels.size(), c.channels);
        for (size_t ch = 0; ch < c.channels; ++ch)
            EXPECT_EQ(channels[ch], record.channel(ch)) << "channel " << ch + 1;
        EXPECT_TRUE(cache.contains(static_cast<int>(0xCAFE0001u)));
        EXPECT_FALSE(cache.contains(0x11111111)) << "the key is word 1 of the head only";
        EXPECT_TRUE(cache.getWaveformChannels(0x33333333).empty());
        // The panels that draw the first channel read it as they read a
        // single overview.
        EXPECT_EQ(cache.copyPoints(static_cast<int>(0xCAFE0001u)), record.channel(0));
        // A record announces itself once, whether it brought one channel or two.
        EXPECT_EQ(messages.take(), 1);
    }
}

TEST(SampleWaveformCache, AKeyNeverAddedHasNoChannels)
{
    SampleWaveformCache cache;
    ChannelsRecord(5).addTo(cache, true);
    // Tries the neighbours of the stored key 5, its negation, 0 and -1.
    for (const int key : {0, 4, 6, -5, static_cast<int>(0xFFFFFFFFu)})
    {
        EXPECT_TRUE(cache.getWaveformChannels(key).empty()) << key;
        // For an unknown key copyPoints gives no value, which differs from the empty list of a
        // channel without points.
        EXPECT_FALSE(cache.copyPoints(key).has_value()) << key;
    }
}

TEST(SampleWaveformCache, AMissingOutlineAddsAChannelWithoutPoints)
{
    const ChannelsRecord record(77);
    const int8_t* const upper1 = record.outline(0);
    const int8_t* const lower1 = record.outline(1);
    const int8_t* const upper2 = record.outline(2);
    const int8_t* const lower2 = record.outline(3);
    // Outlines are listed as upper 1, lower 1, upper 2, lower 2. The length of channelHasPoints is
    // the number of channels expected, its values say which of them have points.
    const struct
    {
        const char* what;
        bool secondChannel;
        std::array<const int8_t*, 4> outlines;
        std::vector<bool> channelHasPoints;
    } cases[] = {
        {"no first upper", false, {nullptr, lower1, upper2, lower2}, {false}},
        {"no first lower", true, {upper1, nullptr, upper2, lower2}, {false, true}},
        {"no second upper", true, {upper1, lower1, nullptr, lower2}, {true, false}},
        {"no second lower", true, {upper1, lower1, upper2, nullptr}, {true, false}},
        {"mono needs no second channel", false, {upper1, lower1, nullptr, nullptr}, {true}},
        {"none at all", true, {nullptr, nullptr, nullptr, nullptr}, {false, false}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SampleWaveformCache cache;
        cache.addWaveform(record.head, c.secondChannel, c.outlines[0], c.outlines[1], c.outlines[2], c.outlines[3]);
        const auto channels = cache.getWaveformChannels(77);
        ASSERT_EQ(channels.size(), c.channelHasPoints.size());
        // A channel that lacks an outline keeps its place in the list, so the second channel stays
        // at index 1 even when the first is empty.
        for (size_t ch = 0; ch < channels.size(); ++ch)
        {
            if (c.channelHasPoints[ch])
                EXPECT_EQ(channels[ch], record.channel(ch)) << "channel " << ch + 1;
            else
                EXPECT_TRUE(channels[ch].empty()) << "channel " << ch + 1;
        }
    }
}

// Each added record's channels come after those the entry holds; a stored
// overview makes the entry one channel again. The first channel a reader
// kept stays where it was throughout.
TEST(SampleWaveformCache, AddedChannelsFollowTheHeldOnesAndAStoredOverviewReplacesThemAll)
{
    SampleWaveformCache cache;
    ChangeMessageCounter messages(cache);
    const ChannelsRecord stereo(9);
    ChannelsRecord mono(9);
    // Same hash, negated values: at k = 1 the first outline holds 7 for stereo and -7 for mono, so
    // the origin of each channel can be told.
    for (auto& outline : mono.outlines)
        for (auto& value : outline)
            value = static_cast<int8_t>(-value);
    stereo.addTo(cache, true);
    const SampleWaveformCache::Points* kept = nullptr;
    {
        const juce::ScopedLock locked(cache.getLock());
        kept = cache.find(9);
    }
    ASSERT_NE(kept, nullptr);
    // Two stereo channels and 40 mono ones make 42, enough growth for a first channel that moves
    // with its list to be noticed.
    for (int i = 0; i < 40; ++i)
        mono.addTo(cache, false);
    auto channels = cache.getWaveformChannels(9);
    ASSERT_EQ(channels.size(), 42u);
    EXPECT_EQ(channels[0], stereo.channel(0));
    EXPECT_EQ(channels[1], stereo.channel(1));
    EXPECT_EQ(channels[2], mono.channel(0));
    EXPECT_EQ(channels[41], mono.channel(0));
    {
        const juce::ScopedLock locked(cache.getLock());
        EXPECT_EQ(cache.find(9), kept);
        EXPECT_EQ(*kept, stereo.channel(0));
    }

    const Overview overview(9, 20);
    cache.storeWaveform(overview.head, overview.upper.data(), overview.lower.data());
    channels = cache.getWaveformChannels(9);
    ASSERT_EQ(channels.size(), 1u);
    ASSERT_EQ(channels[0].size(), 360u);
    // With seed 20, point 100 has the low -120 and the high 120.
    EXPECT_EQ(channels[0][100], (Point{overview.lower[100], overview.upper[100]}));
    {
        const juce::ScopedLock locked(cache.getLock());
        EXPECT_EQ(cache.find(9), kept);
        // Read through the old pointer, which must now show the overview's points in place of the
        // stereo record's.
        EXPECT_EQ(*kept, channels[0]);
    }

    // A record added after the stored overview follows it.
    stereo.addTo(cache, true);
    channels = cache.getWaveformChannels(9);
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[1], stereo.channel(0));
    EXPECT_EQ(channels[2], stereo.channel(1));
    // One stereo record, 40 mono ones, the overview and the last stereo record make 43.
    EXPECT_EQ(messages.take(), 43);
}
} // namespace
} // namespace linqora::torvasse::Torvasse
