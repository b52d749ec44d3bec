#pragma once

// The processor a host (or the standalone shell) sees. It declares the buses,
// owns the engine link, joins the host's audio callback and the engine's
// shared-memory audio thread through two audio streams (host rate ⇄ 48 kHz),
// mutes while they resynchronise and fades back in, reports the latency,
// sends the host's notes and transport to the unit in the private area of
// every engine cycle, and makes the host parameters of the model's data
// objects.
//
// Threads: processBlock on the host's audio thread; processDeviceAudio,
// privateDataReceived and fillPrivateData on "shared memory audio";
// deviceCharacteristicsChanged on the client's characteristics thread,
// deviceOpened/Closed on its job thread. The two audio threads share only the streams (each written by one
// and read by the other), atomics and two single-producer queues; neither
// allocates, locks or waits once prepareToPlay has run. Stream
// reconfiguration off the audio threads happens while processing is
// suspended (the host then holds the callback lock and plays silence).

#include "editor/core/AudioStreamBuffers.h"
#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/core/PluginState.h"
#include "editor/core/RemoteDeviceClient.h"
#include "editor/core/SamplePublisher.h"
#include "editor/core/link/ThreadPoolJobExecutor.h"
#include "editor/core/link/ThreadStop.h"
#include "editor/core/processor/AudioRecorderCollection.h"
#include "editor/core/processor/ProcessorDeviceLink.h"
#include "editor/core/processor/ProcessorModelInterface.h"
#include "editor/core/processor/SpscFifo.h"
#include "editor/core/processor/TransportPositionBuffer.h"
#include "foundation/FamilyVersion.h"
#include "foundation/GlobalPreferencesIfc.h"
#include "foundation/NotificationManager.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace linqora::editor_core
{
// One bus as the host is to see it.
struct BusDescription
{
    juce::String name;
    juce::AudioChannelSet defaultLayout;
    bool enabledByDefault = true;
};

struct BusSetup
{
    std::vector<BusDescription> inputs;
    std::vector<BusDescription> outputs;
};

// The host's bus set-up for a wrapper and host; a model whose unit takes no
// sidechain signals asks for no sidechain inputs. A model that names its
// input buses gets exactly those, stereo, in every host; the others get
// four sidechain pairs where the host takes them.
BusSetup createBusesProperties(const juce::StringArray& outputBusNames, const std::set<int>& stereoOutputBuses,
                               juce::AudioProcessor::WrapperType wrapperType, juce::PluginHostType::HostType hostType,
                               bool auValidation, bool sidechainInputs = true,
                               const std::optional<juce::StringArray>& inputBusNames = std::nullopt);
bool wantsSidechains(juce::AudioProcessor::WrapperType wrapperType, juce::PluginHostType::HostType hostType,
                     bool auValidation);
bool isCubaseHost(juce::PluginHostType::HostType hostType);
const char* wrapperName(juce::AudioProcessor::WrapperType wrapperType);

// A linear ramp whose every block starts all channels from one value and
// advances once per block.
class BlockFade
{
public:
    void setRampLength(int samples) { rampLength = std::max(0, samples); }
    void setCurrentAndTarget(float value)
    {
        current = target = value;
        countdown = 0;
    }
    void setTarget(float value);
    // gain[n] for sample n of this block.
    void apply(float* samples, int count) const;
    void advance(int count);
    float getCurrent() const { return current; }
    float getTarget() const { return target; }
    bool isRamping() const { return current < 1.0f; }

private:
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    int countdown = 0;
    int rampLength = 0;
};

class CommonAudioProcessor : public juce::AudioProcessor,
                             public RemoteDeviceClient::DeviceListener,
                             public MachineDataUpdateTimer::Provider,
                             public MachineDataUpdateTimer::ProcessorIfc,
                             public editor_link::JobExecutor,
                             public foundation::GlobalPreferencesIfc::Listener,
                             public foundation::SafeChangeListener
{
public:
    static constexpr int kScratchSamples = 1024;
    static constexpr int kSidechainTargets = 12;
    static constexpr int kMaxSidechainChannels = 8;
    static constexpr int kPrivateDataQueueBytes = 32768;
    static constexpr std::size_t kHostNoteCapacity = 2049;
    static constexpr int kProtocolVersion = 5;
    static constexpr const char* kVersionText = foundation::kFamilyVersion;
    static constexpr int kStreamStartMuteMs = 1000;
    // How long stopJobsAndWait waits before it says once that it still waits.
    static constexpr int kJobWaitLogMs = 5000;
    // The one deadline of a teardown, below the five seconds a host may wait
    // for a plug-in it closes: every thread it stops and every call into the
    // listener should have ended by then (the link's sockets are closed on
    // the way, so none waits on a paused engine). One still running then is
    // logged and still waited for, never killed nor freed under.
    static constexpr int kTeardownBoundMs = 4000;
    // How long the teardown gives the async worker's threads to end on their
    // own before it closes the link's sockets under a send of theirs.
    static constexpr int kSendReleaseMs = 250;

    struct Hooks
    {
        // Milliseconds of the high-resolution counter; the real one when empty.
        std::function<double()> nowMs;
        // The data-object update timer; a juce::Timer when empty.
        foundation::TimerHooks updateTimer;
        // The notifications' once-a-second poll; a juce::Timer when empty.
        foundation::TimerHooks notificationPoll;
        // The power plan's minimum processor state; readMinimumProcessorState when empty.
        std::function<std::optional<int>()> minimumProcessorState;
    };

    struct Config
    {
        juce::String modelName;
        juce::StringArray outputBusNames;
        std::set<int> stereoOutputBuses;
        juce::PluginHostType hostType;
        juce::AudioProcessor::WrapperType wrapperType = juce::PluginHostType::getPluginLoadedAs();
        bool auValidation = false;
        // The sidechain inputs that a plug-in offers its host.
        bool sidechainInputs = true;
        // The input buses by name, the same in every host; none: the
        // sidechain pairs above.
        std::optional<juce::StringArray> inputBusNames;
        // The first unit channel of each output bus; a bus past the list's
        // end follows the one before it (so an empty list lays the buses out
        // in order).
        std::vector<int> outputBusUnitChannels;
        // Whether the plug-in takes and gives the host's MIDI.
        bool hostMidi = true;
        ProcessorModelFactory modelFactory;
        // The model's sound tracks: the host's MIDI channels 1..trackCount
        // carry their controllers (SynthAudioProcessor).
        int trackCount = 0;
        // The tracks of the realtime controller records the unit takes (its
        // FX and CV tracks may have slots beside the sound tracks); a
        // controller for a track from this count on is not sent.
        int realtimeControllerTracks = AsyncIoProcessor::RealtimeControllerRecord::kTrackSlots;
        // Makes the output buses' recorders; a collection that records nothing when empty.
        AudioRecorderCollection::Factory recorderFactory;
        Hooks hooks;
    };

    // One host note on its way to the unit; time in push frames of the
    // host-to-unit stream (mapped to unit frames on the unit's side).
    struct HostNote
    {
        std::array<uint8_t, 8> bytes{};
        uint8_t size = 0;
        double time = 0.0;
    };

    CommonAudioProcessor(Config config, std::shared_ptr<PluginState> pluginState,
                         std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                         std::unique_ptr<ProcessorDeviceLink> deviceLink);
    ~CommonAudioProcessor() override;

    // juce::AudioProcessor
    const juce::String getName() const override { return modelName; }
    void prepareToPlay(double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override { return std::numeric_limits<double>::infinity(); }
    bool acceptsMidi() const override { return hostMidi; }
    bool producesMidi() const override { return hostMidi; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return "Empty"; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock& destination) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported(const BusesLayout& layout) const override;
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }

    // What a model adds.
    virtual double getDeviceInputGain() { return 1.0; }
    virtual void handleHostMidiMessage(const juce::MidiMessage& message) = 0;
    virtual juce::StringArray getDeviceChannelNames() = 0;
    virtual void processSidechainBus(juce::AudioBuffer<float>&) {}
    virtual void processOutputBus(juce::AudioBuffer<float>&) {}
    virtual int getTransportSyncMode() = 0;

    // RemoteDeviceClient::DeviceListener
    void deviceOpened() override;
    void deviceClosed() override;
    void deviceCharacteristicsChanged() override;
    void processDeviceAudio(float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int frames,
                            double timeStamp) override;
    // Queues the unit's private bytes for the model's decoder. A block that
    // does not fit is dropped whole: the model's packet numbers show the gap.
    void privateDataReceived(const uint8_t* bytes, int length) override;
    void fillPrivateData(uint8_t* destination, int capacity, int frames, int bytesPerFrame) override;
    bool asyncDataReceived(const uint8_t* data, int length) override;

    // Makes a host parameter of each of the data object's parameters exposed
    // in hostGroup, named namePrefix followed by the parameter's name ("T4 ",
    // "FX "), and binds it to the data object; the processor owns them. A
    // parameter that names no track of its own takes defaultTrackIndex in its
    // host ID. Answers whether any was made. Call once per data object and
    // group, before the host first asks for the parameters.
    bool registerMachineParameters(MachineDataObject& dataObject, int defaultTrackIndex, const juce::String& namePrefix,
                                   int hostGroup);

    // One data object whose host parameters a model registers.
    struct HostParameterSource
    {
        MachineDataObject& dataObject;
        int defaultTrackIndex;
        juce::String namePrefix;
    };
    // The model's host parameters one host group a pass (group 0, 1, 2 ...),
    // every source in each pass in list order, until a pass in which no
    // source has any: a group added later lands behind all the earlier ones,
    // so a host's parameter indices stay where they were. Answers how many
    // passes registered something.
    int registerHostParameterPasses(const std::vector<HostParameterSource>& sources);

    // MachineDataUpdateTimer::Provider: the timer is stopped until an editor
    // opens and starts it, and stops itself once no editor is open.
    MachineDataUpdateTimer& getMachineDataUpdateTimer() override { return updateTimer; }
    // MachineDataUpdateTimer::ProcessorIfc: true while an editor exists,
    // shown or not.
    bool hasActiveEditor() const override { return getActiveEditor() != nullptr; }

    // JobExecutor
    bool addJob(const std::string& name, std::function<JobStatus(juce::ThreadPoolJob*)> body) override;
    bool addOneTimeJob(const std::string& name, std::function<void(juce::ThreadPoolJob*)> work) override;
    bool removeJobs(std::function<bool(juce::ThreadPoolJob*)> predicate) override;
    // Jobs queued or running.
    int getJobCount() { return jobPool.getThreadPool().getNumJobs(); }
    // The same without the jobs that wait for the user (the data requests
    // after an open are what it counts).
    int getOutstandingJobCount();

    // GlobalPreferencesIfc::Listener
    void globalPreferencesChanged() override;
    // SafeChangeListener
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    // On the host's audio thread (mayWait false) nothing waits for another
    // thread's set-up: the streams are then left as they are.
    void configureStreams(double sampleRate, int blockSize, bool force, double inputRatio, double outputRatio,
                          bool mayWait = true);
    void resetAudioStreams();
    void updateLatency();

    // Texts of the compatibility notifications.
    juce::String describeProtocolMismatch() const;
    juce::String describeIncompatibleDevice() const;

    bool hostBufferProblem() const;
    juce::String describeHostBufferProblem() const;

    // Accessors for the editor and the model.
    ProcessorDeviceLink& getDeviceLink() { return *deviceLink; }
    std::shared_ptr<PluginState> getPluginState() const { return pluginState; }
    std::shared_ptr<foundation::GlobalPreferencesIfc> getPreferences() const { return preferences; }
    foundation::NotificationManager& getNotificationManager() { return *notifications; }
    SamplePublisher& getSamplePublisher() { return *samplePublisher; }
    juce::MidiKeyboardState& getKeyboardState() { return keyboardState; }
    AudioRecorderCollection& getAudioRecorders() { return *recorders; }
    ProcessorModelInterface* getModelInterface() { return modelInterface.get(); }
    LqAsyncDataWorker& getAsyncWorker() { return *asyncWorker; }
    void setBusActive(int bus, bool active);
    bool isBusActive(int bus) const
    {
        return bus >= 0 && bus < outputBusNames.size() && busActive[static_cast<std::size_t>(bus)].load();
    }
    void setMasterGain(float gain) { masterGain.store(gain); }
    float getMasterGain() const { return masterGain.load(); }
    void setSidechainTarget(int index, int target);
    void setOutputBusRouting(int index, int source);
    void setNoteChannelRange(int low, int high);
    // The host channels (1..16) whose notes go to the unit: [first, second).
    std::pair<int, int> getNoteChannelRange() const { return {noteChannelLow.load(), noteChannelHigh.load()}; }
    int getOutputBusRouting(int index) const;
    int getSidechainTarget(int index) const
    {
        return index >= 0 && index < kSidechainTargets ? sidechainTargets[static_cast<std::size_t>(index)].load() : -1;
    }
    juce::AudioProcessor::WrapperType getWrapper() const { return wrapper; }
    int getTrackCount() const noexcept { return trackCount; }
    // The processor's clock, and its reading when the processor was made.
    double getNowMs() const { return now(); }
    double getCreationTimeMs() const { return creationTimeMs; }
    std::optional<int> readMinimumProcessorState() const;
    // The ten standing notifications, in their queue order.
    const std::vector<std::shared_ptr<foundation::Notification>>& getStandingNotifications() const
    {
        return standingNotifications;
    }
    bool isUnitChannelInUse(int channel) const { return unitChannelInUse[static_cast<std::size_t>(channel)].load(); }
    int getHostBlockSize() const { return hostBlockSize.load(); }
    double getHostSampleRate() const { return hostSampleRate.load(); }
    bool getHostBufferMismatch() const { return hostBufferMismatch.load(); }
    int getSafetyMargin() const { return safetyMargin.load(); }
    float getFadeValue() const { return fadeValue.load(); }
    // Host blocks whose pull from the unit's stream was not ready.
    uint32_t getNotReadyBlocks() const { return notReadyBlocks.load(); }
    double getUnmuteTime() const { return unmuteTime.load(); }
    bool areStreamsStopped() const { return streamsStopped.load(); }
    int getMeterDelayValue() const { return meterDelay.load(); }
    juce::PluginHostType::HostType getHostType() const { return hostType; }
    bool isCubase() const { return cubase; }
    AudioStreamBuffers& getInputStream() { return *inputStream; }
    AudioStreamBuffers& getOutputStream() { return *outputStream; }
    TransportPositionBuffer& getTransportBuffer() { return transport; }
    uint16_t getRecordSequence() const { return recordSequence.load(); }
    // The unit's private bytes waiting for the model's decoder
    // (PrivateDataDecoder.h).
    SpscFifo<uint8_t, kPrivateDataQueueBytes + 1>& getPrivateDataQueue() { return *privateDataQueue; }

    // Host audio thread: the block's notes and the position, for the unit.
    void queueHostEvents(int64_t outputStreamFramePosition, int blockLength, const juce::MidiBuffer& midi,
                         const juce::AudioPlayHead::PositionInfo& position);

    struct BusEntry
    {
        int deviceChannelOffset = 0;
        bool stereo = false;
    };
    const std::vector<BusEntry>& getBusEntries() const { return busEntries; }

protected:
    // A job of this name waits for the user, not for the unit's data.
    void addUserWaitJobName(const juce::String& name) { userWaitJobNames.addIfNotAlreadyThere(name); }
    // The first step of a model's destructor, before any of its own parts
    // go: no open may post jobs any more, no job is taken from now on, the
    // queued ones are dropped and the running ones asked to stop (a read
    // looks at that at least once a second). Returns only once every job
    // has ended, however long that takes, so that nothing a job uses goes
    // while it runs; a wait beyond kJobWaitLogMs (the processor's clock) is
    // logged once.
    void stopJobsAndWait();
    // The deadline of this processor's teardown, started by the first
    // destructor of the class chain that asks: the stops of every destructor
    // share it (hold it in an editor_link::ScopedStopDeadline).
    const editor_link::StopDeadline& teardownDeadline();

private:
    static BusesProperties toBusesProperties(const BusSetup& setup);
    double now() const { return hooks.nowMs ? hooks.nowMs() : juce::Time::getMillisecondCounterHiRes(); }
    // Sets both streams up from the host's rate and block, one set-up at a
    // time: the characteristics thread, the host's prepare and a preference
    // change may each do it at the same moment.
    void configureBothStreams(double inputRatio, double outputRatio);
    // The same, with streamSetupMutex held by the caller.
    void setUpBothStreams(double inputRatio, double outputRatio);
    void clearHostQueues();
    void buildRecord(double first, double last, uint8_t* record);
    void createPluginLog();

    const juce::String modelName;
    const juce::StringArray outputBusNames;
    const std::set<int> stereoOutputBuses;
    std::vector<BusEntry> busEntries;
    const juce::PluginHostType::HostType hostType;
    const juce::AudioProcessor::WrapperType wrapper;
    const bool cubase;
    const bool auValidation;
    const bool sidechainInputs;
    const std::optional<juce::StringArray> inputBusNames;
    const bool hostMidi;
    const int trackCount;
    const Hooks hooks;

    std::unique_ptr<AudioRecorderCollection> recorders;
    std::unique_ptr<ProcessorDeviceLink> deviceLink;
    std::unique_ptr<AudioStreamBuffers> inputStream;
    std::unique_ptr<AudioStreamBuffers> outputStream;
    std::array<float, kScratchSamples> scratch{};
    std::unique_ptr<SpscFifo<uint8_t, kPrivateDataQueueBytes + 1>> privateDataQueue;
    std::unique_ptr<std::atomic<int>[]> outputBusRouting;
    std::array<std::atomic<int>, kSidechainTargets> sidechainTargets;
    std::array<std::atomic<bool>, kSidechainTargets> unitChannelInUse;
    std::atomic<int> hostBlockSize{0};
    std::atomic<double> hostSampleRate{0.0};
    // Only tried on the host's audio thread (when no prepare set the streams up).
    std::mutex streamSetupMutex;
    std::atomic<int> safetyMargin{100};
    std::atomic<bool> hostBufferMismatch{false};
    std::atomic<double> unmuteTime{std::numeric_limits<double>::max()};
    BlockFade fade;
    std::atomic<float> fadeValue{0.0f};
    std::atomic<uint32_t> notReadyBlocks{0};
    std::atomic<bool> streamsStopped{true};
    std::atomic<bool> released{true};
    std::unique_ptr<std::atomic<bool>[]> busActive;
    std::atomic<float> masterGain{1.0f};
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> masterSmoother{1.0f};
    std::atomic<double> outputDelay{0.0};
    std::atomic<double> inputDelay{0.0};
    std::atomic<int> meterDelay{0};
    std::atomic<int> noteChannelLow{0};
    std::atomic<int> noteChannelHigh{0};

    editor_link::ThreadPoolJobExecutor jobPool;
    std::optional<editor_link::StopDeadline> teardown;
    // Before the model: its data objects' listeners register with the timer
    // while the model is built and unregister as it goes.
    MachineDataUpdateTimer updateTimer;
    std::unique_ptr<LqAsyncDataWorker> asyncWorker;
    std::unique_ptr<ProcessorModelInterface> modelInterface;
    std::unique_ptr<SpscFifo<HostNote, kHostNoteCapacity>> hostNotes;
    TransportPositionBuffer transport;
    std::atomic<uint16_t> recordSequence{0};
    std::shared_ptr<PluginState> pluginState;
    std::shared_ptr<foundation::GlobalPreferencesIfc> preferences;
    std::unique_ptr<foundation::NotificationManager> notifications;
    double creationTimeMs = 0.0;
    // Not owning: the notifications hold it weakly, and it goes first when
    // the processor does.
    std::shared_ptr<CommonAudioProcessor> notificationHandle;
    std::vector<std::shared_ptr<foundation::Notification>> standingNotifications;
    juce::StringArray userWaitJobNames;
    std::unique_ptr<SamplePublisher> samplePublisher;
    juce::MidiKeyboardState keyboardState;
    std::vector<const float*> sidechainPointers;
    std::array<float, 1024> zeroBlock{};
    int inputBusCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CommonAudioProcessor)
};
} // namespace linqora::editor_core
