/*
 * Joins a plug-in state, a model's device interface and a frame decoder into one effects
 * processor. State changes arrive in the change listener, which turns them into a gain and a
 * mid/side flag held in atomics; the audio callbacks read these, encoding on the way to the unit
 * and decoding on the way back. Opening the device pushes the saved preset out and then queues
 * reads, while closing it captures first. A derived class hands over its decoder after
 * construction and must call shutDown at the start of its own destructor.
 */
#include "models/solvenar/model/bases/SolvenarProcessorBase.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace linqora::solvenar
{
namespace
{
// Runs in the initialiser list once the common processor is built, so that constructor must
// already have made the model. A missing model and one of another type both end in the exception.
SolvenarModelInterface& solvenarModelOf(editor_core::CommonAudioProcessor& processor)
{
    auto* model = dynamic_cast<SolvenarModelInterface*>(processor.getModelInterface());
    if (model == nullptr)
        throw std::logic_error("a Solvenar processor needs a Solvenar model interface");
    return *model;
}

// A null state fails the cast too and throws.
std::shared_ptr<SolvenarPluginStateBase> solvenarStateOf(const std::shared_ptr<editor_core::PluginState>& state)
{
    auto solvenar = std::dynamic_pointer_cast<SolvenarPluginStateBase>(state);
    if (! solvenar)
        throw std::logic_error("a Solvenar processor needs a Solvenar plug-in state");
    return solvenar;
}
} // namespace

editor_core::CommonAudioProcessor::Config SolvenarProcessorBase::solvenarConfig(Config config,
                                                                              const juce::String& modelName)
{
    config.modelName = modelName;
    config.inputBusNames = juce::StringArray{"Sidechain 1/2"};
    config.outputBusNames = {"FX Return"};
    config.outputBusUnitChannels = {kReturnUnitChannel};
    if (config.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
    {
        // Names and unit channels are parallel lists matched by index, so each push needs its
        // partner: "FX Return" with channel 2, then "Input" with channel 0.
        config.outputBusNames.add("Input");
        config.outputBusUnitChannels.push_back(kInputUnitChannel);
    }
    // The return is a pair in every host; the standalone "Input" follows it.
    config.stereoOutputBuses = {0};
    config.hostMidi = false;
    if (! config.recorderFactory)
        config.recorderFactory = editor_capture::AudioRecorderCollection::factory();
    return config;
}

// Stereo (0) and mid/side on both (1) share the result 0, as does a mode outside the known ones.
int SolvenarProcessorBase::effectChannelsFor(int channelMode)
{
    switch (channelMode)
    {
        case kMidOnlyMode: return 1;
        case kSideOnlyMode: return 2;
        default: return 0;
    }
}

// The base receives a copy of pluginState, not a move, because solvenarStateOf still reads the
// pointer afterwards; a moved-from one would be null and throw.
SolvenarProcessorBase::SolvenarProcessorBase(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                                             std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                             std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink)
    : CommonAudioProcessor(std::move(config), pluginState, std::move(preferences), std::move(deviceLink)),
      solvenarState(solvenarStateOf(pluginState)),
      model(solvenarModelOf(*this))
{
    // The host's pair goes to the unit's third and fourth channels.
    setSidechainTarget(0, kSendUnitChannel);
    setSidechainTarget(1, kSendUnitChannel + 1);
    // The cast gives null for a model without total recall, which leaves the state detached:
    // captures then store an empty image and restores return false.
    solvenarState->setInterface(dynamic_cast<TotalRecallImages*>(&model));
    modulation.startTimer(kModulationTimerMs);
}

// The derived parts are already gone here, so this call is just the fallback for a class that did
// not shut down itself; after an earlier shutDown it returns at once.
SolvenarProcessorBase::~SolvenarProcessorBase()
{
    shutDown();
    frameDecoder.reset();
}

void SolvenarProcessorBase::shutDown()
{
    if (shutDownDone)
        return;
    shutDownDone = true;
    modulation.stopTimer();
    solvenarState->removeChangeListener(this);
    stopJobsAndWait();
    if (frameDecoder)
        frameDecoder->stop();
    // Detached last, so that a capture in a job still running reaches the model; with no interface
    // it would empty the saved image instead.
    solvenarState->setInterface(nullptr);
}

void SolvenarProcessorBase::effectChannelsChanged(int setting)
{
    if (auto* images = dynamic_cast<TotalRecallImages*>(&model))
        images->recallSettings().setValueFromGui(Setting_FxActiveOnChannels, setting);
}

void SolvenarProcessorBase::publishTrace(int channel, float sample)
{
    getSamplePublisher().publishSamples(kTraceGroup, kTraceBus, channel, &sample, 1);
}

std::pair<float, float> SolvenarProcessorBase::modulationRangeOfSlot(int slot)
{
    if (! modulation.holdsSlot(slot))
        return {0.0f, 0.0f};
    auto [low, high] = modulation.getRange(slot);
    // Lifts an inverted range to its low end: (0.3, 0.1) becomes (0.3, 0.3). The test for an empty
    // range comes afterwards, so (0, -0.5) turns into (0, 0) and is not marked shown.
    high = std::max(low, high);
    if (low != 0.0f || high != 0.0f)
        modulation.markShown(slot);
    return {low, high};
}

void SolvenarProcessorBase::adoptFrameDecoder(std::unique_ptr<FrameDecoding> decoder, bool start)
{
    // Stored before it starts; a decoder held earlier is destroyed by the assignment. Null is
    // accepted and leaves none.
    frameDecoder = std::move(decoder);
    if (start && frameDecoder)
        frameDecoder->start();
}

void SolvenarProcessorBase::processSidechainBus(juce::AudioBuffer<float>& buffer)
{
    const int channels = buffer.getNumChannels();
    const int samples = buffer.getNumSamples();
    // Read once, so one gain holds for the whole block even if the trim changes meanwhile.
    const float trim = trimGain.load();
    for (int channel = 0; channel < channels; ++channel)
        buffer.applyGain(channel, 0, samples, trim);
    if (! midSide.load() || channels < 2)
        return;
    float* left = buffer.getWritePointer(0);
    float* right = buffer.getWritePointer(1);
    for (int n = 0; n < samples; ++n)
    {
        // Both inputs are copied before either is overwritten, since the side needs the original
        // left. For L 0.8 and R 0.4 this gives mid 0.6 and side 0.2.
        const float l = left[n];
        const float r = right[n];
        left[n] = (l + r) * 0.5f;
        right[n] = (l - r) * 0.5f;
    }
}

// Undoes the encoding at unity gain, because the halving was done on the way in: mid 0.6 and side
// 0.2 give back 0.8 and 0.4. The input trim is not taken back.
void SolvenarProcessorBase::processOutputBus(juce::AudioBuffer<float>& buffer)
{
    if (! midSide.load() || buffer.getNumChannels() < 2)
        return;
    float* left = buffer.getWritePointer(0);
    float* right = buffer.getWritePointer(1);
    for (int n = 0; n < buffer.getNumSamples(); ++n)
    {
        const float mid = left[n];
        const float side = right[n];
        left[n] = mid + side;
        right[n] = mid - side;
    }
}

void SolvenarProcessorBase::deviceOpened()
{
    // Each opening answers for itself: a restore that failed this time reads
    // the unit's preset, whatever an earlier opening did.
    presetRestored = solvenarState->restoreTotalRecallState();
    model.startDataObjectThreads();
    // Cleared before the opening's reads are posted; in the other order those reads would be
    // discarded with the stale ones.
    getAsyncWorker().clearPendingRequests();
    model.postOpenReads(presetRestored.load());
}

void SolvenarProcessorBase::deviceClosed()
{
    solvenarState->captureTotalRecallState();
    CommonAudioProcessor::deviceClosed();
}

void SolvenarProcessorBase::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // The common processor sees every change first, including those of other broadcasters, which
    // the next test then drops.
    CommonAudioProcessor::changeListenerCallback(source);
    if (source != solvenarState.get())
        return;
    const auto key = source->getCurrentMessage();
    // Decibels to linear amplitude: 0 dB gives 1, -6 dB about 0.501 and 20 dB gives 10.
    if (key == InputTrimGain_dB)
        trimGain = static_cast<float>(std::pow(10.0, solvenarState->getInputTrimGainDb() / 20.0));
    else if (key == ChannelProcessingMode)
    {
        const int mode = solvenarState->getIntProperty(ChannelProcessingMode, kStereoMode);
        // Any mode but stereo switches the encoding on. Mode 2 therefore sets the flag and asks
        // the unit for setting 1, while mode 1 sets the flag with setting 0.
        midSide = mode != kStereoMode;
        effectChannelsChanged(effectChannelsFor(mode));
    }
}
} // namespace linqora::solvenar
