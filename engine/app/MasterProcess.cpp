#include "engine/app/MasterProcess.h"

#include "engine/app/KeyValueSender.h"
#include "engine/app/UsageReport.h"

#include "editor/core/link/SharedMemoryCommon.h"
#include "editor/core/link/VostrelIpcMessages.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"
#include "platform/os/Sockets.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace linqora::engine_app
{
using editor_link::VostrelIpcMessages::DeviceConnectionData;
using editor_link::VostrelIpcMessages::DeviceDescription;
using editor_link::VostrelIpcMessages::SlaveStatus;

std::string makeSharedMemoryId(uint32_t number, const std::string& prefix)
{
    return prefix + fmt::format("{:x}", number);
}

namespace
{
// A unit the driver serves itself: the finder need not list it.
bool isServedByDriver(const VostrelDeviceFinderIfc::VostrelDeviceEntry& entry)
{
    const int productType = foundation::productTypeFromUsbProductId(static_cast<uint16_t>(entry.usbProductId));
    const bool legacy = engine_device::isLegacyUsbProductId(static_cast<uint16_t>(entry.usbProductId));
    return (foundation::isStreamingProductType(productType) && ! legacy) || productType == 45;
}

juce::String modelNameOf(int32_t productType)
{
    return juce::String(std::string(foundation::getModelName(productType)));
}

const void* pointerOf(const void* pointer)
{
    return pointer;
}
} // namespace

MasterProcess::MasterProcess(bool isTestMode, std::optional<int64_t> duration, int32_t port,
                             std::unique_ptr<DeviceManager> manager, Listener* masterListener,
                             std::unique_ptr<SlaveProcessConnectorFactoryIfc> factory, KeyValueSender* sender,
                             int32_t frames, std::unique_ptr<VostrelDeviceFinderIfc> finder, std::string idPrefix)
    : bufferSize(frames), portCheck([](int32_t port) { return os::whyCannotListenOn("127.0.0.1", port); }),
      testMode(isTestMode), testDuration(duration), masterPort(port),
      deviceManager(std::move(manager)), listener(masterListener), connectorFactory(std::move(factory)),
      usageReportSender(sender), deviceFinder(finder != nullptr ? std::move(finder) : createVostrelDeviceFinder()),
      sharedMemoryIdPrefix(std::move(idPrefix)),
      machineIdentifier(sender != nullptr ? KeyValueSender::getMachineIdentifier() : std::string())
{
    clearInterprocessFolder();

    const std::lock_guard<std::recursive_mutex> guard(lock);
    deviceManager->setListener(this);
    deviceFinder->setClient(this);
}

MasterProcess::~MasterProcess()
{
    cancelPendingUpdate();
    forEachConnection([](MasterCommunicationIfc& connection) { connection.disconnect(); });
    deviceFinder->stop();

    clearInterprocessFolder();

    const std::lock_guard<std::recursive_mutex> guard(lock);
    finderUnits.clear();
    deviceFinder.reset();
    connectorFactory.reset();
    deviceManager.reset();
    pendingRemovals.clear();
    startCounts.clear();
    names.clear();
    // Each connector waits for its slave, which ends once its master
    // connection is gone.
    records.clear();
    deviceIdToUid.clear();
    connections.clear();
    usedBasePorts.clear();

    // Slaves that had to be killed leave their blocks and semaphores.
    clearInterprocessFolder();
    removeOwnSemaphores();
}

void MasterProcess::startDeviceHandling()
{
    deviceManager->start();
    scanDevices();
    publishDevices();
    deviceFinder->start();

    // Checked after the first scan: before it the table is always empty.
    const std::lock_guard<std::recursive_mutex> guard(lock);
    if (testMode && records.empty() && listener != nullptr)
        listener->quitRequested();
}

void MasterProcess::setReportingEnabled(bool enabled)
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    reportingEnabled = enabled;
}

