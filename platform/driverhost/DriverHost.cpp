/*
 * Runs the driver for the units on the bus and accepts the clients that use them. The accept
 * thread turns each admitted socket into a ClientConnection and joins the finished ones; the
 * plug-and-play thread runs queued unit tasks one at a time, and these add or remove entries in
 * units_ and broadcast the events. unitsMutex_ guards the units, the open handles and the
 * discovery sessions, and is released before a device is started or removed or a session is
 * called. stop() takes things down in a fixed order: accept thread, connections, plug-and-play
 * thread, devices, driver.
 */
#include "platform/driverhost/DriverHost.h"

#include "drivers/DriverEntry.h"
#include "foundation/VostrelLogger.h"
#include "platform/driverhost/ClientConnection.h"
#include "platform/driverhost/DevicePaths.h"
#include "platform/driverhost/DiscoverySession.h"
#include "platform/driverhost/RuntimeFolder.h"
#include "platform/kmdf/Device.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace linqora::driverhost
{
DriverHost::DriverHost(Options options) : options_(std::move(options)) {}

DriverHost::~DriverHost() { stop(); }

bool DriverHost::start(std::string& error)
{
    if (started_)
        return true;
    auto logger = foundation::getGlobalLogger();
    folder_ = options_.folder.empty() ? defaultRuntimeFolder() : options_.folder;
    if (!preparePrivateFolder(folder_, error))
        return false;

    const auto lockPath = folder_ / wire::kLockFileName;
    lock_.reset(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock_.valid())
    {
        error = fmt::format("cannot open {}: {}", lockPath.string(), std::strerror(errno));
        return false;
    }
    // The lock belongs to the open descriptor, so it lasts as long as lock_ holds it and the
    // kernel drops it if the process dies. A lock file left behind does not by itself keep the
    // next host from starting.
    if (::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0)
    {
        error = fmt::format("another driver host serves {}", folder_.string());
        lock_.reset();
        return false;
    }

    driverObject_ = std::make_unique<kmdf::DriverObject>(options_.registryPath);
    const DriverEntryFunction entry = options_.driverEntry ? options_.driverEntry : DriverEntryFunction(&driver::DriverEntry);
    const kmdf::NtStatus status = entry(*driverObject_, options_.registryPath);
    if (!kmdf::ntSuccess(status))
    {
        error = fmt::format("the driver's entry point failed with 0x{:08X}", static_cast<uint32_t>(status));
        driverObject_.reset();
        lock_.reset();
        return false;
    }
    // threads() dereferences this pointer without a check, so it may be called only from here
    // until stop() resets it.
    threads_ = std::make_shared<ClientThreadDirectory>();
    kmdf::installThreadDirectory(threads_);

    // stop() leaves this set, and queuePnp() drops tasks while it is; without the reset a host
    // started again would ignore its units.
    pnpStopping_ = false;
    pnpThread_ = std::thread([this] { pnpLoop(); });

    listener_ = listenAt(socketPath(), error);
    wake_.reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!listener_.valid() || !wake_.valid())
    {
        if (error.empty())
            error = fmt::format("eventfd: {}", std::strerror(errno));
        // The driver object and the plug-and-play thread exist by now. stop() does nothing unless
        // started_ is set, so it is set here to have them taken down; stop() copes with an accept
        // thread that was never started.
        started_ = true;
        stop();
        return false;
    }
    acceptThread_ = std::thread([this] { acceptLoop(); });
    started_ = true;
    logger->info("driverhost: serving {}", socketPath().string());
    return true;
}

