/*
 * Connects a host to one unit: it answers the host's ASIO calls, owns the sample buffers and sends
 * each block of device audio through a format converter. init picks and opens the unit,
 * createBuffers allocates and builds the converter, and start begins streaming. From then on
 * onAudioBuffer feeds the converter, which reports back through hostBufferReady, and that calls
 * the host. driverMutex orders starts, stops, rate and preference changes; the callbacks,
 * positions and buffer size are atomics. A unit that comes or goes, or a new buffer size, leads to
 * a reset request to the host.
 */
#include "asio/LinqoraAsioDriver.h"

#include "asio/AsioUnitSelection.h"
#include "asio/ChannelNames.h"
#include "asio/dsp/FormatConverter44_1k.h"
#include "asio/dsp/FormatConverter48k.h"
#include "asio/dsp/FormatConverter96k.h"
#include "drivers/IoctlCodes.h"
#include "engine/device/DriverIo.h"
#include "engine/device/WindowsDeviceManager.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"
#include "platform/os/Processes.h"
#include "platform/registry/RegistryStore.h"
#include "platform/win32io/Win32Io.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

namespace linqora::asio
{
using namespace asiocom;
using engine_device::WindowsDeviceDiscovery;

namespace
{
// Raised in the constructor and lowered as the destructor's last step, so it falls to 0 only after
// the notification threads have been joined.
std::atomic<long> liveDrivers{0};

// How long one pump of the discovery waits for events: the longest the
// notification thread takes to see that the driver ends.
constexpr uint32_t kNotificationPumpMs = 50;

// The limit counts the terminator and must be at least 1: a limit of 32 keeps at most 31 bytes of
// the text.
void copyText(char* destination, const std::string& text, size_t limit)
{
    const size_t length = std::min(text.size(), limit - 1);
    std::memcpy(destination, text.data(), length);
    destination[length] = '\0';
}

// The id as a plain number, which an atomic can hold and the log can print in hex.
uint64_t idValue(engine_device::DeviceId id)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(id));
}

// The product type of a unit behind its properties handle; 0 when its
// product id cannot be read.
int productTypeOfUnit(win32io::Handle handle)
{
    uint32_t productId = 0;
    uint32_t bytesReturned = 0;
    if (! win32io::deviceIoControl(handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID, nullptr, 0,
                                   &productId, sizeof(productId), &bytesReturned, nullptr)
        || bytesReturned != sizeof(productId))
    {
        foundation::getGlobalLogger()->error("DeviceIoControl failed when getting product ID. {}, numBytesReturned: {}",
                                             engine_device::getWindowsErrorMessage(win32io::getLastError()),
                                             bytesReturned);
        return 0;
    }
    return foundation::productTypeFromUsbProductId(static_cast<uint16_t>(productId & 0xFFFFu));
}

// The panel is looked for in the folder of this module. An empty result does not stop
// construction; controlPanel refuses when it is called.
std::string defaultControlPanelPath()
{
    const std::string module = moduleFilePath();
    if (module.empty())
        return {};
    return (std::filesystem::path(module).parent_path() / LinqoraAsioDriver::kControlPanelName).string();
}
} // namespace

LinqoraAsioDriver::LinqoraAsioDriver(IUnknown* outer) : LinqoraAsioDriver(outer, Options{}) {}

// Options replace what the module would find out by itself: product type 0 and an empty panel path
// mean "take the module's own", and an empty openClient means that units are opened through the
// discovery.
LinqoraAsioDriver::LinqoraAsioDriver(IUnknown* outer, Options options)
    : CUnknown("LINQORAASIO", outer),
      preferences(std::make_unique<foundation::GlobalPreferences>(true, true, options.preferencesHooks)),
      productType(options.productType != 0 ? options.productType : productTypeFromModuleName()),
      controlPanelPath(options.controlPanelPath.empty() ? defaultControlPanelPath() : options.controlPanelPath),
      openClient(std::move(options.openClient))
{
    ++liveDrivers;
    const auto counts = foundation::channelCountsOf(productType);
    numChannelsFromDevice = static_cast<int32_t>(counts.inputs);
    numChannelsToDevice = static_cast<int32_t>(counts.outputs);
    // Both lists get their full length once, so createBuffers can write entries by index without
    // growing them. How many entries are in use is kept apart, in activeInputCount and
    // activeOutputCount.
    activeInputs.assign(static_cast<size_t>(numChannelsFromDevice), 0);
    activeOutputs.assign(static_cast<size_t>(numChannelsToDevice), 0);
    foundation::getGlobalLogger()->info("Hello from {} ASIO driver. {}, {}", foundation::getModelName(productType),
                                        getVersionText(), getVersionText());
    // Preference changes can arrive from here on. globalPreferencesChanged uses nothing that is
    // set up below and copes with a missing audio client.
    preferences->addListener(this);

    // The first enumeration happens here, on the host's thread; later
    // arrivals and removals are pumped on a thread of the driver's own.
    discovery = std::make_unique<WindowsDeviceDiscovery>(engine_device::kLinqoraDeviceInterfaceClass,
                                                         win32io::EventDelivery::Pumped);
    discovery->start();
    try
    {
        // A pump that returns 0 does not end the loop by itself: after a quiet 50 ms the next wait
        // begins, unless the discovery has been stopped.
        notificationThread = std::thread([this] {
            while (! notificationsEnd.load())
                if (discovery->pumpEvents(kNotificationPumpMs) == 0 && ! discovery->isStarted())
                    break;
        });
    }
    catch (const std::system_error& error)
    {
        // The driver lives on without the thread, with the units that start() found.
        foundation::getGlobalLogger()->error("Could not start the device notification thread: {}", error.what());
    }
}

