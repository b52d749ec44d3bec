#include "platform/unit/VirtualUsbBus.h"

#include "foundation/VostrelLogger.h"
#include "platform/os/RealtimePriorities.h"
#include "platform/kmdf/Semaphore.h"
#include "platform/os/ThreadScheduling.h"

#include <fmt/format.h>
#include <pthread.h>

#include <algorithm>

namespace linqora::unit
{
namespace
{
// The longest the bus thread sleeps between pumps when nothing is due (0.1 s):
// what wakes it is a due event or a unit given new work; this only bounds
// how stale an idle unit's counters get.
constexpr uint64_t kLongestSleepFrames = 4800;

std::string hardwareIdOf(uint16_t vendorId, uint16_t productId, uint16_t revision)
{
    return fmt::format("USB\\VID_{:04X}&PID_{:04X}&REV_{:04X}", vendorId, productId, revision);
}
} // namespace

VirtualUsbBus::VirtualUsbBus(kmdf::Clock& clock) : clock_(clock), start_(clock.interruptTime()) {}

VirtualUsbBus::~VirtualUsbBus()
{
    stop();
    std::vector<std::shared_ptr<SimulatedUnit>> units;
    {
        std::lock_guard lock(mutex_);
        for (auto& slot : slots_)
            units.push_back(slot.unit);
    }
    for (auto& unit : units)
    {
        unit->setCycleHandler({});
        unit->setBusLink(nullptr);
        unit->unplug();
    }
}

void VirtualUsbBus::setListener(Listener* listener)
{
    std::lock_guard lock(pumpMutex_);
    listener_ = listener;
}

uint64_t VirtualUsbBus::now() const
{
    const uint64_t elapsed = clock_.interruptTime() - start_; // 100 ns units
    // 48000 frames per 10,000,000 units.
    return elapsed / 625 * 3 + (elapsed % 625) * 3 / 625;
}

std::string VirtualUsbBus::locationPathOf(uint32_t port)
{
    return fmt::format("PCIROOT(0)#PCI(1400)#USBROOT(0)#USB({})", port);
}

VirtualUsbBus::Slot* VirtualUsbBus::slotOf(uint64_t uid)
{
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.unit->uid() == uid; });
    return it == slots_.end() ? nullptr : &*it;
}

const VirtualUsbBus::Slot* VirtualUsbBus::slotOf(uint64_t uid) const
{
    return const_cast<VirtualUsbBus*>(this)->slotOf(uid);
}

BusDevice VirtualUsbBus::describe(const Slot& slot) const
{
    BusDevice d;
    d.uid = slot.unit->uid();
    d.vendorId = slot.unit->usbVendorId();
    d.productId = slot.unit->usbProductId();
    d.productType = foundation::productTypeFromUsbProductId(d.productId);
    d.port = slot.port;
    d.locationPath = locationPathOf(slot.port);
    d.claimedByDriver = slot.unit->mode() == UsbMode::Linqora;
    d.usb = d.claimedByDriver ? slot.usb : nullptr;
    d.unit = slot.unit;
    return d;
}

std::shared_ptr<SimulatedUnit> VirtualUsbBus::addUnit(const UnitConfig& config)
{
    auto unit = SimulatedUnit::create(config);
    if (!unit)
        return nullptr;
    {
        std::lock_guard lock(mutex_);
        if (slotOf(config.uid))
            return nullptr;
        uint32_t port = 1;
        while (std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.port == port; }))
            ++port;
        const uint64_t uid = unit->uid();
        unit->setCycleHandler([this, uid] { cycle(uid); });
        unit->setBusLink(&link_);
        slots_.push_back(Slot{unit, port, false, nullptr});
        attachLocked(slots_.back());
    }
    wake();
    return unit;
}

std::shared_ptr<SimulatedUnit> VirtualUsbBus::findUnit(uint64_t uid) const
{
    std::lock_guard lock(mutex_);
    const Slot* slot = slotOf(uid);
    return slot ? slot->unit : nullptr;
}

std::vector<std::shared_ptr<SimulatedUnit>> VirtualUsbBus::units() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<SimulatedUnit>> result;
    for (const auto& slot : slots_)
        result.push_back(slot.unit);
    return result;
}

void VirtualUsbBus::attachLocked(Slot& slot)
{
    slot.usb = slot.unit->plugIn(now());
    slot.attached = true;
    events_.push_back(Event{true, describe(slot)});
}

bool VirtualUsbBus::attach(uint64_t uid)
{
    {
        std::lock_guard lock(mutex_);
        Slot* slot = slotOf(uid);
        if (!slot || slot->attached)
            return false;
        attachLocked(*slot);
    }
    wake();
    return true;
}

bool VirtualUsbBus::detach(uint64_t uid)
{
    std::shared_ptr<SimulatedUnit> unit;
    {
        std::lock_guard lock(mutex_);
        Slot* slot = slotOf(uid);
        if (!slot || !slot->attached)
            return false;
        slot->attached = false;
        unit = slot->unit;
        // An arrival not told yet is taken back instead of telling both.
        auto pending = std::find_if(events_.begin(), events_.end(),
                                    [&](const Event& e) { return e.arrival && e.device.uid == uid; });
        if (pending != events_.end())
            events_.erase(pending);
        else
            events_.push_back(Event{false, describe(*slot)});
        slot->usb.reset();
    }
    unit->unplug();
    wake();
    return true;
}

