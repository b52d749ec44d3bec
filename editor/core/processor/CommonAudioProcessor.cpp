/*
 * Joins the host's audio callbacks to a hardware unit behind a device link, with one buffered
 * stream in each direction. On the host thread, processBlock() queues notes and transport, pushes
 * the sidechains into the output stream and mixes what it pulls from the input stream into the
 * output buses. On the link's side, processDeviceAudio() works the other ends of both streams, and
 * fillPrivateData() turns the queued events into records. Changes of device, preferences or host
 * settings set the streams up again under one mutex and recompute the latency. Teardown stops the
 * threads in a fixed order against one shared deadline.
 */
#include "editor/core/processor/CommonAudioProcessor.h"

#include "editor/core/PluginStateChunk.h"
#include "editor/core/processor/MachineParameter.h"
#include "editor/core/processor/StandingNotifications.h"
#include "foundation/BigEndian.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace linqora::editor_core
{
using HostType = juce::PluginHostType::HostType;
using Wrapper = juce::AudioProcessor::WrapperType;

namespace
{
// Relies on JUCE listing the Nuendo versions in one unbroken run of the enum, as isCubaseHost()
// does for Cubase.
bool isNuendo(HostType type) { return type >= HostType::SteinbergNuendo3 && type <= HostType::SteinbergNuendoGeneric; }

// Reason and Pro Tools get a mono bus unless the bus index is in stereoOutputBuses; other hosts
// get stereo throughout, and a mono unit channel is then copied to both sides in processBlock().
// The same function gives the default layout and the test in isBusesLayoutSupported(), so the two
// cannot drift apart.
juce::AudioChannelSet outputLayoutFor(int bus, const std::set<int>& stereoOutputBuses, HostType hostType)
{
    const bool monoHost = hostType == HostType::Reason || hostType == HostType::AvidProTools;
    if (monoHost && stereoOutputBuses.count(bus) == 0)
        return juce::AudioChannelSet::mono();
    return juce::AudioChannelSet::stereo();
}

// Flush-to-zero and denormals-are-zero for one callback, on every path out.
using ScopedNoDenormals = juce::ScopedNoDenormals;
} // namespace

bool isCubaseHost(HostType type) { return type >= HostType::SteinbergCubase4 && type <= HostType::SteinbergCubaseGeneric; }

// Starts from yes and lets the host and plugin format take it back. In Cubase, for example, a VST
// gets no sidechains and a VST3 does; an Audio Unit gets none in Logic or during validation. The
// result decides how many input buses the plugin declares, so a change here alters the bus layout
// that hosts see.
bool wantsSidechains(Wrapper wrapper, HostType host, bool auValidation)
{
    bool wanted = true;
    if (isCubaseHost(host))
        wanted = wrapper != Wrapper::wrapperType_VST;
    if (host == HostType::StudioOne)
    {
        if (wrapper == Wrapper::wrapperType_VST || (auValidation && wrapper == Wrapper::wrapperType_AudioUnit))
            wanted = false;
    }
    else
    {
        if (wrapper == Wrapper::wrapperType_VST && isNuendo(host))
            wanted = false;
        if (wrapper == Wrapper::wrapperType_AudioUnit && (host == HostType::AppleLogic || auValidation))
            wanted = false;
    }
    // These two checks come last and return at once, so they override whatever the rules above
    // arrived at.
    if (host == HostType::AvidProTools || host == HostType::Renoise)
        return false;
    if (host == HostType::Reaper && wrapper == Wrapper::wrapperType_AudioUnit)
        return false;
    return wanted;
}

// Builds the bus list as plain data, so that the constructor can make the JUCE properties from it
// and later count the inputs with the same arguments. A given inputBusNames wins over the
// sidechain rules, even when it is empty, which means no inputs at all. An output's position in
// outputBusNames is the bus index that stereoOutputBuses refers to.
BusSetup createBusesProperties(const juce::StringArray& outputBusNames, const std::set<int>& stereoOutputBuses,
                               Wrapper wrapper, HostType hostType, bool auValidation, bool sidechainInputs,
                               const std::optional<juce::StringArray>& inputBusNames)
{
    BusSetup setup;
    if (inputBusNames)
        for (const auto& name : *inputBusNames)
            setup.inputs.push_back({name, juce::AudioChannelSet::stereo(), true});
    else if (sidechainInputs && wantsSidechains(wrapper, hostType, auValidation))
        for (const char* name : {"Sidechain 1/2", "Sidechain 3/4", "Sidechain 5/6", "Sidechain 7/8"})
            setup.inputs.push_back({name, juce::AudioChannelSet::stereo(), true});
    for (int bus = 0; bus < outputBusNames.size(); ++bus)
        setup.outputs.push_back({outputBusNames[bus], outputLayoutFor(bus, stereoOutputBuses, hostType), true});
    return setup;
}

// Runs while the base class is being constructed, before any member of this class exists, so it
// must work from its argument alone.
juce::AudioProcessor::BusesProperties CommonAudioProcessor::toBusesProperties(const BusSetup& setup)
{
    BusesProperties properties;
    for (const auto& bus : setup.inputs)
        properties.addBus(true, bus.name, bus.defaultLayout, bus.enabledByDefault);
    for (const auto& bus : setup.outputs)
        properties.addBus(false, bus.name, bus.defaultLayout, bus.enabledByDefault);
    return properties;
}

// The table follows the order of JUCE's WrapperType, starting at 0 for undefined. The range check
// keeps a value beyond the nine names from reading past the table.
const char* wrapperName(Wrapper wrapper)
{
    static constexpr const char* kNames[] = {"Undefined", "VST", "VST3", "AU", "AUv3", "AAX", "Standalone", "Unity", "LV2"};
    const auto index = static_cast<int>(wrapper);
    return index >= 0 && index < 9 ? kNames[index] : "Undefined";
}

// Asking again for the present target leaves a running ramp alone, so processBlock() can call this
// each block. With a ramp length of 4, going from 0 to 1 sets the step to 0.25 and the samples get
// 0.25, 0.5, 0.75 and 1. A length of zero or less jumps at once.
void BlockFade::setTarget(float value)
{
    if (value == target)
        return;
    target = value;
    if (rampLength <= 0)
    {
        current = target;
        countdown = 0;
        return;
    }
    countdown = rampLength;
    step = (target - current) / static_cast<float>(countdown);
}

// Leaves the ramp's state untouched, so several channels of one block can be given the same ramp.
// The caller moves it on with advance() once the block is done.
void BlockFade::apply(float* samples, int count) const
{
    for (int n = 0; n < count; ++n)
        samples[n] *= n < countdown ? current + step * static_cast<float>(n + 1) : target;
}

// Takes the ramp forward by one block. With 4 samples to go and a step of 0.25 from 0, a block of
// 3 leaves the value at 0.75 with 1 to go, and the next block's first sample gets 1. At the end
// the target is assigned rather than summed, so no rounding error stays behind.
void BlockFade::advance(int count)
{
    if (countdown <= 0)
        return;
    if (count < countdown)
    {
        current += step * static_cast<float>(count);
        countdown -= count;
    }
    else
    {
        current = target;
        countdown = 0;
    }
}

CommonAudioProcessor::CommonAudioProcessor(Config config, std::shared_ptr<PluginState> state,
                                           std::shared_ptr<foundation::GlobalPreferencesIfc> prefs,
                                           std::unique_ptr<ProcessorDeviceLink> link)
    : juce::AudioProcessor(toBusesProperties(createBusesProperties(config.outputBusNames, config.stereoOutputBuses,
                                                                   config.wrapperType, config.hostType.type,
                                                                   config.auValidation, config.sidechainInputs,
                                                                   config.inputBusNames))),
      modelName(config.modelName),
      outputBusNames(config.outputBusNames),
      stereoOutputBuses(config.stereoOutputBuses),
      hostType(config.hostType.type),
      wrapper(config.wrapperType),
      cubase(isCubaseHost(config.hostType.type)),
      auValidation(config.auValidation),
      sidechainInputs(config.sidechainInputs),
      inputBusNames(config.inputBusNames),
      hostMidi(config.hostMidi),
      trackCount(std::max(0, config.trackCount)),
      hooks(config.hooks),
      deviceLink(std::move(link)),
      inputStream(std::make_unique<AudioStreamBuffers>()),
      outputStream(std::make_unique<AudioStreamBuffers>()),
      privateDataQueue(std::make_unique<SpscFifo<uint8_t, kPrivateDataQueueBytes + 1>>()),
      updateTimer(config.hooks.updateTimer),
      pluginState(std::move(state)),
      preferences(std::move(prefs))
{
    // Lays the output buses out over the unit's channels: each bus follows the one before it,
    // taking two channels if stereo and one if mono, unless outputBusUnitChannels names its start.
    // Stereo, mono, stereo without given starts yields 0, 2 and 3. A given start also moves the
    // buses after it that have none of their own.
    int offset = 0;
    for (int bus = 0; bus < outputBusNames.size(); ++bus)
    {
        const bool stereo = stereoOutputBuses.count(bus) != 0;
        if (static_cast<std::size_t>(bus) < config.outputBusUnitChannels.size())
            offset = config.outputBusUnitChannels[static_cast<std::size_t>(bus)];
        busEntries.push_back({offset, stereo});
        offset += stereo ? 2 : 1;
    }
    const auto buses = static_cast<std::size_t>(outputBusNames.size());
    // At least one element is allocated, even for a processor without output buses.
    outputBusRouting = std::make_unique<std::atomic<int>[]>(std::max<std::size_t>(buses, 1));
    busActive = std::make_unique<std::atomic<bool>[]>(std::max<std::size_t>(buses, 1));
    for (std::size_t i = 0; i < buses; ++i)
    {
        // Routing starts as one to one, and only the first bus is active, which is the one the
        // standalone program mixes until setBusActive() says otherwise.
        outputBusRouting[i] = static_cast<int>(i);
        busActive[i] = i == 0;
    }
    for (int i = 0; i < kSidechainTargets; ++i)
    {
        sidechainTargets[static_cast<std::size_t>(i)] = i;
        unitChannelInUse[static_cast<std::size_t>(i)] = true;
    }

    updateTimer.setProcessor(this);
    asyncWorker = std::make_unique<LqAsyncDataWorker>(deviceLink->getAsyncInterface(), LqAsyncDataWorker::Hooks{},
                                                      config.realtimeControllerTracks);
    if (config.modelFactory)
        modelInterface = config.modelFactory(*asyncWorker, *this);
    hostNotes = std::make_unique<SpscFifo<HostNote, kHostNoteCapacity>>();
    transport.setCubase(cubase);
    // The consumer of both host queues is the output stream's pull side.
    transport.setFrameMapper(
        [this](double pushFrame) { return static_cast<double>(outputStream->pullFrameForPushFrame(static_cast<int64_t>(pushFrame))); });

    creationTimeMs = now();
    notifications = std::make_unique<foundation::NotificationManager>(hooks.notificationPoll);
    samplePublisher = std::make_unique<SamplePublisher>();

    // The count is made from the same arguments as the base class's buses. processDeviceAudio()
    // uses this stored number and so does not ask JUCE for its buses on the device's thread.
    inputBusCount = static_cast<int>(
        createBusesProperties(outputBusNames, stereoOutputBuses, wrapper, hostType, auValidation, sidechainInputs,
                              inputBusNames)
            .inputs.size());
    // processBlock() adds two pointers for each input bus, so room for them is made here and the
    // audio thread need not allocate.
    sidechainPointers.reserve(static_cast<std::size_t>(inputBusCount) * 2);

    if (wrapper != Wrapper::wrapperType_Standalone)
        createPluginLog();

    std::vector<AudioRecorderCollection::OutputDescription> outputs;
    for (int bus = 0; bus < outputBusNames.size(); ++bus)
        outputs.push_back({busEntries[static_cast<std::size_t>(bus)].deviceChannelOffset,
                           busEntries[static_cast<std::size_t>(bus)].stereo, outputBusNames[bus]});
    // Only one branch is evaluated, so moving outputs in both is correct.
    recorders = config.recorderFactory ? config.recorderFactory(modelName, std::move(outputs))
                                       : std::make_unique<AudioRecorderCollection>(modelName, std::move(outputs));

    deviceLink->setDeviceListener(this);

    safetyMargin = preferences->getLinqoraBufferSafetyMargin();
    foundation::getGlobalLogger()->info("Resampler buffer safety margin is {}", safetyMargin.load());
    streamsStopped = true;
    unmuteTime = std::numeric_limits<double>::max();

    preferences->addListener(this);
    if (pluginState)
        pluginState->addChangeListener(this);

    // The deleter does nothing: the handle gives the notifications a shared pointer to the
    // processor without owning it. The destructor resets it before the parts they might ask about
    // go away.
    notificationHandle = std::shared_ptr<CommonAudioProcessor>(this, [](CommonAudioProcessor*) {});
    standingNotifications = makeStandingNotifications(notificationHandle);
    for (const auto& notification : standingNotifications)
        notifications->addNotification(notification, false);

    // The threads start last, because from here on callbacks can arrive from them and need the
    // members set up above.
    asyncWorker->startThreads();
    deviceLink->start();
}

// The clock starts at the first call and is not restarted. If stopJobsAndWait() ran before the
// destructor, the time since then has already been used from the same limit.
const editor_link::StopDeadline& CommonAudioProcessor::teardownDeadline()
{
    if (! teardown)
        teardown.emplace(kTeardownBoundMs);
    return *teardown;
}

CommonAudioProcessor::~CommonAudioProcessor()
{
    // One deadline for the whole teardown: every stop below (and in the
    // model's parts) waits against it, not against a bound of its own.
    const editor_link::ScopedStopDeadline sharedDeadline(teardownDeadline());
    // No tick may reach the listeners while the model takes them down, nor
    // ask this half-destroyed processor for its editor.
    updateTimer.stop();
    updateTimer.setProcessor(nullptr);
    notificationHandle.reset();
    // The worker writes through the link, and the link's threads call us:
    // the worker stops first, then the link. A worker thread blocked in a
    // send to an engine that stopped reading is released by closing the
    // link's sockets, which the link's shutdown would do anyway.
    asyncWorker->askThreadsToStop();
    if (! asyncWorker->threadsEndWithin(kSendReleaseMs))
        deviceLink->releaseSends();
    asyncWorker->stopThreads();
    deviceLink->setDeviceListener(nullptr);
    deviceLink->shutdown();
    resetAudioStreams();
    if (pluginState)
        pluginState->removeChangeListener(this);
    preferences->removeListener(this);
    if (modelInterface)
        modelInterface->stopDataObjectThreads();
    foundation::getGlobalLogger()->info("About to shutdown. Goodbye!");
    if (wrapper != Wrapper::wrapperType_Standalone)
    {
        // An exception that left the destructor would end the host's process, so a failed flush is
        // swallowed.
        try
        {
            foundation::getGlobalLogger()->flush();
        }
        catch (...)
        {
        }
    }
    jobPool.setAcceptingJobs(false);
    // The pool's own destruction would kill a thread whose job still runs.
    editor_link::drainBeforeFreeing(jobPool.getThreadPool(), teardownDeadline(), true, "the processor");
    // The model goes after the jobs have been drained, as they may still use it, and before the
    // members are destroyed, because it was built with references to the async worker and to this
    // processor.
    modelInterface.reset();
}

// The file name joins the model name and the host type's number and replaces spaces, so a model
// "Foo Bar" in host 5 logs to Foo_Bar_5.log. The logger is initialised before it is fetched, so
// the lines below go to the new file.
void CommonAudioProcessor::createPluginLog()
{
    const juce::String fileName =
        (modelName + " " + juce::String(static_cast<int>(hostType))).replaceCharacter(' ', '_') + ".log";
    foundation::initialiseLogger(foundation::makeLogSettings(*preferences), fileName);
    auto logger = foundation::getGlobalLogger();
    logger->info("Logger created for {} {} plugin. Linqora version: {}", modelName.toStdString(), wrapperName(wrapper),
                 kVersionText);
    logger->info("{}", fmt::format("{}, {} {} MHz, {} logical / {} physical processors",
                                   juce::SystemStats::getOperatingSystemName().toStdString(),
                                   juce::SystemStats::getCpuModel().toStdString(), juce::SystemStats::getCpuSpeedInMegahertz(),
                                   juce::SystemStats::getNumCpus(), juce::SystemStats::getNumPhysicalCpus()));
}

// --- host-facing state -------------------------------------------------------

void CommonAudioProcessor::getStateInformation(juce::MemoryBlock& destination)
{
    if (wrapper == Wrapper::wrapperType_Standalone || ! pluginState)
        return;
    // Held from prepareForSave() to the end of the write, so that the tree cannot change between
    // being prepared and being written by code that takes the same lock. The stream is declared
    // later and therefore finishes the block before the lock is released.
    const juce::ScopedLock lock(pluginState->getLock());
    pluginState->prepareForSave();
    juce::MemoryOutputStream stream(destination, false);
    pluginState->getState().writeToStream(stream);
}

void CommonAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    if (wrapper == Wrapper::wrapperType_Standalone || ! pluginState || sizeInBytes <= 0)
        return;
    // Through the bounded reader: a damaged chunk must not make JUCE's reader
    // allocate or recurse without bound in the host's process.
    if (! restorePluginStateChunk(*pluginState, data, static_cast<size_t>(sizeInBytes)))
        return;
    // The state holds none of the unit's values, so a restored state leaves
    // each host parameter at the unit's value: a host's value the unit has
    // not answered yet is no part of what was saved.
    for (auto* parameter : getParameters())
        if (auto* machine = dynamic_cast<MachineParameter*>(parameter))
            machine->showUnitValue();
}

