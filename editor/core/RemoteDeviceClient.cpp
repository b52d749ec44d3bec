#include "editor/core/RemoteDeviceClient.h"

#include "foundation/ProductTypes.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

namespace linqora::editor_core
{
namespace ids = linqora::foundation::ids;

namespace
{
constexpr int kCharacteristicsIdleWaitMs = 100;
constexpr int kDrainPollMs = 10;

// The uid travels through the plug-in state as a 64-bit integer of the same bits.
uint64_t toUid(juce::int64 value)
{
    return static_cast<uint64_t>(value);
}

juce::int64 toStateValue(uint64_t uid)
{
    return static_cast<juce::int64>(uid);
}
} // namespace

// ---------------------------------------------------------------------------
// CharacteristicsChangedHandler

RemoteDeviceClient::CharacteristicsChangedHandler::CharacteristicsChangedHandler(RemoteDeviceClient& client)
    : owner(client), thread("CharacteristicsChangedThread", [this] { loop(); })
{
}

RemoteDeviceClient::CharacteristicsChangedHandler::~CharacteristicsChangedHandler()
{
    stop(kStopTimeoutMs);
}

void RemoteDeviceClient::CharacteristicsChangedHandler::start()
{
    thread.startThread();
}

void RemoteDeviceClient::CharacteristicsChangedHandler::stop(int timeOutMs)
{
    // Never killed: a change still being applied after the bound is logged
    // and ends on its own (the thread's destructor waits for it).
    editor_link::askToStop(thread);
    editor_link::waitUntilStopped(thread, editor_link::sharedOr(timeOutMs));
}

void RemoteDeviceClient::CharacteristicsChangedHandler::report(int frames, int latencyFrames)
{
    const uint64_t pair = static_cast<uint32_t>(frames) | (static_cast<uint64_t>(static_cast<uint32_t>(latencyFrames)) << 32);
    lastReported = pair;
    ++pendingChanges;
    thread.notify();
}

void RemoteDeviceClient::CharacteristicsChangedHandler::loop()
{
    while (! thread.threadShouldExit())
    {
        thread.wait(kCharacteristicsIdleWaitMs);
        while (pendingChanges.load() > 0 && ! thread.threadShouldExit())
        {
            const uint64_t pair = lastReported.load();
            const int frames = static_cast<int>(static_cast<uint32_t>(pair & 0xFFFFFFFFu));
            const int latency = static_cast<int>(static_cast<uint32_t>(pair >> 32));

            if (frames != 0 && frames != owner.bufferSize.load())
            {
                auto& audio = *owner.sharedMemoryAudio;
                const std::lock_guard<std::recursive_mutex> lock(audio.getControlMutex());
                if (audio.isRunning())
                    audio.restart(frames / kUnitSampleRate);
            }

            if (frames != 0)
                owner.bufferSize = frames;
            owner.latencySamples = latency;
            if (const ListenerCall call(owner); call.get() != nullptr)
                call.get()->deviceCharacteristicsChanged();
            --pendingChanges;
        }
    }
}

// ---------------------------------------------------------------------------
// Calls to the listener

namespace
{
// The client whose listener the current thread is inside, and how many of
// its calls deep; a call to another client's listener keeps the outer one's
// to give back when it ends.
struct CallsOnThisThread
{
    const void* client = nullptr;
    int depth = 0;
};
thread_local CallsOnThisThread callsOnThisThread;
} // namespace

RemoteDeviceClient::ListenerCall::ListenerCall(RemoteDeviceClient& client) : owner(client)
{
    // Counted before the listener is read: setDeviceListener stores the new
    // one before it reads the count, so a call either sees the new listener
    // or is waited for.
    owner.listenerCalls.fetch_add(1);
    outerClient = callsOnThisThread.client;
    outerDepth = callsOnThisThread.depth;
    callsOnThisThread = {&owner, outerClient == &owner ? outerDepth + 1 : 1};
    listener = owner.deviceListener.load();
}

RemoteDeviceClient::ListenerCall::~ListenerCall()
{
    callsOnThisThread = {outerClient, outerDepth};
    owner.listenerCalls.fetch_sub(1);
}

void RemoteDeviceClient::setDeviceListener(DeviceListener* listener)
{
    setDeviceListener(listener, editor_link::sharedOr(kListenerCallWaitMs));
}

void RemoteDeviceClient::setDeviceListener(DeviceListener* listener, const editor_link::StopDeadline& deadline)
{
    deviceListener.store(listener);
    // A listener that changes the listener from inside a call waits only
    // for the other threads' calls.
    const int own = callsOnThisThread.client == this ? callsOnThisThread.depth : 0;
    // The caller may free what the call uses once this returns: a call past
    // the deadline is reported, never left running.
    bool reported = false;
    while (listenerCalls.load() > own)
    {
        if (! reported && deadline.hasPassed())
        {
            foundation::getGlobalLogger()->error("A call to the device listener still runs after {} ms",
                                                 deadline.getBoundMs());
            reported = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (reported)
        foundation::getGlobalLogger()->info("The call to the device listener has ended");
}

// ---------------------------------------------------------------------------
// RemoteDeviceClient

RemoteDeviceClient::RemoteDeviceClient(std::set<int> compatibleProductTypes, std::shared_ptr<PluginState> state,
                                       std::unique_ptr<editor_link::IpcAudioConnectionSignalling> signallingConnection,
                                       std::unique_ptr<editor_link::IpcConnectionAsyncData> asyncDataConnection,
                                       std::unique_ptr<SharedMemoryAudioConnection> sharedMemoryConnection,
                                       std::shared_ptr<RemoteIpcMessageConnectionIfc> connection, int frames,
                                       uint16_t supportedProtocolVersion)
    : pluginState(std::move(state)),
      signalling(std::move(signallingConnection)),
      asyncData(std::move(asyncDataConnection)),
      sharedMemoryAudio(std::move(sharedMemoryConnection)),
      bufferSize(frames),
      deviceList(std::make_shared<LinqoraDeviceList>(std::move(compatibleProductTypes), supportedProtocolVersion)),
      messageConnection(std::move(connection)),
      characteristicsHandler(std::make_unique<CharacteristicsChangedHandler>(*this)),
      clientName(makeClientName())
{
    jassert(pluginState != nullptr && signalling != nullptr && asyncData != nullptr && sharedMemoryAudio != nullptr);
    characteristicsHandler->start();
    asyncData->setClient(this);
    sharedMemoryAudio->setClient(this);
}

RemoteDeviceClient::~RemoteDeviceClient()
{
    // A shutdown that returned at its deadline is not asked for again: its
    // job is dropped below, or waited for when it runs.
    if (started && ! shutdownPosted)
        shutdown();

    // A job that outlived the shutdown's drain still uses the members below
    // (and the queue's own destruction would kill its thread).
    editor_link::drainBeforeFreeing(jobQueue, editor_link::sharedOr(kStopTimeoutMs), false, "the device client");
    // A shutdown job that did not get to run in time was dropped above: its
    // steps run here, so that nothing keeps a pointer to this object.
    if (started)
        runShutdownSteps();

    asyncData.reset();
    signalling.reset();
    messageConnection.reset();
    deviceList.reset();
    characteristicsHandler->stop(kStopTimeoutMs);
    characteristicsHandler.reset();
    sharedMemoryAudio.reset();
}

std::string RemoteDeviceClient::makeClientName()
{
    // The slave serves audio only to names that begin with the prefix.
    return kClientNamePrefix + juce::Uuid().toString().toLowerCase().toStdString();
}

int RemoteDeviceClient::privateBytesPerFrameFor(int type)
{
    return foundation::isGeneration1(type) ? 2 : 4;
}

bool RemoteDeviceClient::start()
{
    if (started)
        return true;

    pluginState->addChangeListener(this);
    deviceList->addChangeListener(this);
    if (! deviceList->isInitialised() && messageConnection != nullptr)
        deviceList->setMessageConnection(messageConnection);

    if (messageConnection != nullptr)
    {
        messageConnection->setHost(host.toStdString());
        messageConnection->addListener(this);
        messageConnection->start();
    }

    return started.exchange(true);
}

bool RemoteDeviceClient::post(std::function<void()> job)
{
    if (! acceptingJobs)
    {
        foundation::getGlobalLogger()->error("No more jobs are accepted");
        return false;
    }
    jobQueue.addJob(std::move(job));
    return true;
}

void RemoteDeviceClient::shutdown()
{
    auto done = std::make_shared<std::promise<bool>>();
    auto finished = done->get_future();

    // The wait below is only as long as what runs before the shutdown job.
    // The jobs still queued would select, open or list a unit that is about
    // to close: they go without running. The one running ends within its
    // next step: each is bounded, and a request to the engine ends at once
    // once the message connection is stopped (the job stops it again).
    jobQueue.removeAllJobs(false, 0);
    if (messageConnection != nullptr)
        messageConnection->stop();

    const bool posted = post([this, done] {
        runShutdownSteps();
        done->set_value(true);
    });
    if (! posted)
        return;
    shutdownPosted = true;

    const auto deadline = editor_link::sharedOr(kStopTimeoutMs);
    if (finished.wait_for(std::chrono::milliseconds(deadline.remainingMs())) != std::future_status::ready)
    {
        // Whatever the job before it waits for on the engine is released;
        // the destructor waits for a job still running before anything it
        // uses goes, and drops the shutdown job if it has not started.
        foundation::getGlobalLogger()->error("The shutdown job has not run after {} ms; closing the sockets",
                                             deadline.getBoundMs());
        releaseSends();
        return;
    }

    const auto drainUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopTimeoutMs);
    while (jobQueue.getNumJobs() > 0 && std::chrono::steady_clock::now() < drainUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(kDrainPollMs));

    jobQueue.removeAllJobs(false, 0);
}

void RemoteDeviceClient::runShutdownSteps()
{
    pluginState->removeChangeListener(this);
    deviceList->removeChangeListener(this);
    characteristicsHandler->stop(kStopTimeoutMs);
    if (messageConnection != nullptr)
    {
        messageConnection->stop();
        messageConnection->removeListener(this);
    }
    closeDevice(isOpen());
    acceptingJobs = false;
    started = false;
}

void RemoteDeviceClient::releaseSends()
{
    for (const auto& socket : {asyncData->getSocket(), signalling->getSocket()})
        if (socket != nullptr)
            socket->disconnect();
}

// ---------------------------------------------------------------------------
// Events from the message connection (its own thread)

void RemoteDeviceClient::connected(bool protocolOk)
{
    foundation::getGlobalLogger()->info("Connection connected, protocol version is {}", protocolOk ? "ok" : "NOT OK!");
    if (protocolOk)
        postDeviceListUpdate();
}

void RemoteDeviceClient::deviceAttached(uint64_t uid)
{
    foundation::getGlobalLogger()->trace("deviceUId {:x} was attached. Wanted device is {:x}", uid, wantedDeviceUid.load());
    postDeviceListUpdate();
}

void RemoteDeviceClient::deviceDescriptionUpdated(uint64_t uid)
{
    foundation::getGlobalLogger()->info("Device description updated for {:x}", uid);
    postDeviceListUpdate();
}

void RemoteDeviceClient::deviceDetached(uint64_t uid)
{
    foundation::getGlobalLogger()->info("deviceUId {} was detached", uid);
    post([this, uid] {
        if (wantedDeviceUid == uid)
        {
            foundation::getGlobalLogger()->info("The device we want was detached ({:x})", uid);
            closeDevice(true);
        }
        updateDeviceList();
    });
}

void RemoteDeviceClient::postDeviceListUpdate()
{
    post([this] { updateDeviceList(); });
}

void RemoteDeviceClient::updateDeviceList()
{
    // The change message is sent either way: the selection re-reads the list.
    deviceList->refresh();
    deviceList->sendChangeMessage(juce::Identifier());
}

// ---------------------------------------------------------------------------
// Selection

void RemoteDeviceClient::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == deviceList.get())
    {
        post([this] { runSelection(); });
        return;
    }

