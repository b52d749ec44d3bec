/*
 * Tests unit discovery from raw USB nodes up to found and lost reports. The scan tests feed a fake
 * bus through enumeration, interface dropping and keying by product id and location, while the
 * finder tests replace that pipeline with lambdas that return ready maps. The finder compares each
 * scan's map with the last one and tells its client only the differences. One finder test ticks by
 * hand with scans run inline; the timer tests need a running message loop and background scans,
 * which must end before the state they use goes away. A last test pins the device state names to
 * their numeric values.
 */
#include "engine/app/EngineDeviceState.h"
#include "engine/app/PollingVostrelDeviceFinder.h"

#include "foundation/ProductTypes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <condition_variable>
#include <future>
#include <mutex>

namespace linqora::engine_app
{
using Entry = VostrelDeviceFinderIfc::VostrelDeviceEntry;

namespace
{
// Upper limit for waits on the message loop and on background scans. A passing run goes on as soon
// as its condition holds, so a generous value costs time only on failure.
constexpr auto kDeadline = std::chrono::seconds(10);

// %04X pads to four digits but does not cut, so a product id of 0x10B4B prints as PID_10B4B. That
// lets a test build an id wider than 16 bits.
std::string hardwareId(uint32_t vendorId, uint32_t productId, const char* rest = "&REV_0100")
{
    char text[64];
    std::snprintf(text, sizeof(text), "USB\\VID_%04X&PID_%04X", vendorId, productId);
    return text + std::string(rest);
}

// The interface nodes in these tests extend their unit's path, as in "...#USB(2)#USBMI(0)". Port
// 12 is there because its path resembles port 2's without starting with it.
const std::string kPort2 = "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)";
const std::string kPort3 = "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(3)";
const std::string kPort12 = "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(12)";

class FakeUsbBus : public UsbDeviceEnumeratorIfc
{
public:
    std::optional<std::vector<UsbDeviceNode>> listPresentUsbDevices() override { return nodes; }

