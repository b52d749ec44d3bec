#pragma once

// A processor on a fake engine link, with a clock the test moves: the test
// plays both the host (processBlock) and the engine (fillPrivateData and
// processDeviceAudio, one engine cycle at a time), interleaved in time order.

#include "editor/core/testing/StandInModel.h"
#include "editor/core/processor/CommonAudioProcessor.h"
#include "editor/core/processor/ProcessorDeviceLink.h"
#include "editor/core/testing/ScriptedTotalRecallDevice.h"
#include "foundation/GlobalPreferences.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace linqora::editor_core::testing
{
inline const std::set<int> kPembrakTypes{33};
// Channels from the unit of the Pembrak bus set: 4 stereo and 12 mono buses.
inline constexpr int kPembrakUnitChannels = 20;

class FakeDeviceLink : public ProcessorDeviceLink, public IpcAsyncOutputStream::AsyncInterface
{
public:
    bool start() override
    {
        ++starts;
        return false;
    }
    void shutdown() override { ++shutdowns; }
    void setDeviceListener(RemoteDeviceClient::DeviceListener* l) override { listener = l; }
    bool isOpen() override { return open; }
    bool isInitialised() const override { return initialised; }
    int getBufferSize() const override
    {
        if (onBufferSizeRead)
            onBufferSizeRead();
        return bufferSize;
    }
    int getLatencySamples() const override { return latencySamples; }
    void setInputGain(float gain) override { inputGain = gain; }
    int getEngineProtocolVersion() const override { return engineProtocolVersion; }
    std::shared_ptr<LinqoraDeviceList> getDeviceList() const override { return deviceList; }
    IpcAsyncOutputStream::AsyncInterface& getAsyncInterface() override { return *this; }
    bool write(const void* data, int length) override { return onWrite ? onWrite(data, length) : true; }
    void releaseSends() override
    {
        if (onReleaseSends)
            onReleaseSends();
    }

    std::atomic<int> engineProtocolVersion{0};
    std::shared_ptr<LinqoraDeviceList> deviceList;
    std::atomic<bool> open{true};
    std::atomic<bool> initialised{true};
    std::atomic<int> bufferSize{128};
    std::atomic<int> latencySamples{0};
    std::atomic<float> inputGain{0.0f};
    std::atomic<int> starts{0};
    std::atomic<int> shutdowns{0};
    std::atomic<RemoteDeviceClient::DeviceListener*> listener{nullptr};
    // Called on the reading thread, for a test that holds a stream set-up
    // in the middle.
    std::function<void()> onBufferSizeRead;
    // The worker's writes (on its threads), and the processor's closing of
    // the sockets under them; set before the worker writes.
    std::function<bool(const void*, int)> onWrite;
    std::function<void()> onReleaseSends;
};

class FakeModel : public ProcessorModelInterface
{
public:
    void startDataObjectThreads() override { ++starts; }
    void stopDataObjectThreads() override { ++stops; }
    void reset() override { ++resets; }
    void postOpenUpdates() override { ++opens; }
    TotalRecallDevice* getTotalRecallDevice() override { return &totalRecall; }

    ScriptedTotalRecallDevice totalRecall;

    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    std::atomic<int> resets{0};
    std::atomic<int> opens{0};
};

class TestProcessor : public CommonAudioProcessor
{
public:
    using CommonAudioProcessor::CommonAudioProcessor;

    void handleHostMidiMessage(const juce::MidiMessage&) override { ++hostMidi; }
    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R", "Pre FX L", "Pre FX R"}; }
    int getTransportSyncMode() override { return syncMode; }

    int hostMidi = 0;
    int syncMode = 2;
};

struct ProcessorRig
{
    struct Options
    {
        juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3;
        juce::PluginHostType::HostType host = juce::PluginHostType::UnknownHost;
        bool auValidation = false;
        int unitBufferSize = 128;
        int unitLatency = 0;
        // Changes the stand-in's config before the processor is made.
        std::function<void(CommonAudioProcessor::Config&)> adjust;
    };

    ProcessorRig() : ProcessorRig(Options{}) {}
    explicit ProcessorRig(Options options);
    ~ProcessorRig();

    // The host's side: one block of `frames` at the clock's time.
    void hostBlock(int frames);
    // The engine's side: one cycle at the clock's time; unit channel c
    // carries levels[c] (constant), and the private area is filled.
    void engineCycle();
    // Runs both sides from now for `ms`, each on its own period, in time
    // order; the host's blocks are `hostFrames` at `hostRate`. Calls
    // `afterHostBlock` after every host block.
    void run(double ms, double hostRate, int hostFrames, const std::function<void()>& afterHostBlock = {},
             bool engineRuns = true);

    // The first open: the engine's first cycle reports its characteristics.
    void openAndStart(double hostRate, int hostFrames);

    double nowMs = 1000.0;
    std::shared_ptr<foundation::GlobalPreferences> preferences;
    FakeDeviceLink* link = nullptr;
    FakeModel* model = nullptr;
    std::unique_ptr<TestProcessor> processor;
    juce::AudioBuffer<float> hostBuffer;
    juce::MidiBuffer hostMidi;
    std::vector<float> levels;
    std::vector<std::vector<float>> unitInputs;
    std::vector<std::vector<float>> unitOutputs;
    std::vector<uint8_t> privateArea;
    int engineCycles = 0;
    double nextEngineMs = 0.0;
    double nextHostMs = 0.0;
};
} // namespace linqora::editor_core::testing
