/*
 * Checks the ring that carries audio samples from receiveSamples to take, with waiting giving the
 * count held in between. Both ends work on whole requests: a block without room for all of it is
 * dropped, and a take of more than is waiting returns false and removes nothing. The tests fill
 * the ring, run it past its end, reset it and watch the heap while it receives.
 */
#include "models/solvenar/editor/shared/SampleRing.h"

#include "editor/core/tests/AllocationCounter.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace linqora::solvenar
{
namespace
{
std::vector<float> ramp(int count, float from)
{
    std::vector<float> v(static_cast<size_t>(count));
    std::iota(v.begin(), v.end(), from);
    return v;
}

TEST(SampleRing, HoldsAtMost8192SamplesAndDropsABlockThatDoesNotFitWhole)
{
    SampleRing ring;
    // Distinct values from 1 to 8192, so a lost, swapped or overwritten sample shows in the
    // comparison below; the extra -1 is not among them.
    const auto full = ramp(SampleRing::kMaxSamples, 1.0f);
    ring.receiveSamples(full.data(), SampleRing::kMaxSamples);
    EXPECT_EQ(ring.waiting(), 8192);
    const float one = -1.0f;
    ring.receiveSamples(&one, 1);
    EXPECT_EQ(ring.waiting(), 8192);

    std::vector<float> taken(8192);
    ASSERT_TRUE(ring.take(taken.data(), 8192));
    EXPECT_EQ(taken, full);
    EXPECT_EQ(ring.waiting(), 0);
}

TEST(SampleRing, KeepsTheOrderAcrossTheRingsEndAndTakesOnlyWholeRequests)
{
    SampleRing ring;
    std::vector<float> scratch(8000);
    // Move both indices close to the end of the storage.
    const auto head = ramp(8000, 0.0f);
    ring.receiveSamples(head.data(), 8000);
    ASSERT_TRUE(ring.take(scratch.data(), 8000));

    // 8000 + 500 is more than the 8192 samples the ring holds, so this block has to continue at
    // the start.
    const auto wrapped = ramp(500, 100.0f);
    ring.receiveSamples(wrapped.data(), 500);
    std::vector<float> taken(501, 0.0f);
    EXPECT_FALSE(ring.take(taken.data(), 501));
    EXPECT_EQ(ring.waiting(), 500);
    ASSERT_TRUE(ring.take(taken.data(), 500));
    // The buffer had room for the refused request of 501; without its last element it compares
    // with the 500 samples received.
    taken.pop_back();
    EXPECT_EQ(taken, wrapped);
}

TEST(SampleRing, ResetEmptiesIt)
{
    SampleRing ring;
    const auto samples = ramp(300, 1.0f);
    ring.receiveSamples(samples.data(), 300);
    ring.reset();
    EXPECT_EQ(ring.waiting(), 0);
    ring.receiveSamples(samples.data(), 10);
    std::vector<float> taken(10);
    ASSERT_TRUE(ring.take(taken.data(), 10));
    EXPECT_EQ(taken.front(), 1.0f);
}

TEST(SampleRing, ReceivingAllocatesNothing)
{
    SampleRing ring;
    const auto samples = ramp(1024, 0.0f);
    editor_core::testing::AllocationCounter counter;
    // Eight blocks of 1024 fill the ring and the other twelve are dropped, so both paths are
    // counted. The samples were made before the counter, which keeps their own allocation out.
    for (int k = 0; k < 20; ++k)
        ring.receiveSamples(samples.data(), 1024);
    EXPECT_EQ(counter.count(), 0u);
}
} // namespace
} // namespace linqora::solvenar
