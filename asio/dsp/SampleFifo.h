#pragma once

// A ring of 1025 samples that holds at most 1024, for one writer and one
// reader (both the audio thread in the 44100 Hz converter, so no lock).
// Each side publishes its index with a release store and reads the other's
// with an acquire load.

#include <atomic>
#include <cstdint>

namespace linqora::asio_dsp
{
class SampleFifo
{
public:
    static constexpr int kSlots = 1025;
    static constexpr int kCapacity = kSlots - 1;

    int filled() const
    {
        const int f = writeIndex.load(std::memory_order_acquire) - readIndex.load(std::memory_order_acquire);
        return f < 0 ? f + kSlots : f;
    }
    int free() const { return kCapacity - filled(); }

    // All n samples or none.
    bool push(const int32_t* samples, int n)
    {
        const int write = writeIndex.load(std::memory_order_relaxed);
        const int read = readIndex.load(std::memory_order_acquire);
        const int filledNow = write - read < 0 ? write - read + kSlots : write - read;
        if (n < 0 || kCapacity - filledNow < n)
            return false;
        const int first = n < kSlots - write ? n : kSlots - write;
        for (int i = 0; i < first; ++i)
            ring[write + i] = samples[i];
        for (int i = first; i < n; ++i)
            ring[i - first] = samples[i];
        writeIndex.store((write + n) % kSlots, std::memory_order_release);
        return true;
    }

    // All n samples or none.
    bool pop(int32_t* destination, int n)
    {
        const int read = readIndex.load(std::memory_order_relaxed);
        const int write = writeIndex.load(std::memory_order_acquire);
        const int filledNow = write - read < 0 ? write - read + kSlots : write - read;
        if (n < 0 || filledNow < n)
            return false;
        const int first = n < kSlots - read ? n : kSlots - read;
        for (int i = 0; i < first; ++i)
            destination[i] = ring[read + i];
        for (int i = first; i < n; ++i)
            destination[i] = ring[i - first];
        readIndex.store((read + n) % kSlots, std::memory_order_release);
        return true;
    }

private:
    int32_t ring[kSlots] = {};
    std::atomic<int> readIndex{0};
    std::atomic<int> writeIndex{0};
};
} // namespace linqora::asio_dsp
