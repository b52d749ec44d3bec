#pragma once

// Carries up to 42 channels of audio from a producer on one clock (the push
// side) to a consumer on another (the pull side): the unit's 48 kHz blocks to
// the host's callback, or the host's blocks to the unit. Both clocks are
// measured with delay-locked loops; every pulled block is read, through a
// 33-tap, 32-phase interpolating resampler, at the place in the pushed stream
// that lies a target latency behind the write position at the pull's time, so
// drift between the clocks never lets the reader run into the writer.
//
// Threads: push runs on one real-time thread; pull, read, pushPositionAt and
// pullFrameForPushFrame on another; neither waits, locks, allocates or makes a
// system call. configure runs on the thread that prepares playback while both
// stand still (it clears `active` first). The timing slots and the clocks'
// snapshots are single-writer single-reader wait-free mailboxes.
//
// Times passed in are milliseconds of the machine's high-resolution counter.

#include "editor/core/DelayLockedLoop.h"
#include "editor/core/LatestValueMailbox.h"
#include "editor/core/ResamplerKernel.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace linqora::editor_core
{
class AudioStreamBuffers
{
public:
    static constexpr int kMaxChannels = 42;
    static constexpr int kRingSamples = 0x40000;
    static constexpr int kInitialCapacity = 4096;
    static constexpr int kTimingSlots = 256;
    static constexpr double kMinRate = 11024.9;
    static constexpr double kMaxRate = 192000.1;
    // How far (frames) the target position must stay behind the write position.
    static constexpr int kReadMargin = 32;
    // Slack (frames) beyond latency and blocks that a ring must hold.
    static constexpr int kCapacitySlack = 64;
    // Warm-up before the first output after a sync; hosts whose first
    // callbacks come irregularly are given the longer one.
    static constexpr double kDefaultWarmupSeconds = 0.01;
    static constexpr double kLongWarmupSeconds = 1.0;

    // push
    static constexpr int kPushed = 0;
    static constexpr int kPushNotActive = 1; // also: more frames than a ring holds (nothing written)
    static constexpr int kPushClockJumped = 2;
    // pull
    static constexpr int kPullReady = 0;
    static constexpr int kNothingPushed = 1;
    static constexpr int kPullNotActive = 2;
    static constexpr int kResetPending = 3;
    static constexpr int kWarmingUp = 4;
    static constexpr int kPullClockJumped = 5;
    static constexpr int kUnderrun = 6;

    // Allocates every ring (42 × 1 MiB) and converts the kernel; inactive
    // until configured.
    explicit AudioStreamBuffers(double warmupSeconds = kDefaultWarmupSeconds);
    ~AudioStreamBuffers();
    AudioStreamBuffers(const AudioStreamBuffers&) = delete;
    AudioStreamBuffers& operator=(const AudioStreamBuffers&) = delete;

    // Answers the target latency in push frames: +infinity (inactive) for a
    // rate outside [11024.9, 192000.1], 0 (inactive) for a block below 1 or
    // for settings that need a ring larger than 262,144 samples.
    double configure(double pushRate, int pushBlock, double pullRate, int pullBlock, int latencyPercent,
                     double stepOverride);

    // Push side. Channels above 42 are ignored; a block larger than a ring's
    // capacity (or empty) writes nothing and answers kPushNotActive.
    int push(double timeMs, const float* const* channels, int channelCount, int frames);

    // Pull side.
    int pull(double timeMs, int frames);
    // After a pull that answered kPullReady: count resampled frames of the
    // channel's ring (frames before the stream's first one as silence);
    // otherwise count zeros.
    void read(int channel, float* out, int count);
    // The interpolator: count samples of ring from start on, advancing by step
    // per sample. A NaN fraction (or a step that is not finite) writes nothing.
    void resample(float* out, const float* ring, int count, StreamPosition start, double step,
                  double gain) const;
    // The pull-side frame that corresponds in time to a push-side frame.
    std::int64_t pullFrameForPushFrame(std::int64_t pushFrame);
    // Where the push side had written at timeSeconds (on the push clock's
    // filtered times), from the timing slots, else from the push clock.
    StreamPosition pushPositionAt(double timeSeconds);

    const float* getRing(int channel) const;
    int getCapacity() const { return capacity.load(std::memory_order_relaxed); }
    bool isActive() const { return active.load(std::memory_order_acquire); }
    bool isOutputValid() const { return outputValid.load(std::memory_order_relaxed); }
    int getUnderrunCount() const { return underrunCount.load(std::memory_order_relaxed); }
    double getTargetLatency() const { return targetLatency.load(std::memory_order_relaxed); }
    double getStep() const { return step.load(std::memory_order_relaxed); }
    double getWarmupSeconds() const { return warmup; }
    double getPushRate() const { return pushRate.load(std::memory_order_relaxed); }
    double getPullRate() const { return pullRate.load(std::memory_order_relaxed); }
    std::int64_t getWritePosition() const { return writePosition.load(std::memory_order_acquire); }
    std::int64_t getFramesWritten() const { return framesWritten.load(std::memory_order_relaxed); }
    // Pull side.
    std::int64_t getFramesRead() const { return framesRead; }
    StreamPosition getReadPosition() const { return readPosition; }
    StreamPosition getTargetPosition() const { return targetPosition; }

private:
    struct TimingSlot
    {
        double time = 0.0;
        std::int64_t writePosition = 0;
    };

    float* ringOf(int channel) { return rings.get() + static_cast<std::size_t>(channel) * kRingSamples; }
    // resample, with every frame before firstFrame taken as silence.
    void resampleFrom(float* out, const float* ring, int count, StreamPosition start, double step, double gain,
                      std::int64_t firstFrame) const;

    const double warmup;

    std::unique_ptr<float[]> rings;
    std::atomic<int> capacity{kInitialCapacity};

    // Kernel rows in float, padded to four-wide products.
    alignas(32) float firstRows[kResamplerPhases][kResamplerPaddedTaps]{};
    alignas(32) float secondRows[kResamplerPhases][kResamplerPaddedTaps]{};

    LatestValueMailbox<TimingSlot> slots[kTimingSlots];

    std::atomic<double> pushRate{48000.0};
    std::atomic<double> pullRate{48000.0};
    std::atomic<int> pushBlock{0};
    std::atomic<int> pullBlock{0};
    std::atomic<double> targetLatency{0.0};
    std::atomic<double> step{1.0};

    DelayLockedLoop pushClock;
    DelayLockedLoop targetClock;
    DelayLockedLoop pullClock;

    std::atomic<bool> active{false};
    std::atomic<bool> resetPending{false};
    std::atomic<bool> needsSync{false};
    std::atomic<bool> outputValid{false};

    std::atomic<std::int64_t> writePosition{0};
    std::atomic<std::uint32_t> slotCounter{0};
    std::atomic<std::int64_t> framesWritten{0};
    std::atomic<int> underrunCount{0};

    // Pull side only.
    std::int64_t framesRead = 0;
    double startTime = 0.0;
    StreamPosition readPosition;
    StreamPosition targetPosition;
};
} // namespace linqora::editor_core
