/*
 * Turns the signed counts of publisher and reader into the queue's unsigned ones, refusing those
 * that would not convert.
 */
#include "models/solvenar/editor/shared/SampleRing.h"

namespace linqora::solvenar
{
void SampleRing::receiveSamples(const float* data, int count)
{
    if (data != nullptr && count > 0)
        samples.pushAll(data, static_cast<size_t>(count));
}

void SampleRing::reset()
{
    samples.clear();
}

int SampleRing::waiting() const noexcept
{
    return static_cast<int>(samples.size());
}

bool SampleRing::take(float* destination, int count) noexcept
{
    // The sign test comes first: -1 cast to size_t would ask for a huge block.
    return count > 0 && samples.popInto(destination, static_cast<size_t>(count));
}
} // namespace linqora::solvenar