void MasterProcess::forEachConnection(const std::function<void(MasterCommunicationIfc&)>& function)
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    // A copy: a failing send closes its connection, which is removed later,
    // but nothing may change the vector under the loop.
    std::vector<MasterCommunicationIfc*> current;
    for (auto& connection : connections)
        current.push_back(connection.get());
    for (auto* connection : current)
        function(*connection);
}

void MasterProcess::scanDevices()
{
    deviceManager->refresh();
    const uint32_t count = deviceManager->getNumDevices();
    for (uint32_t index = 0; index < count; ++index)
    {
        engine_device::DeviceInfo info;
        if (! deviceManager->getDeviceInfo(index, info))
            continue;
        const auto id = deviceManager->getDeviceId(index);
        if (! id.has_value())
            continue;

        const std::lock_guard<std::recursive_mutex> guard(lock);
        if (records.count(info.uid) != 0)
            continue;

        DeviceRecord record;
        record.productType = foundation::productTypeFromUsbProductId(info.productId);
        record.sharedMemoryId = makeSharedMemoryId(nextSharedMemoryNumber++, sharedMemoryIdPrefix);
        const juce::String modelName = modelNameOf(record.productType);
        foundation::getGlobalLogger()->info("Found device {:x} {} (0x{:X})", info.uid, modelName.toStdString(), info.productId);
        if (names.count(info.uid) == 0)
            names[info.uid] = modelName;
        deviceIdToUid[*id] = info.uid;

        const uint16_t starts = startCounts[*id]++;
        if (starts < kMaxSlaveStarts)
            record.connector = startSlaveProcess(info.uid, record.productType, record.sharedMemoryId);
        else
            foundation::getGlobalLogger()->error("The slave process for {:x} has been restarted too many times and will not be "
                                     "started again until the device has been re-attached.",
                                     info.uid);
        records.emplace(info.uid, std::move(record));
    }
}

std::unique_ptr<SlaveProcessConnectorIfc> MasterProcess::startSlaveProcess(uint64_t uid, int32_t productType,
                                                                          const std::string& sharedMemoryId)
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    const auto chosen = chooseBasePort();
    if (! chosen.has_value())
    {
        foundation::getGlobalLogger()->error(
            "No base port from {} on can be listened on; the slave for {:x} is not started", masterPort + 10, uid);
        return nullptr;
    }
    const int32_t basePort = *chosen;
    usedBasePorts.insert(basePort);

    auto connector =
        connectorFactory->create(uid, productType, bufferSize, basePort, testMode, testDuration, sharedMemoryId);
    if (connector != nullptr)
        connector->addChangeListener(this);
    else
        usedBasePorts.erase(basePort);
    return connector;
}

void MasterProcess::setPortCheck(PortCheck check)
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    portCheck = std::move(check);
}

std::optional<int32_t> MasterProcess::chooseBasePort()
{
    // Another program's connection may have been given one of a slave's ports
    // as its local end (they lie in the system's ephemeral range): a slave on
    // that base could not listen, and its unit would not be served.
    for (int32_t basePort = masterPort + 10; basePort + 2 <= 65535; basePort += 10)
    {
        if (usedBasePorts.count(basePort) != 0)
            continue;
        bool free = true;
        for (int32_t port = basePort; free && port <= basePort + 2; ++port)
        {
            const std::string reason = portCheck ? portCheck(port) : std::string();
            if (reason.empty())
                continue;
            foundation::getGlobalLogger()->warn("Base port {} skipped: port {} cannot be listened on ({})", basePort,
                                                port, reason);
            free = false;
        }
        if (free)
            return basePort;
    }
    return std::nullopt;
}