// An input bus may be off or stereo, and also mono in the standalone program. An output bus may be
// off or have the layout it was created with; Logic, Audio Unit validation and the standalone
// program may also ask for mono. In Reason, a bus outside stereoOutputBuses is thus accepted as
// mono and refused as stereo.
bool CommonAudioProcessor::isBusesLayoutSupported(const BusesLayout& layout) const
{
    const bool standalone = wrapper == Wrapper::wrapperType_Standalone;
    const bool lenient = hostType == HostType::AppleLogic || auValidation || standalone;
    for (const auto& set : layout.inputBuses)
        if (! (set.isDisabled() || set == juce::AudioChannelSet::stereo()
               || (standalone && set == juce::AudioChannelSet::mono())))
            return false;
    for (int bus = 0; bus < layout.outputBuses.size(); ++bus)
    {
        const auto& set = layout.outputBuses.getReference(bus);
        if (set.isDisabled() || set == outputLayoutFor(bus, stereoOutputBuses, hostType))
            continue;
        if (lenient && set == juce::AudioChannelSet::mono())
            continue;
        return false;
    }
    return true;
}

void CommonAudioProcessor::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // Other state changes come through the same callback and are told apart by the message name.
    if (source != pluginState.get() || source->getCurrentMessage() != juce::Identifier("OutputBusRouting"))
        return;
    // A bus without an entry in the state keeps the routing it has.
    for (int i = 0; i < outputBusNames.size(); ++i)
        if (const auto entry = pluginState->getOutputBusRoutingEntry(i))
            outputBusRouting[static_cast<std::size_t>(i)] = *entry;
}