    if (source == pluginState.get())
    {
        const auto& message = source->getCurrentMessage();
        if (message == ids::SelectedDeviceUID || message == ids::AutoSelectDeviceEnabled)
            post([this] { runSelection(); });
    }
}

void RemoteDeviceClient::writeSelectedUid(uint64_t uid)
{
    pluginState->setInt64Property(ids::SelectedDeviceUID, toStateValue(uid));
}

void RemoteDeviceClient::runSelection()
{
    const uint64_t selected = toUid(pluginState->getInt64Property(ids::SelectedDeviceUID, 0));
    if (selected != wantedDeviceUid)
    {
        if (isOpen())
            closeDevice(true);
        wantedDeviceUid = selected;
    }

    if (! isOpen())
    {
        if (pluginState->getBoolProperty(ids::AutoSelectDeviceEnabled, true))
        {
            const auto chosen = autoSelect();
            if (! chosen)
            {
                wantedDeviceUid = 0;
                if (toUid(pluginState->getInt64Property(ids::SelectedDeviceUID, 0)) != 0)
                    writeSelectedUid(0);
                return;
            }
            wantedDeviceUid = *chosen;
            writeSelectedUid(*chosen);
        }
        else
        {
            const uint64_t wanted = wantedDeviceUid;
            if (wanted == 0)
                return;
            if (! openDevice(wanted))
            {
                foundation::getGlobalLogger()->info("Failed to open device {:x}", wanted);
                return;
            }
        }
    }

    if (const auto name = deviceList->getDeviceName(wantedDeviceUid))
        pluginState->setSelectedDeviceName(*name);
}