void DriverHost::stop()
{
    if (!started_)
        return;
    // Cleared first, so that a second call, such as the destructor's after an explicit stop,
    // returns at once.
    started_ = false;
    if (wake_.valid())
    {
        // The accept loop never reads the eventfd, so it stays readable and the stop is seen even
        // if the loop was busy when this was written.
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake_.get(), &one, sizeof(one));
    }
    if (acceptThread_.joinable())
        acceptThread_.join();
    if (listener_.valid())
    {
        listener_.reset();
        ::unlink(socketPath().c_str());
    }
    wake_.reset();

    {
        // The accept thread has ended, so no connection can be added behind this pass. All are
        // interrupted first and joined afterwards, so they can end side by side.
        std::lock_guard lock(connectionsMutex_);
        for (const auto& connection : connections_)
            connection->interrupt();
    }
    reapFinishedConnections(true);

    {
        // Set under the mutex so that the waiting thread cannot miss it. Tasks already queued
        // still run before the join below returns.
        std::lock_guard lock(pnpMutex_);
        pnpStopping_ = true;
    }
    pnpWake_.notify_all();
    if (pnpThread_.joinable())
        pnpThread_.join();

    // The entries are moved out so that remove() runs without unitsMutex_ held. No events are
    // broadcast here, as the connections have already been joined.
    std::map<uint64_t, UnitEntry> units;
    {
        std::lock_guard lock(unitsMutex_);
        units.swap(units_);
    }
    for (auto& [uid, unit] : units)
        unit.device->remove();
    // Gives up the host's references to the devices before the driver object is unloaded and
    // destroyed.
    units.clear();
    if (driverObject_)
    {
        driverObject_->unload();
        driverObject_.reset();
    }
    kmdf::installThreadDirectory(nullptr);
    threads_.reset();

    if (lock_.valid())
    {
        ::unlink((folder_ / wire::kLockFileName).c_str());
        lock_.reset();
    }
    ::rmdir(folder_.c_str()); // only when nothing else is left in it
    foundation::getGlobalLogger()->info("driverhost: stopped");
}

// ---- connections ----

void DriverHost::acceptLoop()
{
    pthread_setname_np(pthread_self(), "driverd-accept");
    auto logger = foundation::getGlobalLogger();
    while (true)
    {
        // The 500 ms limit lets finished connections be joined even when no new client arrives.
        pollfd entries[2] = {{listener_.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}};
        const int ready = ::poll(entries, 2, 500);
        if (ready < 0 && errno != EINTR)
        {
            logger->error("driverhost: poll failed: {}", std::strerror(errno));
            return;
        }
        // Tested before the listener, so a stop wins over a client that is waiting.
        if (entries[1].revents != 0)
            return;
        reapFinishedConnections(false);
        if ((entries[0].revents & POLLIN) == 0)
            continue;

        UniqueFd client(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!client.valid())
        {
            // The waiting client stays in the listen queue and keeps the listener readable, so
            // without the pause the loop would spin until a descriptor is free.
            if (errno == EMFILE || errno == ENFILE)
            {
                logger->error("driverhost: out of descriptors; a connection waits");
                ::poll(nullptr, 0, 100);
            }
            continue;
        }
        const auto peer = peerCredentials(client.get());
        // Only the host's own effective user and root are served; a peer whose credentials cannot
        // be read is refused and logged as user -1.
        if (!peer || (peer->uid != ::geteuid() && peer->uid != 0))
        {
            logger->warn("driverhost: refused a connection of user {}", peer ? static_cast<int64_t>(peer->uid) : -1);
            continue;
        }
        std::lock_guard lock(connectionsMutex_);
        if (connections_.size() >= options_.maxConnections)
        {
            logger->warn("driverhost: refused a connection of process {}: {} connections are open", peer->pid,
                         connections_.size());
            continue;
        }
        // Has to come before the next line, which moves the descriptor out of client.
        setSendTimeout(client.get(), options_.sendTimeout);
        auto connection = std::make_shared<ClientConnection>(*this, std::move(client), *peer);
        // A connection that fails to start never enters the list, so it is neither counted nor
        // joined later.
        if (connection->start())
            connections_.push_back(std::move(connection));
    }
}

// Moves the finished connections, or every one with all set, out of the list under the lock and
// joins them after releasing it, so a slow join does not hold up other users of the list. With A
// and C running and B finished, the partition puts A and C before middle and B after it; with all
// set, middle is the beginning. The order of the list is not kept.
void DriverHost::reapFinishedConnections(bool all)
{
    std::vector<std::shared_ptr<ClientConnection>> finished;
    {
        std::lock_guard lock(connectionsMutex_);
        auto middle = std::partition(connections_.begin(), connections_.end(),
                                     [all](const auto& connection) { return !all && !connection->finished(); });
        finished.assign(std::make_move_iterator(middle), std::make_move_iterator(connections_.end()));
        connections_.erase(middle, connections_.end());
    }
    for (const auto& connection : finished)
        connection->join();
}

uint64_t DriverHost::newHandleId()
{
    std::lock_guard lock(unitsMutex_);
    // Ids start at 1 and go on counting across a stop and a new start, so 0 never names a handle.
    return nextHandleId_++;
}

