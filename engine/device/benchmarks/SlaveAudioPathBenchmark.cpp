// The slave's cost per audio buffer: the driver's buffer into the shared
// block, the editor's answer (a copy of the inputs, played here in the same
// thread) and back to the driver, after the latency measurement has ended.

#include "engine/device/LinqoraDeviceClient.h"
#include "engine/device/testsupport/PacketLinkFakes.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace linqora::engine_device
{
using namespace link_testing;

namespace
{
constexpr uint64_t kUid = 0x42;

// Accepts every call at once and drops the client pointer, so no master traffic or callback adds
// to the measured cost.
class Master : public SlaveMasterCommunicationIfc
{
public:
    void setClient(Client*) override {}
    bool connect(const juce::String&, int, int) override { return true; }
    bool sendDeviceAttached(uint64_t) override { return true; }
    bool sendLinqoraProtocolVersion(uint64_t, uint16_t) override { return true; }
    bool sendNumberOfClients(uint64_t, uint16_t, uint16_t) override { return true; }
    bool sendDeviceOsVersion(uint64_t, uint32_t, const juce::String&) override { return true; }
    bool sendDeviceName(uint64_t, const juce::String&) override { return true; }
    bool sendSlaveProcessStatus(uint64_t, int32_t) override { return true; }
    bool sendIpcProtocolVersion() override { return true; }
    bool sendHeartbeat(uint64_t) override { return true; }
};

// Offers one unit under the UID the client is made for. The listener is ignored, so this manager
// reports no arrivals or removals; the unit is found only by asking. getDeviceInfo fills in the
// UID alone.
class Manager : public DeviceManagerIfc
{
public:
    void setListener(Listener*) override {}
    void start() override {}
    void stop() override {}
    uint32_t getNumDevices() override { return 1; }
    std::optional<DeviceId> getDeviceId(uint32_t) override { return reinterpret_cast<DeviceId>(uintptr_t{0x100}); }
    bool getDeviceInfo(uint32_t, DeviceInfo& info) override
    {
        info.uid = kUid;
        return true;
    }
    void refresh() override {}
    std::unique_ptr<DeviceDriverIfc> createDeviceDriver(DeviceId) override { return std::make_unique<FakeDriver>(); }
};

// The editor's side, answering at once with its inputs.
class EchoBlock : public SharedAudioBlockIfc
{
public:
    std::unique_ptr<editor_link::SharedMemoryAudioData> data = std::make_unique<editor_link::SharedMemoryAudioData>();
    editor_link::SharedMemoryAudioData* getData() override { return data.get(); }
    void signalInputAvailable() override {}
    bool waitForOutputAvailable() override
    {
        // Channel n of the output is input n, for as many channels as go to the device; inputs
        // beyond that number are not read. The wait returns at once because no other thread takes
        // part.
        auto& b = *data;
        for (int ch = 0; ch < b.numChannelsToDevice; ++ch)
            std::memcpy(b.outputChannels[ch], b.inputChannels[ch], b.numFrames * sizeof(float));
        return true;
    }
    void abortOutputWait() override {}
    bool resetAbortFlags() override { return false; }
    void drainSemaphores() override {}
};

void bufferSwitch(benchmark::State& state)
{
    // The benchmark argument is the buffer size in frames.
    const auto frames = static_cast<uint32_t>(state.range(0));
    constexpr uint32_t kInputs = 42;
    constexpr uint32_t kOutputs = 12;
    // Declared before the client so that JUCE is still initialised while the client is destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    // ms and block are captured by reference in the hooks below, so they must be declared before
    // the client and outlive it.
    uint32_t ms = 1000;
    EchoBlock* block = nullptr;
    LinqoraDeviceClient client(kUid, 11, 46010, false, std::nullopt, static_cast<int32_t>(frames), 5000, nullptr,
                               nullptr, nullptr, std::make_unique<Manager>(), std::make_unique<Master>(), "bench",
                               LinqoraDeviceClient::Hooks{{}, {},
                                                          [&](const std::string&) {
                                                              auto made = std::make_unique<EchoBlock>();
                                                              // The client gets ownership of the block; this plain
                                                              // pointer is only for reaching its data later, and
                                                              // it stays null until the hook has run.
                                                              block = made.get();
                                                              return made;
                                                          },
                                                          [&] { return ms; }, {}, {}});
    client.start();

    std::vector<std::vector<float>> in(kInputs, std::vector<float>(frames, 0.25f));
    std::vector<std::vector<float>> out(kOutputs, std::vector<float>(frames));
    // These hold the addresses of the inner vectors' samples, so in and out must not be resized
    // from here on.
    std::vector<const float*> inPtr;
    std::vector<float*> outPtr;
    for (auto& c : in)
        inPtr.push_back(c.data());
    for (auto& c : out)
        outPtr.push_back(c.data());
    uint8_t fromBytes[2048] = {};
    uint8_t toBytes[2048] = {};
    const PrivateDataInfo from{fromBytes, 2048};
    // Points at toBytes, which lets the loop below read what the client wrote straight from the
    // array.
    PrivateDataInfo to{toBytes, 2048};

    // Let the measurement end: the unit answers every pulse after 200 samples.
    int64_t answerAt = -1;
    while (! client.getLatencyMeasurer().isDone())
    {
        // Refilling the channel wipes a 1.0 left by the previous buffer, so a pulse appears in one
        // buffer only.
        std::fill(in[0].begin(), in[0].end(), 0.25f);
        if (answerAt >= 0 && answerAt < frames)
            in[0][static_cast<size_t>(answerAt)] = 1.0f;
        answerAt -= frames;
        client.onIoBufferSwitch(frames, kInputs, inPtr.data(), kOutputs, outPtr.data(), 0, from, to);
        if (toBytes[0] == 0xEC && toBytes[1] == 0x40)
            answerAt = 200 - static_cast<int64_t>(frames);
        // The client's clock is this variable, moved 2 per buffer, so the measurement does not
        // depend on real time. It stands still during the timed loop.
        ms += 2;
    }
    // The last buffer may have carried a pulse; the timed loop should see constant input.
    std::fill(in[0].begin(), in[0].end(), 0.25f);
    // Reads through block, so the hook must have made the shared block by now.
    editor_link::storeClientPresent(*block->data, 1);
    client.startAudioStreaming();

    // Only this loop is timed; the setup and the latency measurement above are not counted.
    for (auto _ : state)
    {
        client.onIoBufferSwitch(frames, kInputs, inPtr.data(), kOutputs, outPtr.data(), 0, from, to);
        // Keeps the compiler from dropping the output as unused.
        benchmark::DoNotOptimize(outPtr[0][0]);
    }
    // One item is one buffer, so the reported item rate is buffers per second.
    state.SetItemsProcessed(state.iterations());
    state.counters["frames"] = frames;
}
} // namespace

BENCHMARK(bufferSwitch)->Arg(64)->Arg(256);
} // namespace linqora::engine_device
