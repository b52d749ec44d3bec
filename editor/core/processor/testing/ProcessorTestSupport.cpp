/*
 * Drives a processor through simulated time on one thread, with a fake link and model in place of
 * the engine. The constructor wires these up and sizes the buffers; openAndStart must come before
 * run, since it opens the link and sets when the engine and host are next due. From there run
 * advances nowMs, which the processor reads as its clock unless options.adjust replaces that hook,
 * and interleaves engine cycles with host blocks.
 */
#include "editor/core/processor/testing/ProcessorTestSupport.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/testing/StandInModel.h"

namespace linqora::editor_core::testing
{
ProcessorRig::ProcessorRig(Options options)
{
    juce::MessageManager::getInstance();
    preferences = std::make_shared<foundation::GlobalPreferences>(true, false);
    auto ownedLink = std::make_unique<FakeDeviceLink>();
    // The processor takes ownership of the link below, so this raw pointer is valid only while the
    // processor lives.
    link = ownedLink.get();
    link->bufferSize = options.unitBufferSize;
    link->latencySamples = options.unitLatency;

    CommonAudioProcessor::Config config;
    config.modelName = "Pembrak";
    config.outputBusNames = standInBusNames();
    config.stereoOutputBuses = kStandInStereoBuses;
    config.hostType.type = options.host;
    config.wrapperType = options.wrapper;
    config.auValidation = options.auValidation;
    config.modelFactory = [this](LqAsyncDataWorker&, editor_link::JobExecutor&) {
        auto owned = std::make_unique<FakeModel>();
        model = owned.get();
        return owned;
    };
    config.hooks.nowMs = [this] { return nowMs; };
    // Runs after the defaults are set, so a test can override any of them, hooks included.
    if (options.adjust)
        options.adjust(config);
    // JUCE's AudioProcessor constructor reads this type, so it is set just before construction and
    // cleared after, lest later processors inherit it.
    juce::AudioProcessor::setTypeOfNextNewPlugin(options.wrapper);
    processor = std::make_unique<TestProcessor>(std::move(config), std::make_shared<SynthPluginState>(kPembrakTypes),
                                                preferences, std::move(ownedLink));
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);

    levels.assign(kPembrakUnitChannels, 0.0f);
    unitInputs.assign(kPembrakUnitChannels, std::vector<float>(editor_link::SharedMemoryAudioData::kMaxFrames, 0.0f));
    unitOutputs.assign(12, std::vector<float>(editor_link::SharedMemoryAudioData::kMaxFrames, 0.0f));
    privateArea.assign(static_cast<size_t>(RemoteDeviceClient::kMaxPrivateDataBytes), 0);
}

// The hooks capture this rig, so the processor goes while every member they use is still alive.
ProcessorRig::~ProcessorRig() { processor.reset(); }

void ProcessorRig::hostBlock(int frames)
{
    const int channels = std::max(processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels());
    // JUCE processes in place, so the buffer needs the larger of the two channel counts.
    hostBuffer.setSize(channels, frames, false, false, true);
    hostBuffer.clear();
    // As a wrapper does: a suspended processor is not called, the host hears silence.
    const juce::ScopedLock lock(processor->getCallbackLock());
    if (processor->isSuspended())
        return;
    processor->processBlock(hostBuffer, hostMidi);
}

void ProcessorRig::engineCycle()
{
    // Must not exceed kMaxFrames, the length the unit buffers were given.
    const int frames = link->bufferSize;
    float* inputs[kPembrakUnitChannels];
    float* outputs[12];
    for (int c = 0; c < kPembrakUnitChannels; ++c)
    {
        std::fill(unitInputs[static_cast<size_t>(c)].begin(), unitInputs[static_cast<size_t>(c)].begin() + frames,
                  levels[static_cast<size_t>(c)]);
        inputs[c] = unitInputs[static_cast<size_t>(c)].data();
    }
    for (int c = 0; c < 12; ++c)
        outputs[c] = unitOutputs[static_cast<size_t>(c)].data();
    processor->fillPrivateData(privateArea.data(), static_cast<int>(privateArea.size()), frames, 4);
    processor->processDeviceAudio(inputs, kPembrakUnitChannels, outputs, 12, frames, nowMs);
    ++engineCycles;
}

void ProcessorRig::openAndStart(double hostRate, int hostFrames)
{
    processor->prepareToPlay(hostRate, hostFrames);
    link->open = true;
    processor->deviceOpened();
    processor->deviceCharacteristicsChanged();
    nextEngineMs = nowMs;
    nextHostMs = nowMs;
}

void ProcessorRig::run(double ms, double hostRate, int hostFrames, const std::function<void()>& afterHostBlock,
                       bool engineRuns)
{
    // A block due exactly at the end waits for the next run. With 480 frames at 48000 Hz, the
    // period is 10 ms: a 25 ms run from a due block plays at 0, 10 and 20, and the one at 30
    // carries over.
    const double end = nowMs + ms;
    const double enginePeriod = link->bufferSize * 1000.0 / RemoteDeviceClient::kUnitSampleRate;
    const double hostPeriod = hostFrames * 1000.0 / hostRate;
    if (! engineRuns)
        nextEngineMs = end;
    while (std::min(nextEngineMs, nextHostMs) < end)
    {
        // On a tie the engine goes first.
        if (nextEngineMs <= nextHostMs)
        {
            nowMs = nextEngineMs;
            engineCycle();
            nextEngineMs += enginePeriod;
        }
        else
        {
            nowMs = nextHostMs;
            hostBlock(hostFrames);
            if (afterHostBlock)
                afterHostBlock();
            nextHostMs += hostPeriod;
        }
    }
    nowMs = end;
    // A stopped engine resumes from here, with no backlog of missed cycles.
    if (! engineRuns)
        nextEngineMs = std::max(nextEngineMs, end);
}
} // namespace linqora::editor_core::testing