void CommonAudioProcessor::setBusActive(int bus, bool active)
{
    if (bus >= 0 && bus < outputBusNames.size())
        busActive[static_cast<std::size_t>(bus)] = active;
}

void CommonAudioProcessor::setOutputBusRouting(int index, int source)
{
    if (index >= 0 && index < outputBusNames.size())
        outputBusRouting[static_cast<std::size_t>(index)] = source;
}

int CommonAudioProcessor::getOutputBusRouting(int index) const
{
    return index >= 0 && index < outputBusNames.size() ? outputBusRouting[static_cast<std::size_t>(index)].load() : -1;
}

// Here index is a channel sent by the host and target the unit channel it feeds. The whole in-use
// table is worked out afresh, since the old target may still be fed by another index. From the
// one-to-one start, setSidechainTarget(1, 0) leaves unit channel 1 without a source, and
// processDeviceAudio() then fills it with silence.
void CommonAudioProcessor::setSidechainTarget(int index, int target)
{
    if (index < 0 || index >= kSidechainTargets)
        return;
    sidechainTargets[static_cast<std::size_t>(index)] = target;
    for (int j = 0; j < kSidechainTargets; ++j)
    {
        bool used = false;
        for (const auto& entry : sidechainTargets)
            used = used || entry.load() == j;
        unitChannelInUse[static_cast<std::size_t>(j)] = used;
    }
}

