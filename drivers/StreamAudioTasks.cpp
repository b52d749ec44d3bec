// The stream's tasks: start ("StartAudioTask"), stop ("StopAudioTask") and
// the generation-1 settings change ("SetNewLQ1SettingsTask"). Each finishes
// within its run, on the unit's audio worker.
#include "drivers/StreamTask.h"

#include "drivers/StreamPipeline.h"
#include "drivers/UnitStreamEngine.h"
#include "drivers/UsbTransport.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"

#include <array>

namespace linqora::driver
{
namespace
{
// finished_ means that the attempt ended, not that the stream runs: runFirstTask removes the task
// either way and goes on to the next.
class StartAudioTask final : public StreamTask
{
public:
    const char* name() const override { return "StartAudioTask"; }
    void run(UnitStreamEngine& engine) override
    {
        // A failure leaves the stream stopped; its clients see no callbacks.
        startStreamPipeline(engine);
        finished_ = true;
    }
    bool isFinished() const override { return finished_; }

private:
    bool finished_ = false;
};

class StopAudioTask final : public StreamTask
{
public:
    // The event is borrowed and may be null; it must outlive the task, because run sets it through
    // this pointer.
    explicit StopAudioTask(linqora::kmdf::Event* stopped) : stopped_(stopped) {}
    const char* name() const override { return "StopAudioTask"; }
    void run(UnitStreamEngine& engine) override
    {
        stopStreamPipeline(engine);
        if (stopped_ != nullptr)
            stopped_->set();
        finished_ = true;
    }
    bool isFinished() const override { return finished_; }

private:
    linqora::kmdf::Event* stopped_;
    bool finished_ = false;
};

constexpr uint32_t kControlTimeoutMs = 5000;

class StreamSettingsTask final : public StreamTask
{
public:
    StreamSettingsTask(const StreamSettings& settings, std::unique_ptr<ParkedRequest> parked)
        : settings_(settings), parked_(std::move(parked))
    {
    }
    // A task dropped before it ran answers its request {1, 0} (ParkedRequest).
    ~StreamSettingsTask() override = default;

    const char* name() const override { return "SetNewLQ1SettingsTask"; }
    void run(UnitStreamEngine& engine) override
    {
        // The engine takes the settings first, since the repeat below reads its maps and depths
        // from the engine and not from settings_.
        const bool applied = applyStreamSettings(engine, settings_);
        if (applied)
            repeatToNewerFirmware(engine);
        else
            foundation::getGlobalLogger()->error("driver: the new stream settings could not be applied");
        // The record depends on applyStreamSettings alone: refused interface requests still answer
        // Success. If the sender has cancelled meanwhile, answer returns false and there is
        // nothing left to do.
        if (parked_)
            parked_->answer(applied ? driver_interface::CompletionRecord::Success : driver_interface::CompletionRecord::Failed);
        parked_.reset();
        finished_ = true;
    }
    bool isFinished() const override { return finished_; }

private:
    // Firmware that takes stream settings at all also takes them on its
    // interface requests; what it answers does not change the outcome.
    void repeatToNewerFirmware(UnitStreamEngine& engine) const
    {
        // An oldest version of 0 rules the product out whatever its firmware. Otherwise the bound
        // is inclusive: with an oldest of 120, a unit at 119 is skipped and one at 120 gets the
        // requests.
        const uint32_t oldest = foundation::streamSettingsOsVersionOf(static_cast<int>(engine.productType));
        const bool newer = oldest != 0 && engine.osVersion >= oldest;
        if (!newer || engine.transport == nullptr)
            return;
        UsbTransport& transport = *engine.transport;
        auto send = [&transport](uint8_t request, uint16_t value, uint16_t index, std::span<uint8_t> data) {
            // A short transfer counts as a refusal: a map must move all 8 bytes, a request without
            // data exactly 0.
            const auto result = transport.vendorControlTransfer(0x41, request, value, index, data, kControlTimeoutMs);
            return result.ok && result.bytesTransferred == data.size();
        };
        ChannelMap inMap = engine.inChannelMap;
        ChannelMap outMap = engine.outChannelMap;
        // Index 0 carries the input side and index 1 the output side, each as request 2 with 16,
        // request 3 with the map, then request 2 with the engine's depth; a 24-bit input sends 16,
        // map, 24. The chain stops at the first refusal and leaves the later requests unsent.
        const bool done = send(2, 16, 0, {}) && send(3, 0, 0, inMap)
                          && send(2, static_cast<uint16_t>(engine.inBitDepth), 0, {}) && send(2, 16, 1, {})
                          && send(3, 0, 1, outMap) && send(2, static_cast<uint16_t>(engine.outBitDepth), 1, {});
        if (!done)
            foundation::getGlobalLogger()->warn("driver: the unit did not take the stream settings on its interfaces");
    }

    StreamSettings settings_;
    std::unique_ptr<ParkedRequest> parked_;
    bool finished_ = false;
};
} // namespace

std::unique_ptr<StreamTask> makeStartAudioTask() { return std::make_unique<StartAudioTask>(); }

std::unique_ptr<StreamTask> makeStopAudioTask(linqora::kmdf::Event* stopped)
{
    return std::make_unique<StopAudioTask>(stopped);
}

std::unique_ptr<StreamTask> makeStreamSettingsTask(const StreamSettings& settings,
                                                   std::unique_ptr<ParkedRequest> parked)
{
    // If this allocation throws, parked still owns the request and its destructor answers it as
    // failed.
    return std::make_unique<StreamSettingsTask>(settings, std::move(parked));
}
} // namespace linqora::driver
