#pragma once

#include "engine/app/ConnectedDeviceEntry.h"
#include "engine/app/MasterCommunicationIfc.h"
#include "engine/app/MasterSlaveConnectionServer.h"
#include "engine/app/SlaveProcessConnectorIfc.h"
#include "engine/app/VostrelDeviceFinderIfc.h"
#include "engine/device/DeviceManagerIfc.h"

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace linqora::engine_app
{
class KeyValueSender;

inline constexpr const char* kSharedMemoryIdPrefix = "LQ0x";

// "LQ0x" and the number in lower-case hexadecimal: 1 gives LQ0x1, 10 LQ0xa.
std::string makeSharedMemoryId(uint32_t number, const std::string& prefix = kSharedMemoryIdPrefix);

// The heart of the engine master: the table of units the driver presents, one
// supervised slave process per unit (restarted when it ends, up to 17 starts
// per attachment), the answers to the editors' list and connection requests,
// and the notifications of every connected peer. It owns every connection of
// the master's message server.
//
// Threads: connectionCreated runs on the server's thread, setNewBufferSize on
// the preferences' thread, everything else on the message thread; `lock`
// serialises them, and broadcasts and the listener call run with it held.
class MasterProcess : public MasterCommunicationIfc::Owner,
                      public MasterSlaveConnectionServer::Listener,
                      public foundation::SafeChangeListener,
                      public juce::AsyncUpdater,
                      public VostrelDeviceFinderIfc::Client,
                      public engine_device::DeviceManagerIfc::Listener
{
public:
    using DeviceManager = engine_device::DeviceManagerIfc;

    static constexpr uint16_t kMaxSlaveStarts = 17;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The overview after every change (with the master's lock held).
        virtual void devicesChanged(const std::vector<ConnectedDeviceEntry>& entries) = 0;
        // Test mode: there is no unit (left) to test; the application quits.
        virtual void quitRequested() = 0;
    };

    // The finder defaults to the polling finder; the id prefix to "LQ0x"
    // (tests pass their own, since named semaphores are machine-wide).
    MasterProcess(bool testMode, std::optional<int64_t> testDuration, int32_t masterPort,
                  std::unique_ptr<DeviceManager> deviceManager, Listener* listener,
                  std::unique_ptr<SlaveProcessConnectorFactoryIfc> connectorFactory,
                  KeyValueSender* usageReportSender, int32_t bufferSize,
                  std::unique_ptr<VostrelDeviceFinderIfc> deviceFinder = nullptr,
                  std::string sharedMemoryIdPrefix = kSharedMemoryIdPrefix);
    ~MasterProcess() override;

    // The application's first tick: starts the device manager, scans,
    // publishes and starts the finder. In test mode the master asks to quit
    // here when the scan found no unit.
    void startDeviceHandling();

    void setNewBufferSize(int32_t frames);
    void setReportingEnabled(bool enabled);

    // Why a port cannot be listened on now (empty when it can). A base port
    // goes to a slave only when its three ports pass; the default asks the
    // system on 127.0.0.1, tests answer for it.
    using PortCheck = std::function<std::string(int32_t port)>;
    void setPortCheck(PortCheck check);

    void scanDevices();
    void publishDevices();
    // Runs the function for every connection, under the lock.
    void forEachConnection(const std::function<void(MasterCommunicationIfc&)>& function);

    // DeviceManagerIfc::Listener
    void onDeviceAdded(engine_device::DeviceId deviceId) override;
    void onDeviceDetached(engine_device::DeviceId deviceId) override;

    // MasterSlaveConnectionServer::Listener
    void connectionCreated(std::unique_ptr<MasterCommunicationIfc> connection) override;

    // MasterCommunicationIfc::Owner
    void connectionAccepted(MasterCommunicationIfc* connection) override;
    void disconnected(MasterCommunicationIfc* connection) override;
    void slaveProcessReady(uint64_t uid) override;
    void deviceListRequest(MasterCommunicationIfc* connection) override;
    void deviceConnectionRequest(uint64_t uid, MasterCommunicationIfc* connection) override;
    void numberOfClients(uint64_t uid, uint16_t numberOfAsyncClients, uint16_t numberOfAudioClients) override;
    void linqoraProtocolVersion(uint64_t uid, uint16_t version) override;
    void osVersion(uint64_t uid, const juce::String& osVersion) override;
    void deviceName(uint64_t uid, const juce::String& name) override;
    void heartbeat(uint64_t uid) override;
    void slaveProcessStatus(uint64_t uid, int32_t status) override;

    // SafeChangeListener: a connector's slave process has ended.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    // juce::AsyncUpdater: removes the records of ended slaves and rescans.
    void handleAsyncUpdate() override;

    // VostrelDeviceFinderIfc::Client
    void unitFound(const VostrelDeviceFinderIfc::VostrelDeviceEntry& entry) override;
    void unitLost(const VostrelDeviceFinderIfc::VostrelDeviceEntry& entry) override;

    // The lock that guards the table (the application holds it to disconnect
    // every peer on resume).
    std::recursive_mutex& getLock() { return lock; }

private:
    struct DeviceRecord
    {
        int32_t productType = 0;
        bool slaveReady = false;
        bool portsGranted = false;
        juce::String osVersion;
        uint16_t linqoraProtocolVersion = 0;
        uint16_t numberOfAsyncClients = 0;
        uint16_t numberOfAudioClients = 0;
        std::unique_ptr<SlaveProcessConnectorIfc> connector;
        int32_t slaveStatus = 0;
        std::string sharedMemoryId;
        // The connection whose request claimed the audio; null when none or
        // when that connection has closed.
        MasterCommunicationIfc* claimingConnection = nullptr;
    };

    std::unique_ptr<SlaveProcessConnectorIfc> startSlaveProcess(uint64_t uid, int32_t productType,
                                                                const std::string& sharedMemoryId);
    std::optional<int32_t> getBasePort(uint64_t uid);
    bool hasDevice(uint64_t uid);
    // Erases the record (waiting for its slave to end) and removes the block
    // and semaphores its slave may have left behind.
    void eraseRecord(uint64_t uid);
    void clearInterprocessFolder();
    void removeOwnSemaphores();

    // The smallest base port from masterPort + 10 that no slave has and whose
    // three ports can be listened on now; none when every one is taken.
    std::optional<int32_t> chooseBasePort();

    int32_t bufferSize;
    PortCheck portCheck;
    std::set<int32_t> usedBasePorts;
    std::vector<std::unique_ptr<MasterCommunicationIfc>> connections;
    std::recursive_mutex lock;
    std::unordered_map<engine_device::DeviceId, uint64_t> deviceIdToUid;
    std::map<uint64_t, DeviceRecord> records;
    std::unordered_map<uint64_t, juce::String> names;
    std::unordered_map<engine_device::DeviceId, uint16_t> startCounts;
    std::vector<SlaveProcessConnectorIfc*> pendingRemovals;
    const bool testMode;
    const std::optional<int64_t> testDuration;
    const int32_t masterPort;
    std::unique_ptr<DeviceManager> deviceManager;
    Listener* const listener;
    std::unique_ptr<SlaveProcessConnectorFactoryIfc> connectorFactory;
    KeyValueSender* const usageReportSender;
    bool reportingEnabled = false;
    std::unique_ptr<VostrelDeviceFinderIfc> deviceFinder;
    std::map<uint64_t, VostrelDeviceFinderIfc::VostrelDeviceEntry> finderUnits;
    uint32_t nextSharedMemoryNumber = 1;
    const std::string sharedMemoryIdPrefix;
    const std::string machineIdentifier;
};
} // namespace linqora::engine_app
