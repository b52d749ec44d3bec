#pragma once

// VirtualUsbBus: the driver host's USB bus with its simulated units. Each
// unit sits at a port of its own (kept while the unit is detached, so a unit
// plugged in again has the same location), and the bus's 48 kHz clock moves
// every unit.
//
//  - Arrivals and removals are told to the listener in order, on the bus's
//    thread (in real time) or inside pump() (in unit tests). Only units in
//    the family's mode get a USB device for the driver; units in other modes
//    and with legacy product ids arrive without one and show only in the
//    enumeration, as the polling finder sees them. Events wait while no
//    listener is set.
//  - attach(), detach() and cyclePort take effect at once: a detached unit's
//    transfers fail on the calling thread before its removal is told, so the
//    driver's tear-down never waits for the bus.
//  - Real time: startRealTime() runs the bus thread ("VirtualUsbBus"), which
//    pumps only when something is due: the frame of a unit's next transfer
//    completion or heartbeat, an arrival or removal, or a unit that was given
//    new work from another thread (SimulatedUnit::BusLink). A unit with
//    nothing under way costs no wake-up. Tests instead give the bus a stepped
//    clock (kmdf::ManualClock), advance it and call pump().
//
// The listener must not call setListener() or stop() from its callbacks.

#include "platform/kmdf/Clock.h"
#include "platform/kmdf/PriorityInheritanceMutex.h"
#include "platform/unit/SimulatedUnit.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linqora::unit
{
struct BusDevice
{
    uint64_t uid = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int productType = 0;
    uint32_t port = 0;
    std::string locationPath;
    // The unit presents itself in the family's mode: the driver serves it.
    bool claimedByDriver = false;
    // The USB device of this attachment; null when the driver does not claim it.
    std::shared_ptr<usb::UsbDeviceIfc> usb;
    std::shared_ptr<SimulatedUnit> unit;
};

// One device node of the bus, as an enumeration of present USB devices lists
// it: the unit's node and one node per interface (its location path extends
// the unit's).
struct BusNode
{
    std::string hardwareId; // "USB\VID_3B4C&PID_0B4A&REV_0100", "...&MI_01" for an interface
    std::string locationPath;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint64_t uid = 0;
    bool isInterface = false;
};

class VirtualUsbBus
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void deviceArrived(const BusDevice& device) = 0;
        virtual void deviceRemoved(const BusDevice& device) = 0;
        // On the pumping thread, before each run of the units (the instant
        // transfers complete): work that should reach the driver before the
        // completions do. Must not wait.
        virtual void beforeUnitsRun() {}
    };

    explicit VirtualUsbBus(kmdf::Clock& clock = kmdf::systemClock());
    ~VirtualUsbBus();
    VirtualUsbBus(const VirtualUsbBus&) = delete;
    VirtualUsbBus& operator=(const VirtualUsbBus&) = delete;

    void setListener(Listener* listener);

    // Creates the unit at the next free port and attaches it. Null when the
    // configuration makes no unit or another unit has the same UID.
    std::shared_ptr<SimulatedUnit> addUnit(const UnitConfig& config);
    std::shared_ptr<SimulatedUnit> findUnit(uint64_t uid) const;
    std::vector<std::shared_ptr<SimulatedUnit>> units() const;

    // False for an unknown UID or a unit already in that state.
    bool attach(uint64_t uid);
    bool detach(uint64_t uid);
    bool isAttached(uint64_t uid) const;

    // The present device nodes, units in port order.
    std::vector<BusNode> enumerate() const;
    static std::string locationPathOf(uint32_t port);

    // Tells pending arrivals and removals, then moves every unit to the clock.
    void pump();
    // The bus clock in frames.
    uint64_t now() const;

    void startRealTime();
    void stop();

private:
    struct Slot
    {
        std::shared_ptr<SimulatedUnit> unit;
        uint32_t port = 0;
        bool attached = false;
        std::shared_ptr<usb::UsbDeviceIfc> usb;
    };
    struct Event
    {
        bool arrival = true;
        BusDevice device;
    };
    // What the units see of the bus.
    class Link final : public SimulatedUnit::BusLink
    {
    public:
        explicit Link(VirtualUsbBus& bus) : bus(bus) {}
        uint64_t busFrame() const override { return bus.now(); }
        void wakeBus() override { bus.wake(); }

    private:
        VirtualUsbBus& bus;
    };

    Slot* slotOf(uint64_t uid);
    const Slot* slotOf(uint64_t uid) const;
    BusDevice describe(const Slot& slot) const;
    void attachLocked(Slot& slot);
    void cycle(uint64_t uid);
    // Has the bus thread pump again soon (none needed on the thread itself:
    // it plans its sleep after each pump).
    void wake();
    // One pump of the bus thread; the bus frame to pump at next: the earliest
    // event of a unit, at most kLongestSleepFrames ahead.
    uint64_t pumpAndPlan();
    // Tells the pending events, then runs every unit to the clock; the frame
    // it ran them to. pumpMutex_ held.
    uint64_t runUnits();
    void threadLoop();

    kmdf::Clock& clock_;
    const uint64_t start_;

    // Taken by the bus clock's thread and by ordinary threads (control
    // commands, the host's enumeration), as is pumpMutex_.
    mutable kmdf::PriorityInheritanceMutex mutex_;
    std::vector<Slot> slots_;
    std::deque<Event> events_;

    kmdf::PriorityInheritanceMutex pumpMutex_; // one pump at a time; held while the listener runs
    Listener* listener_ = nullptr;
    // The units of one pump, under pumpMutex_: filled again each time
    // without allocating.
    std::vector<std::shared_ptr<SimulatedUnit>> pumped_;
    Link link_{*this};

    std::thread thread_;
    std::atomic<std::thread::id> threadId_{};
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    uint64_t wakeRequests_ = 0; // wakeMutex_
};
} // namespace linqora::unit