void MasterProcess::publishDevices()
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    std::vector<ConnectedDeviceEntry> entries;
    for (const auto& [uid, record] : records)
    {
        ConnectedDeviceEntry entry;
        entry.name = names[uid];
        entry.productType = record.productType;
        entry.osVersion = record.osVersion;
        EngineDeviceState state = EngineDeviceState::Initializing;
        if (record.connector == nullptr)
            state = EngineDeviceState::CommunicationFault;
        else
            switch (static_cast<SlaveStatus>(record.slaveStatus))
            {
                case SlaveStatus::MeasuringLatency: state = EngineDeviceState::MeasuringLatency; break;
                case SlaveStatus::LatencyMeasurementTimeout: state = EngineDeviceState::LatencyMeasurementTimeout; break;
                case SlaveStatus::LatencyMeasurementInconsistentResults:
                    state = EngineDeviceState::LatencyMeasurementInconsistentResults;
                    break;
                case SlaveStatus::LatencyMeasurementResultAboveLimit:
                    state = EngineDeviceState::LatencyMeasurementResultAboveLimit;
                    break;
                case SlaveStatus::IncompatibleFirmwareVersion:
                    state = EngineDeviceState::IncompatibleFirmwareVersion;
                    break;
                default:
                    state = ! record.slaveReady                 ? EngineDeviceState::Initializing
                            : record.numberOfAudioClients > 0 ? EngineDeviceState::Streaming
                                                              : EngineDeviceState::Idle;
                    break;
            }
        entry.state = static_cast<int32_t>(state);
        entries.push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.name.compareNatural(b.name, false) < 0;
    });

    for (const auto& [key, unit] : finderUnits)
    {
        ConnectedDeviceEntry entry;
        entry.productType = foundation::productTypeFromUsbProductId(static_cast<uint16_t>(unit.usbProductId));
        entry.name = modelNameOf(entry.productType);
        const bool legacy = engine_device::isLegacyUsbProductId(static_cast<uint16_t>(unit.usbProductId));
        entry.state = static_cast<int32_t>(legacy ? EngineDeviceState::OldLinqoraPID
                                                  : EngineDeviceState::NotInLinqoraMode);
        entries.push_back(entry);
    }

    if (listener != nullptr)
        listener->devicesChanged(entries);
}

std::optional<int32_t> MasterProcess::getBasePort(uint64_t uid)
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    const auto found = records.find(uid);
    if (found == records.end() || found->second.connector == nullptr)
        return std::nullopt;
    return found->second.connector->getBasePort();
}

bool MasterProcess::hasDevice(uint64_t uid)
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    return records.count(uid) != 0;
}

void MasterProcess::eraseRecord(uint64_t uid)
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    auto node = records.extract(uid);
    if (node.empty())
        return;
    auto& record = node.mapped();
    if (record.connector == nullptr)
        return;

    // A removal already queued for this connector must not reach a later one
    // that happens to get the same address.
    pendingRemovals.erase(std::remove(pendingRemovals.begin(), pendingRemovals.end(), record.connector.get()),
                          pendingRemovals.end());
    record.connector.reset();
    // On Linux a killed or crashed slave's block and semaphores stay until removed.
    linqora::editor_link::removeSharedMemoryObjects(record.sharedMemoryId);
}

void MasterProcess::onDeviceAdded(engine_device::DeviceId deviceId)
{
    foundation::getGlobalLogger()->info("Device attached callback {:p}", pointerOf(deviceId));
    if (testMode)
        return;
    {
        const std::lock_guard<std::recursive_mutex> guard(lock);
        startCounts[deviceId] = 0;
    }
    scanDevices();
    publishDevices();
}

void MasterProcess::onDeviceDetached(engine_device::DeviceId deviceId)
{
    foundation::getGlobalLogger()->info("Device detached callback {:p}", pointerOf(deviceId));
    if (testMode)
        return;
    {
        const std::lock_guard<std::recursive_mutex> guard(lock);
        const auto found = deviceIdToUid.find(deviceId);
        if (found == deviceIdToUid.end())
        {
            foundation::getGlobalLogger()->info("{} is an unknown device", pointerOf(deviceId));
            return;
        }
        const uint64_t uid = found->second;
        foundation::getGlobalLogger()->info("The UID for {:p} is {:x}", pointerOf(deviceId), uid);
        if (const auto port = getBasePort(uid))
            usedBasePorts.erase(*port);
        eraseRecord(uid);
        forEachConnection([uid](MasterCommunicationIfc& connection) { connection.sendDeviceDetached(uid); });
        deviceIdToUid.erase(found);
    }
    scanDevices();
    publishDevices();
}