void DriverHost::registerHandle(const OpenHandleInfo& info)
{
    std::lock_guard lock(unitsMutex_);
    handles_[info.handleId] = info;
}

void DriverHost::unregisterHandle(uint64_t handleId)
{
    std::lock_guard lock(unitsMutex_);
    handles_.erase(handleId);
}

std::optional<OpenHandleInfo> DriverHost::handleInfo(uint64_t handleId) const
{
    std::lock_guard lock(unitsMutex_);
    auto it = handles_.find(handleId);
    if (it == handles_.end())
        return std::nullopt;
    return it->second;
}

std::vector<OpenHandleInfo> DriverHost::openHandles() const
{
    std::lock_guard lock(unitsMutex_);
    std::vector<OpenHandleInfo> result;
    for (const auto& [id, info] : handles_)
        result.push_back(info);
    return result;
}

void DriverHost::addDiscoverySession(const std::shared_ptr<DiscoverySession>& session)
{
    std::lock_guard lock(unitsMutex_);
    // Held weakly: being listed does not keep a session alive.
    discovery_.push_back(session);
}

void DriverHost::removeDiscoverySession(const DiscoverySession* session)
{
    std::lock_guard lock(unitsMutex_);
    // Entries whose session is already gone are swept out along the way.
    std::erase_if(discovery_, [session](const std::weak_ptr<DiscoverySession>& entry) {
        auto locked = entry.lock();
        return !locked || locked.get() == session;
    });
}

// Turns the weak entries into strong references, so that the broadcasts can call the sessions
// after unitsMutex_ is released without one being destroyed in between.
std::vector<std::shared_ptr<DiscoverySession>> DriverHost::discoverySessions() const
{
    std::lock_guard lock(unitsMutex_);
    std::vector<std::shared_ptr<DiscoverySession>> result;
    for (const auto& entry : discovery_)
        if (auto locked = entry.lock())
            result.push_back(std::move(locked));
    return result;
}

// ---- units ----

std::optional<ResolvedInterface> DriverHost::resolveInterface(const std::string& path) const
{
    // The result shares ownership of the device, so the caller's device object outlives the unit's
    // entry if the unit leaves right after.
    std::lock_guard lock(unitsMutex_);
    for (const auto& [uid, unit] : units_)
        for (const auto& entry : unit.interfaces)
            if (equalsIgnoringAsciiCase(entry.path, path))
                return ResolvedInterface{unit.device, uid, unit.instance, entry};
    return std::nullopt;
}

bool DriverHost::isUnitPresent(uint64_t uid) const
{
    std::lock_guard lock(unitsMutex_);
    return units_.count(uid) != 0;
}

std::vector<uint64_t> DriverHost::presentUnits() const
{
    std::lock_guard lock(unitsMutex_);
    std::vector<uint64_t> result;
    for (const auto& [uid, unit] : units_)
        result.push_back(uid);
    return result;
}

std::vector<std::string> DriverHost::interfacePaths(const kmdf::Guid& interfaceClass) const
{
    std::lock_guard lock(unitsMutex_);
    std::vector<std::string> result;
    for (const auto& [uid, unit] : units_)
        for (const auto& entry : unit.interfaces)
            if (entry.interfaceClass == interfaceClass)
                result.push_back(entry.path);
    return result;
}

std::vector<UsbDeviceNode> DriverHost::usbDeviceNodes() const
{
    return options_.usbDevices ? options_.usbDevices() : std::vector<UsbDeviceNode>{};
}

void DriverHost::unitArrived(std::shared_ptr<usb::UsbDeviceIfc> usb, UnitIdentity identity)
{
    queuePnp([this, usb = std::move(usb), identity] { addUnit(usb, identity); });
}

void DriverHost::unitRemoved(uint64_t uid)
{
    queuePnp([this, uid] { removeUnit(uid, true); });
}

// Runs the removal on the plug-and-play thread and waits for its answer, so it must not be called
// from that thread, which would wait for itself. The promise is shared because the task may finish
// after the caller has given up.
bool DriverHost::ejectUnit(uint64_t uid, std::chrono::milliseconds timeout, std::string& outcome)
{
    auto result = std::make_shared<std::promise<std::pair<bool, std::string>>>();
    auto future = result->get_future();
    queuePnp([this, uid, timeout, result] {
        std::string text;
        const bool removed = ejectOnPnpThread(uid, timeout, text);
        result->set_value({removed, text});
    });
    // The extra 30 seconds cover tasks queued ahead and the removal itself: a timeout of 2000 ms
    // waits up to 32 s. When the wait runs out the task is not withdrawn, so the unit may still be
    // removed later.
    if (future.wait_for(timeout + std::chrono::seconds(30)) != std::future_status::ready)
    {
        outcome = "the plug-and-play thread did not answer";
        return false;
    }
    auto [removed, text] = future.get();
    outcome = text;
    return removed;
}