LinqoraAsioDriver::~LinqoraAsioDriver()
{
    // Goes first, before the members that globalPreferencesChanged uses are taken down.
    preferences->removeListener(this);
    {
        const std::lock_guard lock(driverMutex);
        foundation::getGlobalLogger()->debug("stop. audioClient_: {}", static_cast<const void*>(audioClient.get()));
        // Streaming has to end before disposeBuffers, which refuses to free anything while running
        // is set.
        if (running.load())
            stopLocked();
        else
            foundation::getGlobalLogger()->warn("Trying to stop already stopped client");
    }
    disposeBuffers();
    // The thread's loop uses the discovery, so it is told to end and joined before the discovery
    // is destroyed. An idle pump notices the flag within about 50 ms.
    notificationsEnd.store(true);
    if (notificationThread.joinable())
        notificationThread.join();
    discovery->setClient(nullptr);
    converter.reset();
    discovery.reset();
    usbMessageClient.reset();
    audioClient.reset();
    preferences.reset();
    reapControlPanels();
    --liveDrivers;
}

long LinqoraAsioDriver::liveObjectCount()
{
    return liveDrivers.load();
}

bool LinqoraAsioDriver::isServableBufferSize(int frames)
{
    return frames >= kMinBufferSize && frames <= kMaxBufferSize && frames % kBufferSizeGranularity == 0;
}

// The three IUnknown calls go to the owner, so that an aggregated driver shares identity and
// reference count with its outer object. The non-delegating version below answers for this object
// itself.
HRESULT LinqoraAsioDriver::QueryInterface(const IID& iid, void** object)
{
    return ownerQueryInterface(iid, object);
}

ULONG LinqoraAsioDriver::AddRef()
{
    return ownerAddRef();
}

ULONG LinqoraAsioDriver::Release()
{
    return ownerRelease();
}

HRESULT LinqoraAsioDriver::NonDelegatingQueryInterface(const IID& iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // Hosts ask for the class id itself as the interface: a copy answers
    // only as its own model.
    if (const auto own = asioClsidOf(productType); own && iid == *own)
        return giveInterface(static_cast<IASIO*>(this), object);
    // Also reached by a product type without a class id: own is empty then, so no id can match it.
    return CUnknown::NonDelegatingQueryInterface(iid, object);
}

// Takes effect once: a repeated call returns ASIOTrue without touching the unit. After a failed
// openUnit initialised stays false, so the next call goes through all the steps again.
ASIOBool LinqoraAsioDriver::init(void* /*sysHandle*/)
{
    auto logger = foundation::getGlobalLogger();
    if (initialised)
    {
        logger->debug("Init called when already active");
        return ASIOTrue;
    }
    // The file is anyone's to edit: a size the unit or the converters cannot
    // serve is not taken.
    const int configured = preferences->getAsioBufferSize();
    if (isServableBufferSize(configured))
        bufferSize.store(configured);
    else
    {
        logger->error("AsioBufferSize {} is not a multiple of {} from {} to {}; taking {}", configured,
                      kBufferSizeGranularity, kMinBufferSize, kMaxBufferSize, kDefaultBufferSize);
        bufferSize.store(kDefaultBufferSize);
    }
    logger->info("Buffer size: {} samples", bufferSize.load());
    updateLatencies();

    // Having no unit is not a failure. The host can still ask for channels and create buffers;
    // start then answers ASE_NotPresent, and onDeviceAdded asks for a reset once a unit of this
    // model arrives.
    const auto target = selectTargetDevice(*discovery, productType, registry::RegistryStore());
    if (! target)
        logger->info("Could not find any matching attached device");
    else if (! openUnit(target->first, target->second))
        return ASIOFalse;

    // Arrivals are listened to only after openUnit is done, because onDeviceAdded decides by
    // audioClient, which openUnit sets.
    discovery->setClient(this);
    initialised = true;
    return ASIOTrue;
}