// Channels count from 1; low is included and high is not, as queueHostEvents() tests them. The
// range 1 to 17 lets all sixteen MIDI channels through, and equal values let none through.
void CommonAudioProcessor::setNoteChannelRange(int low, int high)
{
    noteChannelLow = low;
    noteChannelHigh = high;
}

// --- host parameters ---------------------------------------------------------

bool CommonAudioProcessor::registerMachineParameters(MachineDataObject& dataObject, int defaultTrackIndex,
                                                    const juce::String& namePrefix, int hostGroup)
{
    bool any = false;
    for (const auto& id : dataObject.getParameterIds(hostGroup))
    {
        auto parameter = std::make_unique<MachineParameter>(dataObject, id, defaultTrackIndex, namePrefix);
        // The data object gets a plain pointer while the parameter is still held here;
        // addParameter() then hands ownership to JUCE's processor. The pointer stays valid as long
        // as the processor keeps its parameters.
        dataObject.setHostParameter(id, parameter.get());
        addParameter(parameter.release());
        any = true;
    }
    return any;
}

// Registers group 0 of every source, then group 1 of every source, and so on, which fixes the
// order in which the host numbers the parameters. It ends at the first group that no source has,
// so group numbers must not leave a gap. With groups 0 and 1 in use it returns 2.
int CommonAudioProcessor::registerHostParameterPasses(const std::vector<HostParameterSource>& sources)
{
    for (int group = 0;; ++group)
    {
        bool any = false;
        // The |= is deliberate in its effect: unlike ||, it calls the function for each source
        // even when an earlier one has already added something.
        for (const auto& source : sources)
            any |= registerMachineParameters(source.dataObject, source.defaultTrackIndex, source.namePrefix, group);
        if (! any)
            return group;
    }
}

// --- jobs ----------------------------------------------------------------------

bool CommonAudioProcessor::addJob(const std::string& name, std::function<JobStatus(juce::ThreadPoolJob*)> body)
{
    return jobPool.addJob(name, std::move(body));
}

// A pool job may ask to be run again through its status. This wrapper reports it as finished after
// the first run, whatever the work did.
bool CommonAudioProcessor::addOneTimeJob(const std::string& name, std::function<void(juce::ThreadPoolJob*)> work)
{
    return addJob(name, [work = std::move(work)](juce::ThreadPoolJob* job) {
        work(job);
        return juce::ThreadPoolJob::jobHasFinished;
    });
}

// Counts queued jobs as well as running ones, as false asks JUCE for more than the active jobs.
// Names in userWaitJobNames are left out.
int CommonAudioProcessor::getOutstandingJobCount()
{
    int count = 0;
    for (const auto& name : jobPool.getThreadPool().getNamesOfAllJobs(false))
        if (! userWaitJobNames.contains(name))
            ++count;
    return count;
}

bool CommonAudioProcessor::removeJobs(std::function<bool(juce::ThreadPoolJob*)> predicate)
{
    return jobPool.removeJobs(std::move(predicate));
}

// Detaches the device listener first, so that device events no longer start work here, then
// refuses new jobs and waits for the pool to empty. The wait has no limit of its own, so a long
// job has to watch for the exit request; the warning is logged once, after kJobWaitLogMs.
void CommonAudioProcessor::stopJobsAndWait()
{
    // How long one round waits for the running jobs before it asks again.
    constexpr int kRoundMs = 10;
    {
        const editor_link::ScopedStopDeadline sharedDeadline(teardownDeadline());
        deviceLink->setDeviceListener(nullptr);
    }
    jobPool.setAcceptingJobs(false);
    auto& pool = jobPool.getThreadPool();
    const double started = now();
    bool told = false;
    // Every round asks again: a job whose post crossed the refusal above got
    // into the pool after the first request and has to be asked too.
    while (! pool.removeAllJobs(true, kRoundMs) || pool.getNumJobs() > 0)
    {
        if (! told && now() - started > kJobWaitLogMs)
        {
            foundation::getGlobalLogger()->warn("Jobs still running after {} ms; waiting for them to end",
                                                kJobWaitLogMs);
            told = true;
        }
    }
}