void VirtualUsbBus::cycle(uint64_t uid)
{
    // The driver asked from its own thread: leave and arrive again, told in
    // that order by the next pump.
    foundation::getGlobalLogger()->info("Virtual USB bus: port of unit {:x} cycled", uid);
    if (detach(uid))
        attach(uid);
}

bool VirtualUsbBus::isAttached(uint64_t uid) const
{
    std::lock_guard lock(mutex_);
    const Slot* slot = slotOf(uid);
    return slot && slot->attached;
}

std::vector<BusNode> VirtualUsbBus::enumerate() const
{
    std::lock_guard lock(mutex_);
    std::vector<const Slot*> present;
    for (const auto& slot : slots_)
        if (slot.attached)
            present.push_back(&slot);
    std::sort(present.begin(), present.end(), [](const Slot* a, const Slot* b) { return a->port < b->port; });
    std::vector<BusNode> nodes;
    for (const Slot* slot : present)
    {
        const auto& unit = *slot->unit;
        const std::string path = locationPathOf(slot->port);
        const std::string id = hardwareIdOf(unit.usbVendorId(), unit.usbProductId(), unit.deviceDescriptor().bcdDevice);
        nodes.push_back(BusNode{id, path, unit.usbVendorId(), unit.usbProductId(), unit.uid(), false});
        for (uint8_t number : unit.interfaceNumbers())
            nodes.push_back(BusNode{fmt::format("{}&MI_{:02X}", id, number), fmt::format("{}#USBMI({})", path, number),
                                    unit.usbVendorId(), unit.usbProductId(), unit.uid(), true});
    }
    return nodes;
}

void VirtualUsbBus::pump()
{
    std::lock_guard pumpLock(pumpMutex_);
    runUnits();
}

uint64_t VirtualUsbBus::runUnits()
{
    // Without a listener the events wait for one.
    while (listener_)
    {
        Event event;
        {
            std::lock_guard lock(mutex_);
            if (events_.empty())
                break;
            event = std::move(events_.front());
            events_.pop_front();
        }
        if (event.arrival)
            listener_->deviceArrived(event.device);
        else
            listener_->deviceRemoved(event.device);
    }
    {
        std::lock_guard lock(mutex_);
        pumped_.clear();
        for (const auto& slot : slots_)
            pumped_.push_back(slot.unit);
    }
    if (listener_)
        listener_->beforeUnitsRun();
    // The clock after the listener's work, which may take a while.
    const uint64_t frame = now();
    {
        // One interrupt: the driver's worker is woken once for all the
        // completions of this run.
        kmdf::DeferredWakes interrupt;
        for (auto& unit : pumped_)
            unit->run(frame);
    }
    return frame;
}

uint64_t VirtualUsbBus::pumpAndPlan()
{
    std::lock_guard pumpLock(pumpMutex_);
    const uint64_t frame = runUnits();
    uint64_t wake = frame + kLongestSleepFrames;
    for (const auto& unit : pumped_)
        if (auto due = unit->nextEventFrame())
            wake = std::min(wake, *due);
    return wake;
}

void VirtualUsbBus::wake()
{
    if (threadId_.load(std::memory_order_relaxed) == std::this_thread::get_id())
        return;
    {
        std::lock_guard lock(wakeMutex_);
        ++wakeRequests_;
    }
    wake_.notify_all();
}

void VirtualUsbBus::startRealTime()
{
    std::lock_guard lock(wakeMutex_);
    if (thread_.joinable())
        return;
    stopping_ = false;
    thread_ = std::thread([this] { threadLoop(); });
}

void VirtualUsbBus::stop()
{
    {
        std::lock_guard lock(wakeMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void VirtualUsbBus::threadLoop()
{
    pthread_setname_np(pthread_self(), "VirtualUsbBus");
    // The unit clock stands for hardware and runs the driver's transfer
    // completions: late, it completes several transfers at once, and the
    // driver hands a client a buffer and takes it back for playing in one
    // go. Above every thread of the driver and its clients (the audio
    // threads run at 95) where the system allows it.
    static_cast<void>(os::setCurrentThreadRealtimePriority(os::kUnitClockPriority));
    threadId_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    std::unique_lock lock(wakeMutex_);
    while (!stopping_)
    {
        // A wake asked for during the pump finds the requests moved on and
        // does not wait.
        const uint64_t requests = wakeRequests_;
        lock.unlock();
        // Until the instant of the next frame that completes something, as a
        // deadline on the unit clock: a wake-up that comes late shortens the
        // next sleep instead of shifting every later transfer.
        const uint64_t wakeFrame = pumpAndPlan();
        lock.lock();
        const uint64_t at = start_ + (wakeFrame * 625 + 2) / 3; // the frame's first 100 ns unit
        const uint64_t current = clock_.interruptTime();
        if (at > current)
            wake_.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::nanoseconds((at - current) * 100),
                             [this, requests] { return stopping_ || wakeRequests_ != requests; });
    }
    threadId_.store(std::thread::id(), std::memory_order_relaxed);
}
} // namespace linqora::unit