// Opens two clients on the same unit, the message client first and the audio client second. When a
// later step fails, what was already made stays in its member until the destructor clears it or
// another init replaces it.
bool LinqoraAsioDriver::openUnit(engine_device::DeviceId id, const std::string& path)
{
    auto logger = foundation::getGlobalLogger();
    // Lets onDeviceDetached, which compares ids as numbers, tell this unit's removal from that of
    // another.
    activeDeviceId.store(idValue(id));
    auto messages = openUnitClient(id, path, WindowsDeviceDiscovery::ClientKind::UsbMessages);
    if (! messages)
    {
        logger->error("Could not create usb message handle");
        return false;
    }
    usbMessageClient = std::make_unique<engine_device::WindowsUsbMessageClient>(*messages);
    // Set before the worker starts, so that the first message already finds its listener.
    usbMessageClient->setListener(this);
    try
    {
        usbMessageClient->startWorker();
    }
    catch (const std::system_error& error)
    {
        // A host cannot take an exception through this interface.
        logger->error("Could not start the usb message thread: {}", error.what());
        return false;
    }

    auto audio = openUnitClient(id, path, WindowsDeviceDiscovery::ClientKind::Audio);
    if (! audio)
    {
        logger->error("Could not create audio handle");
        return false;
    }
    audioClient = std::make_unique<engine_device::WindowsAudioClient>(*audio);
    audioClient->setClient(this);
    // Not fatal for init: the client is kept, and start reports ASE_HWMalfunction when it finds it
    // not open.
    if (! audioClient->openForStreaming())
        logger->error("Failed to open device for streaming!");
    return true;
}

std::optional<win32io::Handle> LinqoraAsioDriver::openUnitClient(engine_device::DeviceId id, const std::string& path,
                                                                 WindowsDeviceDiscovery::ClientKind kind)
{
    // A supplied openClient serves both clients of openUnit; finding units and reading their
    // properties still goes through the discovery.
    if (openClient)
        return openClient(id, path, kind);
    return discovery->openDevice(id, path, kind, true);
}

void LinqoraAsioDriver::getDriverName(char* name)
{
    // The interface passes no buffer size, so the host's buffer must have room for the model name
    // and the terminator. The view carries no promise of a terminator, hence the explicit one.
    const std::string_view model = foundation::getModelName(productType);
    std::memcpy(name, model.data(), model.size());
    name[model.size()] = '\0';
}

int32_t LinqoraAsioDriver::getDriverVersion()
{
    return getVersionNumber();
}

void LinqoraAsioDriver::getErrorMessage(char* text)
{
    // No error text is kept: the reasons go to the log, and the host gets an empty string.
    text[0] = '\0';
}

ASIOError LinqoraAsioDriver::start()
{
    const std::lock_guard lock(driverMutex);
    return startLocked();
}

