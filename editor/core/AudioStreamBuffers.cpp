/*
 * Writes pushed blocks into one ring per channel and resamples them for a puller on another clock.
 * configure sizes the rings and leaves resetPending set; the next push starts the stream at frame
 * 0 and raises needsSync, on which pull restarts its own two clocks and waits out the warm-up.
 * After that, pull turns its time into a push position, subtracts the latency, smooths the result
 * and fixes the range and step that read uses for each channel. A clock jump on either side goes
 * back through the reset, an underrun only through the sync.
 */
#include "editor/core/AudioStreamBuffers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace linqora::editor_core
{
namespace
{
// The bandwidths the three loops settle towards, in Hz. A lower one smooths jitter more but
// follows a change of rate more slowly.
constexpr double kPushBandwidthTarget = 0.05;
constexpr double kTargetBandwidthTarget = 0.075;
constexpr double kPullBandwidthTarget = 0.05;
constexpr double kBandwidthSettling = 0.0007;
constexpr double kConfiguredBandwidth = 0.99999;
constexpr double kMinStepOverride = 0.01;
constexpr int kRingMultiple = 32; // pull blocks a ring holds at least

bool rateAccepted(double rate)
{
    // written so that NaN is refused too
    return rate >= AudioStreamBuffers::kMinRate && rate <= AudioStreamBuffers::kMaxRate;
}

// Capacities must be powers of two because positions are wrapped with capacity - 1 as a bit mask.
// 5000 gives 8192, 4096 stays 4096, and anything below 2 gives 1.
std::int64_t nextPowerOfTwo(std::int64_t n)
{
    std::int64_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

StreamPosition splitPosition(double y)
{
    // floor rather than truncation keeps the fraction non-negative for positions before the
    // stream's start: -1.25 becomes frame -2 and fraction 0.75.
    const double whole = std::floor(y);
    return {static_cast<std::int64_t>(whole), y - whole};
}

// Moves the bandwidth 0.07 % of the remaining way per call, so the loops lock quickly after
// configure and grow steadier over time. From 0.99999 towards 0.05 the first call gives about
// 0.99933; after some 1430 calls about 37 % of the distance is left.
void settleBandwidth(DelayLockedLoop& clock, double target)
{
    const double bandwidth = clock.getBandwidth();
    clock.setBandwidth(bandwidth - (bandwidth - target) * kBandwidthSettling);
}
} // namespace

AudioStreamBuffers::AudioStreamBuffers(double warmupSeconds)
    : warmup(warmupSeconds),
      rings(std::make_unique<float[]>(static_cast<std::size_t>(kMaxChannels) * kRingSamples))
{
    // Only the real taps are filled. The padding columns keep the zeros of their initialiser, so
    // they add nothing to the four-wide sums.
    for (int p = 0; p < kResamplerPhases; ++p)
        for (int j = 0; j < kResamplerTaps; ++j)
        {
            firstRows[p][j] = static_cast<float>(kResamplerKernel[p][j][0]);
            secondRows[p][j] = static_cast<float>(kResamplerKernel[p][j][1]);
        }
}

AudioStreamBuffers::~AudioStreamBuffers() = default;

// Rings lie kRingSamples apart whatever the capacity, so a change of capacity moves no ring. Only
// the first getCapacity() samples of each are in use.
const float* AudioStreamBuffers::getRing(int channel) const
{
    if (channel < 0 || channel >= kMaxChannels)
        return nullptr;
    return rings.get() + static_cast<std::size_t>(channel) * kRingSamples;
}

double AudioStreamBuffers::configure(double newPushRate, int newPushBlock, double newPullRate, int newPullBlock,
                                     int latencyPercent, double stepOverride)
{
    // Cleared before the checks, so a refused configuration leaves the object inactive instead of
    // running on with the former settings.
    framesWritten.store(0, std::memory_order_relaxed);
    active.store(false, std::memory_order_seq_cst);

    // A push rate of 0 would make the step 0 and the latency NaN: both rates
    // have the same bounds.
    if (!rateAccepted(newPullRate) || !rateAccepted(newPushRate))
        return std::numeric_limits<double>::infinity();
    if (newPushBlock < 1 || newPullBlock < 1)
        return 0.0;

    // An override closer to zero than 0.01, such as 0, means the ratio of the rates. The step
    // chosen here serves the first block after a sync; pull then replaces it with the measured
    // one.
    const double newStep = std::abs(stepOverride) >= kMinStepOverride ? stepOverride : newPushRate / newPullRate;
    // Twice the duration of one push and one pull block, in push frames, scaled by the percentage.
    // Two blocks of 64 at 48 kHz and 100 % give 256 frames.
    const double latency = (newPushBlock / newPushRate + newPullBlock / newPullRate) * 2.0 * newPushRate
                           * latencyPercent / 100.0;

    // A ring holds at least 32 pull blocks (capacity only grows), and at least
    // what lies between the oldest sample a pull may still read and the end
    // of the newest push: the target latency, one push block, one pull block
    // in push frames and the kernel's reach. A push block far larger than the
    // pull block would otherwise put the writer more than a ring ahead.
    const std::int64_t current = capacity.load(std::memory_order_relaxed);
    std::int64_t wanted = current;
    // A pull block of 64 asks for 2048, which the initial 4096 already covers; one of 512 raises
    // the capacity to 16384. Above 8192 the ring's full size is the limit, and the ring then holds
    // fewer than 32 blocks.
    const std::int64_t byPullBlock = static_cast<std::int64_t>(kRingMultiple) * newPullBlock;
    if (current < byPullBlock)
        wanted = std::min<std::int64_t>(nextPowerOfTwo(byPullBlock), kRingSamples);
    const double needed =
        std::max(latency, 0.0) + newPushBlock + newPullBlock * std::abs(newStep) + kCapacitySlack;
    // Written as a negation so that a NaN would be refused as well. An infinite step override ends
    // here too, before the conversion to an integer below.
    if (!(needed <= kRingSamples))
        return 0.0;
    wanted = std::max(wanted, nextPowerOfTwo(static_cast<std::int64_t>(std::ceil(needed))));

    pushRate.store(newPushRate, std::memory_order_relaxed);
    pullRate.store(newPullRate, std::memory_order_relaxed);
    step.store(newStep, std::memory_order_relaxed);
    pushBlock.store(newPushBlock, std::memory_order_relaxed);
    pullBlock.store(newPullBlock, std::memory_order_relaxed);
    targetLatency.store(latency, std::memory_order_relaxed);

    capacity.store(static_cast<int>(wanted), std::memory_order_relaxed);
    std::memset(rings.get(), 0, sizeof(float) * static_cast<std::size_t>(kMaxChannels) * kRingSamples);

    // The stream itself is not restarted here: the next push does that on its own thread, and pull
    // answers kResetPending until then.
    resetPending.store(true, std::memory_order_relaxed);
    underrunCount.store(0, std::memory_order_relaxed);
    pushClock.setBandwidth(kConfiguredBandwidth);
    targetClock.setBandwidth(kConfiguredBandwidth);
    pullClock.setBandwidth(kConfiguredBandwidth);
    // Stored last, so that a thread that sees active set also sees the settings and the cleared
    // rings.
    active.store(true, std::memory_order_seq_cst);
    return latency;
}

int AudioStreamBuffers::push(double timeMs, const float* const* channels, int channelCount, int frames)
{
    if (!active.load(std::memory_order_acquire))
        return kPushNotActive;
    const int cap = capacity.load(std::memory_order_relaxed);
    if (frames < 1 || frames > cap)
        return kPushNotActive;

    // Starts a new stream. The old timing slots are emptied and the counter set to 0, so
    // pushPositionAt cannot pair a slot of the former stream with one of the new.
    if (resetPending.load(std::memory_order_acquire))
    {
        for (auto& slot : slots)
            slot.publish(TimingSlot{});
        writePosition.store(0, std::memory_order_release);
        slotCounter.store(0, std::memory_order_release);
        pushClock.reset(pushRate.load(std::memory_order_relaxed), pushBlock.load(std::memory_order_relaxed));
        resetPending.store(false, std::memory_order_release);
        needsSync.store(true, std::memory_order_release);
    }

    const double t = pushClock.update(timeMs * 0.001, frames);
    // The late block is dropped, not written: its time no longer fits the line of the earlier
    // blocks. The next push starts again at frame 0 and raises needsSync itself.
    if (pushClock.hasJumped())
    {
        resetPending.store(true, std::memory_order_release);
        needsSync.store(false, std::memory_order_release);
        return kPushClockJumped;
    }

    const std::int64_t position = writePosition.load(std::memory_order_relaxed);
    const int mask = cap - 1;
    const int start = static_cast<int>(position & mask);
    // A block that passes the ring's end is copied in two parts. With a capacity of 4096, position
    // 4000 and 256 frames, 96 go to the end and 160 to the start.
    const int first = std::min(frames, cap - start);
    const int count = std::clamp(channelCount, 0, kMaxChannels);
    for (int i = 0; i < count; ++i)
    {
        float* ring = ringOf(i);
        const float* source = channels != nullptr ? channels[i] : nullptr;
        // A missing channel is written as silence; otherwise the reader would hear what the ring
        // held one round earlier.
        if (source == nullptr)
        {
            std::memset(ring + start, 0, sizeof(float) * static_cast<std::size_t>(first));
            std::memset(ring, 0, sizeof(float) * static_cast<std::size_t>(frames - first));
            continue;
        }
        std::memcpy(ring + start, source, sizeof(float) * static_cast<std::size_t>(first));
        std::memcpy(ring, source + first, sizeof(float) * static_cast<std::size_t>(frames - first));
    }

    // The slot is published after the copy and with the position after the
    // block, as the push clock counts it: at time t the block is written.
    // Both branches of pushPositionAt then agree.
    const std::int64_t end = position + frames;
    const std::uint32_t counter = slotCounter.load(std::memory_order_relaxed);
    slots[counter % kTimingSlots].publish(TimingSlot{t, end});
    slotCounter.store(counter + 1, std::memory_order_release);
    // The release pairs with the acquire in pull: whoever sees the new position also sees the
    // samples before it.
    writePosition.store(end, std::memory_order_release);
    framesWritten.fetch_add(frames, std::memory_order_relaxed);
    return kPushed;
}

// Searches the slot pairs from the newest back for the one that encloses tp and interpolates
// between its two positions. A time after the newest slot, or one that no pair encloses, is
// answered from the push clock's line.
StreamPosition AudioStreamBuffers::pushPositionAt(double tp)
{
    StreamPosition w;
    if (tp > 0.0)
    {
        const std::uint32_t counter = slotCounter.load(std::memory_order_acquire);
        // Only pairs of slots published since the last reset, and never a pair
        // whose older slot the ring has already reused.
        const std::int64_t pairs = std::min<std::int64_t>(static_cast<std::int64_t>(counter) - 1, kTimingSlots - 1);
        for (std::int64_t k = 0; k < pairs; ++k)
        {
            auto& newerBox = slots[(counter - k - 1) % kTimingSlots];
            auto& olderBox = slots[(counter - k - 2) % kTimingSlots];
            newerBox.refresh();
            olderBox.refresh();
            const TimingSlot newer = newerBox.current();
            const TimingSlot older = olderBox.current();
            if (tp > newer.time)
            {
                w = pushClock.positionAt(tp);
                break;
            }
            if (tp >= older.time)
            {
                const double span = newer.time - older.time;
                if (span <= 0.0)
                {
                    w = {newer.writePosition, 0.0};
                    break;
                }
                // With slots at 1.000 s for frame 4800 and 1.010 s for frame 5280, a tp of 1.0025
                // s gives x = 120 and so frame 4920.
                const double x = static_cast<double>(newer.writePosition - older.writePosition) * (tp - older.time) / span;
                const double whole = std::floor(x);
                w = {older.writePosition + static_cast<std::int64_t>(whole), x - whole};
                break;
            }
        }
    }
    // Position (0, 0) doubles as the mark for nothing found, so a genuine hit on it is also
    // answered by the clock.
    if (w.frame == 0 && w.fraction == 0.0)
        w = pushClock.positionAt(tp);
    return w;
}

int AudioStreamBuffers::pull(double timeMs, int frames)
{
    // Withdrawn first, so that after each early return below read delivers silence instead of the
    // previous block again.
    outputValid.store(false, std::memory_order_relaxed);
    if (framesWritten.load(std::memory_order_relaxed) <= 0)
        return kNothingPushed;
    if (!active.load(std::memory_order_acquire))
        return kPullNotActive;
    if (resetPending.load(std::memory_order_acquire))
        return kResetPending;

    const double t = timeMs * 0.001;
    const double rate = pullRate.load(std::memory_order_relaxed);
    const int block = pullBlock.load(std::memory_order_relaxed);
    if (needsSync.load(std::memory_order_acquire))
    {
        readPosition = {};
        targetPosition = {};
        framesRead = 0;
        pullClock.reset(rate, block);
        targetClock.reset(rate, block);
        startTime = t;
        needsSync.store(false, std::memory_order_release);
    }
    // The clocks are not updated during the warm-up; their first update, which anchors them, comes
    // with the first pull after it.
    if (t < startTime + warmup)
        return kWarmingUp;

    const double tp = pullClock.update(t, frames);
    if (pullClock.hasJumped())
    {
        resetPending.store(true, std::memory_order_release);
        return kPullClockJumped;
    }

    const StreamPosition w = pushPositionAt(tp);

    // Each block starts exactly where the last one ended, so the output has no gap or repeat at
    // block borders.
    readPosition = targetPosition;
    const double inRate = pushRate.load(std::memory_order_relaxed);
    // The loop filters times, so the position goes in as seconds of the push stream and comes back
    // as frames. This smooths the jitter left in the measured write position.
    const double y = targetClock.update((w.asDouble() - targetLatency.load(std::memory_order_relaxed)) / inRate, frames)
                     * inRate;
    targetPosition = splitPosition(y);

    double currentStep = step.load(std::memory_order_relaxed);
    // After a sync there is no previous end to start from, so the start is reckoned back from the
    // target. Target 1000.25, 64 frames and step 1 give x = -63.75, hence frame 936 and fraction
    // 0.25.
    if (framesRead == 0)
    {
        const double x = targetPosition.fraction - frames * currentStep;
        const double whole = std::floor(x);
        readPosition = {targetPosition.frame + static_cast<std::int64_t>(whole), x - whole};
    }
    if (frames > 0)
    {
        // The step that makes the block end on the target: a distance of 64.032 over 64 frames
        // gives 1.0005. Drift is thus absorbed as a slight change of speed. Frames and fractions
        // are subtracted separately to keep precision at large frame counts.
        currentStep = (static_cast<double>(targetPosition.frame - readPosition.frame)
                       + (targetPosition.fraction - readPosition.fraction))
                      / frames;
        step.store(currentStep, std::memory_order_relaxed);
    }

    settleBandwidth(pushClock, kPushBandwidthTarget);
    settleBandwidth(targetClock, kTargetBandwidthTarget);
    settleBandwidth(pullClock, kPullBandwidthTarget);

    framesRead += frames;

    // The margin leaves room for the taps that reach past the read position. With 5000 frames
    // written, a target of 4967 is ready and 4968 is an underrun.
    if (targetPosition.frame + kReadMargin < writePosition.load(std::memory_order_acquire))
    {
        outputValid.store(true, std::memory_order_relaxed);
        return kPullReady;
    }
    underrunCount.fetch_add(1, std::memory_order_relaxed);
    // The next pull restarts the pull side's clocks and warm-up; the push side and its stream
    // carry on.
    needsSync.store(true, std::memory_order_release);
    return kUnderrun;
}

void AudioStreamBuffers::read(int channel, float* out, int count)
{
    if (out == nullptr || count <= 0)
        return;
    if (!outputValid.load(std::memory_order_relaxed) || channel < 0 || channel >= kMaxChannels)
    {
        std::fill(out, out + count, 0.0f);
        return;
    }
    // Frames before the stream's first one are silence: after a reset the
    // ring there still holds the previous stream, and the first blocks of a
    // fresh stream read back that far (the target latency reaches beyond the
    // warm-up).
    resampleFrom(out, ringOf(channel), count, readPosition, step.load(std::memory_order_relaxed), 1.0, 0);
}

void AudioStreamBuffers::resample(float* out, const float* ring, int count, StreamPosition start, double stepSize,
                                  double gain) const
{
    // The lowest possible first frame switches the silence rule off. The ring passed in must hold
    // getCapacity() samples, because indices wrap at that size.
    resampleFrom(out, ring, count, start, stepSize, gain, std::numeric_limits<std::int64_t>::min());
}

void AudioStreamBuffers::resampleFrom(float* out, const float* ring, int count, StreamPosition start,
                                      double stepSize, double gain, std::int64_t firstFrame) const
{
    if (std::isnan(start.fraction) || !std::isfinite(stepSize) || out == nullptr || ring == nullptr)
        return;
    const int cap = capacity.load(std::memory_order_relaxed);
    const std::int64_t mask = cap - 1;
    std::int64_t i = start.frame;
    double f = start.fraction;
    alignas(32) float window[kResamplerPaddedTaps]{};
    for (int k = 0; k < count; ++k)
    {
        // The mask also wraps negative frames correctly: with a capacity of 4096, frame -1 lands
        // on index 4095.
        const std::int64_t first = (i - kResamplerTapsBefore) & mask;
        if (i - kResamplerTapsBefore < firstFrame)
            for (int j = 0; j < kResamplerTaps; ++j)
                window[j] = i - kResamplerTapsBefore + j < firstFrame ? 0.0f : ring[(first + j) & mask];
        else if (first + kResamplerTaps <= cap)
            std::memcpy(window, ring + first, sizeof(float) * kResamplerTaps);
        else
            for (int j = 0; j < kResamplerTaps; ++j)
                window[j] = ring[(first + j) & mask];

        const double scaled = kResamplerPhases * f;
        int phase = static_cast<int>(scaled);
        // A fraction can round up to exactly 1.0, as when a tiny negative position is split. The
        // phase would then be one past the last row; clamped, it uses the last row with w = 1.
        phase = std::clamp(phase, 0, kResamplerPhases - 1);
        const double w = scaled - phase;

        // Four lanes, so that the sums vectorise without reassociation.
        float a[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float b[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const float* rowA = firstRows[phase];
        const float* rowB = secondRows[phase];
        for (int j = 0; j < kResamplerPaddedTaps; j += 4)
            for (int lane = 0; lane < 4; ++lane)
            {
                a[lane] += window[j + lane] * rowA[j + lane];
                b[lane] += window[j + lane] * rowB[j + lane];
            }
        const float sA = (a[0] + a[1]) + (a[2] + a[3]);
        const float sB = (b[0] + b[1]) + (b[2] + b[3]);
        // Blends the two sums linearly by the place within the phase. With 32 phases a fraction of
        // 0.4 gives 12.8, so phase 12 and w = 0.8.
        out[k] = static_cast<float>(gain * (kResamplerGain * (1.0 - w) * sA + kResamplerGain * w * sB));

        // floor also serves negative steps: fraction 0.2 with step -0.5 moves one frame back and
        // leaves 0.7.
        const double advance = std::floor(f + stepSize);
        i += static_cast<std::int64_t>(advance);
        f = f + stepSize - advance;
    }
}

// Goes through time: the push clock's line turns the frame into a time, and the pull clock turns
// that into its own frame, dropping the fraction. Without a usable push snapshot the time stays 0.
std::int64_t AudioStreamBuffers::pullFrameForPushFrame(std::int64_t n)
{
    const DelayLockedLoop::Snapshot& s = pushClock.snapshot();
    double time = 0.0;
    const double frames = static_cast<double>(s.nNext - s.nStart);
    if (s.valid && std::abs(frames) >= 1e-6)
        time = s.tStart + static_cast<double>(n - s.nStart) * (s.tNext - s.tStart) / frames;
    return pullClock.positionAt(time).frame;
}
} // namespace linqora::editor_core
