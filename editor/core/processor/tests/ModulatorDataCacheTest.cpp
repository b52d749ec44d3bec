// A track's modulator caches mirror a sound's destination and depth
// parameters for the private data decoder.

#include "editor/core/processor/ModulatorDataCache.h"
#include "editor/core/processor/TrackModulation.h"

#include <gtest/gtest.h>

namespace linqora::editor_core
{
namespace
{
// Reports an open editor at each tick. The timer stops itself once a tick finds no editor, which
// would cut these tests short.
struct EditorOpen : MachineDataUpdateTimer::ProcessorIfc
{
    bool hasActiveEditor() const override { return true; }
};

// Hands the cache sets a timer that already has its processor, so a test needs nothing but
// timerCallback() to make a tick.
struct TimerProvider : MachineDataUpdateTimer::Provider
{
    TimerProvider() { timer.setProcessor(&editor); }
    MachineDataUpdateTimer& getMachineDataUpdateTimer() override { return timer; }

    // Declared before the timer so that it is destroyed after it: the timer was given its address
    // in the constructor.
    EditorOpen editor;
    // Never started: the test ticks it.
    MachineDataUpdateTimer timer{foundation::TimerHooks{[](int, std::function<void()>) {}, [] {}}};
};

// A sound with one source's four destinations and depths.
class Sound : public MachineDataObject
{
public:
    // A destination keeps its number in the high byte, hence the range up to 127 * 256; a depth
    // spans the signed 16-bit range. The identifiers are stored as well as registered, because the
    // tests pass the two lists on when they create a cache, and equal positions in the lists form
    // a pair.
    Sound()
    {
        for (int i = 0; i < 4; ++i)
        {
            destinations.emplace_back("Destination" + juce::String(i));
            depths.emplace_back("Depth" + juce::String(i));
            addParameter(destinations.back(), 0, {0, 127 * 256}, false);
            addParameter(depths.back(), 0, {-32768, 32767}, false);
        }
    }
    bool transmitValueToMachine(const juce::Identifier&, int) override { return false; }
    bool transmitToMachine(const juce::Identifier&) override { return false; }