// --- streams -------------------------------------------------------------------

void CommonAudioProcessor::configureBothStreams(double inputRatio, double outputRatio)
{
    const std::lock_guard<std::mutex> lock(streamSetupMutex);
    setUpBothStreams(inputRatio, outputRatio);
}

// Must be called with streamSetupMutex held. The two streams mirror each other: input goes from
// the unit's rate and block size to the host's, output from the host's to the unit's. The returned
// delays are therefore in different frames, the input delay in unit frames and the output delay in
// host frames.
void CommonAudioProcessor::setUpBothStreams(double inputRatio, double outputRatio)
{
    const double rate = hostSampleRate;
    const int block = hostBlockSize;
    const int unitBlock = deviceLink->getBufferSize();
    inputDelay = inputStream->configure(RemoteDeviceClient::kUnitSampleRate, unitBlock, rate, block, safetyMargin,
                                        inputRatio);
    outputDelay = outputStream->configure(rate, block, RemoteDeviceClient::kUnitSampleRate, unitBlock, safetyMargin,
                                          outputRatio);
}

void CommonAudioProcessor::clearHostQueues()
{
    hostNotes->clear();
    transport.reset();
    recordSequence = 0;
}

// Sets the streams up when the host's settings changed or force is set, and in any case drops
// queued host events and marks the processor as in use. With mayWait false, as on the audio
// thread, a busy mutex makes it return with nothing changed.
void CommonAudioProcessor::configureStreams(double sampleRate, int blockSize, bool force, double inputRatio,
                                            double outputRatio, bool mayWait)
{
    bool changed = false;
    {
        // The host's settings and the set-up made from them are one step: a
        // characteristics change on its own thread sets the streams up too.
        std::unique_lock<std::mutex> lock(streamSetupMutex, std::defer_lock);
        if (mayWait)
            lock.lock();
        else if (! lock.try_lock())
            return;
        if (force || blockSize != hostBlockSize || sampleRate != hostSampleRate)
        {
            hostBlockSize = blockSize;
            // A host that reports no rate leaves the last known one in place, as the latency and
            // stream set-up divide by or depend on it.
            if (sampleRate > 0.0)
                hostSampleRate = sampleRate;
            // Calls the variant without a lock: the mutex is already held here and is not
            // recursive, so configureBothStreams() would lock up.
            setUpBothStreams(inputRatio, outputRatio);
            changed = true;
        }
    }
    // Runs after the mutex has been released, since updateLatency() can call out to the host.
    if (changed)
    {
        privateDataQueue->clear();
        updateLatency();
    }
    clearHostQueues();
    hostBufferMismatch = false;
    released = false;
}

void CommonAudioProcessor::prepareToPlay(double sampleRate, int maximumBlockSize)
{
    if (auValidation)
        return;
    // For Bitwig the settings given here are not used; processBlock() sets the streams up from the
    // first block it gets, as hostBlockSize is still unset then.
    if (hostType != HostType::BitwigStudio)
        configureStreams(sampleRate, maximumBlockSize, false, 0.0, 0.0);
    // Gain changes are spread over 10 ms, which is 480 samples at 48 kHz. Setting current and
    // target together starts playback at the present gain with no ramp from an old one.
    masterSmoother.reset(sampleRate, 0.01);
    masterSmoother.setCurrentAndTargetValue(masterGain);
}

// Frees nothing. The flag makes processDeviceAudio() leave the streams alone until the next
// processBlock() or configureStreams() clears it.
void CommonAudioProcessor::releaseResources() { released = true; }

// Puts the processor into its stopped state: the unmute time lies beyond any clock value, so the
// fade cannot open, and JUCE's processing is suspended. The next device block sets a real unmute
// time, but the suspension ends only in deviceCharacteristicsChanged() with an open device.
void CommonAudioProcessor::resetAudioStreams()
{
    streamsStopped = true;
    unmuteTime = std::numeric_limits<double>::max();
    suspendProcessing(true);
    if (hostSampleRate > 0.0 && hostBlockSize > 0)
        configureBothStreams(1.0, 1.0);
}

// Adds up the round trip in host samples: the output delay is in them already, while the unit's
// latency and the input delay are in unit frames and are scaled. With a rate ratio of 2, an output
// delay of 100, a unit latency of 50 and an input delay of 30 give 100 + 80 * 2 = 260. A unit
// latency of 0 leaves the earlier value standing.
void CommonAudioProcessor::updateLatency()
{
    const int unitLatency = deviceLink->getLatencySamples();
    if (unitLatency == 0)
        return;
    const double ratio = hostSampleRate / RemoteDeviceClient::kUnitSampleRate;
    const double delayOut = outputDelay;
    const double delayIn = inputDelay;
    const int latency =
        std::max(0, static_cast<int>(std::lround(delayOut + (unitLatency + delayIn) * ratio)));
    // Reported on a real change only, because setLatencySamples() notifies the host, which may
    // react by rebuilding its delay compensation.
    if (latency != getLatencySamples())
    {
        setLatencySamples(latency);
        samplePublisher->setGroupDelay(0, latency);
    }
    // Turns the input delay into steps of 1/1500 s and adds one; a delay of 0.02 s gives 31.
    meterDelay = static_cast<int>(std::lround(delayIn * 1500.0 / RemoteDeviceClient::kUnitSampleRate)) + 1;
}

void CommonAudioProcessor::globalPreferencesChanged()
{
    const int margin = preferences->getLinqoraBufferSafetyMargin();
    if (margin == safetyMargin)
        return;
    foundation::getGlobalLogger()->trace("Resampler safety margin scale was changed from {} to {}", safetyMargin.load(),
                                         margin);
    // Stored before the streams are set up, as setUpBothStreams() reads the margin from this
    // member.
    safetyMargin = margin;
    configureBothStreams(1.0, 1.0);
    updateLatency();
}

