#include "editor/core/processor/RealtimeModulationStates.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::editor_core
{
namespace
{
constexpr int kSlots = 90;

struct Seen
{
    std::vector<std::pair<float, float>> ranges;
};

TEST(RealtimeModulationStates, RangesWidenUntilShownThenRestartAndReturnToRest)
{
    juce::MessageManager::getInstance();
    RealtimeModulationStates states(kSlots);
    Seen seen;
    states.addListener(5, [&](float low, float high) { seen.ranges.emplace_back(low, high); });

    // Two values before the display looks: the range covers both.
    states.setValue(5, 0.3f);
    states.accumulate();
    states.setValue(5, -0.2f);
    states.accumulate();
    states.timerCallback();
    ASSERT_EQ(seen.ranges.size(), 1u);
    EXPECT_FLOAT_EQ(seen.ranges[0].first, -0.2f);
    EXPECT_FLOAT_EQ(seen.ranges[0].second, 0.3f);
    EXPECT_TRUE(states.isShown(5));

    // After it was shown, a new value starts a new range from 0.
    states.setValue(5, 0.1f);
    states.accumulate();
    states.timerCallback();
    ASSERT_EQ(seen.ranges.size(), 2u);
    EXPECT_FLOAT_EQ(seen.ranges[1].first, 0.0f);
    EXPECT_FLOAT_EQ(seen.ranges[1].second, 0.1f);

    // Values stop: the next packet puts the shown slot back to rest.
    states.accumulate();
    states.timerCallback();
    ASSERT_EQ(seen.ranges.size(), 3u);
    EXPECT_EQ(seen.ranges[2], std::make_pair(0.0f, 0.0f));
    EXPECT_FALSE(states.isShown(5));

    // Nothing changed: no call.
    states.accumulate();
    states.timerCallback();
    EXPECT_EQ(seen.ranges.size(), 3u);
}

TEST(RealtimeModulationStates, ValuesAreClampedAndSlotsAreIndependent)
{
    juce::MessageManager::getInstance();
    RealtimeModulationStates states(kSlots);
    Seen first;
    Seen last;
    states.addListener(0, [&](float low, float high) { first.ranges.emplace_back(low, high); });
    states.addListener(kSlots - 1,
                       [&](float low, float high) { last.ranges.emplace_back(low, high); });
    states.setValue(kSlots - 1, 1.7f);
    states.setValue(kSlots, 0.5f); // outside: ignored
    states.accumulate();
    states.timerCallback();
    EXPECT_TRUE(first.ranges.empty());
    ASSERT_EQ(last.ranges.size(), 1u);
    EXPECT_FLOAT_EQ(last.ranges[0].second, 1.0f);
    EXPECT_FLOAT_EQ(last.ranges[0].first, 0.0f);
}
} // namespace
} // namespace linqora::editor_core