void MasterProcess::connectionCreated(std::unique_ptr<MasterCommunicationIfc> connection)
{
    foundation::getGlobalLogger()->info("Plugin or slave process created connection {:p}", pointerOf(connection.get()));
    connection->setOwner(this);
    const std::lock_guard<std::recursive_mutex> guard(lock);
    connections.push_back(std::move(connection));
}

void MasterProcess::connectionAccepted(MasterCommunicationIfc* connection)
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    foundation::getGlobalLogger()->info("Connection {:p} connected", pointerOf(connection));
    for (const auto& [uid, record] : records)
        if (record.slaveReady)
            connection->sendDeviceAttached(uid);
}

void MasterProcess::disconnected(MasterCommunicationIfc* connection)
{
    std::unique_ptr<MasterCommunicationIfc> dying;
    {
        const std::lock_guard<std::recursive_mutex> guard(lock);
        foundation::getGlobalLogger()->info("Client (slave process or plugin) {:p} disconnected", pointerOf(connection));

        // An editor that got a unit's ports and closed before its audio client
        // reached the slave would otherwise keep the unit claimed for ever.
        for (auto& [uid, record] : records)
        {
            if (record.claimingConnection != connection)
                continue;
            record.claimingConnection = nullptr;
            if (record.portsGranted && record.numberOfAudioClients == 0)
            {
                record.portsGranted = false;
                foundation::getGlobalLogger()->info("Released the audio claim on {:x}: its requester closed before its audio "
                                        "client appeared",
                                        uid);
            }
        }

        for (auto& owned : connections)
            if (owned.get() == connection)
                dying = std::move(owned);
        connections.erase(std::remove(connections.begin(), connections.end(), nullptr), connections.end());
    }
}

void MasterProcess::slaveProcessReady(uint64_t uid)
{
    foundation::getGlobalLogger()->info("Slave process ready for device: {:x}", uid);
    const std::lock_guard<std::recursive_mutex> guard(lock);
    if (! hasDevice(uid))
    {
        foundation::getGlobalLogger()->error("Device is not attached: {:x}", uid);
        return;
    }
    records[uid].slaveReady = true;
    forEachConnection([uid](MasterCommunicationIfc& connection) { connection.sendDeviceAttached(uid); });
    publishDevices();
}

void MasterProcess::deviceListRequest(MasterCommunicationIfc* connection)
{
    std::vector<DeviceDescription> devices;
    {
        const std::lock_guard<std::recursive_mutex> guard(lock);
        for (const auto& [uid, record] : records)
            if (record.slaveReady)
                devices.push_back({uid, record.productType, names[uid], record.linqoraProtocolVersion,
                                   record.numberOfAsyncClients, record.numberOfAudioClients});
    }
    foundation::getGlobalLogger()->info("Sending device list to client {}", pointerOf(connection));
    for (const auto& device : devices)
        foundation::getGlobalLogger()->info("{}", device.toString());
    connection->sendDeviceList(devices);
}