// --- host audio thread ---------------------------------------------------------

void CommonAudioProcessor::queueHostEvents(int64_t outputStreamFramePosition, int blockLength,
                                           const juce::MidiBuffer& midi,
                                           const juce::AudioPlayHead::PositionInfo& position)
{
    // Event times are frames of the output stream plus its delay, so that they move with the audio
    // pushed for the same block. buildRecord() later maps them to the unit's frames.
    const double base = static_cast<double>(outputStreamFramePosition) + outputDelay.load();
    const int low = noteChannelLow;
    const int high = noteChannelHigh;
    for (const auto event : midi)
    {
        // The upper bound keeps the copy below within 8 bytes; longer events such as SysEx are no
        // notes anyway.
        if (event.numBytes < 1 || event.numBytes > 8)
            continue;
        const uint8_t status = event.data[0];
        // Lets through the status bytes 0x80 to 0x9F, which are note off and note on for all
        // channels. 0x93 passes and belongs to channel 4, while a controller, 0xB0, gives 0xA0 and
        // is dropped.
        if ((status & 0xE0) != 0x80)
            continue;
        const int channel = (status & 0x0F) + 1;
        if (channel < low || channel >= high)
            continue;
        HostNote note;
        std::memcpy(note.bytes.data(), event.data, static_cast<size_t>(event.numBytes));
        note.size = static_cast<uint8_t>(event.numBytes);
        note.time = base + event.samplePosition;
        hostNotes->push(note);
    }
    transport.push(base, position, blockLength);
}

void CommonAudioProcessor::processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int first = getMainBusNumInputChannels();
    for (int channel = first; channel < buffer.getNumChannels(); ++channel)
        buffer.clear(channel, 0, buffer.getNumSamples());
}

void CommonAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const double nowMs = now();
    if (auValidation)
        return;
    const ScopedNoDenormals noDenormals;
    const int length = buffer.getNumSamples();
    // The scratch buffer takes a whole block of each unit channel, so a block longer than
    // kScratchSamples must not go further. Offline rendering takes the same way out.
    if (isNonRealtime() || length > kScratchSamples)
    {
        processBlockBypassed(buffer, midi);
        return;
    }
    // Passing true merges notes played on the on-screen keyboard into midi, so this has to run
    // before the events are queued for the unit.
    keyboardState.processNextMidiBuffer(midi, 0, length, true);
    if (cubase && length != hostBlockSize)
        hostBufferMismatch = true;
    // Catches a host that starts playing before usable settings have been stored. The last
    // argument forbids waiting for the mutex on the audio thread; if it is taken, the settings
    // stay unset and the next block tries again.
    if (hostBlockSize < 1 || ! (hostSampleRate > 0.0))
        configureStreams(getSampleRate(), length, true, inputStream->getStep(), outputStream->getStep(), false);
    released = false;

    // Position for the unit.
    juce::AudioPlayHead::PositionInfo position;
    if (auto* head = getPlayHead())
    {
        if (auto info = head->getPosition())
            position = *info;
        transport.setSyncMode(getTransportSyncMode());
    }
    else
        position = TransportPositionBuffer::defaultPosition();
    // Must come before the sidechain push below: the write position is still that of this block's
    // first sample, to which the events' offsets are added.
    queueHostEvents(outputStream->getWritePosition(), length, midi, position);

    // Sidechains to the unit.
    sidechainPointers.clear();
    for (int bus = 0; bus < getBusCount(true); ++bus)
    {
        auto busBuffer = getBusBuffer(buffer, true, bus);
        processSidechainBus(busBuffer);
        for (int channel = 0; channel < busBuffer.getNumChannels(); ++channel)
            samplePublisher->publishSamples(0, bus, channel, busBuffer.getReadPointer(channel), length);
        // Each bus fills exactly two slots, with silence for a channel it lacks, because
        // processDeviceAudio() finds a channel at bus * 2 + side. A mono bus 1 gives its samples
        // to slot 2 and zeros to slot 3; without the filler, later buses would move down.
        int added = 0;
        for (; added < std::min(2, busBuffer.getNumChannels()); ++added)
            sidechainPointers.push_back(busBuffer.getReadPointer(added));
        for (; added < 2; ++added)
            sidechainPointers.push_back(zeroBlock.data());
    }
    if (! sidechainPointers.empty())
        outputStream->push(nowMs, sidechainPointers.data(), static_cast<int>(sidechainPointers.size()), length);

    for (const auto event : midi)
        handleHostMidiMessage(event.getMessage());
    // JUCE uses one buffer for MIDI in and out, so events left in it would go back to the host as
    // the plugin's output.
    midi.clear();

    const int status = inputStream->pull(nowMs, length);
    const double rate = getSampleRate() > 0.0 ? getSampleRate() : hostSampleRate.load();
    if (status == AudioStreamBuffers::kPullReady)
    {
        // The ramp length is set while the output is held at zero and takes effect with the next
        // change of target. After a stream start the sound thus rises over one second.
        if (nowMs > unmuteTime)
            fade.setTarget(1.0f);
        else
        {
            fade.setCurrentAndTarget(0.0f);
            fade.setRampLength(static_cast<int>(rate));
        }
    }
    else
    {
        // When the stream has run dry the ramp is short, 5 ms or 240 samples at 48 kHz, so the
        // sound is soon back after a gap but does not click.
        notReadyBlocks.fetch_add(1, std::memory_order_relaxed);
        fade.setCurrentAndTarget(0.0f);
        fade.setRampLength(static_cast<int>(rate * 0.005));
    }

    // Leaves one unit channel in scratch. The fade is applied but not advanced, so each channel
    // read in this block gets the same ramp.
    auto readFaded = [&](int unitChannel) {
        inputStream->read(unitChannel, scratch.data(), length);
        if (fade.isRamping())
            fade.apply(scratch.data(), length);
    };

    const int outputBuses = getBusCount(false);
    if (wrapper == Wrapper::wrapperType_Standalone)
    {
        auto main = getBusBuffer(buffer, false, 0);
        // JUCE's input and output buses share channels of this buffer, so clearing is possible
        // only now that the sidechains have been pushed.
        main.clear();
        for (int bus = 0; bus < outputBuses && bus < static_cast<int>(busEntries.size()); ++bus)
        {
            const auto& entry = busEntries[static_cast<std::size_t>(bus)];
            for (int c = 0; c < main.getNumChannels(); ++c)
            {
                // A mono bus is read once, for the left side; on the right, scratch still holds
                // the same samples and is used again.
                if (entry.stereo || c == 0)
                    readFaded(entry.deviceChannelOffset + c);
                if (busActive[static_cast<std::size_t>(bus)])
                    main.addFrom(c, 0, scratch.data(), length);
                // Bus 0 is left out here because its place is taken by the finished mix, published
                // below after the master gain.
                if (bus != 0)
                    samplePublisher->publishSamples(1, bus, c, scratch.data(), length);
            }
        }
        masterSmoother.setTargetValue(masterGain);
        masterSmoother.applyGain(main, length);
        for (int c = 0; c < main.getNumChannels(); ++c)
            samplePublisher->publishSamples(1, 0, c, main.getReadPointer(c), length);
        processOutputBus(main);
    }
    else
    {
        // All outputs are cleared first and then added to, since several unit buses may be routed
        // to one host bus. An output that nothing is routed to stays silent.
        for (int bus = 0; bus < outputBuses; ++bus)
            getBusBuffer(buffer, false, bus).clear();
        for (int j = 0; j < static_cast<int>(busEntries.size()); ++j)
        {
            const int destination = outputBusRouting[static_cast<std::size_t>(j)];
            if (destination < 0 || destination >= outputBuses)
                continue;
            auto out = getBusBuffer(buffer, false, destination);
            const auto& entry = busEntries[static_cast<std::size_t>(j)];
            const int channels = entry.stereo ? 2 : 1;
            for (int c = 0; c < channels; ++c)
            {
                readFaded(entry.deviceChannelOffset + c);
                // A stereo source on a mono bus adds its left side only; the right side is still
                // read and published. A mono source on a stereo bus goes to both sides.
                if (c < out.getNumChannels())
                    out.addFrom(c, 0, scratch.data(), length);
                if (! entry.stereo && out.getNumChannels() > 1)
                    out.addFrom(1, 0, scratch.data(), length);
                samplePublisher->publishSamples(1, j, c, scratch.data(), length);
            }
            processOutputBus(out);
        }
    }
    // Once per block and after the last channel, or the channels would get different parts of the
    // ramp.
    fade.advance(length);
    fadeValue.store(fade.getCurrent());
}

