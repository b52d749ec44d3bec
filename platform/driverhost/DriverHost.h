#pragma once

// DriverHost: the unit driver served to other processes, as the kernel would
// serve it. The host owns the driver object (DriverEntry runs at start), adds
// and starts a device for every unit that arrives and removes it when the
// unit leaves, and serves the devices' interfaces on its socket
// "driver.sock" in the per-user folder:
//
//  - one connection per open handle: the open runs the driver's file create,
//    I/O controls are requests to the device's default queue, answered at
//    once or later with the same tag, and the end of the connection (a close,
//    or the client dying) runs the driver's cleanup and close;
//  - discovery connections: the present interface paths, the USB devices of
//    the bus, and device events (interface arrival and removal, and the
//    events of open handles) for the client's registrations.
//
// Units come and go in order on the host's plug-and-play thread. A unit that
// leaves the bus is a surprise removal (handle remove-complete, then the
// interface's remove-complete); ejectUnit() is the orderly removal that asks
// the handles' owners first (query-remove; remove-pending or
// query-remove-failed).
//
// Everything a client sends is checked before use; a bad message closes that
// one connection, with a log line, and the host goes on serving.

#include "platform/driverhost/ClientThreadDirectory.h"
#include "platform/driverhost/SeqPacketSocket.h"
#include "platform/driverhost/WireProtocol.h"
#include "platform/kmdf/Driver.h"
#include "platform/kmdf/Guid.h"
#include "platform/kmdf/PriorityInheritanceMutex.h"
#include "platform/usb/UsbDeviceIfc.h"

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace linqora::driverhost
{
class ClientConnection;
class DiscoverySession;

inline constexpr const char* kDefaultServiceKey =
    "\\Registry\\Machine\\System\\CurrentControlSet\\Services\\VOSTREL_LINQORA_USB";

struct UnitIdentity
{
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint64_t uid = 0;
};

// One present node of the USB bus, as the polling finder lists them.
struct UsbDeviceNode
{
    std::string hardwareId;
    std::string locationPath;
};

// A device interface of a present unit.
struct InterfaceEntry
{
    kmdf::Guid interfaceClass;
    std::optional<std::string> referenceString;
    std::string path;
};

// What a handle connection's open found.
struct ResolvedInterface
{
    std::shared_ptr<kmdf::Device> device;
    uint64_t uid = 0;
    uint64_t instance = 0; // this attachment of the unit
    InterfaceEntry interface;
};

struct OpenHandleInfo
{
    uint64_t handleId = 0;
    pid_t pid = 0;
    uint64_t uid = 0;
    // The device the handle was opened on: a unit attached again is a new one,
    // whose events do not reach the old one's handles.
    uint64_t instance = 0;
    std::string interfacePath;
    std::string fileName;
};

// What the unit clock's thread asks of a streaming audio ring: to hand the
// client's arms written since to the driver, without waiting (AudioRing.h).
class AudioArmCollector
{
public:
    virtual ~AudioArmCollector() = default;
    virtual void collectArms() = 0;
};

class DriverHost
{
public:
    using DriverEntryFunction = std::function<kmdf::NtStatus(kmdf::DriverObject&, const std::string&)>;

    struct Options
    {
        std::filesystem::path folder; // empty: defaultRuntimeFolder()
        std::string registryPath = kDefaultServiceKey;
        DriverEntryFunction driverEntry; // empty: the unit driver's DriverEntry
        // The bus's present USB nodes, for the polling finder; empty: none.
        std::function<std::vector<UsbDeviceNode>()> usbDevices;
        // A connection that says nothing for this long after connecting is closed.
        std::chrono::milliseconds firstMessageTimeout{10000};
        // A client that does not take its answers for this long is cut off.
        std::chrono::milliseconds sendTimeout{5000};
        size_t maxConnections = 1024;
    };

    explicit DriverHost(Options options);
    ~DriverHost(); // stop()
    DriverHost(const DriverHost&) = delete;
    DriverHost& operator=(const DriverHost&) = delete;

    // Creates the folder, takes its lock (one host per folder), runs the
    // driver's entry point and starts serving. False, with the reason, when
    // any of it fails (nothing is left running).
    bool start(std::string& error);
    // Ends every connection (cleanup and close of every handle), removes the
    // units, unloads the driver and removes the socket files.
    void stop();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path socketPath() const { return folder_ / wire::kDriverSocketName; }

    // ---- units (the bus's side); handled in order on the plug-and-play thread ----
    void unitArrived(std::shared_ptr<usb::UsbDeviceIfc> usb, UnitIdentity identity);
    void unitRemoved(uint64_t uid);
    // Orderly removal: query-remove to the watchers of the unit's handles,
    // then up to `timeout` for every handle to close. False (and
    // query-remove-failed) when a handle stayed open or the unit is unknown;
    // `outcome` says which.
    bool ejectUnit(uint64_t uid, std::chrono::milliseconds timeout, std::string& outcome);
    // Waits until every unit event queued so far has been handled.
    bool waitForPnpIdle(std::chrono::milliseconds timeout);

    bool isUnitPresent(uint64_t uid) const;
    std::vector<uint64_t> presentUnits() const;
    std::vector<std::string> interfacePaths(const kmdf::Guid& interfaceClass) const;
    std::vector<OpenHandleInfo> openHandles() const;
    std::vector<UsbDeviceNode> usbDeviceNodes() const;

    // ---- for the connections ----
    std::optional<ResolvedInterface> resolveInterface(const std::string& path) const;
    uint64_t newHandleId();
    void registerHandle(const OpenHandleInfo& info);
    void unregisterHandle(uint64_t handleId);
    std::optional<OpenHandleInfo> handleInfo(uint64_t handleId) const;
    void addDiscoverySession(const std::shared_ptr<DiscoverySession>& session);
    void removeDiscoverySession(const DiscoverySession* session);
    ClientThreadDirectory& threads() { return *threads_; }
    const Options& options() const { return options_; }

    // ---- the audio rings and the unit clock ----
    // A ring collected from collectAudioArms() until it is removed; removal
    // returns once no collection of it runs any more.
    void addAudioArmCollector(AudioArmCollector* collector);
    void removeAudioArmCollector(AudioArmCollector* collector);
    // On the unit clock's thread, before transfers complete: every
    // streaming ring's arms go to the driver, so that the arms written
    // during a period reach it before the completions that need them, and a
    // client's arm wakes no thread of the host. Never waits: a ring being
    // added or removed, or one its own thread is serving, is left for then.
    void collectAudioArms();
    // Said by the unit clock's owner (BusUnitSource) once collectAudioArms()
    // runs before every run of the units; until then (a host without a
    // unit clock, as in tests) a streaming ring's own thread serves it.
    void setAudioArmsCollectedOnUnitClock() { armsCollectedOnUnitClock_.store(true, std::memory_order_release); }
    bool audioArmsCollectedOnUnitClock() const { return armsCollectedOnUnitClock_.load(std::memory_order_acquire); }

private:
    struct UnitEntry
    {
        UnitIdentity identity;
        uint64_t instance = 0;
        std::shared_ptr<kmdf::Device> device;
        std::vector<InterfaceEntry> interfaces;
    };

    void acceptLoop();
    void reapFinishedConnections(bool all);
    void pnpLoop();
    void queuePnp(std::function<void()> task);
    void addUnit(const std::shared_ptr<usb::UsbDeviceIfc>& usb, UnitIdentity identity);
    void removeUnit(uint64_t uid, bool surprise);
    bool ejectOnPnpThread(uint64_t uid, std::chrono::milliseconds timeout, std::string& outcome);
    std::vector<std::shared_ptr<DiscoverySession>> discoverySessions() const;
    void broadcastInterfaceEvent(wire::DeviceEventType type, const UnitEntry& unit);
    void broadcastHandleEvent(wire::DeviceEventType type, uint64_t instance);

    Options options_;
    std::filesystem::path folder_;
    UniqueFd lock_;
    UniqueFd listener_;
    UniqueFd wake_; // eventfd: stops the accept loop
    std::thread acceptThread_;
    bool started_ = false;

    std::unique_ptr<kmdf::DriverObject> driverObject_;
    std::shared_ptr<ClientThreadDirectory> threads_;

    mutable std::mutex connectionsMutex_;
    std::vector<std::shared_ptr<ClientConnection>> connections_;

    mutable std::mutex unitsMutex_;
    std::map<uint64_t, UnitEntry> units_;
    std::map<uint64_t, OpenHandleInfo> handles_;
    std::vector<std::weak_ptr<DiscoverySession>> discovery_;
    uint64_t nextHandleId_ = 1;
    uint64_t nextInstance_ = 1;

    kmdf::PriorityInheritanceMutex armCollectorsMutex_;
    std::vector<AudioArmCollector*> armCollectors_;
    std::atomic<bool> armsCollectedOnUnitClock_{false};

    std::mutex pnpMutex_;
    std::condition_variable pnpWake_;
    std::deque<std::function<void()>> pnpTasks_;
    bool pnpStopping_ = false;
    std::thread pnpThread_;
};
} // namespace linqora::driverhost
