#pragma once

// The processor base of the Solvenar family: the editor core's common
// processor as an effects unit. The host's one input pair ("Sidechain 1/2",
// in every host) goes to the unit's channels 3 and 4 through an input trim
// and, in the mid/side modes, a mid/side encoding; the unit's channels 3 and
// 4 come back on "FX Return" (decoded again), and in the standalone program
// its channels 1 and 2 on "Input". No MIDI either way. Opening the unit
// restores the saved image of the preset first and reads what it did not
// restore; closing it captures the image. The unit's realtime frames are cut
// out of its private data by a decoder the model gives its frame type.
//
// Threads: processSidechainBus and processOutputBus on the host's audio
// thread (they read the trim and mode atomics, allocate nothing and take no
// lock); plug-in state changes on the message thread; opening and closing on
// the remote client's threads; the frames on "PrivateDataDecoder".

#include "editor/core/processor/CommonAudioProcessor.h"
#include "editor/core/processor/PrivateDataDecoder.h"
#include "editor/core/processor/ProcessorModelInterface.h"
#include "editor/core/processor/RealtimeModulationStates.h"
#include "models/solvenar/model/bases/RealtimeScales.h"
#include "models/solvenar/model/bases/SolvenarPluginStateBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace linqora::solvenar
{
// The model's device interface as the processor base sees it.
class SolvenarModelInterface : public editor_core::ProcessorModelInterface
{
public:
    // The reads of an open: the preset unless its image was restored, then
    // the settings, then the list of stored presets.
    virtual void postOpenReads(bool presetRestored) = 0;
    void postOpenUpdates() override { postOpenReads(false); }
};

// The model's frame decoder, whatever its frame type.
class FrameDecoding
{
public:
    virtual ~FrameDecoding() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    // One pass over what is queued (a test's, with the thread not started).
    virtual void decodePass() = 0;
};

template <typename Frame>
class FrameDecoder final : public FrameDecoding
{
public:
    using Decoder = editor_core::PrivateDataDecoder<Frame, editor_core::CommonAudioProcessor::kPrivateDataQueueBytes + 1>;

    FrameDecoder(typename Decoder::Queue& queue, typename Decoder::Callback callback)
        : decoder(queue, std::move(callback))
    {
    }
    void start() override { decoder.start(); }
    void stop() override { decoder.stop(); }
    void decodePass() override { decoder.decodePass(); }

private:
    Decoder decoder;
};

class SolvenarProcessorBase : public editor_core::CommonAudioProcessor
{
public:
    static constexpr int kTransportSyncMode = 2;
    // The unit's channel (0-based) that the host's input pair starts on.
    static constexpr int kSendUnitChannel = 2;
    static constexpr int kReturnUnitChannel = 2;
    static constexpr int kInputUnitChannel = 0;
    // Channel modes: 0 stereo, 1 mid/side with the effect on both, 2 on
    // the mid only, 3 on the side only.
    static constexpr int kStereoMode = 0;
    static constexpr int kMidOnlyMode = 2;
    static constexpr int kSideOnlyMode = 3;
    // The unit reports the modulation of 48 slots; the panels read them on
    // a 33 ms timer.
    static constexpr int kModulationSlots = RealtimeScales::kModulationSlots;
    static constexpr int kModulationTimerMs = 33;
    // The realtime traces: 16-bit full scale, and their sample group and bus.
    static constexpr float kFullScale = RealtimeScales::kFullScale;
    static constexpr int kTraceGroup = 2;
    static constexpr int kTraceBus = 0;

    // The family's buses over a model's config: "FX Return" (and "Input" in
    // the standalone program), the one input pair, no MIDI; unless the
    // config has one, the recorder of what the unit streams, one file a bus.
    static Config solvenarConfig(Config config, const juce::String& modelName);
    // The same with the model's device interface made over the worker and
    // the job executor.
    template <typename Interface>
    static Config solvenarConfigFor(Config config, const juce::String& modelName)
    {
        config = solvenarConfig(std::move(config), modelName);
        config.modelFactory = [](editor_core::LqAsyncDataWorker& worker, editor_link::JobExecutor& jobs) {
            return std::make_unique<Interface>(worker, jobs);
        };
        return config;
    }
    // The effect-channel setting a channel mode asks the unit for: 1 for
    // the mid only, 2 for the side only, else 0.
    static int effectChannelsFor(int channelMode);

    // The plug-in state must be the family's and the config's model
    // factory must make a SolvenarModelInterface; one that is also the
    // TotalRecallImages is attached to the state until shutDown.
    SolvenarProcessorBase(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                          std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                          std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink);
    ~SolvenarProcessorBase() override;

    // CommonAudioProcessor's model hooks.
    void handleHostMidiMessage(const juce::MidiMessage&) override {}
    juce::StringArray getDeviceChannelNames() override { return {"FX Send L", "FX Send R"}; }
    // Every channel times the trim; then, in a mid/side mode and with two
    // channels or more, channels 0 and 1 become (L + R) / 2 and (L - R) / 2.
    void processSidechainBus(juce::AudioBuffer<float>& buffer) override;
    // In a mid/side mode and with two channels or more, channels 0 and 1
    // become mid + side and mid - side.
    void processOutputBus(juce::AudioBuffer<float>& buffer) override;
    int getTransportSyncMode() override { return kTransportSyncMode; }

    // Restore, then the data-object threads and the reads (no preset read
    // when this opening restored it).
    void deviceOpened() override;
    // Capture, then the editor core's close.
    void deviceClosed() override;
    // The trim gain and the channel mode follow the plug-in state.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    float getTrimGain() const noexcept { return trimGain.load(); }
    bool isMidSide() const noexcept { return midSide.load(); }
    // Whether the last opening sent the saved preset to the unit.
    bool isPresetRestored() const noexcept { return presetRestored.load(); }
    SolvenarPluginStateBase& getSolvenarState() const noexcept { return *solvenarState; }
    FrameDecoding* getFrameDecoder() const noexcept { return frameDecoder.get(); }
    editor_core::RealtimeModulationStates& getModulationStates() noexcept { return modulation; }

protected:
    // Sends the effect-channel setting of a new channel mode (message
    // thread): Setting_FxActiveOnChannels of the device interface's settings,
    // when it has them.
    virtual void effectChannelsChanged(int setting);
    // One sample of a trace, already scaled, to the trace group's channel
    // (decoder thread; allocates nothing).
    virtual void publishTrace(int channel, float sample);
    // The model's decoder, on the processor's private-data queue; started
    // unless a test drives its passes.
    void adoptFrameDecoder(std::unique_ptr<FrameDecoding> decoder, bool start);
    // The first step of the model's destructor, before its own parts go:
    // no state change reaches it any more, every job has ended (however long
    // that takes), the decoder has stopped and the state has no interface.
    // Later calls do nothing.
    void shutDown();
    // A slot's range (low, max(low, high)); (0, 0) for a slot outside
    // 0..47. A range that is not (0, 0) is marked shown, so the next frame
    // starts a fresh one (message thread).
    std::pair<float, float> modulationRangeOfSlot(int slot);

private:
    std::atomic<float> trimGain{1.0f};
    std::atomic<bool> midSide{false};
    std::atomic<bool> presetRestored{false};
    std::shared_ptr<SolvenarPluginStateBase> solvenarState;
    SolvenarModelInterface& model;
    std::unique_ptr<FrameDecoding> frameDecoder;
    editor_core::RealtimeModulationStates modulation{kModulationSlots};
    bool shutDownDone = false;
};
} // namespace linqora::solvenar