// --- shared-memory audio thread -----------------------------------------------

void CommonAudioProcessor::processDeviceAudio(float* const* inputs, int numInputs, float* const* outputs,
                                              int numOutputs, int frames, double timeStamp)
{
    // No sidechain is written to these channels below, so they would otherwise keep whatever the
    // buffer held before.
    for (int j = 0; j < numOutputs && j < kSidechainTargets; ++j)
        if (! unitChannelInUse[static_cast<std::size_t>(j)])
            std::memset(outputs[j], 0, sizeof(float) * static_cast<size_t>(frames));
    if (! released)
    {
        outputStream->pull(timeStamp, frames);
        for (int i = 0; i < inputBusCount * 2 && i < kMaxSidechainChannels; ++i)
        {
            const int target = sidechainTargets[static_cast<std::size_t>(i)];
            if (target >= 0 && target < numOutputs)
                outputStream->read(i, outputs[target], frames);
        }
        inputStream->push(timeStamp, inputs, numInputs, frames);
        if (wrapper == Wrapper::wrapperType_Standalone)
        {
            // processBlock() takes both counts by reference and may change them, so it gets
            // copies.
            int channels = numInputs;
            int count = frames;
            recorders->processBlock(inputs, channels, count);
        }
    }
    // The first device block after a reset shows that audio is flowing again: the latency is
    // brought up to date, and the output stays muted for another kStreamStartMuteMs.
    if (streamsStopped)
    {
        updateLatency();
        streamsStopped = false;
        unmuteTime = now() + kStreamStartMuteMs;
    }
}

// Fills one record for the unit's frames first to last, both included, and takes the notes that
// fall due from the queue. A note later than last stays for a later record, as do those beyond
// kMaxNotes. The record must have room for unit_record::kBytes.
void CommonAudioProcessor::buildRecord(double first, double last, uint8_t* record)
{
    unit_record::initialise(record);
    if (transport.makeTransportFields(first, last, record))
        record[1] |= unit_record::kTransportValid;
    int written = 0;
    while (written < unit_record::kMaxNotes)
    {
        const HostNote* note = hostNotes->peek();
        if (note == nullptr)
            break;
        const double time = static_cast<double>(outputStream->pullFrameForPushFrame(static_cast<int64_t>(note->time)));
        if (time > last)
            break;
        const uint8_t status = note->bytes[0];
        // A note off is sent with velocity 0 whatever release velocity it had, and so is a message
        // too short to hold one.
        const uint8_t velocity = (status & 0xF0) == 0x80 || note->size < 3 ? 0 : note->bytes[2];
        uint8_t* entry = record + unit_record::kNotesOffset + written * 4;
        entry[0] = note->size > 1 ? note->bytes[1] : 0;
        entry[1] = velocity;
        // A note that is already late gets offset 0. The offset shares 16 bits with the channel,
        // which takes the upper four: with first at 480, a note at 490 with status 0x93 becomes
        // 0x300A.
        const auto offset = static_cast<uint16_t>(static_cast<int64_t>(std::max(0.0, time - first)) & 0xFFF);
        foundation::writeBigEndian16(entry + 2, static_cast<uint16_t>(((status & 0x0F) << 12) | offset));
        hostNotes->pop();
        ++written;
    }
    // The count is stored less one, so one note is written as 0 and the kNotesPresent flag tells
    // it from none.
    if (written > 0)
        record[1] |= static_cast<uint8_t>(unit_record::kNotesPresent | (written - 1));
    foundation::writeBigEndian16(record + 14, recordSequence.fetch_add(1));
}