void MasterProcess::deviceConnectionRequest(uint64_t uid, MasterCommunicationIfc* connection)
{
    DeviceConnectionData data;
    {
        const std::lock_guard<std::recursive_mutex> guard(lock);
        const bool known = hasDevice(uid);
        const auto basePort = getBasePort(uid);
        if (known && basePort.has_value())
        {
            auto& record = records[uid];
            if (! record.portsGranted)
            {
                data.pluginAsyncPort = *basePort;
                data.audioPort = *basePort + 1;
                data.audioStreamId = juce::String(record.sharedMemoryId);
                record.portsGranted = true;
                record.claimingConnection = connection;
            }
            data.rpcAsyncPort = *basePort + 2;
        }
        else if (known)
            foundation::getGlobalLogger()->error("Could not allocate BasePort for device {}.", uid);
        else
            foundation::getGlobalLogger()->error("The requested device {} is not attached", uid);
    }
    foundation::getGlobalLogger()->info("Sending device connection response: {} to {:p}", data.toString(), pointerOf(connection));
    connection->sendDeviceConnectionResponse(data);
}

void MasterProcess::numberOfClients(uint64_t uid, uint16_t async, uint16_t audio)
{
    foundation::getGlobalLogger()->info("Updated number of clients for UID={:x}. Async={}, Audio={}", uid, async, audio);
    const std::lock_guard<std::recursive_mutex> guard(lock);
    const auto found = records.find(uid);
    if (found == records.end())
    {
        foundation::getGlobalLogger()->error("Device is not attached: {:x}", uid);
        return;
    }
    auto& record = found->second;
    if (record.numberOfAudioClients == 0 && audio != 0 && reportingEnabled && usageReportSender != nullptr)
    {
        usageReportSender->send(makePluginStartedReport(
            machineIdentifier, std::string(foundation::getModelName(record.productType))));
        foundation::getGlobalLogger()->info("Sent plugin started event.");
    }
    if (record.numberOfAudioClients != 0 && audio == 0)
    {
        record.portsGranted = false;
        record.claimingConnection = nullptr;
    }
    record.numberOfAsyncClients = async;
    record.numberOfAudioClients = audio;

    forEachConnection([uid](MasterCommunicationIfc& connection) { connection.sendDeviceDescriptionUpdated(uid); });
    publishDevices();
}

void MasterProcess::linqoraProtocolVersion(uint64_t uid, uint16_t version)
{
    foundation::getGlobalLogger()->info("Received linqora protocol version {} for {:x}", version, uid);
    const std::lock_guard<std::recursive_mutex> guard(lock);
    const auto found = records.find(uid);
    if (found == records.end())
    {
        foundation::getGlobalLogger()->error("Device is not attached: {:x}", uid);
        return;
    }
    found->second.linqoraProtocolVersion = version;
}

void MasterProcess::osVersion(uint64_t uid, const juce::String& text)
{
    foundation::getGlobalLogger()->info("Received OS version {} for {:x}", text.toStdString(), uid);
    const std::lock_guard<std::recursive_mutex> guard(lock);
    const auto found = records.find(uid);
    if (found == records.end())
    {
        foundation::getGlobalLogger()->error("Device is not attached: {:x}", uid);
        return;
    }
    found->second.osVersion = text;
    publishDevices();
}

void MasterProcess::deviceName(uint64_t uid, const juce::String& name)
{
    foundation::getGlobalLogger()->info("Received device name \"{}\" for {:x}", name.toStdString(), uid);
    const std::lock_guard<std::recursive_mutex> guard(lock);
    if (! hasDevice(uid))
    {
        foundation::getGlobalLogger()->error("Device is not attached: {:x}", uid);
        return;
    }
    names[uid] = name;
    publishDevices();
    forEachConnection([uid](MasterCommunicationIfc& connection) { connection.sendDeviceDescriptionUpdated(uid); });
}

void MasterProcess::heartbeat(uint64_t uid)
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    const auto found = records.find(uid);
    if (found != records.end() && found->second.connector != nullptr)
        found->second.connector->heartbeatReceived();
}