    // nullopt stands for a walk that failed, an empty vector for a bus with nothing on it. The
    // default is the empty bus.
    std::optional<std::vector<UsbDeviceNode>> nodes = std::vector<UsbDeviceNode>{};
};

// The whole path from bus to map. Interface entries must go before the map is made: their longer
// location paths would hash to keys of their own and list one unit several times.
VostrelUnitMap scan(FakeUsbBus& bus)
{
    return makeUnitMap(dropInterfaceEntries(enumerateAttachedUnits(bus)));
}

// The map is keyed by a hash, so its order says nothing about product ids; sorting gives the tests
// a fixed order. Duplicates are kept, so a unit listed twice makes a comparison fail.
std::vector<uint32_t> productIdsOf(const VostrelUnitMap& units)
{
    std::vector<uint32_t> ids;
    for (const auto& [key, entry] : units)
        ids.push_back(entry.usbProductId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

struct HardwareIdCase
{
    std::string text;
    HardwareIdMatch expected;
};

// Quoted so that the empty id is still visible in a failure message.
void PrintTo(const HardwareIdCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class HardwareIds : public ::testing::TestWithParam<HardwareIdCase>
{
};

TEST_P(HardwareIds, VendorAndProductDigitsAreHex)
{
    EXPECT_EQ(parseHardwareId(GetParam().text), GetParam().expected) << GetParam().text;
}

// The expected values are matched, vendor id and product id. The "USB\VID_" prefix is
// case-sensitive, the hex digits are not. Digits that cannot be read give 0 for that field while
// the id still matches: "ZZ12" and an empty field do so, and so does "123456789", whose nine hex
// digits do not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, HardwareIds,
                         ::testing::Values(HardwareIdCase{"USB\\VID_3B4C&PID_0B4B&REV_0100", {true, 0x3B4C, 0x0B4B}},
                                           HardwareIdCase{"USB\\VID_3b4c&PID_0b4b", {true, 0x3B4C, 0x0B4B}},
                                           HardwareIdCase{"USB\\VID_3B4C&PID_0B4B&MI_00", {true, 0x3B4C, 0x0B4B}},
                                           HardwareIdCase{"USB\\VID_ZZ12&PID_0004", {true, 0, 0x0004}},
                                           HardwareIdCase{"USB\\VID_&PID_", {true, 0, 0}},
                                           HardwareIdCase{"USB\\VID_3B4C&PID_123456789", {true, 0x3B4C, 0}},
                                           HardwareIdCase{"HID\\VID_3B4C&PID_0B4B", {false, 0, 0}},
                                           HardwareIdCase{"usb\\vid_3b4c&pid_0b4b", {false, 0, 0}},
                                           HardwareIdCase{"USB\\ROOT_HUB30", {false, 0, 0}},
                                           HardwareIdCase{"", {false, 0, 0}}));

TEST(UnitScan, ReportsEachUnitOfTheVendorOnceByItsDeviceNode)
{
    FakeUsbBus bus;
    bus.nodes = std::vector<UsbDeviceNode>{
        // A composite unit in Linqora mode: its device node and two interface nodes.
        {hardwareId(foundation::unitVendorId, 0x0B4B), kPort2},
        {hardwareId(foundation::unitVendorId, 0x0B4B, "&REV_0100&MI_00"), kPort2 + "#USBMI(0)"},
        {hardwareId(foundation::unitVendorId, 0x0B4B, "&REV_0100&MI_01"), kPort2 + "#USBMI(1)"},
        // The same model's legacy id on another port; "USB(12)" is no extension of "USB(2)".
        {hardwareId(foundation::unitVendorId, 0x0004), kPort12},
        // A unit in another mode (product type 3).
        {hardwareId(foundation::unitVendorId, 0x104B), kPort3},
    };

    // Five nodes give three units: both MI nodes extend the location of the 0x0B4B device node and
    // share its product id, so they fold into it.
    EXPECT_EQ(productIdsOf(scan(bus)), (std::vector<uint32_t>{0x0004, 0x0B4B, 0x104B}));
}

// Each rejected node fails for its own reason, and the two reported ones come last, so a skipped
// node must not end the walk. The wide id 0x10B4B has 0x0B4B as its low 16 bits; if it were
// truncated, it would show up in the result as a reported product.
TEST(UnitScan, SkipsOtherVendorsUnreportedTypesAndUnreadableNodes)
{
    FakeUsbBus bus;
    bus.nodes = std::vector<UsbDeviceNode>{
        {hardwareId(0x046D, 0x0B4B), kPort2},                      // other vendor, same product id
        {hardwareId(foundation::unitVendorId, 0x9999), kPort2},                // product type 0
        {hardwareId(foundation::unitVendorId, 0x0012), kPort2},                // product type 22
        {hardwareId(foundation::unitVendorId, 0x0019), kPort2},                // product type 46
        {hardwareId(foundation::unitVendorId, 0x001B), kPort2},                // product type 47
        {hardwareId(foundation::unitVendorId, 0x10B4B, ""), kPort2},           // wider than 16 bits
        {hardwareId(foundation::unitVendorId, 0x0B4B), ""},                    // location not readable
        {"", kPort3},                                              // hardware id not readable
        {"HID\\VID_3B4C&PID_0B4B", kPort3},
        {hardwareId(foundation::unitVendorId, 0x102A), kPort3},                // product type 45: reported
        {hardwareId(foundation::unitVendorId, 0x0003), kPort12},               // product type 1: reported
    };
    // Pins the types the skipped ids stand for, so that a change in the product type mapping stops
    // the test here instead of leaving it to check some other type.
    ASSERT_EQ(foundation::productTypeFromUsbProductId(0x0012), 22);
    ASSERT_EQ(foundation::productTypeFromUsbProductId(0x0019), 46);

    EXPECT_EQ(productIdsOf(scan(bus)), (std::vector<uint32_t>{0x0003, 0x102A}));
}

// The failure is not passed on: to the callers of the enumeration, a failed walk looks the same as
// an empty bus.
TEST(UnitScan, FailedWalkIsAnEmptyScan)
{
    FakeUsbBus bus;
    bus.nodes = std::nullopt;
    EXPECT_TRUE(enumerateAttachedUnits(bus).empty());
}

TEST(UnitScan, KeyHashesDecimalProductIdAndLocation)
{
    // Four records give three entries, because the repeated 2891 at port 2 hashes to the same key.
    // The product id is signed in a record and unsigned in an entry, so -5 comes out as
    // 4294967291.
    const VostrelUnitMap units = makeUnitMap({{2891, kPort2}, {4, kPort3}, {-5, "abc"}, {2891, kPort2}});
    EXPECT_EQ(units, (VostrelUnitMap{{0x6aad993292a2446bULL, {2891, 0x6aad993292a2446bULL}},
                                     {0x0fa2b1dcb37fe790ULL, {4, 0x0fa2b1dcb37fe790ULL}},
                                     {0x4af86cb6289387b9ULL, {static_cast<uint32_t>(-5), 0x4af86cb6289387b9ULL}}}));
}

TEST(UnitScan, InterfaceEntriesGoOnlyForTheSameProductId)
{
    const std::vector<AttachedUnitRecord> records{
        {2891, kPort2}, {2891, kPort2 + "#USBMI(0)"}, {4171, kPort2 + "#USBMI(1)"}, {2891, kPort2}};
    // Only the second record goes: it extends port 2's path and has the same id 2891. The 4171
    // record extends that path too but has another id, and the last record's path is equal, not
    // longer, so both stay. Exact duplicates are left for makeUnitMap to merge.
    EXPECT_EQ(dropInterfaceEntries(records),
              (std::vector<AttachedUnitRecord>{{2891, kPort2}, {4171, kPort2 + "#USBMI(1)"}, {2891, kPort2}}));
}

// Records the finder's reports in order.
class RecordingClient : public VostrelDeviceFinderIfc::Client
{
public:
    void unitFound(const Entry& entry) override { events.push_back({"found", entry}); }
    void unitLost(const Entry& entry) override { events.push_back({"lost", entry}); }

    // Returns the reports so far and leaves the list empty, so each check sees only what came
    // since the previous one.
    std::vector<std::pair<std::string, Entry>> take() { return std::exchange(events, {}); }

    std::vector<std::pair<std::string, Entry>> events;
};

// Runs each scan at once, on the ticking thread.
void runAtOnce(const std::string&, std::function<void()> work)
{
    // The work is finished before the tick goes on, so a single timerCallback both scans and
    // reports.
    work();
}

TEST(PollingFinder, ReportsAppearedAndVanishedUnitsPerScan)
{
    const Entry a{0x0004, 10}, b{0x104B, 20}, aMoved{0x0004, 5};
    VostrelUnitMap next;
    // The timer is never started here, so the 3000 ms interval plays no part and the test calls
    // each tick itself. The scan captures next by reference, so assigning it sets what the
    // following tick finds.
    PollingVostrelDeviceFinder finder([&next] { return next; }, 3000, runAtOnce);
    RecordingClient client;
    finder.setClient(&client);

    using Events = std::vector<std::pair<std::string, Entry>>;
    next = {{20, b}, {10, a}};
    finder.timerCallback();
    EXPECT_EQ(client.take(), (Events{{"found", a}, {"found", b}})); // ascending keys

    // The same map again: no key has come or gone, so nothing is reported.
    finder.timerCallback();
    EXPECT_TRUE(client.take().empty());

    // Moved to another port: found under the new key, lost under the old one, in one scan.
    next = {{5, aMoved}, {20, b}};
    finder.timerCallback();
    EXPECT_EQ(client.take(), (Events{{"found", aMoved}, {"lost", a}}));

    // A failed walk loses everything; the next good one finds it all again.
    next = {};
    finder.timerCallback();
    EXPECT_EQ(client.take(), (Events{{"lost", aMoved}, {"lost", b}}));
    next = {{5, aMoved}, {20, b}};
    finder.timerCallback();
    EXPECT_EQ(client.take(), (Events{{"found", aMoved}, {"found", b}}));
}

class PollingFinderTimer : public ::testing::Test
{
protected:
    // Runs the message loop until the condition holds or the deadline passes.
    template <typename Condition>
    bool runUntil(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + kDeadline;
        while (! condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Short slices let timer callbacks run on this thread while the condition is checked
            // again between them. Sleeping here instead would keep the timer from firing.
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        }
        return true;
    }

    // Sets up the message manager that the timer needs. As a fixture member it outlives the locals
    // of a test body, so the finder is destroyed first.
    juce::ScopedJuceInitialiser_GUI juce;
};

TEST_F(PollingFinderTimer, ScansUntilStoppedFromAnyThread)
{
    // Atomic because the scans count on a background thread while the test reads the value on the
    // message thread.
    std::atomic<int> scans{0};
    PollingVostrelDeviceFinder finder(
        [&scans] {
            ++scans;
            return VostrelUnitMap{{1, Entry{0x0004, 1}}};
        },
        10);
    RecordingClient client;
    finder.setClient(&client);

    finder.stop(); // before start: nothing to do
    EXPECT_FALSE(finder.isTimerRunning());

    finder.start();
    // A second start must be harmless and leave the timer running.
    finder.start();
    EXPECT_TRUE(finder.isTimerRunning());
    ASSERT_TRUE(runUntil([&] { return scans >= 3; }));
    EXPECT_EQ(client.events.size(), 1u); // found once, not once per scan

    // This thread goes on dispatching messages instead of blocking on the future, so a stop that
    // needs the message thread can still complete.
    auto stopped = std::async(std::launch::async, [&finder] { finder.stop(); });
    ASSERT_TRUE(runUntil([&] { return stopped.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_FALSE(finder.isTimerRunning());
    // A scan sent before the stop ends on its own thread; none comes after.
    ASSERT_TRUE(editor_link::waitForAllBackgroundReads(kDeadline));
    const int scansAtStop = scans;
    // Five times the 10 ms interval, long enough for a timer that was still running to send
    // another scan.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(scans, scansAtStop);

    finder.start(); // can run again after a stop
    EXPECT_TRUE(finder.isTimerRunning());
    finder.stop();
    // No scan outlives the counter it counts on.
    EXPECT_TRUE(editor_link::waitForAllBackgroundReads(kDeadline));
}

// A scan that the host does not answer (a paused driver host) keeps no tick
// of the message thread waiting and is not sent again while it is out; what
// it finds once it ends is reported on the message thread.
TEST_F(PollingFinderTimer, AHeldScanKeepsNoTickWaitingAndIsReportedWhenItEnds)
{
    // The mutex guards released and scans, which the scan thread and the test thread share.
    struct Held
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
        int scans = 0;
    };
    // Shared ownership: the scan's copy of the pointer keeps this state alive for as long as the
    // scan function exists.
    auto held = std::make_shared<Held>();
    PollingVostrelDeviceFinder finder(
        [held] {
            std::unique_lock lock(held->mutex);
            ++held->scans;
            held->changed.notify_all();
            // Waiting gives up the mutex, so the test can lock it and read scans while the scan is
            // held. The predicate covers spurious wakeups and a release that came before the wait.
            held->changed.wait(lock, [&] { return held->released; });
            return VostrelUnitMap{{1, Entry{0x0004, 1}}};
        },
        10);
    RecordingClient client;
    finder.setClient(&client);
    const auto release = [held] {
        const std::lock_guard lock(held->mutex);
        held->released = true;
        held->changed.notify_all();
    };
    // Released however the test ends, so that no scan outlives what it uses.
    const std::shared_ptr<void> releaseAtEnd(nullptr, [&](void*) {
        // A shared_ptr runs its deleter even for a null pointer, which makes it a scope guard. It
        // is declared after the finder and the client, so it runs before they are destroyed, also
        // when an ASSERT returns early. Releasing twice does no harm, since the flag just stays
        // true.
        release();
        editor_link::waitForAllBackgroundReads(kDeadline);
    });

    finder.start();
    ASSERT_TRUE(runUntil([&] { return finder.isScanOut(); }));
    // Ticks go on (every kResultCheckMs) while the scan is held.
    const auto heldSince = std::chrono::steady_clock::now();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    EXPECT_LT(std::chrono::steady_clock::now() - heldSince, std::chrono::seconds(1));
    for (int tick = 0; tick < 5; ++tick)
    {
        const auto before = std::chrono::steady_clock::now();
        // Only this thread can release the scan, so a tick that waited for the result would hold
        // up the very release it needs.
        finder.timerCallback();
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100)) << "a tick waited";
    }
    {
        const std::lock_guard lock(held->mutex);
        EXPECT_EQ(held->scans, 1) << "sent again while one was out";
    }
    EXPECT_TRUE(client.events.empty());

    release();
    ASSERT_TRUE(runUntil([&] { return ! client.events.empty(); }));
    EXPECT_EQ(client.events.front().first, "found");
    EXPECT_EQ(client.events.front().second, (Entry{0x0004, 1}));
    finder.stop();
}

TEST(EngineDeviceStateNames, NamesEveryStateAndUnknown)
{
    // The position is the contract: the name at index i belongs to state value i, so the order
    // must follow the enum.
    const std::vector<const char*> names{"Initializing",
                                         "MeasuringLatency",
                                         "Idle",
                                         "Streaming",
                                         "CommunicationFault",
                                         "LatencyMeasurementTimeout",
                                         "LatencyMeasurementInconsistentResults",
                                         "LatencyMeasurementResultAboveLimit",
                                         "IncompatibleFirmwareVersion",
                                         "NotInLinqoraMode",
                                         "OldLinqoraPID"};
    for (int32_t i = 0; i < static_cast<int32_t>(names.size()); ++i)
        EXPECT_STREQ(getEngineDeviceStateName(i), names[static_cast<size_t>(i)]);
    // The nearest values outside the range 0 to 10, one on each side.
    EXPECT_STREQ(getEngineDeviceStateName(11), "unknown");
    EXPECT_STREQ(getEngineDeviceStateName(-1), "unknown");
    // Ties the last name in the list to its enumerator, so a state inserted before it without
    // renumbering is noticed.
    EXPECT_EQ(static_cast<int32_t>(EngineDeviceState::OldLinqoraPID), 10);
}
} // namespace
} // namespace linqora::engine_app
