/*
 * Checks that a slice cache replaces its whole list on each set and announces it once per call,
 * whether the list comes in directly or through a sound's device update. The counter attached to
 * the cache is emptied by each take(), so a later count holds new messages only. Lists handed out
 * earlier keep their entries after a replacement.
 */
#include "models/quillon2/model/SoundDataObject.h"

#include "editor/core/testing/UnitLink.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::quillon2::Ferrowane
{
namespace
{
using widgets::testing::ChangeMessageCounter;

TEST(Quillon2SampleSlices, EachListReplacesTheLastAndIsAnnouncedEvenWhenEmpty)
{
    SampleSlicesCache cache;
    ChangeMessageCounter messages(cache);

    const std::vector<slice_t> two{{1, 200, 50}, {300, 900, 400}};
    cache.setSlices(two);
    EXPECT_EQ(messages.take(), 1);
    auto slices = cache.getSlices();
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[1]->start, 300u);
    EXPECT_EQ(slices[1]->end, 900u);
    EXPECT_EQ(slices[1]->loop, 400u);

    // A copy taken before outlives the next list.
    cache.setSlices(std::vector<slice_t>{{7, 8, 7}});
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(slices[0]->end, 200u);
    ASSERT_EQ(cache.getSlices().size(), 1u);

    cache.setSlices({});
    EXPECT_EQ(messages.take(), 1);
    EXPECT_TRUE(cache.getSlices().empty());
}

TEST(Quillon2SampleSlices, ASoundRecordSetsAllSixtyFourSlicesWithOneMessage)
{
    editor_core::testing::UnitLink unit;
    Sound sound(unit.processor(), 3);
    ChangeMessageCounter messages(sound.getSlicesCache());
    sound_t record{};
    // One slice is set, yet 64 must arrive: the record's array replaces the list as a whole,
    // zeroed entries included.
    record.slices[5] = {10, 20, 10};
    sound.updateFromDevice(record);
    EXPECT_EQ(messages.take(), 1);
    const auto slices = sound.getSlicesCache().getSlices();
    ASSERT_EQ(slices.size(), 64u);
    EXPECT_EQ(slices[5]->end, 20u);
}
} // namespace
} // namespace linqora::quillon2::Ferrowane
