#include "models/solvenar/editor/shared/SampleRing.h"

#include <algorithm>
#include <cstring>

namespace linqora::solvenar
{
namespace
{
int used(int write, int read)
{
    return (write - read + SampleRing::kCapacity) % SampleRing::kCapacity;
}
} // namespace

void SampleRing::receiveSamples(const float* samples, int count)
{
    if (samples == nullptr || count <= 0)
        return;
    const int write = writeIndex.load(std::memory_order_relaxed);
    const int read = readIndex.load(std::memory_order_acquire);
    if (count > kMaxSamples - used(write, read))
        return;
    const int firstPart = std::min(count, kCapacity - write);
    std::memcpy(data.data() + write, samples, sizeof(float) * static_cast<size_t>(firstPart));
    std::memcpy(data.data(), samples + firstPart, sizeof(float) * static_cast<size_t>(count - firstPart));
    writeIndex.store((write + count) % kCapacity, std::memory_order_release);
}

void SampleRing::reset()
{
    readIndex.store(0);
    writeIndex.store(0);
}

int SampleRing::waiting() const noexcept
{
    const int read = readIndex.load(std::memory_order_relaxed);
    return used(writeIndex.load(std::memory_order_acquire), read);
}

bool SampleRing::take(float* destination, int count) noexcept
{
    const int read = readIndex.load(std::memory_order_relaxed);
    if (count <= 0 || used(writeIndex.load(std::memory_order_acquire), read) < count)
        return false;
    const int firstPart = std::min(count, kCapacity - read);
    std::memcpy(destination, data.data() + read, sizeof(float) * static_cast<size_t>(firstPart));
    std::memcpy(destination + firstPart, data.data(), sizeof(float) * static_cast<size_t>(count - firstPart));
    readIndex.store((read + count) % kCapacity, std::memory_order_release);
    return true;
}
} // namespace linqora::solvenar