// The caller holds driverMutex. Three things must be there, checked in this order: the callbacks
// stored by createBuffers, a converter and an open audio client. running is set only after
// streaming has begun, so a failed start leaves nothing to stop.
ASIOError LinqoraAsioDriver::startLocked()
{
    auto logger = foundation::getGlobalLogger();
    logger->trace("Starting ASIO driver. callback_: {}, audioClient_: {}", static_cast<const void*>(callback.load()),
                  static_cast<const void*>(audioClient.get()));
    if (callback.load() == nullptr)
    {
        logger->info("Device is not connected");
        return ASE_NotPresent;
    }
    // Cleared before streaming begins, so getSamplePosition does not give out figures of the
    // previous run.
    samplePosition.store(0);
    systemTime.store(0);
    if (! converter)
        return ASE_HWMalfunction;
    converter->reset();
    if (! audioClient)
    {
        logger->info("Device is not connected");
        return ASE_NotPresent;
    }
    if (! audioClient->isOpen())
    {
        logger->error("Device is not opened for streaming!");
        return ASE_HWMalfunction;
    }
    // The unit is driven with the converter's own block size, which need not be the host's buffer
    // size.
    if (! audioClient->startStreaming(static_cast<uint32_t>(converter->getDeviceBufferSize())))
    {
        logger->error("Failed to start audio streaming!");
        return ASE_HWMalfunction;
    }
    logger->info("Audio streaming started with a buffer size of {} samples", bufferSize.load());
    running.store(true);
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::stop()
{
    const std::lock_guard lock(driverMutex);
    foundation::getGlobalLogger()->debug("stop. audioClient_: {}", static_cast<const void*>(audioClient.get()));
    if (running.load())
        stopLocked();
    else
        foundation::getGlobalLogger()->warn("Trying to stop already stopped client");
    return ASE_OK;
}

// The caller holds driverMutex. running is cleared only after stopStreaming has returned; until
// then disposeBuffers, which takes no lock, refuses to free the buffers.
void LinqoraAsioDriver::stopLocked()
{
    if (audioClient)
        audioClient->stopStreaming();
    running.store(false);
}

ASIOError LinqoraAsioDriver::getChannels(int32_t* numInputChannels, int32_t* numOutputChannels)
{
    foundation::getGlobalLogger()->trace("numChannelsFromDevice_: {}, numChannelsToDevice_: {}", numChannelsFromDevice,
                                         numChannelsToDevice);
    *numInputChannels = numChannelsFromDevice;
    *numOutputChannels = numChannelsToDevice;
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::getLatencies(int32_t* input, int32_t* output)
{
    foundation::getGlobalLogger()->trace("inputLatency_: {}, outputLatency_: {}", inputLatency, outputLatency);
    *input = inputLatency;
    *output = outputLatency;
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::getBufferSize(int32_t* minSize, int32_t* maxSize, int32_t* preferredSize,
                                           int32_t* granularity)
{
    // Exactly one size is offered, so the three sizes are equal and the granularity is 0.
    // createBuffers turns down any other size.
    const int size = bufferSize.load();
    foundation::getGlobalLogger()->debug("Returning {} for getBufferSize.", size);
    *minSize = size;
    *maxSize = size;
    *preferredSize = size;
    *granularity = 0;
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::canSampleRate(ASIOSampleRate rate)
{
    foundation::getGlobalLogger()->debug("ASIOSampleRate: {}", rate);
    // The comparison is exact, and these three rates are the ones createFormatConverter has a
    // converter for: a rate added here needs a branch there.
    return rate == 48000.0 || rate == 96000.0 || rate == 44100.0 ? ASE_OK : ASE_NoClock;
}

ASIOError LinqoraAsioDriver::getSampleRate(ASIOSampleRate* rate)
{
    *rate = sampleRate;
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::setSampleRate(ASIOSampleRate rate)
{
    auto logger = foundation::getGlobalLogger();
    logger->debug("ASIOSampleRate: {}", rate);
    if (canSampleRate(rate) != ASE_OK)
    {
        logger->error("Sample rate is not supported: {} Hz", rate);
        return ASE_NoClock;
    }
    bool wasRunning = false;
    {
        const std::lock_guard lock(driverMutex);
        // Remembered here because stopLocked clears running, and the restart at the end depends on
        // it.
        wasRunning = running.load();
        if (wasRunning)
            stopLocked();
        // Even an unchanged rate rebuilds: the host asked for a fresh start.
        sampleRate = rate;
        if (! createFormatConverter())
            return ASE_HWMalfunction;
        updateLatencies();
        // Stays set until hostBufferReady has passed it to the host once together with the time
        // information.
        asioTime.timeInfo.flags |= kSampleRateChanged;
        asioTime.timeInfo.sampleRate = rate;
    }
    // The host may call back into the driver from here: no lock held.
    if (ASIOCallbacks* host = callback.load(); host != nullptr && host->sampleRateDidChange != nullptr)
        host->sampleRateDidChange(rate);
    if (! wasRunning)
        return ASE_OK;
    logger->info("Restarting ASIO driver due to changed sample rate.");
    // start takes the lock anew and goes through all its checks again; its result becomes the
    // host's answer.
    return start();
}

ASIOError LinqoraAsioDriver::getClockSources(ASIOClockSource* clocks, int32_t* numSources)
{
    foundation::getGlobalLogger()->debug("getClockSources");
    // The single source has index 0, the only reference setClockSource accepts. The -1 values tie
    // it to no channel and no group.
    clocks[0] = ASIOClockSource{};
    clocks[0].index = 0;
    clocks[0].associatedChannel = -1;
    clocks[0].associatedGroup = -1;
    clocks[0].isCurrentSource = ASIOTrue;
    copyText(clocks[0].name, "Internal", sizeof clocks[0].name);
    *numSources = 1;
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::setClockSource(int32_t reference)
{
    foundation::getGlobalLogger()->trace("Set clock source with index: {}", reference);
    if (reference != 0)
        return ASE_NotPresent;
    asioTime.timeInfo.flags |= kClockSourceChanged;
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::getSamplePosition(ASIOSamples* position, ASIOTimeStamp* timeStamp)
{
    const uint64_t samples = samplePosition.load(std::memory_order_relaxed);
    const uint64_t time = systemTime.load(std::memory_order_relaxed);
    // Each 64-bit value is split into two halves: position 4294967306 gives hi 1 and lo 10.
    position->hi = static_cast<uint32_t>(samples >> 32);
    position->lo = static_cast<uint32_t>(samples & 0xFFFFFFFFu);
    timeStamp->hi = static_cast<uint32_t>(time >> 32);
    timeStamp->lo = static_cast<uint32_t>(time & 0xFFFFFFFFu);
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::getChannelInfo(ASIOChannelInfo* info)
{
    // The host fills in channel and isInput to say which channel it means; the other fields are
    // answers.
    const bool isInput = info->isInput != ASIOFalse;
    if (info->channel < 0 || info->channel >= (isInput ? numChannelsFromDevice : numChannelsToDevice))
        return ASE_InvalidParameter;
    info->type = ASIOSTInt32LSB;
    info->channelGroup = 0;
    const auto& active = isInput ? activeInputs : activeOutputs;
    const int count = isInput ? activeInputCount : activeOutputCount;
    // Only the first count entries are searched. The rest of the list is filled with 0 and would
    // make channel 0 look active.
    info->isActive = std::find(active.begin(), active.begin() + count, info->channel) != active.begin() + count
                         ? ASIOTrue
                         : ASIOFalse;
    const std::string name = channelNameOf(makeChannelNames(productType), isInput, info->channel);
    copyText(info->name, name, sizeof info->name);
    foundation::getGlobalLogger()->debug("info->channel: {}, isInput: {}, activeInputs: {}, name: {}", info->channel,
                                         isInput, info->isActive != ASIOFalse, info->name);
    return ASE_OK;
}

// Gives each requested channel a pair of half buffers, notes which channels are in use, then
// stores the callbacks and builds the converter. A rejected entry or a lack of memory during this
// allocation undoes all of it through disposeBuffers, so no partial set remains.
ASIOError LinqoraAsioDriver::createBuffers(ASIOBufferInfo* infos, int32_t count, int32_t size,
                                           ASIOCallbacks* callbacks)
{
    auto logger = foundation::getGlobalLogger();
    logger->trace("Creating buffers: numChannels: {}, bufferSize: {}, callbacks: {}", count, size,
                  static_cast<const void*>(callbacks));
    // callback is tested as well because a call with a count of 0 leaves both buffer lists empty
    // but still stores the callbacks.
    if (! inputBuffers.empty() || ! outputBuffers.empty() || callback.load() != nullptr)
    {
        // The host skipped disposeBuffers: what it holds stays as it is.
        logger->error("Buffers already exist; dispose them first");
        return ASE_InvalidMode;
    }
    activeInputCount = 0;
    activeOutputCount = 0;
    // Only the size getBufferSize offers is taken: with 256 set, a request for 512 ends here.
    if (size != bufferSize.load())
    {
        disposeBuffers();
        return ASE_InvalidMode;
    }
    if (count < 0 || (count > 0 && infos == nullptr))
        return ASE_InvalidParameter;
    // Starts out with every output; each one the host asks for is taken out below. onAudioBuffer
    // silences what is left.
    inactiveOutputs.clear();
    for (int channel = 0; channel < numChannelsToDevice; ++channel)
        inactiveOutputs.push_back(channel);

    try
    {
        inputBuffers.reserve(static_cast<size_t>(numChannelsFromDevice));
        outputBuffers.reserve(static_cast<size_t>(numChannelsToDevice));
        for (int32_t i = 0; i < count; ++i)
        {
            ASIOBufferInfo& info = infos[i];
            const bool isInput = info.isInput != ASIOFalse;
            const int channels = isInput ? numChannelsFromDevice : numChannelsToDevice;
            // The number already made is checked along with the channel number. With two outputs,
            // a third output entry is refused even if its channel is valid, as it would be written
            // past the end of activeOutputs.
            const int made = isInput ? activeInputCount : activeOutputCount;
            if (info.channelNum < 0 || info.channelNum >= channels || made >= channels)
            {
                disposeBuffers();
                return ASE_InvalidParameter;
            }
            const size_t frames = static_cast<size_t>(size);
            // One zeroed block holds both halves, so the host starts with silence: 256 frames take
            // 512 samples, and the second half begins at sample 256.
            auto storage = std::unique_ptr<int32_t[]>(new int32_t[2 * frames]());
            asio_dsp::BufferPair pair{{storage.get(), storage.get() + frames}};
            // Moving the pointer does not move the samples, so the addresses in pair stay valid.
            // They had to be taken first, as storage is null afterwards.
            bufferStorage.push_back(std::move(storage));
            info.buffers[0] = pair.half[0];
            info.buffers[1] = pair.half[1];
            if (isInput)
            {
                // The channel list and the buffer list grow in step: entry i of activeInputs
                // belongs to entry i of inputBuffers, and the outputs follow the same rule.
                activeInputs[static_cast<size_t>(activeInputCount++)] = info.channelNum;
                inputBuffers.push_back(pair);
            }
            else
            {
                activeOutputs[static_cast<size_t>(activeOutputCount++)] = info.channelNum;
                std::erase(inactiveOutputs, info.channelNum);
                outputBuffers.push_back(pair);
            }
        }
    }
    catch (const std::bad_alloc&)
    {
        disposeBuffers();
        return ASE_NoMemory;
    }

    std::string inactive;
    for (const int channel : inactiveOutputs)
        inactive += (inactive.empty() ? "" : ", ") + std::to_string(channel);
    logger->info("Inactive outputs: {}", inactive);

    // Stored before updateLatencies runs below, which reaches the host through this pointer.
    callback.store(callbacks);
    // A host without asioMessage, or one that answers 0, gets the plain bufferSwitch.
    useTimeInfo = callbacks != nullptr && callbacks->asioMessage != nullptr
                  && callbacks->asioMessage(kAsioSupportsTimeInfo, 0, nullptr, nullptr) != 0;
    if (useTimeInfo)
    {
        asioTime.timeInfo.speed = 1.0;
        asioTime.timeInfo.systemTime = {};
        asioTime.timeInfo.samplePosition = {};
        asioTime.timeInfo.sampleRate = sampleRate;
        // Assigned, not added: a rate or clock change flag left from earlier is cleared.
        asioTime.timeInfo.flags = kSystemTimeValid | kSamplePositionValid | kSampleRateValid;
    }
    if (! createFormatConverter())
        return ASE_InvalidMode;
    updateLatencies();
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::disposeBuffers()
{
    foundation::getGlobalLogger()->info("Disposing buffers");
    if (running.load())
    {
        foundation::getGlobalLogger()->error("Trying to dispose buffers while running");
        return ASE_InvalidMode;
    }
    // The audio thread checks the host's callbacks first: cleared before
    // anything it reaches is freed.
    callback.store(nullptr);
    // The converter was built on the buffer pairs and on spans of the active lists, so it goes
    // before freeBuffers clears them.
    converter.reset();
    freeBuffers();
    return ASE_OK;
}

void LinqoraAsioDriver::freeBuffers()
{
    inputBuffers.clear();
    outputBuffers.clear();
    bufferStorage.clear();
    // Filled, not cleared: the lists must keep their full length for the next createBuffers, which
    // writes by index.
    std::fill(activeInputs.begin(), activeInputs.end(), 0);
    std::fill(activeOutputs.begin(), activeOutputs.end(), 0);
    inactiveOutputs.clear();
    activeInputCount = 0;
    activeOutputCount = 0;
}

// Starts a new panel process on each call, even while an earlier one is running, and does not wait
// for it to end.
ASIOError LinqoraAsioDriver::controlPanel()
{
    if (controlPanelPath.empty())
    {
        foundation::getGlobalLogger()->error("The control panel's folder is unknown");
        return ASE_InvalidParameter;
    }
    // Panels that have ended leave the list before another is added, so it does not grow with each
    // one opened and closed.
    reapControlPanels();
    os::ProcessId child = 0;
    if (const int error = os::spawnProcess(controlPanelPath, {controlPanelPath}, child); error != 0)
    {
        foundation::getGlobalLogger()->error("Could not start {}: {}", controlPanelPath, std::strerror(error));
        return ASE_InvalidParameter;
    }
    controlPanels.push_back(child);
    return ASE_OK;
}

// Drops each child that is no longer running. The destructor calls this too, and a panel still
// open at that point simply runs on.
void LinqoraAsioDriver::reapControlPanels()
{
    // The panel outlives the driver as it pleases; one that ended is reaped
    // here so that it does not stay behind in the host's process table.
    std::erase_if(controlPanels, [](int child) {
        int exitCode = 0;
        return os::pollChild(child, exitCode) != os::ChildState::Running;
    });
}

ASIOError LinqoraAsioDriver::future(int32_t selector, void* /*opt*/)
{
    foundation::getGlobalLogger()->debug("{}", futureSelectorName(selector));
    // ASE_SUCCESS, not ASE_OK, is ASIO's answer for a supported selector; time information is the
    // only one supported here.
    return selector == kAsioCanTimeInfo ? ASE_SUCCESS : ASE_NotPresent;
}

ASIOError LinqoraAsioDriver::outputReady()
{
    // Tells the host that the driver makes no use of this call, so the host need not repeat it for
    // each buffer.
    return ASE_NotPresent;
}

// Builds the converter for the current sampleRate from the present buffers and channel lists. It
// also works before createBuffers, with empty lists, when the host sets the rate first.
bool LinqoraAsioDriver::createFormatConverter()
{
    asio_dsp::ConverterBuffers buffers;
    buffers.callback = this;
    buffers.inputBuffers = inputBuffers;
    buffers.outputBuffers = outputBuffers;
    // The spans cover only the entries in use and look straight into the member lists, which
    // therefore must not be resized while the converter lives.
    buffers.activeInputs = std::span<const int>(activeInputs.data(), static_cast<size_t>(activeInputCount));
    buffers.activeOutputs = std::span<const int>(activeOutputs.data(), static_cast<size_t>(activeOutputCount));
    buffers.bufferSize = bufferSize.load();
    // Built aside and moved in at the end, so an unsupported rate leaves the present converter in
    // place.
    std::unique_ptr<asio_dsp::FormatConverterIfc> made;
    if (sampleRate == 48000.0)
        made = std::make_unique<asio_dsp::FormatConverter48k>(buffers);
    else if (sampleRate == 96000.0)
        made = std::make_unique<asio_dsp::FormatConverter96k>(buffers);
    else if (sampleRate == 44100.0)
        made = std::make_unique<asio_dsp::FormatConverter44_1k>(buffers);
    else
    {
        foundation::getGlobalLogger()->error("Could not create a format converter for {} Hz sample rate!", sampleRate);
        return false;
    }
    converter = std::move(made);
    return true;
}

// The input lags by one buffer and the output by two: 256 samples give 256 and 512.
void LinqoraAsioDriver::updateLatencies()
{
    const int size = bufferSize.load();
    // Compared before the figures are overwritten, so that the host hears of real changes only.
    const bool unchanged = inputLatency == size && outputLatency == 2 * size;
    inputLatency = size;
    outputLatency = 2 * size;
    ASIOCallbacks* host = callback.load();
    if (unchanged || host == nullptr || host->asioMessage == nullptr)
        return;
    foundation::getGlobalLogger()->info("Notify that latencies have changed.");
    host->asioMessage(kAsioLatenciesChanged, 0, nullptr, nullptr);
}

// Only asks: buffers and stream are taken down by the host's own calls. Without stored callbacks
// there is no host to ask, and the request lapses.
void LinqoraAsioDriver::requestReset()
{
    ASIOCallbacks* host = callback.load();
    if (host == nullptr || host->asioMessage == nullptr)
        return;
    foundation::getGlobalLogger()->info("Requesting ASIO reset");
    host->asioMessage(kAsioResetRequest, 0, nullptr, nullptr);
}

void LinqoraAsioDriver::onAudioBuffer(uint32_t numFrames, uint32_t numInputs, const int32_t* inputs,
                                      uint32_t numOutputs, int32_t* outputs, uint64_t timeStamp,
                                      const engine_device::WindowsAudioClient::PrivateArea& /*fromDevice*/,
                                      const engine_device::WindowsAudioClient::PrivateArea& toDevice,
                                      uint32_t& /*gain*/)
{
    if (callback.load() != nullptr && converter)
    {
        converter->process(numFrames, static_cast<int>(numInputs), inputs, static_cast<int>(numOutputs), outputs,
                           timeStamp);
        // Outputs the host did not ask for have no buffer that could fill them, so they are
        // silenced in every block. The range test skips channels the block does not carry.
        for (const int channel : inactiveOutputs)
            if (channel < static_cast<int>(numOutputs))
                asio_dsp::silenceChannel(numFrames, outputs, static_cast<int>(numOutputs), channel);
    }
    // Nothing goes to the unit in the private area, and a null size means there is no field to say
    // so in.
    if (toDevice.size != nullptr)
        *toDevice.size = 0;
}

void LinqoraAsioDriver::hostBufferReady(int bufferIndex, uint64_t systemTimeNs, uint64_t position)
{
    // Both are stored before the host is called, because it may ask for getSamplePosition from
    // within its callback.
    systemTime.store(systemTimeNs, std::memory_order_relaxed);
    samplePosition.store(position, std::memory_order_relaxed);
    // Loaded once, so the test and the calls below use the same pointer even if callback is
    // cleared meanwhile.
    ASIOCallbacks* host = callback.load();
    if (host == nullptr)
        return;
    if (useTimeInfo && host->bufferSwitchTimeInfo != nullptr)
    {
        // Fills the time information from the two values just stored, through the same split into
        // halves the host gets.
        getSamplePosition(&asioTime.timeInfo.samplePosition, &asioTime.timeInfo.systemTime);
        host->bufferSwitchTimeInfo(&asioTime, bufferIndex, ASIOTrue);
        // The change flags are reported once, while the validity flags stay set for the following
        // buffers.
        asioTime.timeInfo.flags &= ~(kSampleRateChanged | kClockSourceChanged);
    }
    else if (host->bufferSwitch != nullptr)
        host->bufferSwitch(bufferIndex, ASIOTrue);
}

void LinqoraAsioDriver::onDeviceAdded(engine_device::DeviceId deviceId)
{
    auto logger = foundation::getGlobalLogger();
    logger->info("deviceId: 0x{:x}", idValue(deviceId));
    // A driver that already has its audio client stays with that unit; further arrivals do not
    // matter to it.
    if (audioClient)
        return;
    const auto path = discovery->findDevice(deviceId);
    if (! path)
        return;
    auto handle = discovery->openDevice(deviceId, *path, WindowsDeviceDiscovery::ClientKind::Properties, false);
    if (! handle)
    {
        logger->error("Could not create handle to properties client");
        return;
    }
    // The handle serves this one question and is closed before the answer is looked at, so no
    // later return can leak it.
    const int arrived = productTypeOfUnit(*handle);
    engine_device::closeHandle(*handle);
    // Only the model is compared here. Driver version and UID are checked by selectTargetDevice
    // when a driver goes through init.
    if (arrived != productType)
        return;
    logger->info("A suitable target device has been connected");
    requestReset();
}

void LinqoraAsioDriver::onDeviceDetached(engine_device::DeviceId deviceId)
{
    auto logger = foundation::getGlobalLogger();
    logger->info("deviceId: 0x{:x}", idValue(deviceId));
    if (idValue(deviceId) != activeDeviceId.load())
        return;
    logger->info("The active device was removed");
    // Streaming stops with the host's reset, not here.
    requestReset();
}

// Reacts to the buffer size alone. A change from 256 to 512 stops a running stream and asks the
// host for a reset, but bufferSize stays 256, since the host's buffers and the converter still
// have that size; init is where the new value is read and checked.
void LinqoraAsioDriver::globalPreferencesChanged()
{
    auto logger = foundation::getGlobalLogger();
    logger->debug("Preferences changed");
    bool reset = false;
    {
        const std::lock_guard lock(driverMutex);
        const int current = bufferSize.load();
        const int wanted = preferences->getAsioBufferSize();
        logger->info("Got buffer size changed message. Current size: {}, new size: {}", current, wanted);
        if (wanted == current)
            return;
        if (running.load())
            stopLocked();
        // Noted under the lock but acted on after it.
        reset = callback.load() != nullptr;
    }
    // The host's reset calls back into the driver: the lock is released.
    if (reset)
        requestReset();
}

CUnknown* createLinqoraAsioDriver(IUnknown* outer, HRESULT* /*result*/)
{
    // When there is no memory for the object the result is null, not an exception.
    return new (std::nothrow) LinqoraAsioDriver(outer);
}
// Gives future() a readable text for its log line. The names are literals, so the pointer needs no
// release, and an unlisted selector gets a fixed text.
const char* futureSelectorName(int32_t selector)
{
    switch (selector)
    {
    case kAsioEnableTimeCodeRead: return "kAsioEnableTimeCodeRead";
    case kAsioDisableTimeCodeRead: return "kAsioDisableTimeCodeRead";
    case kAsioSetInputMonitor: return "kAsioSetInputMonitor";
    case kAsioTransport: return "kAsioTransport";
    case kAsioSetInputGain: return "kAsioSetInputGain";
    case kAsioGetInputMeter: return "kAsioGetInputMeter";
    case kAsioSetOutputGain: return "kAsioSetOutputGain";
    case kAsioGetOutputMeter: return "kAsioGetOutputMeter";
    case kAsioCanInputMonitor: return "kAsioCanInputMonitor";
    case kAsioCanTimeInfo: return "kAsioCanTimeInfo";
    case kAsioCanTimeCode: return "kAsioCanTimeCode";
    case kAsioCanTransport: return "kAsioCanTransport";
    case kAsioCanInputGain: return "kAsioCanInputGain";
    case kAsioCanInputMeter: return "kAsioCanInputMeter";
    case kAsioCanOutputGain: return "kAsioCanOutputGain";
    case kAsioCanOutputMeter: return "kAsioCanOutputMeter";
    case kAsioOptionalOne: return "kAsioOptionalOne";
    case kAsioSetIoFormat: return "kAsioSetIoFormat";
    case kAsioGetIoFormat: return "kAsioGetIoFormat";
    case kAsioCanDoIoFormat: return "kAsioCanDoIoFormat";
    case kAsioCanReportOverload: return "kAsioCanReportOverload";
    case kAsioGetInternalBufferSamples: return "kAsioGetInternalBufferSamples";
    default: return "unknown selector";
    }
}
} // namespace linqora::asio