std::optional<uint64_t> RemoteDeviceClient::autoSelect()
{
    for (const auto& line : deviceList->getDeviceDescriptionTexts())
        foundation::getGlobalLogger()->trace("{}", line);

    for (const uint64_t uid : deviceList->getDeviceUids())
    {
        if (deviceList->getNumberOfAudioClients(uid) != 0)
            continue;
        if (! openDevice(uid))
        {
            foundation::getGlobalLogger()->info("Failed to open device {:x}", uid);
            continue;
        }
        foundation::getGlobalLogger()->info("Auto-selected device {:x}", uid);
        return uid;
    }

    foundation::getGlobalLogger()->info("No device available for auto-selection.");
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Opening and closing (job queue)

bool RemoteDeviceClient::isOpen()
{
    if (! started)
    {
        foundation::getGlobalLogger()->error("Device is not initialized.");
        return false;
    }
    return asyncData->isConnected() && (sharedMemoryAudio->isConnected() || signalling->isConnected());
}

bool RemoteDeviceClient::openDevice(uint64_t uid)
{
    auto logger = foundation::getGlobalLogger();
    if (! started)
    {
        logger->error("Device is not initialized.");
        return false;
    }
    if (isOpen())
    {
        logger->error("Device is already open.");
        return false;
    }
    if (uid == 0)
    {
        logger->error("No selected device uid.");
        return false;
    }
    if (! deviceList->contains(uid))
    {
        logger->error("Device with uid {} is not in our list.", uid);
        return false;
    }
    if (deviceList->getLinqoraProtocolVersion(uid) != deviceList->getSupportedProtocolVersion())
    {
        logger->error("Device is not running compatible OS Version for this version of Linqora.");
        return false;
    }
    if (deviceList->getNumberOfAudioClients(uid) != 0)
    {
        logger->error("Device is already streaming audio to another client!");
        return false;
    }

    productType = deviceList->getProductType(uid);
    privateBytesPerFrame = privateBytesPerFrameFor(productType);

    if (messageConnection == nullptr)
    {
        logger->error("No ipc message connection!");
        return false;
    }

    editor_link::VostrelIpcMessages::DeviceConnectionData data;
    if (! messageConnection->deviceConnectionRequest(uid, data))
    {
        logger->error("Device connection request failed! DeviceConnectionData: {}", data.toString());
        return false;
    }
    logger->info("Device connection request successful. DeviceConnectionData: {}", data.toString());

    if (data.audioPort < 0)
    {
        logger->error("Device is not available");
        return false;
    }

    asyncData->addConnectionListener(this);
    bool socketsConnected = asyncData->connect(host, data.pluginAsyncPort);
    if (socketsConnected)
    {
        signalling->addConnectionListener(this);
        socketsConnected = signalling->connect(host, data.audioPort);
    }
    if (! socketsConnected)
    {
        logger->error("Could not connect to IPC server!");
        closeDevice(false);
        return false;
    }

    // The signalling connection's reader is never started here: the socket
    // only carries the client name and shows whether the slave is still there.
    if (! signalling->getSocket()->send(clientName.data(), static_cast<int>(clientName.size())))
        logger->error("Could not send com port name to slave process");

    sharedMemoryAudio->addConnectionListener(this);
    if (! sharedMemoryAudio->open(data.audioStreamId))
    {
        logger->error("Could not connect to shared memory!");
        closeDevice(false);
        return false;
    }

    sharedMemoryAudio->start(bufferSize / kUnitSampleRate);
    if (const ListenerCall call(*this); call.get() != nullptr)
        call.get()->deviceOpened();
    logger->info("Opened device with UID={:x}", uid);
    return true;
}

void RemoteDeviceClient::closeDevice(bool notifyListener)
{
    foundation::getGlobalLogger()->info("Closing device");

    sharedMemoryAudio->removeConnectionListener(this);
    signalling->removeConnectionListener(this);
    asyncData->removeConnectionListener(this);

    // Also when its loop ended by itself: the stop gives the mapping back.
    sharedMemoryAudio->stop();

    signalling->stop();
    asyncData->stop();

    if (notifyListener)
        if (const ListenerCall call(*this); call.get() != nullptr)
            call.get()->deviceClosed();
}

void RemoteDeviceClient::ipcDisconnected(editor_link::IpcConnection* connection)
{
    post([this, connection] {
        if (connection != asyncData.get() && connection != signalling.get()
            && connection != static_cast<editor_link::IpcConnection*>(sharedMemoryAudio.get()))
            return;
        foundation::getGlobalLogger()->info("Device disconnected");
        closeDevice(true);
    });
}

// ---------------------------------------------------------------------------
// Audio (the "shared memory audio" thread)

void RemoteDeviceClient::characteristicsChanged(IpcConnectionAudioDataCommon*, int frames, int latencyFrames)
{
    characteristicsHandler->report(frames, latencyFrames);
}

void RemoteDeviceClient::audioBlockReceived(IpcConnectionAudioDataCommon*, editor_link::SharedMemoryAudioData* block)
{
    const ListenerCall call(*this);
    auto* listener = call.get();
    if (block == nullptr || block->numFrames == 0 || listener == nullptr)
        return;
    if (characteristicsHandler->hasPendingChanges())
    {
        // The audio waits for the streams' new set-up, but the unit's private
        // bytes do not depend on it, and the next cycle overwrites them: a
        // one-off event the unit sent in this cycle would be lost.
        const int fromDevice =
            static_cast<int>(std::min<uint32_t>(block->privateDataFromDeviceLength, kMaxPrivateDataBytes));
        listener->privateDataReceived(block->privateDataFromDevice, fromDevice);
        return;
    }

    // The header comes from another process: nothing in it may take us past the block.
    const int frames = std::min<int>(block->numFrames, editor_link::SharedMemoryAudioData::kMaxFrames);
    const int numInputs = std::min<int>(block->numChannelsFromDevice, editor_link::SharedMemoryAudioData::kInputSlots);
    const int numOutputs = std::min<int>(block->numChannelsToDevice, editor_link::SharedMemoryAudioData::kOutputSlots);

    const int bytesPerFrame = privateBytesPerFrame;
    if (bytesPerFrame * frames <= kMaxPrivateDataBytes)
    {
        const int capacity = static_cast<int>(std::min<uint32_t>(block->privateDataToDeviceLength, kMaxPrivateDataBytes));
        listener->fillPrivateData(block->privateDataToDevice, capacity, frames, bytesPerFrame);
    }

    const float gain = inputGain;
    if (gain != 1.0f)
        for (int channel = 0; channel < numInputs; ++channel)
            for (int frame = 0; frame < frames; ++frame)
                block->inputChannels[channel][frame] *= gain;

    for (int channel = 0; channel < numInputs; ++channel)
        inputPointers[channel] = block->inputChannels[channel];
    for (int channel = 0; channel < numOutputs; ++channel)
        outputPointers[channel] = block->outputChannels[channel];

    listener->processDeviceAudio(inputPointers, numInputs, outputPointers, numOutputs, frames, block->timeStamp);

    const int fromDevice = static_cast<int>(std::min<uint32_t>(block->privateDataFromDeviceLength, kMaxPrivateDataBytes));
    listener->privateDataReceived(block->privateDataFromDevice, fromDevice);
}

// ---------------------------------------------------------------------------
// Asynchronous data

void RemoteDeviceClient::asyncDataReceived(editor_link::IpcConnection*, const std::vector<uint8_t>& bytes)
{
    if (const ListenerCall call(*this); call.get() != nullptr)
        call.get()->asyncDataReceived(bytes.data(), static_cast<int>(bytes.size()));
}

bool RemoteDeviceClient::write(const void* data, int length)
{
    if (! started)
    {
        foundation::getGlobalLogger()->error("Device is not initialized.");
        return false;
    }
    const auto socket = asyncData->getSocket();
    return socket != nullptr && socket->isConnected() && socket->send(data, length);
}
} // namespace linqora::editor_core
