#pragma once

// A unit on the fake USB target driven at the level of its stream engine and
// asynchronous engine: work run on the unit's workers, the workers drained or
// held up, the rings' fills, generation-3 packets as the unit sends them, and
// requests whose answers are awaited with a deadline.

#include "DriverTestSupport.h"

#include "drivers/StreamTransfers.h"
#include "drivers/UnitStreamEngine.h"
#include "platform/kmdf/Request.h"
#include "platform/kmdf/Semaphore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace linqora::driver
{
namespace testing
{
inline constexpr auto kWait = std::chrono::seconds(5);

// The fake generation-3 unit: 36 inputs, 2 outputs, 6 frames per packet, 24
// packets per 3 ms transfer, endpoints 0x81 (in) and 0x01 (out).
inline constexpr uint8_t kGen3In = 0x81;
inline constexpr uint8_t kGen3Out = 0x01;
inline constexpr uint32_t kGen3Inputs = 36;
inline constexpr uint32_t kGen3Outputs = 2;
inline constexpr uint32_t kGen3Frames = 6;

struct RingFills
{
    uint64_t idleOutput, readyOutput, busyOutput, freeInput, busyInput;
};

struct StreamUnit : UnitFixture
{
    explicit StreamUnit(int productType = 44, const std::function<void(usb::FakeUsbDevice&)>& beforeStart = {})
        : UnitFixture(optionsFor(productType), beforeStart)
    {
    }

    static usb::FakeUsbDevice::Options optionsFor(int productType)
    {
        usb::FakeUsbDevice::Options options;
        options.productType = productType;
        return options;
    }

    template <class F>
    void onAudioWorker(F&& work)
    {
        ASSERT_TRUE(context().audioWorker->runSynchronously(std::forward<F>(work)));
    }
    // Everything posted to the workers so far has run.
    void settle()
    {
        context().audioWorker->runSynchronously([] {});
        context().controlWorker->runSynchronously([] {});
    }

    bool addHold()
    {
        bool added = false;
        onAudioWorker([&] { added = addSettingsHold(engine()); });
        return added;
    }
    void removeHold()
    {
        onAudioWorker([&] { removeSettingsHold(engine()); });
    }

    RingFills fills()
    {
        auto nobody = AudioClientState::create();
        const auto record = readAudioStatistics(engine(), *nobody);
        return {record.idleOutputFill, record.readyOutputFill, record.busyOutputFill, record.freeInputFill,
                record.busyInputFill};
    }
    uint64_t statistic(StreamStatistic which) { return streamStatistic(engine(), which); }
};

// Holds a worker up until released (bounded), as a busy worker would.
class WorkerHold
{
public:
    explicit WorkerHold(DriverWorkerThread& worker)
    {
        auto* argument = new std::shared_ptr<State>(state_);
        EXPECT_TRUE(worker.post(
            [](void* p) {
                std::unique_ptr<std::shared_ptr<State>> state(static_cast<std::shared_ptr<State>*>(p));
                (*state)->running.set();
                (*state)->release.wait(kWait);
            },
            argument));
        EXPECT_TRUE(state_->running.wait(kWait));
    }
    ~WorkerHold() { release(); }
    void release() { state_->release.set(); }

private:
    struct State
    {
        kmdf::Event running;
        kmdf::Event release;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A generation-3 input transfer as the unit delivers it: every packet full of
// `frames` frames; sample (frame f, channel c) = value(f, c).
template <class Value>
void fillGen3Input(usb::Transfer& transfer, uint32_t frames, Value value)
{
    uint32_t total = 0;
    for (auto& packet : transfer.packets)
    {
        uint8_t* bytes = transfer.buffer.data() + packet.offset;
        std::memset(bytes, 0, 4);
        bytes[0] = static_cast<uint8_t>(frames);
        for (uint32_t f = 0; f < frames; ++f)
            for (uint32_t c = 0; c < kGen3Inputs; ++c)
            {
                const int32_t sample = value(f, c);
                std::memcpy(bytes + 4 + 4 * (f * kGen3Inputs + c), &sample, 4);
            }
        packet.length = 4 + frames * kGen3Inputs * 4;
        total += packet.length;
    }
    transfer.bytesTransferred = total;
}

inline void fillSilentGen3Input(usb::Transfer& transfer)
{
    fillGen3Input(transfer, kGen3Frames, [](uint32_t, uint32_t) { return 0; });
}

// A request answered later; its answer is awaited with a deadline.
struct Answer
{
    static Answer deviceControl(uint32_t code, std::vector<uint8_t> input = {}, size_t outputLength = 16)
    {
        Answer answer;
        auto done = answer.done;
        answer.request = kmdf::Request::createDeviceControl(nullptr, code, std::move(input), outputLength,
                                                            [done](kmdf::Request&) { done->set(); });
        return answer;
    }

    bool wait(std::chrono::nanoseconds timeout = kWait) const { return done->wait(timeout); }
    bool isDone() const { return done->isSet(); }
    driver_interface::CompletionRecord record() const
    {
        driver_interface::CompletionRecord r{};
        std::memcpy(&r, request->outputBuffer().data(), std::min(sizeof(r), request->outputBuffer().size()));
        return r;
    }

    kmdf::RequestPtr request;
    std::shared_ptr<kmdf::Event> done = std::make_shared<kmdf::Event>();
};
} // namespace testing
} // namespace linqora::driver
