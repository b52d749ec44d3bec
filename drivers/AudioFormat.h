#pragma once

// A unit's format object: turns the unit's USB audio packets into 32-frame blocks
// of interleaved 32-bit input for the running clients, lets every client add its
// output into the mixing accumulator, and turns the clipped sums back into output
// packets. The three generations put samples on the wire differently; what they
// share (rings, pacing log, peaks, the hand-over to the clients, the packet
// header) is AudioFormatBase. Only the unit's audio worker calls a format object;
// the level reads come from the control path and are lock-free.

#include "drivers/AudioFormatRing.h"
#include "drivers/AudioMixBus.h"
#include "drivers/DriverAudioBuffer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace linqora::driver
{
using AudioInputLevels = std::array<uint32_t, driver_interface::kDriverAudioMaxInputs>;
using AudioOutputLevels = std::array<uint32_t, driver_interface::kDriverAudioMaxOutputs>;

class AudioFormat
{
public:
    static constexpr uint32_t kBlockFrames = AudioMixBus::kChunkFrames;

    virtual ~AudioFormat() = default;

    // Empties every ring and the pacing log, then queues `frames` frames of silence
    // (and zero private bytes for them) ahead of the first mixed output.
    virtual bool prepare(uint32_t frames) = 0;
    // The unit's mixing targets and running clients; null detaches.
    virtual void setDevice(AudioMixBus* bus) = 0;
    // One received input packet, `packetsLeft` = this and the packets after it in its transfer.
    virtual void unpack(std::span<const uint8_t> packet, uint64_t timeStamp, uint32_t packetsLeft) = 0;
    // Frames to put into the next output packet (consumes one pacing entry).
    virtual uint32_t framesPerOutputPacket() = 0;
    // Fills one output packet; never writes past packet.size().
    virtual void pack(std::span<uint8_t> packet, uint32_t frames) = 0;
    // Peaks since the previous read (a read marks every slot for reset).
    virtual AudioInputLevels inputLevels() = 0;
    virtual AudioOutputLevels outputLevels() = 0;
    // True when the output ring holds the frames of the next `packets` output packets.
    virtual bool hasOutputFor(uint32_t packets) const = 0;
};

// Peak per channel slot. The worker raises the peaks; a reader takes them and
// marks every slot, and a marked slot starts again from 0 with its next sample.
template <size_t N>
class PeakLevels
{
public:
    void reset()
    {
        for (size_t i = 0; i < N; ++i)
        {
            peaks_[i].store(0, std::memory_order_relaxed);
            resetRequested_[i].store(false, std::memory_order_relaxed);
        }
    }

    // `peak` is the largest absolute value of one block's samples of this slot.
    void update(size_t slot, uint32_t peak)
    {
        const bool reset = resetRequested_[slot].load(std::memory_order_relaxed) &&
                           resetRequested_[slot].exchange(false, std::memory_order_acq_rel);
        const uint32_t current = reset ? 0 : peaks_[slot].load(std::memory_order_relaxed);
        peaks_[slot].store(peak > current ? peak : current, std::memory_order_relaxed);
    }

    std::array<uint32_t, N> takeAndMarkForReset()
    {
        std::array<uint32_t, N> values{};
        for (size_t i = 0; i < N; ++i)
        {
            resetRequested_[i].store(true, std::memory_order_release);
            values[i] = peaks_[i].load(std::memory_order_relaxed);
        }
        return values;
    }

private:
    std::array<std::atomic<uint32_t>, N> peaks_{};
    std::array<std::atomic<bool>, N> resetRequested_{};
};

inline uint32_t magnitude(int32_t sample)
{
    return sample < 0 ? 0u - static_cast<uint32_t>(sample) : static_cast<uint32_t>(sample);
}

// The mixed sum as sent: the lowest value is -0x7FFFFFFF, not -0x80000000, so
// that full scale is symmetric.
inline int32_t clipToSample(int64_t sum)
{
    constexpr int64_t kHighest = 2147483647;
    return static_cast<int32_t>(sum > kHighest ? kHighest : (sum < -kHighest ? -kHighest : sum));
}

// What differs between the generations is said by this record and by the three
// conversion hooks; the rest of the stream handling is shared.
struct AudioFormatGeometry
{
    uint32_t wireInputChannels = 0;   // samples per input frame on the wire
    uint32_t wireOutputChannels = 0;  // samples per output frame on the wire
    uint32_t blockInputChannels = 0;  // the unit's input layout handed to the clients
    uint32_t blockOutputChannels = 0; // the unit's output layout the clients write
    uint32_t inputFrameBytes = 0;     // wire bytes per input frame
    uint32_t outputFrameBytes = 0;    // wire bytes per output frame
    uint32_t privateOutBytesPerFrame = 2;
    uint32_t privateInBytesPerBlock = 0;  // taken from the input private ring per block
    uint32_t nominalInputFrames = 0;
    uint32_t nominalOutputFrames = 0;
    uint32_t outputPrivateOffset = 0;     // packet offset of the private bytes
    uint32_t outputSampleOffset = 0;      // packet offset of the samples
    uint32_t outputCounterBytes = 0;      // 4, 2 or 0 bytes of running frame count at offset 2
    bool logsPacketSizes = false;         // output packets follow logged input sizes
    size_t inputRingBytes = 0;
    size_t outputRingBytes = 0;
    size_t inputPrivateRingBytes = 0;
    size_t outputPrivateRingBytes = 0;
    size_t packetLogEntries = 0;
};

class AudioFormatBase : public AudioFormat
{
public:
    bool prepare(uint32_t frames) override;
    void setDevice(AudioMixBus* bus) override { bus_ = bus; }
    uint32_t framesPerOutputPacket() override;
    void pack(std::span<uint8_t> packet, uint32_t frames) override;
    AudioInputLevels inputLevels() override { return inputPeaks_.takeAndMarkForReset(); }
    AudioOutputLevels outputLevels() override { return outputPeaks_.takeAndMarkForReset(); }
    bool hasOutputFor(uint32_t packets) const override;

    const AudioFormatGeometry& geometry() const { return geometry_; }

protected:
    explicit AudioFormatBase(const AudioFormatGeometry& geometry, double samplePeriodNs);

    // Queues one packet's samples (and private bytes) and runs every block that is
    // complete. `framesPerPacketForTime` is the n of the capture-time estimate.
    void acceptPacket(const uint8_t* samples, uint32_t frames, const uint8_t* privateBytes,
                      uint32_t privateCount, uint64_t timeStamp, uint32_t packetsLeft,
                      uint32_t framesPerPacketForTime);
    void logPacketFrames(int32_t frames);

    // Wire bytes of one block (kBlockFrames × inputFrameBytes) to the block layout;
    // `block` is zeroed beforehand and channels not on the wire stay 0. Raises the
    // input peaks.
    virtual void convertInputBlock(const uint8_t* wire, int32_t* block) = 0;
    // One clipped block (blockOutputChannels per frame) to wire bytes.
    virtual void convertOutputBlock(const int32_t* clipped, uint8_t* wire) = 0;

    PeakLevels<driver_interface::kDriverAudioMaxInputs> inputPeaks_;
    PeakLevels<driver_interface::kDriverAudioMaxOutputs> outputPeaks_;

private:
    void runBlock(uint64_t timeStamp, uint32_t packetsLeft, uint32_t framesPerPacketForTime);
    uint32_t nextPacketFrames(size_t index) const;

    AudioFormatGeometry geometry_;
    double samplePeriodNs_;
    AudioMixBus* bus_ = nullptr;
    uint32_t outputFrameCount_ = 0;  // running, wraps
    uint32_t inputFrames_ = 0;       // frames waiting in the input ring
    // The last block's time, signed (an estimate before the clock's start is
    // negative), and whether one was given since the start.
    int64_t lastBlockTime_ = 0;
    bool blockTimeGiven_ = false;

    AudioFormatRing<uint8_t> inputRing_;
    AudioFormatRing<uint8_t> outputRing_;
    AudioFormatRing<uint8_t> inputPrivateRing_;
    AudioFormatRing<uint8_t> outputPrivateRing_;
    AudioFormatRing<int32_t> packetLog_;

    // Work buffers of one block, sized for the largest layouts.
    std::array<uint8_t, kBlockFrames * driver_interface::kDriverAudioMaxInputs * 4> wireBlock_{};
    std::array<int32_t, kBlockFrames * driver_interface::kDriverAudioMaxInputs> block_{};
    std::array<int32_t, kBlockFrames * driver_interface::kDriverAudioMaxOutputs> clipped_{};
    std::array<uint8_t, kBlockFrames * driver_interface::kDriverAudioMaxOutputs * 4> wireOutput_{};
    std::array<uint8_t, kBlockFrames * AudioMixBus::kMaxPrivateOutBytesPerFrame> privateIn_{};
};
} // namespace linqora::driver