// Queues a marker behind the present tasks and waits for it to run. Tasks queued after the marker
// are not waited for, and the plug-and-play thread itself must not call this.
bool DriverHost::waitForPnpIdle(std::chrono::milliseconds timeout)
{
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    queuePnp([done] { done->set_value(); });
    return future.wait_for(timeout) == std::future_status::ready;
}

void DriverHost::queuePnp(std::function<void()> task)
{
    {
        std::lock_guard lock(pnpMutex_);
        // Once stopping has begun, new tasks are dropped without notice to the caller.
        if (pnpStopping_)
            return;
        pnpTasks_.push_back(std::move(task));
    }
    pnpWake_.notify_all();
}

void DriverHost::pnpLoop()
{
    pthread_setname_np(pthread_self(), "driverd-pnp");
    std::unique_lock lock(pnpMutex_);
    while (true)
    {
        pnpWake_.wait(lock, [this] { return pnpStopping_ || !pnpTasks_.empty(); });
        // An empty queue after the wait means stopping; with tasks left the loop goes on, so the
        // queue is drained first.
        if (pnpTasks_.empty())
            return;
        auto task = std::move(pnpTasks_.front());
        pnpTasks_.pop_front();
        // Released while the task runs, so that other threads, and the task itself, can queue
        // more.
        lock.unlock();
        task();
        lock.lock();
    }
}

void DriverHost::addUnit(const std::shared_ptr<usb::UsbDeviceIfc>& usb, UnitIdentity identity)
{
    auto logger = foundation::getGlobalLogger();
    // The old device goes first, so clients see its removal before the new arrival and units_
    // never holds two entries for one uid.
    if (isUnitPresent(identity.uid))
    {
        logger->warn("driverhost: unit {:x} arrived while it was present; the old device is removed", identity.uid);
        removeUnit(identity.uid, true);
    }
    kmdf::NtStatus status = kmdf::STATUS_SUCCESS;
    auto device = driverObject_->addDevice(usb, status);
    if (!device)
    {
        logger->error("driverhost: device add for unit {:x} failed with 0x{:08X}", identity.uid,
                      static_cast<uint32_t>(status));
        return;
    }
    status = device->start();
    if (!kmdf::ntSuccess(status))
    {
        logger->error("driverhost: unit {:x} did not start (0x{:08X}); its device is removed", identity.uid,
                      static_cast<uint32_t>(status));
        // The device was added but not started, so it has to be removed again. The unit has not
        // entered units_, and clients hear nothing of it.
        device->remove();
        return;
    }
    UnitEntry entry{identity, 0, device, {}};
    for (const auto& deviceInterface : device->deviceInterfaces())
        entry.interfaces.push_back(InterfaceEntry{
            deviceInterface.interfaceClass, deviceInterface.referenceString,
            interfacePathOf(identity.vendorId, identity.productId, identity.uid,
                            deviceInterface.interfaceClass.toString())});
    {
        std::lock_guard lock(unitsMutex_);
        // Each attachment gets a new number: a unit first served as instance 1 may come back as 2,
        // and registrations made for 1 no longer match.
        entry.instance = nextInstance_++;
        units_[identity.uid] = entry;
    }
    logger->info("driverhost: unit {:x} (USB {:04x}:{:04x}) is served with {} interfaces", identity.uid,
                 identity.vendorId, identity.productId, entry.interfaces.size());
    // Sent after the entry is stored, so a client that opens the path on hearing of it finds the
    // interface.
    broadcastInterfaceEvent(wire::DeviceEventType::Arrival, entry);
}