void CommonAudioProcessor::privateDataReceived(const uint8_t* bytes, int length)
{
    if (bytes == nullptr || length <= 0)
        return;
    auto& queue = *privateDataQueue;
    const size_t free = std::remove_reference_t<decltype(queue)>::kUsable - queue.size();
    // Whole blocks or nothing, so that the decoder sees at most a gap
    // between packets and resynchronises at the next one.
    if (free < static_cast<size_t>(length))
        return;
    // The room checked above cannot shrink in the meantime, as the consumer can only take bytes
    // out, so the whole block fits.
    for (int i = 0; i < length; ++i)
        queue.push(bytes[i]);
}

// Cuts the block into chunks of at most kFramesPerChunk frames and puts one record at the start of
// each. Were a chunk 32 frames of 3 bytes, 64 frames would get records at bytes 0 and 96. Frames
// left over after the last whole chunk get none.
void CommonAudioProcessor::fillPrivateData(uint8_t* destination, int capacity, int frames, int bytesPerFrame)
{
    const int chunk = std::min(frames, unit_record::kFramesPerChunk);
    if (chunk <= 0 || bytesPerFrame <= 0)
        return;
    const int chunks = std::max(1, frames / chunk);
    const int stride = chunk * bytesPerFrame;
    auto position = static_cast<double>(outputStream->getFramesRead());
    uint8_t record[unit_record::kBytes];
    for (int k = 0; k < chunks; ++k, position += chunk)
    {
        // Checked before the record is built, so a chunk that does not fit takes no notes from the
        // queue.
        if ((k + 1) * stride > capacity)
            continue;
        buildRecord(position, position + chunk - 1, record);
        std::memcpy(destination + k * stride, record, static_cast<size_t>(std::min(stride, unit_record::kBytes)));
    }
}

bool CommonAudioProcessor::asyncDataReceived(const uint8_t* data, int length)
{
    return asyncWorker->getIoProcessor().handleReceivedAsyncData(data, length);
}

// --- device events ---------------------------------------------------------------

void CommonAudioProcessor::deviceCharacteristicsChanged()
{
    resetAudioStreams();
    updateLatency();
    clearHostQueues();
    if (! deviceLink->isOpen())
    {
        foundation::getGlobalLogger()->error("Device is not open.");
        return;
    }
    deviceLink->setInputGain(static_cast<float>(getDeviceInputGain()));
    if (hostSampleRate > 0.0 && hostBlockSize > 0)
        configureBothStreams(0.0, 0.0);
    suspendProcessing(false);
}

void CommonAudioProcessor::deviceOpened()
{
    if (modelInterface)
        modelInterface->startDataObjectThreads();
    // Requests left from an earlier connection are dropped before postOpenUpdates(), so that
    // whatever it queues is not thrown away with them.
    asyncWorker->clearPendingRequests();
    if (modelInterface)
        modelInterface->postOpenUpdates();
}

void CommonAudioProcessor::deviceClosed()
{
    resetAudioStreams();
    asyncWorker->clearPendingRequests();
    clearHostQueues();
    if (modelInterface)
    {
        // The data objects' threads are stopped before the model is reset, so they do not work on
        // data that is being reset.
        modelInterface->stopDataObjectThreads();
        modelInterface->reset();
    }
}

std::optional<int> CommonAudioProcessor::readMinimumProcessorState() const
{
    // The qualified name is needed: without it the call would find this member function and
    // recurse.
    return hooks.minimumProcessorState ? hooks.minimumProcessorState() : editor_core::readMinimumProcessorState();
}

// --- compatibility texts -----------------------------------------------------------

juce::String CommonAudioProcessor::describeProtocolMismatch() const
{
    return "The plugin's protocol version (" + juce::String(kProtocolVersion)
           + ") is incompatible with the Linqora Engine's protocol version ("
           + juce::String(deviceLink->getEngineProtocolVersion()) + "). Please reinstall the Linqora suite.";
}

juce::String CommonAudioProcessor::describeIncompatibleDevice() const
{
    const auto list = deviceLink->getDeviceList();
    const auto incompatible = list != nullptr ? list->getIncompatibleDeviceUids() : std::vector<uint64_t>{};
    // Also covers a missing device list, which gives an empty vector above, so list can be used
    // without a check from here on.
    if (incompatible.empty())
        return "Incompatible device no longer attached!";
    // The first incompatible device is named unless the user's selected one is among them.
    uint64_t uid = incompatible.front();
    if (pluginState)
    {
        const auto selected = static_cast<uint64_t>(pluginState->getInt64Property(foundation::ids::SelectedDeviceUID, 0));
        if (std::find(incompatible.begin(), incompatible.end(), selected) != incompatible.end())
            uid = selected;
    }
    juce::String text = "The connected device ";
    if (const auto name = list->getDeviceName(uid))
        text << "(" << *name << ") ";
    // The side with the older protocol is the one to update: a device at 129 asks for a newer
    // suite, one at 128 or below for a newer device OS.
    text << "has an incompatible OS version! Please update the "
         << (list->getLinqoraProtocolVersion(uid) > 128 ? "Linqora suite" : "device's OS") << " to a later version.";
    return text;
}

// --- host checks -----------------------------------------------------------------

bool CommonAudioProcessor::hostBufferProblem() const
{
    if (cubase && hostBufferMismatch)
        return true;
    const int limit = juce::PluginHostType().isLogic() || hostType == HostType::AppleLogic ? 512 : 256;
    return hostBlockSize > limit;
}

// Meant to be called after hostBufferProblem() has returned true; it does not test the size itself
// and would name a small buffer too.
juce::String CommonAudioProcessor::describeHostBufferProblem() const
{
    if (! cubase || ! hostBufferMismatch)
    {
        if (hostType == HostType::AppleLogic)
            return "Please set the Process Buffer Range setting to Low in Logic. The medium and large settings are not "
                   "supported.";
        return "Your host audio buffer size is " + juce::String(hostBlockSize.load())
               + " samples. It is recommended that you use 256 samples or lower. Please re-configure your host.";
    }
    if (isCubaseHost(hostType))
        return "Cubase seems to run with ASIO guard enabled. Please disable ASIO Guard in Device Setup menu!";
    return "Your host doesn't use the buffer size it has reported to us. Please disable any additional plugin buffering "
           "settings.";
}
} // namespace linqora::editor_core
