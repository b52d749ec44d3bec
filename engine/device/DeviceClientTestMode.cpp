#include "engine/device/DeviceClientTestMode.h"

#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace linqora::engine_device
{
DeviceClientTestMode::DeviceClientTestMode(DevicePacketLink& packetLink, std::optional<uint64_t> duration,
                                           Hooks testHooks)
    : link(packetLink), durationSeconds(duration), hooks(std::move(testHooks))
{
}

void DeviceClientTestMode::start()
{
    foundation::getGlobalLogger()->info("In test mode! Will keep audio streaming running, and will start async now!");
    link.startAsync();
    for (int i = 0; i < kInitialTestPackets; ++i)
        enqueueTestPacket(false);
}

std::optional<int> DeviceClientTestMode::getDurationTimerPeriodMs() const noexcept
{
    if (! durationSeconds.has_value())
        return std::nullopt;
    constexpr uint64_t kMaxPeriodMs = 2'147'483'647;
    const uint64_t periodMs = *durationSeconds > kMaxPeriodMs / 1000 ? kMaxPeriodMs : *durationSeconds * 1000;
    return static_cast<int>(std::min(periodMs, kMaxPeriodMs));
}

uint32_t DeviceClientTestMode::nextRandomTestLength(uint64_t& state) noexcept
{
    constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
    state = (state * 0x5DEECE66Dull + 11) & kMask;
    float x = static_cast<float>(static_cast<double>(state >> 16) * (1.0 / 4294967296.0));
    x = std::min(x, 0.9999999f);
    return static_cast<uint32_t>(x * 4091.0f + 4.0f);
}

void DeviceClientTestMode::enqueueTestPacket(bool randomLength)
{
    uint32_t length = 4095;
    if (randomLength)
    {
        uint64_t state = randomState.load();
        uint64_t next = state;
        do
        {
            next = state;
            length = nextRandomTestLength(next);
        } while (! randomState.compare_exchange_weak(state, next));
    }
    std::vector<uint8_t> packet(length);
    const uint16_t sequence = testPacketCounter.fetch_add(1);
    packet[0] = 0xFF;
    packet[1] = 0xAA;
    packet[2] = static_cast<uint8_t>(sequence >> 8);
    packet[3] = static_cast<uint8_t>(sequence & 0xFF);
    for (uint32_t k = 4; k < length; ++k)
        packet[k] = static_cast<uint8_t>(k % 256);
    link.enqueueWrite(packet, DevicePacketLink::WriteTag{0, 0});
}

void DeviceClientTestMode::onAsyncWriteCompleted(const void* context)
{
    if (highPace.load() && ! DevicePacketLink::isZeroLengthWrite(context))
        enqueueTestPacket(true);
}

void DeviceClientTestMode::onPipeCheckTimer()
{
    const uint32_t tx = link.getTxCount();
    const uint32_t rx = link.getRxCount();
    const bool stopped = tx == pipeCheckTx || rx == pipeCheckRx;
    if (stopped)
        foundation::getGlobalLogger()->error("At least one pipe has stopped working. Quitting!");
    foundation::getGlobalLogger()->info("Async TX/RX count: {}/{}", tx, rx);
    pipeCheckTx = tx;
    pipeCheckRx = rx;
    if (stopped)
    {
        pipeStopped = true;
        hooks.endTest();
    }
}

void DeviceClientTestMode::onTestPaceTimer()
{
    highPace = ! highPace.load();
    foundation::getGlobalLogger()->info(highPace.load() ? "Switching to high-pace test transmission mode"
                                            : "Switching to sporadic test transmission mode");
}

void DeviceClientTestMode::onTestDurationTimer()
{
    foundation::getGlobalLogger()->info("Stopping test mode after {} seconds", durationSeconds.value_or(0));
    hooks.endTest();
}

int DeviceClientTestMode::runTestReport(uint32_t callbacks, uint32_t bufferSize) const
{
    const auto failed = failedCallbacks.load();
    if (failed > 0)
    {
        foundation::getGlobalLogger()->error("Max wait between calls to audio callback {}", maxWaitMs);
        foundation::getGlobalLogger()->error("Failed callbacks {} of {} @ buffer size {}", failed, callbacks, bufferSize);
    }
    // A stopped pipe fails the run as late callbacks do: its verdict must
    // not read as success.
    if (failed > 0 || pipeStopped)
    {
        foundation::getGlobalLogger()->error("Tests failed! Stopping everything and waiting for quit.");
        return -1;
    }
    foundation::getGlobalLogger()->debug("Max wait between calls to audio callback {}", maxWaitMs);
    foundation::getGlobalLogger()->info("Tests succeeded @ buffer size {}", bufferSize);
    return 0;
}

void DeviceClientTestMode::testModeBufferSwitch(double now, uint32_t bufferSize, uint32_t numFrames,
                                                uint32_t numOutputs, float* const* outputs) noexcept
{
    if (firstTestCallback)
    {
        firstTestCallback = false;
        previousCallbackMs = now;
        testPeriodMs = bufferSize / 48000.0 * 1000.0;
        allowedGapMs = testPeriodMs + kLongestDriverTransferMs;
        scheduleOffsetMs = now;
        testCallbacks = 0;
    }
    const double gap = now - previousCallbackMs;
    maxWaitMs = std::max(maxWaitMs, gap);
    previousCallbackMs = now;

    // Each callback is judged against the stream's own schedule, one period
    // per callback, not against the one before it: the driver hands a period
    // over while it unpacks the input transfer that completes it, so in time
    // callbacks come after gaps of up to a transfer more or less than the
    // period, and any jitter makes one gap longer and the next shorter. A
    // callback is late when it comes more than a period and the longest
    // transfer after its time on the schedule. The schedule moves to the
    // earliest callback seen, and follows a unit clock slower than ours
    // (never more than half the allowance behind the latest callback).
    const double offset = now - static_cast<double>(testCallbacks++) * testPeriodMs;
    if (offset - scheduleOffsetMs > allowedGapMs)
        failedCallbacks.fetch_add(1);
    scheduleOffsetMs = std::max(std::min(scheduleOffsetMs, offset), offset - allowedGapMs / 2.0);

    // A quiet 220 Hz tone at 48 kHz; the phase carries over between buffers.
    constexpr double kPhaseStep = 0.028797933459281923;
    for (uint32_t frame = 0; frame < numFrames; ++frame)
    {
        const auto sample = static_cast<float>(std::sin(tonePhase)) * 0.05f;
        tonePhase += kPhaseStep;
        for (uint32_t channel = 0; outputs != nullptr && channel < numOutputs; ++channel)
            if (outputs[channel] != nullptr)
                outputs[channel][frame] = sample;
    }
}
} // namespace linqora::engine_device