void DriverHost::removeUnit(uint64_t uid, bool surprise)
{
    UnitEntry entry;
    {
        std::lock_guard lock(unitsMutex_);
        auto it = units_.find(uid);
        if (it == units_.end())
        {
            foundation::getGlobalLogger()->debug("driverhost: removal of unit {:x}, which is not served", uid);
            return;
        }
        // Taken out of the map before the device is removed, so new opens no longer resolve. The
        // moved entry still supplies the instance and the paths for the events below.
        entry = std::move(it->second);
        units_.erase(it);
    }
    entry.device->remove(surprise);
    broadcastHandleEvent(wire::DeviceEventType::RemoveComplete, entry.instance);
    broadcastInterfaceEvent(wire::DeviceEventType::RemoveComplete, entry);
    foundation::getGlobalLogger()->info("driverhost: unit {:x} removed{}", uid, surprise ? " (surprise removal)" : "");
}

// Runs as one plug-and-play task, so other unit arrivals and removals wait until it ends. The unit
// stays in units_ while its handles are given time to close, and a failure leaves it there, still
// served.
bool DriverHost::ejectOnPnpThread(uint64_t uid, std::chrono::milliseconds timeout, std::string& outcome)
{
    auto logger = foundation::getGlobalLogger();
    std::shared_ptr<kmdf::Device> device;
    uint64_t instance = 0;
    {
        std::lock_guard lock(unitsMutex_);
        auto it = units_.find(uid);
        if (it == units_.end())
        {
            outcome = fmt::format("unit {:x} is not served", uid);
            return false;
        }
        device = it->second.device;
        instance = it->second.instance;
    }
    broadcastHandleEvent(wire::DeviceEventType::QueryRemove, instance);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Looks every 5 ms. With a timeout of 0 the loop does not sleep and the count read below
    // decides at once.
    while (device->openFileCount() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Read afresh, so a last handle that closed just as the time ran out still counts as closed.
    if (const size_t open = device->openFileCount(); open != 0)
    {
        broadcastHandleEvent(wire::DeviceEventType::QueryRemoveFailed, instance);
        outcome = fmt::format("{} handles of unit {:x} stayed open; it stays", open, uid);
        logger->info("driverhost: {}", outcome);
        return false;
    }
    UnitEntry entry;
    {
        std::lock_guard lock(unitsMutex_);
        auto it = units_.find(uid);
        // The lock was released during the wait, so the entry is looked up again; comparing the
        // instance keeps a newer attachment with the same uid from being removed instead.
        if (it == units_.end() || it->second.instance != instance)
        {
            outcome = fmt::format("unit {:x} left meanwhile", uid);
            return false;
        }
        entry = std::move(it->second);
        units_.erase(it);
    }
    // Here the handles' watchers hear of the removal before it happens, and get no remove-complete
    // afterwards, unlike in removeUnit().
    broadcastHandleEvent(wire::DeviceEventType::RemovePending, instance);
    entry.device->remove(false);
    broadcastInterfaceEvent(wire::DeviceEventType::RemoveComplete, entry);
    outcome = fmt::format("unit {:x} removed", uid);
    logger->info("driverhost: {}", outcome);
    return true;
}

// Works from the caller's entry, not from units_, because on removal the unit has already left the
// map. Three sessions and a unit with two interfaces make six deliveries.
void DriverHost::broadcastInterfaceEvent(wire::DeviceEventType type, const UnitEntry& unit)
{
    for (const auto& session : discoverySessions())
        for (const auto& entry : unit.interfaces)
            session->deliverInterfaceEvent(type, entry.interfaceClass, entry.path);
}

void DriverHost::broadcastHandleEvent(wire::DeviceEventType type, uint64_t instance)
{
    for (const auto& session : discoverySessions())
        session->deliverHandleEvent(type, instance);
}
void DriverHost::addAudioArmCollector(AudioArmCollector* collector)
{
    std::lock_guard lock(armCollectorsMutex_);
    armCollectors_.push_back(collector);
}

// The list holds plain pointers and owns nothing. collectAudioArms() keeps the same mutex for its
// whole pass, so taking it here waits out a running pass before the pointer is dropped.
void DriverHost::removeAudioArmCollector(AudioArmCollector* collector)
{
    std::lock_guard lock(armCollectorsMutex_);
    std::erase(armCollectors_, collector);
}

void DriverHost::collectAudioArms()
{
    // If the list is being changed, the whole pass is skipped, for every ring in it and not just
    // the one coming or going; the next call picks them up.
    std::unique_lock lock(armCollectorsMutex_, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    for (AudioArmCollector* collector : armCollectors_)
        collector->collectArms();
}
} // namespace linqora::driverhost