    std::vector<juce::Identifier> destinations;
    std::vector<juce::Identifier> depths;
};

class CacheFixture : public ::testing::Test
{
protected:
    TimerProvider provider;
    Sound sound;
};

TEST_F(CacheFixture, DestinationsAndDepthsAreMirroredFromTheFirstTick)
{
    // The set is a local of the test, so it goes before the timer and the sound, which belong to
    // the fixture.
    ModulatorDataCacheSet set(provider, sound);
    set.createModulatorDataCache(3, sound.destinations, sound.depths);
    const auto* cache = set.getCache(3);
    ASSERT_NE(cache, nullptr);
    ASSERT_EQ(cache->size(), 4u);

    // Dividing by 256 gives the destination: 29 * 256 is 7424 and reads 29, while 255 is still
    // below one whole step and reads 0. A depth is divided by 32768, so -32768 becomes -1.0 and
    // 16384 becomes 0.5.
    sound.setValueFromMachine(sound.destinations[0], 29 * 256, false);
    sound.setValueFromMachine(sound.depths[0], -32768, false);
    sound.setValueFromMachine(sound.destinations[1], 255, false);
    sound.setValueFromMachine(sound.depths[1], 16384, false);
    EXPECT_EQ(cache->pair(0).destination.load(), 0) << "nothing before the first tick";
    EXPECT_EQ(cache->pair(0).depth.load(), 0.0f);

    // The tick is what carries the values over: the same two fields read 0 just before it.
    provider.timer.timerCallback();
    EXPECT_EQ(cache->pair(0).destination.load(), 29);
    EXPECT_EQ(cache->pair(0).depth.load(), -1.0f);
    EXPECT_EQ(cache->pair(1).destination.load(), 0);
    EXPECT_EQ(cache->pair(1).depth.load(), 0.5f);
}

TEST_F(CacheFixture, ACacheForAKeyGrowsTheSetToThatKey)
{
    ModulatorDataCacheSet set(provider, sound);
    set.createModulatorDataCache(5, sound.destinations, sound.depths);
    // Keys index the set directly, so key 5 needs six places, and the five below it stay empty and
    // answer null.
    EXPECT_EQ(set.size(), 6u);
    for (int key = 0; key < 5; ++key)
        EXPECT_EQ(set.getCache(key), nullptr) << key;
    EXPECT_NE(set.getCache(5), nullptr);

    // A shorter list makes fewer pairs; a new cache replaces the old one.
    set.createModulatorDataCache(5, {sound.destinations[0]}, sound.depths);
    // One destination against four depths leaves one pair. The cache is fetched again here because
    // the call above replaced the one the set held before.
    EXPECT_EQ(set.getCache(5)->size(), 1u);
}
TEST_F(CacheFixture, EveryTrackGetsItsControllerCachesAndSharesTheirPairs)
{
    // The map's keys, 2 and 3, are the keys under which each track's caches are found later. Both
    // sources use the same parameter lists, so only the key tells them apart.
    const ModulationSourceMap sources{{2, {"Wheel", sound.destinations, sound.depths}},
                                      {3, {"Breath", sound.destinations, sound.depths}}};
    // Three tracks, each with states of five slots.
    TrackModulation<3> modulation(5);
    std::vector<std::pair<int, int>> shared; // track, source
    std::vector<size_t> pairCounts;
    modulation.createCaches(
        provider, [this](int) -> MachineDataObject& { return sound; }, sources, 2, 2,
        [&](int track, int source, std::span<const ModulatorDataCache::Pair> pairs) {
            shared.emplace_back(track, source);
            pairCounts.push_back(pairs.size());
        });
    // Tracks form the outer loop and sources the inner one, which makes 3 * 2 = 6 calls. The
    // callback gets four pairs each time, one for each destination and depth of the sound.
    const std::vector<std::pair<int, int>> expected{{0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 2}, {2, 3}};
    EXPECT_EQ(shared, expected);
    EXPECT_EQ(pairCounts, std::vector<size_t>(6, 4));

    // A track outside is the nearest one's.
    EXPECT_EQ(&modulation.statesOf(7), &modulation.states[2]);
    EXPECT_EQ(&modulation.statesOf(-1), &modulation.states[0]);
    EXPECT_EQ(modulation.statesOf(1).getSlotCount(), 5);
    // Track 9 is answered with track 2's set. Key 3 has a cache there because the map names it;
    // key 4 is no source, so it is null even in a set that exists.
    ASSERT_NE(modulation.cachesOf(9), nullptr);
    ASSERT_NE(modulation.cachesOf(0), nullptr);
    EXPECT_NE(modulation.cachesOf(9)->getCache(3), nullptr);
    EXPECT_EQ(modulation.cachesOf(0)->getCache(4), nullptr);
    // The tracks share one sound here, yet each still has a set of its own.
    EXPECT_NE(modulation.cachesOf(0), modulation.cachesOf(1));
}
TEST_F(CacheFixture, AnFxTrackAfterTheTracksHasStatesButNoCaches)
{
    const ModulationSourceMap sources{{2, {"Wheel", sound.destinations, sound.depths}}};
    // Two tracks get caches, while the states count three: the third entry is the FX track's.
    TrackModulation<2, 3> modulation(5);
    std::vector<int> tracksShared;
    modulation.createCaches(
        provider, [this](int) -> MachineDataObject& { return sound; }, sources, 2, 1,
        [&](int track, int, std::span<const ModulatorDataCache::Pair>) { tracksShared.push_back(track); });
    EXPECT_EQ(tracksShared, (std::vector<int>{0, 1}));

    ASSERT_EQ(modulation.states.size(), 3u);
    EXPECT_EQ(&modulation.statesOf(2), &modulation.states[2]);
    // States and caches are limited separately: track 9 falls back to states entry 2, but to the
    // caches of track 1.
    EXPECT_EQ(&modulation.statesOf(9), &modulation.states[2]);
    EXPECT_EQ(modulation.statesOf(2).getSlotCount(), 5);
    // The FX track's caches are the last track's.
    EXPECT_EQ(modulation.cachesOf(2), modulation.cachesOf(1));
    EXPECT_NE(modulation.cachesOf(1), modulation.cachesOf(0));
    // Dropped, none are left to read.
    modulation.dropCaches();
    // After the drop the lookup answers null, so a caller must check the pointer before reading
    // it.
    EXPECT_EQ(modulation.cachesOf(0), nullptr);
}
} // namespace
} // namespace linqora::editor_core
