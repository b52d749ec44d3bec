#include "models/pembrak/model/ModulatorDataCache.h"

#include "models/pembrak/model/tests/DataObjectTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
struct EditorOpen : editor_core::MachineDataUpdateTimer::ProcessorIfc
{
    bool hasActiveEditor() const override { return true; }
};

struct TimerProvider : editor_core::MachineDataUpdateTimer::Provider
{
    TimerProvider() { timer.setProcessor(&editor); }
    editor_core::MachineDataUpdateTimer& getMachineDataUpdateTimer() override { return timer; }

    EditorOpen editor;
    // Never started: the test ticks it.
    editor_core::MachineDataUpdateTimer timer{foundation::TimerHooks{[](int, std::function<void()>) {}, [] {}}};
};

class CacheFixture : public ::testing::Test
{
protected:
    CacheFixture() { testing::buildMapsQuietly(); }

    TimerProvider provider;
    testing::UnitLink unit;
    Wembel::Sound sound{unit.processor(), 0};
    const Wembel::ModulationSource& velocity = Wembel::Sound::modulationSourceMap().at(Wembel::Sound::kVelocity);
};

TEST_F(CacheFixture, DestinationsAndDepthsAreMirroredFromTheFirstTick)
{
    ModulatorDataCacheSet set(provider, sound);
    set.createModulatorDataCache(Wembel::Sound::kVelocity, velocity.destinations, velocity.depths);
    const auto* cache = set.getCache(Wembel::Sound::kVelocity);
    ASSERT_NE(cache, nullptr);
    ASSERT_EQ(cache->size(), 4u);

    sound.setValueFromMachine(velocity.destinations[0], 29 * 256, false);
    sound.setValueFromMachine(velocity.depths[0], -32768, false);
    sound.setValueFromMachine(velocity.destinations[1], 255, false);
    sound.setValueFromMachine(velocity.depths[1], 16384, false);
    EXPECT_EQ(cache->pair(0).destination.load(), 0) << "nothing before the first tick";
    EXPECT_EQ(cache->pair(0).depth.load(), 0.0f);

    provider.timer.timerCallback();
    EXPECT_EQ(cache->pair(0).destination.load(), 29);
    EXPECT_EQ(cache->pair(0).depth.load(), -1.0f);
    EXPECT_EQ(cache->pair(1).destination.load(), 0);
    EXPECT_EQ(cache->pair(1).depth.load(), 0.5f);
}

TEST_F(CacheFixture, ACacheForAKeyGrowsTheSetToThatKey)
{
    ModulatorDataCacheSet set(provider, sound);
    set.createModulatorDataCache(5, velocity.destinations, velocity.depths);
    EXPECT_EQ(set.size(), 6u);
    for (int key = 0; key < 5; ++key)
        EXPECT_EQ(set.getCache(key), nullptr) << key;
    EXPECT_NE(set.getCache(5), nullptr);

    // A shorter list makes fewer pairs; a new cache replaces the old one.
    set.createModulatorDataCache(5, {velocity.destinations[0]}, velocity.depths);
    EXPECT_EQ(set.getCache(5)->size(), 1u);
}
} // namespace
} // namespace linqora::pembrak