void MasterProcess::slaveProcessStatus(uint64_t uid, int32_t status)
{
    foundation::getGlobalLogger()->info("Received slave process status \"{}\" for {:x}",
                            editor_link::VostrelIpcMessages::getSlaveStatusName(static_cast<uint32_t>(status)), uid);
    const std::lock_guard<std::recursive_mutex> guard(lock);
    const auto found = records.find(uid);
    if (found == records.end())
    {
        foundation::getGlobalLogger()->error("Device is not attached: {:x}", uid);
        return;
    }
    found->second.slaveStatus = status;
    publishDevices();
}

void MasterProcess::setNewBufferSize(int32_t frames)
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    if (frames == bufferSize)
        return;
    foundation::getGlobalLogger()->info("New buffer size notification: {}", frames);
    bufferSize = frames;
    forEachConnection([frames](MasterCommunicationIfc& connection) { connection.sendBufferSizeChanged(frames); });
}

void MasterProcess::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    if (auto* connector = dynamic_cast<SlaveProcessConnectorIfc*>(source))
    {
        pendingRemovals.push_back(connector);
        triggerAsyncUpdate();
    }
}

void MasterProcess::handleAsyncUpdate()
{
    {
        const std::lock_guard<std::recursive_mutex> guard(lock);
        const auto pending = pendingRemovals;
        pendingRemovals.clear();
        for (auto* connector : pending)
        {
            // Only connectors still in the table: a unit detached meanwhile has
            // already gone with its connector.
            const auto found = std::find_if(records.begin(), records.end(),
                                            [connector](const auto& entry) {
                                                return entry.second.connector.get() == connector;
                                            });
            if (found == records.end())
                continue;
            const uint64_t uid = found->first;
            foundation::getGlobalLogger()->info("Removing slave process connector for {:x}", uid);
            forEachConnection(
                [uid](MasterCommunicationIfc& connection) { connection.sendDeviceDescriptionUpdated(uid); });
            usedBasePorts.erase(connector->getBasePort());
            eraseRecord(uid);
        }
    }

    if (! testMode)
    {
        scanDevices();
        publishDevices();
        return;
    }
    const std::lock_guard<std::recursive_mutex> guard(lock);
    if (records.empty() && listener != nullptr)
        listener->quitRequested();
}

void MasterProcess::unitFound(const VostrelDeviceFinderIfc::VostrelDeviceEntry& entry)
{
    if (isServedByDriver(entry))
        return;
    const std::lock_guard<std::recursive_mutex> guard(lock);
    if (finderUnits.count(entry.key) != 0)
        return;
    finderUnits.emplace(entry.key, entry);
    publishDevices();
}

void MasterProcess::unitLost(const VostrelDeviceFinderIfc::VostrelDeviceEntry& entry)
{
    if (isServedByDriver(entry))
        return;
    const std::lock_guard<std::recursive_mutex> guard(lock);
    if (finderUnits.erase(entry.key) != 0)
        publishDevices();
}

void MasterProcess::clearInterprocessFolder()
{
    namespace fs = std::filesystem;
    const fs::path folder = linqora::editor_link::getInterprocessFolder();
    std::error_code error;
    // Every block file of an earlier run names two semaphores, which on Linux
    // outlive their last handle; the folder alone would not take them along.
    if (fs::is_directory(fs::symlink_status(folder, error)))
        for (const auto& entry : fs::directory_iterator(folder, error))
        {
            const std::string id = entry.path().filename().string();
            if (linqora::editor_link::isValidSharedMemoryId(id))
            {
                editor_link::SemaphoreWrapper::remove(id + linqora::editor_link::kInputSemaphoreSuffix);
                editor_link::SemaphoreWrapper::remove(id + linqora::editor_link::kOutputSemaphoreSuffix);
            }
        }
    fs::remove_all(folder, error);
}

void MasterProcess::removeOwnSemaphores()
{
    for (uint32_t number = 1; number < nextSharedMemoryNumber; ++number)
        linqora::editor_link::removeSharedMemoryObjects(
            makeSharedMemoryId(number, sharedMemoryIdPrefix));
}
} // namespace linqora::engine_app
