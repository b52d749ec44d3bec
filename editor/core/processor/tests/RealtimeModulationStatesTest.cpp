#include "editor/core/processor/RealtimeModulationStates.h"

#include "editor/core/tests/AllocationCounter.h"

#include <gtest/gtest.h>

#include <optional>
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
// Several controls follow one slot; each goes by its own handle, and a
// handle of no listener (removed, empty, of another slot) changes nothing.
TEST(RealtimeModulationStates, ListenersGoByTheirOwnHandles)
{
    juce::MessageManager::getInstance();
    RealtimeModulationStates states(kSlots);
    Seen first;
    Seen second;
    const auto a = states.addListener(7, [&](float low, float high) { first.ranges.emplace_back(low, high); });
    const auto b = states.addListener(7, [&](float low, float high) { second.ranges.emplace_back(low, high); });
    ASSERT_TRUE(a.isValid());
    ASSERT_TRUE(b.isValid());
    EXPECT_NE(a, b);
    EXPECT_EQ(states.getListenerCount(7), 2);

    EXPECT_FALSE(states.addListener(kSlots, [](float, float) {}).isValid()) << "outside the states";
    EXPECT_FALSE(states.addListener(-1, [](float, float) {}).isValid());
    EXPECT_FALSE(states.addListener(3, {}).isValid()) << "an empty listener";
    EXPECT_EQ(states.getListenerCount(3), 0);

    states.removeListener(a);
    states.removeListener(a);
    states.removeListener({});
    states.removeListener({3, b.id}); // b's id on a slot it does not follow
    EXPECT_EQ(states.getListenerCount(7), 1);

    states.setValue(7, 0.5f);
    states.accumulate();
    states.timerCallback();
    EXPECT_TRUE(first.ranges.empty());
    ASSERT_EQ(second.ranges.size(), 1u);
    EXPECT_EQ(second.ranges[0], std::make_pair(0.0f, 0.5f));

    states.removeListener(b);
    EXPECT_EQ(states.getListenerCount(7), 0);
}

// A control that goes while the timer reports (its widget closed by the
// report): a listener removes itself and the next one from its own call,
// and one it adds waits for the next change. Nothing removed is called.
TEST(RealtimeModulationStates, ListenersMayComeAndGoFromInsideTheirCall)
{
    juce::MessageManager::getInstance();
    RealtimeModulationStates states(kSlots);
    std::vector<char> calls;
    RealtimeModulationStates::ListenerHandle self;
    RealtimeModulationStates::ListenerHandle next;
    self = states.addListener(2, [&](float, float) {
        calls.push_back('a');
        states.removeListener(self);
        states.removeListener(next);
        states.addListener(2, [&](float, float) { calls.push_back('c'); });
    });
    next = states.addListener(2, [&](float, float) { calls.push_back('b'); });

    states.setValue(2, 0.25f);
    states.accumulate();
    states.timerCallback();
    EXPECT_EQ(calls, std::vector<char>{'a'});
    EXPECT_EQ(states.getListenerCount(2), 1);

    states.setValue(2, 0.5f);
    states.accumulate();
    states.timerCallback();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
}

// The producer's packet and the timer's report allocate nothing, with
// listeners registered and one removed between them.
TEST(RealtimeModulationStates, PacketsAndReportsAllocateNothing)
{
    juce::MessageManager::getInstance();
    RealtimeModulationStates states(kSlots);
    int heard = 0;
    std::vector<RealtimeModulationStates::ListenerHandle> handles;
    for (int slot = 0; slot < kSlots; ++slot)
        handles.push_back(states.addListener(slot, [&heard](float, float) { ++heard; }));
    states.removeListener(handles[10]);

    std::optional<std::size_t> allocations;
    {
        const testing::AllocationCounter counter;
        for (int packet = 0; packet < 4; ++packet)
        {
            for (int slot = 0; slot < kSlots; ++slot)
                states.setValue(slot, 0.01f * static_cast<float>(packet + slot % 7));
            states.accumulate();
            states.timerCallback();
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, std::optional<std::size_t>(0u));
    EXPECT_GT(heard, 0);
}
} // namespace
} // namespace linqora::editor_core
