/*
 * Tests the bus that simulated units are plugged into: what it tells its listener, what it
 * enumerates, and what becomes of a device handle when its unit leaves. Three tests drive it by
 * hand with a ManualClock; there, arrivals and removals reach the Recorder during pump(), not at
 * the moment of attach or detach. The last one lets the bus's own thread run the unit on the
 * steady clock, so its callback shares data with the test under a mutex.
 */
#include "platform/unit/VirtualUsbBus.h"

#include "foundation/ProductTypes.h"
#include "platform/unit/tests/UnitTestHost.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <condition_variable>
#include <mutex>

namespace linqora::unit
{
namespace
{
using namespace std::chrono_literals;
using testing::configOf;
using testing::layoutOf;
using testing::OwnedTransfer;

// Keeps the events in the order they were told. A Seen has its own copy of the BusDevice, so the
// handle of a unit that has left stays alive and can still be called.
struct Recorder : VirtualUsbBus::Listener
{
    struct Seen
    {
        bool arrival;
        BusDevice device;
    };
    void deviceArrived(const BusDevice& device) override { seen.push_back({true, device}); }
    void deviceRemoved(const BusDevice& device) override { seen.push_back({false, device}); }
    std::vector<Seen> seen;
};

UnitConfig unitIn(UsbMode mode, uint64_t uid, int productType = 33)
{
    UnitConfig config = configOf(productType, uid);
    config.mode = mode;
    return config;
}

// Reads the UID with a vendor request towards the host. The low byte comes first, so the loop
// starts at byte 7 and shifts: EE FF C0 followed by zeros becomes 0xC0FFEE.
uint64_t uidOver(usb::UsbDeviceIfc& usb)
{
    std::array<uint8_t, 8> bytes{};
    const auto result = usb.controlTransfer({0xC0, 0, 0, 0, 8}, bytes, 5000ms);
    EXPECT_EQ(result.bytesTransferred, 8u);
    uint64_t uid = 0;
    for (int i = 7; i >= 0; --i)
        uid = (uid << 8) | bytes[static_cast<size_t>(i)];
    return uid;
}

TEST(VirtualUsbBus, UnitsInOtherModesArriveWithoutADeviceButShowInTheEnumeration)
{
    struct Case
    {
        UsbMode mode;
        uint16_t productId;
        int productType;
        bool claimed;
    };
    // The three units are created as product type 33, yet the one in Other mode is expected to
    // show up as type 34 with its own product id.
    const std::vector<Case> cases{
        {UsbMode::Linqora, 0x0B4A, 33, true},
        {UsbMode::Legacy, 0x001E, 33, false},
        {UsbMode::Other, 0x104A, 34, false},
    };
    kmdf::ManualClock clock;
    VirtualUsbBus bus(clock);
    for (size_t i = 0; i < cases.size(); ++i)
        ASSERT_NE(bus.addUnit(unitIn(cases[i].mode, 0x100 + i)), nullptr);
    EXPECT_EQ(bus.addUnit(unitIn(UsbMode::Linqora, 0x100)), nullptr); // the UID is taken
    UnitConfig kestruneLegacy = configOf(44, 0x200);
    kestruneLegacy.mode = UsbMode::Legacy;
    EXPECT_EQ(bus.addUnit(kestruneLegacy), nullptr); // it never had a legacy id
    bus.pump(); // no listener yet: the arrivals wait for it
    Recorder recorder;
    bus.setListener(&recorder);
    bus.pump();

    // Five units were offered and two refused; a refused unit must leave no arrival behind.
    ASSERT_EQ(recorder.seen.size(), cases.size());
    const auto nodes = bus.enumerate();
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& c = cases[i];
        const auto& seen = recorder.seen[i];
        EXPECT_TRUE(seen.arrival);
        EXPECT_EQ(seen.device.uid, 0x100 + i);
        EXPECT_EQ(seen.device.productId, c.productId);
        EXPECT_EQ(seen.device.productType, c.productType);
        EXPECT_EQ(seen.device.claimedByDriver, c.claimed);
        EXPECT_EQ(seen.device.usb != nullptr, c.claimed);
        // Ports count from 1 in the order the units were added, so unit i sits at i + 1.
        EXPECT_EQ(seen.device.locationPath, VirtualUsbBus::locationPathOf(static_cast<uint32_t>(i + 1)));

        // The unit's node, then one node per interface below it.
        const std::string id = fmt::format("USB\\VID_3B4C&PID_{:04X}&REV_0100", c.productId);
        // enumerate() returns the nodes of different units in one list, so the UID picks out this
        // unit's. Its own node and interfaces 0 to 3 make five, which puts interface 3 at own[4].
        std::vector<BusNode> own;
        for (const auto& node : nodes)
            if (node.uid == 0x100 + i)
                own.push_back(node);
        ASSERT_EQ(own.size(), 5u);
        EXPECT_EQ(own[0].hardwareId, id);
        EXPECT_EQ(own[0].locationPath, seen.device.locationPath);
        EXPECT_FALSE(own[0].isInterface);
        EXPECT_EQ(own[4].hardwareId, id + "&MI_03");
        EXPECT_EQ(own[4].locationPath, seen.device.locationPath + "#USBMI(3)");
        EXPECT_TRUE(own[4].isInterface);
    }
}

TEST(VirtualUsbBus, ADetachedUnitComesBackWithTheSameIdentityAndItsOldDeviceIsDead)
{
    kmdf::ManualClock clock;
    VirtualUsbBus bus(clock);
    Recorder recorder;
    bus.setListener(&recorder);
    auto unit = bus.addUnit(unitIn(UsbMode::Linqora, 0xC0FFEE));
    bus.addUnit(unitIn(UsbMode::Linqora, 0xBEEF));
    bus.pump();
    ASSERT_EQ(recorder.seen.size(), 2u);
    // A copy, since later events grow recorder.seen and can move its elements.
    const BusDevice before = recorder.seen[0].device;
    auto oldUsb = before.usb;
    ASSERT_EQ(oldUsb->setConfiguration(layoutOf(33).configuration), kmdf::STATUS_SUCCESS);
    auto read = std::make_shared<OwnedTransfer>();
    read->storage.assign(64, 0);
    read->buffer = read->storage;
    read->length = 64;
    read->endpointAddress = 0x82;
    // Starts as pending, so the check after detach() can tell that the callback ran, and ran
    // without a pump.
    kmdf::NtStatus readStatus = kmdf::STATUS_PENDING;
    read->onComplete = [&](usb::Transfer& t) { readStatus = t.status; };
    ASSERT_EQ(oldUsb->submitTransfer(read), kmdf::STATUS_SUCCESS);

    // Detach: the transfer fails at once; the removal is told at the next pump.
    EXPECT_TRUE(bus.detach(0xC0FFEE));
    EXPECT_FALSE(bus.detach(0xC0FFEE));
    EXPECT_EQ(readStatus, kmdf::STATUS_DEVICE_NOT_CONNECTED);
    EXPECT_EQ(recorder.seen.size(), 2u);
    bus.pump();
    ASSERT_EQ(recorder.seen.size(), 3u);
    EXPECT_FALSE(recorder.seen[2].arrival);
    EXPECT_EQ(recorder.seen[2].device.uid, 0xC0FFEEu);
    for (const auto& node : bus.enumerate())
        EXPECT_NE(node.uid, 0xC0FFEEu);
    EXPECT_FALSE(unit->report().plugged);

    clock.advance(500ms);
    EXPECT_TRUE(bus.attach(0xC0FFEE));
    bus.pump();
    ASSERT_EQ(recorder.seen.size(), 4u);
    const BusDevice after = recorder.seen[3].device;
    EXPECT_TRUE(recorder.seen[3].arrival);
    EXPECT_EQ(after.vendorId, before.vendorId);
    EXPECT_EQ(after.productId, before.productId);
    EXPECT_EQ(after.locationPath, before.locationPath);
    ASSERT_NE(after.usb, nullptr);
    // Holding oldUsb keeps its address in use, so a different pointer here does mean a different
    // device object.
    EXPECT_NE(after.usb, oldUsb);
    EXPECT_EQ(uidOver(*after.usb), 0xC0FFEEu);
    std::array<uint8_t, 8> bytes{};
    EXPECT_EQ(oldUsb->controlTransfer({0xC0, 0, 0, 0, 8}, bytes, 5000ms).status, kmdf::STATUS_DEVICE_NOT_CONNECTED);
    EXPECT_EQ(oldUsb->submitTransfer(read), kmdf::STATUS_DEVICE_NOT_CONNECTED);
}

TEST(VirtualUsbBus, ACycledPortLeavesAndArrivesAgainAndAnUntoldArrivalIsTakenBack)
{
    kmdf::ManualClock clock;
    VirtualUsbBus bus(clock);
    Recorder recorder;
    bus.setListener(&recorder);
    bus.addUnit(unitIn(UsbMode::Linqora, 0x77));
    bus.pump();
    ASSERT_EQ(recorder.seen.size(), 1u);
    // Cycling the port leaves a removal and an arrival to tell, and one pump tells both in that
    // order. The arrival brings a new handle; the one in seen[0] then answers as not connected.
    EXPECT_EQ(recorder.seen[0].device.usb->cyclePort(), kmdf::STATUS_SUCCESS);
    bus.pump();
    ASSERT_EQ(recorder.seen.size(), 3u);
    EXPECT_FALSE(recorder.seen[1].arrival);
    EXPECT_TRUE(recorder.seen[2].arrival);
    EXPECT_EQ(uidOver(*recorder.seen[2].device.usb), 0x77u);
    EXPECT_EQ(recorder.seen[0].device.usb->cyclePort(), kmdf::STATUS_DEVICE_NOT_CONNECTED);

    // Attached and detached again between two pumps: nothing to tell.
    bus.detach(0x77);
    // Tells the removal, the fourth event, so the listener already knows the unit as gone. The
    // attach and detach that follow cancel out and the count stays at 4.
    bus.pump();
    ASSERT_EQ(recorder.seen.size(), 4u);
    bus.attach(0x77);
    bus.detach(0x77);
    bus.pump();
    EXPECT_EQ(recorder.seen.size(), 4u);
}

TEST(VirtualUsbBus, TheBusThreadRunsTheUnitsInRealTime)
{
    VirtualUsbBus bus; // the steady clock
    UnitConfig config = unitIn(UsbMode::Linqora, 0x42);
    config.heartbeatIntervalMs = 20;
    auto unit = bus.addUnit(config);
    std::shared_ptr<usb::UsbDeviceIfc> usb;
    // A local struct cannot use the test's automatic variables, so it gets a pointer to `usb`,
    // which has to be set before pump() tells the arrival.
    struct : VirtualUsbBus::Listener
    {
        std::shared_ptr<usb::UsbDeviceIfc>* usb;
        void deviceArrived(const BusDevice& device) override { *usb = device.usb; }
        void deviceRemoved(const BusDevice&) override {}
    } listener;
    listener.usb = &usb;
    bus.setListener(&listener);
    // Pumped by hand before the thread starts, so `usb` is filled in on return and needs no lock.
    bus.pump();
    ASSERT_NE(usb, nullptr);
    ASSERT_EQ(usb->setConfiguration(layoutOf(33).configuration), kmdf::STATUS_SUCCESS);

    std::mutex mutex;
    std::condition_variable done;
    std::vector<uint8_t> received;
    auto read = std::make_shared<OwnedTransfer>();
    read->storage.assign(4096, 0);
    read->buffer = read->storage;
    read->length = 4096;
    read->endpointAddress = 0x82;
    // Runs on the bus thread once startRealTime() has been called, hence the lock. Copies just the
    // bytes transferred, not the whole 4096 of storage.
    read->onComplete = [&](usb::Transfer& t) {
        std::lock_guard lock(mutex);
        received.assign(read->storage.begin(), read->storage.begin() + t.bytesTransferred);
        done.notify_all();
    };
    // Submitted before the thread starts, so the read is already waiting when the first heartbeat
    // falls due.
    ASSERT_EQ(usb->submitTransfer(read), kmdf::STATUS_SUCCESS);
    bus.startRealTime();
    {
        // The predicate covers a read that completes before the wait begins; ten seconds is the
        // limit for failure, not the expected time. The scope gives the mutex back before stop(),
        // so a callback can still take it.
        std::unique_lock lock(mutex);
        ASSERT_TRUE(done.wait_for(lock, 10s, [&] { return !received.empty(); }));
    }
    // Has to come before `received` is read without the lock, and before the locals that the
    // callback refers to go out of scope.
    bus.stop();
    EXPECT_EQ(received, (std::vector<uint8_t>{0x00, 0x55}));
    // now() counts frames, 48 to a millisecond, so a 20 ms heartbeat falls at frame 960. The
    // thread may have run on since, which makes this a lower bound.
    EXPECT_GE(bus.now(), 20u * 48);
}
} // namespace
} // namespace linqora::unit
