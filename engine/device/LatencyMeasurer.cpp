/*
 * Steps a state machine once per audio buffer: waiting runs to the deadline, then ready turns to
 * fire, which asks the caller to send the pulse. The caller must then call pulseSent, which moves
 * to listening; a loud sample leads to detected, silence to timedOut, and both return to waiting
 * for the next pulse. The done flag separates the threads: a series is set up while it is set, and
 * clearing it hands the plain fields to the audio thread.
 */
#include "engine/device/LatencyMeasurer.h"

#include <algorithm>
#include <cmath>

namespace linqora::engine_device
{
LatencyMeasurer::LatencyMeasurer(EngineRealtimeLogger* realtimeLogger, std::function<uint32_t()> millisecondCounter)
    : logger(realtimeLogger), clock(std::move(millisecondCounter))
{
    if (! clock)
        clock = [] { return juce::Time::getMillisecondCounter(); };
}

void LatencyMeasurer::push(const RealtimeLogEntry& entry) noexcept
{
    if (logger != nullptr)
        logger->push(entry);
}

bool LatencyMeasurer::deadlinePassed() const
{
    // The signed difference survives the counter's wrap: at 0xFFFFFFF0 with a deadline of 0x10 it
    // is -32, so not yet passed. Equality does not count as passed.
    return static_cast<int32_t>(clock() - deadline) > 0;
}

void LatencyMeasurer::start(uint32_t delayMs)
{
    unexpectedSignalLimit = kMaxUnexpectedSignals;
    retrying = false;
    begin(delayMs);
}

void LatencyMeasurer::retry(uint32_t delayMs)
{
    unexpectedSignalLimit = 0;
    retrying = true;
    begin(delayMs);
}

void LatencyMeasurer::begin(uint32_t delayMs)
{
    timeouts = 0;
    restarts = 0;
    unexpectedSignals = 0;
    drownedOut = false;
    numResults = 0;
    sampleCount = 0;
    result = 0;
    deadline = clock() + delayMs;
    state = waiting;
    // With numResults at 0 this clears done, and its release store publishes the fields above to
    // the audio thread, so it must stay last.
    updateDone();
}

void LatencyMeasurer::abandonRetry()
{
    if (! retrying.load() || isDone())
        return;
    state = ready;
    drownedOut = true;
    done.store(true, std::memory_order_release);
}

void LatencyMeasurer::restart()
{
    numResults = 0;
    updateDone();
    state = waiting;
    sampleCount = 0;
    result = 0;
}

void LatencyMeasurer::updateDone()
{
    // Nobody listens for changes (the device client polls the flag), and a
    // change message from the audio thread would take the message queue's
    // lock; so only the flag is updated.
    done.store(numResults >= measurementsWanted, std::memory_order_release);
}

void LatencyMeasurer::pulseSent(double pulseTimeMs, uint32_t frames)
{
    pulseTime = pulseTimeMs;
    // The pulse leaves with the current output buffer, so that buffer's frames count already. At
    // 64 frames, an answer at frame 10 of the second buffer after it gives 64 + 64 + 10 = 138.
    sampleCount = static_cast<int32_t>(frames);
    state = listening;
}

bool LatencyMeasurer::process(const float* const* inputs, uint32_t channels, uint32_t frames)
{
    channels = std::min<uint32_t>(channels, kMaxInputSlots);
    switch (state.load())
    {
    case ready:
        // Once done is set the machine rests here and asks for no more pulses.
        if (! isDone())
            state = fire;
        break;

    case waiting:
        if (deadlinePassed())
            state = ready;
        break;

    case timedOut:
        push(RealtimeLogEntry{EngineRealtimeLogger::measurementTimeout, 0, 0, RealtimeLogEntry::message});
        // The count runs over the whole series, restarts included: ten unanswered pulses are each
        // followed by another, the eleventh ends the measurement.
        if (timeouts < kMaxTimeouts)
        {
            ++timeouts;
            state = waiting;
            deadline = clock() + kPulseGapMs;
        }
        else
        {
            push(RealtimeLogEntry{EngineRealtimeLogger::measurementGivenUp, 0, 0, RealtimeLogEntry::message});
            done.store(true, std::memory_order_release);
        }
        break;

    case fire:
        break;

    case listening:
    {
        float minimum = 0.0f;
        float maximum = 0.0f;
        for (uint32_t channel = 0; channel < channels; ++channel)
            for (uint32_t frame = 0; frame < frames; ++frame)
            {
                minimum = std::min(minimum, inputs[channel][frame]);
                maximum = std::max(maximum, inputs[channel][frame]);
            }
        // A strong swing to both sides within one buffer, on whichever channels, is taken for
        // audio. A peak of 1.0 with a minimum of -0.2 still goes on to the search below.
        if (minimum <= -0.3f && maximum >= 0.99f)
        {
            push(RealtimeLogEntry{EngineRealtimeLogger::unexpectedInputSignal, 0, 0, RealtimeLogEntry::message});
            const int32_t heard = unexpectedSignals.load();
            if (heard < unexpectedSignalLimit)
            {
                begin(0);
                // begin has just zeroed this counter with the others, so the count is put back;
                // otherwise the limit would never be reached.
                unexpectedSignals = heard + 1;
            }
            else
            {
                if (! retrying)
                    push(RealtimeLogEntry{EngineRealtimeLogger::measurementGivenUp, 0, 0, RealtimeLogEntry::message});
                state = ready;
                drownedOut = true;
                done.store(true, std::memory_order_release);
            }
            return false;
        }

        for (uint32_t frame = 0; frame < frames; ++frame)
        {
            // Channels are the inner loop so that the earliest frame on any input wins, not the
            // first channel's.
            for (uint32_t channel = 0; channel < channels; ++channel)
                if (std::fabs(inputs[channel][frame]) >= 0.98f)
                {
                    result = sampleCount;
                    sampleCount = 0;
                    // The result is booked on the next call; the rest of this buffer is not
                    // examined.
                    state = detected;
                    return true;
                }
            result = 0;
            if (static_cast<double>(clock()) - pulseTime > kAnswerTimeoutMs)
                state = timedOut;
            ++sampleCount;
        }
        break;
    }

    case detected:
    {
        push(RealtimeLogEntry{numResults, 0, result, RealtimeLogEntry::latencyResult});
        if (numResults < kMeasurementsWanted)
            results[static_cast<size_t>(numResults++)] = result;
        std::sort(results.begin(), results.begin() + numResults);
        median = results[static_cast<size_t>(numResults / 2)];
        const int32_t first = results[0];
        const int32_t last = results[static_cast<size_t>(numResults - 1)];
        push(RealtimeLogEntry{first, last, last - first, RealtimeLogEntry::seriesResults});
        // With a permitted spread of 0 the results must be identical: 300, 300, 301 discards the
        // three and starts again. After ten restarts the series runs to five results whatever
        // their spread.
        if (last - first > maximumSpread)
        {
            if (restarts < kMaxRestarts)
            {
                ++restarts;
                restart();
            }
            else
            {
                push(RealtimeLogEntry{EngineRealtimeLogger::tooMuchSpread, 0, 0, RealtimeLogEntry::message});
            }
        }
        updateDone();
        state = waiting;
        deadline = clock() + kPulseGapMs;
        break;
    }

    default:
        break;
    }
    return true;
}
} // namespace linqora::engine_device
