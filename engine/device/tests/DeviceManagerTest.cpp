/*
 * Checks how device ids are derived from interface paths, and how the Windows device manager lists
 * units, reports their coming and going, reads their details and opens them. Tests of the manager
 * share a fixture whose scripted host adds, removes or ejects simulated units and sets what the
 * driver answers. Events reach the manager only while a test pumps them, and a recording listener
 * keeps what it was told, in order. A listener has to be set before the manager starts, because
 * the units already present are reported during the start. Log lines serve as evidence too, and in
 * places as the signal that a step is over.
 */
#include "drivers/IoctlCodes.h"
#include "engine/device/DeviceManagerIfc.h"
#include "engine/device/WindowsDeviceManager.h"
#include "engine/device/tests/DeviceTestSupport.h"
#include "platform/driverhost/DevicePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace linqora::engine_device
{
namespace
{
using namespace testing;

// One listener call as a value: true for an addition, false for a detachment, with the id it
// named. The defaulted equality compares both fields, so whole sequences of calls can be compared
// as vectors.
struct Event
{
    bool added;
    DeviceId id;

    friend bool operator==(const Event&, const Event&) = default;
};

// Keeps the manager's calls in the order they came. The vectors have no lock, so the calls must
// arrive on the thread that reads them; the fixture's pumped delivery is there for that.
class RecordingListener : public DeviceManagerIfc::Listener
{
public:
    explicit RecordingListener(DeviceManagerIfc* managerToAsk = nullptr) : manager(managerToAsk) {}

    void onDeviceAdded(DeviceId id) override
    {
        events.push_back({true, id});
        // A listener may call back into the manager.
        if (manager != nullptr)
            countsSeen.push_back(manager->getNumDevices());
    }
    void onDeviceDetached(DeviceId id) override { events.push_back({false, id}); }

    // Not owned. When null, additions are recorded without asking the manager back, and countsSeen
    // stays empty.
    DeviceManagerIfc* manager;
    std::vector<Event> events;
    std::vector<uint32_t> countsSeen;
};

// Builds a driver answer of exactly the given size, lowest byte first: 0x00010B4A in 4 bytes
// becomes 4A 0B 01 00. Bytes past the eighth stay zero, since shifting a 64-bit value by 64 or
// more is undefined.
std::vector<uint8_t> littleEndian(uint64_t value, size_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    for (size_t i = 0; i < size && i < 8; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

// The path a simulated unit with this uid appears under. Tests compare its hash with the ids the
// manager hands out, so the fixed arguments have to agree with those the scripted host uses for
// its units.
std::string pathOf(uint64_t uid)
{
    return linqora::driverhost::interfacePathOf(0x3B4C, 0x0B4A, uid, kLinqoraDeviceInterfaceClass);
}

// Fixed FNV-1a results pin the hash itself, then the id is shown to be that hash cast to a pointer
// type. An id is therefore a number to compare and never an address to follow.
TEST(DeviceIdentity, IdsAreTheFnv1aHashOfThePathBytes)
{
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ull);
    const std::string path = pathOf(0x1234);
    EXPECT_EQ(deviceIdFromInterfacePath(path), reinterpret_cast<DeviceId>(fnv1a64(path)));
    std::string upper = path;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    // The hash works on the bytes as they are, with no folding of case, so the same path in
    // capitals names another device.
    EXPECT_NE(deviceIdFromInterfacePath(upper), deviceIdFromInterfacePath(path));
}

TEST(DeviceIdentity, ReferenceStringsAndLegacyProductIds)
{
    using Kind = WindowsDeviceDiscovery::ClientKind;
    EXPECT_EQ(WindowsDeviceDiscovery::getReferenceString(Kind::Audio), "audio");
    EXPECT_EQ(WindowsDeviceDiscovery::getReferenceString(Kind::Async), "async");
    EXPECT_EQ(WindowsDeviceDiscovery::getReferenceString(Kind::Properties), "properties");
    EXPECT_EQ(WindowsDeviceDiscovery::getReferenceString(Kind::Settings), "settings");
    EXPECT_EQ(WindowsDeviceDiscovery::getReferenceString(Kind::UsbMessages), "usbmessages");
    // A value outside the enumerators gets a fallback name instead of failing.
    EXPECT_EQ(WindowsDeviceDiscovery::getReferenceString(static_cast<Kind>(7)), "unknown");

    for (const uint16_t id : {4, 5, 6, 8, 10, 12, 14, 16, 20, 22, 28, 30})
        EXPECT_TRUE(isLegacyUsbProductId(id)) << id;
    // Near misses matter here: 7 and 9 lie between listed ids, and 0x001D is 29, between the
    // listed 28 and 30, so a test by range or by evenness alone would not do.
    for (const uint16_t id : {0, 3, 7, 9, 0x0B4A, 0x104A, 0x001D, 0x0153, 0x0019})
        EXPECT_FALSE(isLegacyUsbProductId(id)) << id;
}

// A new fixture, and with it a new host, is made for each test. Managers are locals of the test
// body, so they are gone before the host is destroyed.
class DeviceManagerTest : public ::testing::Test
{
protected:
    static constexpr uint64_t kFirst = 0x1111;
    static constexpr uint64_t kSecond = 0x2222;

    // The version stands for the engine's own; the default matches the simulated driver, and
    // another one makes opening a unit fail.
    std::unique_ptr<WindowsDeviceManager> makeManager(std::string version = kEngineDriverVersion)
    {
        return WindowsDeviceManager::create({win32io::EventDelivery::Pumped, std::move(version)});
    }
    // Hands the device events to the manager until the condition holds.
    static bool pumpUntil(WindowsDeviceManager& manager, const std::function<bool()>& condition)
    {
        // Each round pumps first and looks afterwards, so the condition sees what that round
        // delivered. The result is false if the condition has not come true by the time waitUntil
        // gives up.
        return waitUntil([&] {
            manager.pumpDeviceEvents(10);
            return condition();
        });
    }

    ScriptedHost host;
};

// Both callbacks already see two units, so the list is complete before the first call goes out. A
// listener may thus use the manager from inside onDeviceAdded.
TEST_F(DeviceManagerTest, StartListsThePresentUnitsInAscendingIdOrder)
{
    host.addUnit(kFirst);
    host.addUnit(kSecond);
    auto manager = makeManager();
    RecordingListener listener(manager.get());
    manager->setListener(&listener);
    manager->start();

    ASSERT_EQ(manager->getNumDevices(), 2u);
    const DeviceId a = *manager->getDeviceId(0);
    const DeviceId b = *manager->getDeviceId(1);
    // Compared as integers, because the order of unrelated pointers is not specified by the
    // language.
    EXPECT_LT(reinterpret_cast<uintptr_t>(a), reinterpret_cast<uintptr_t>(b));
    const std::vector<DeviceId> expected{deviceIdFromInterfacePath(pathOf(kFirst)),
                                         deviceIdFromInterfacePath(pathOf(kSecond))};
    // Which of the two units comes first depends on their hashes, so only the set of ids is
    // checked against the uids, not their order.
    EXPECT_TRUE(std::is_permutation(expected.begin(), expected.end(), std::vector<DeviceId>{a, b}.begin()));
    ASSERT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(listener.countsSeen, (std::vector<uint32_t>{2, 2}));

    // Capturing starts after the manager's start, so the count covers only the calls below. Index
    // 2 is one past the end: it yields an empty result and is not logged as an error.
    LogCapture log;
    DeviceInfo info;
    EXPECT_FALSE(manager->getDeviceId(2));
    EXPECT_FALSE(manager->getDeviceInfo(2, info));
    EXPECT_EQ(log.countLevel("error"), 0);
}

TEST_F(DeviceManagerTest, ArrivalsRemovalsAndReattachReachTheListener)
{
    host.addUnit(kFirst);
    auto manager = makeManager();
    RecordingListener listener;
    manager->setListener(&listener);
    manager->start();
    ASSERT_EQ(listener.events.size(), 1u);
    // Kept to show at the end that a unit plugged in again under the same path gets the same id,
    // as the id depends on the path alone.
    const DeviceId first = listener.events[0].id;

    host.addUnit(kSecond);
    ASSERT_TRUE(pumpUntil(*manager, [&] { return listener.events.size() == 2; }));
    const DeviceId second = deviceIdFromInterfacePath(pathOf(kSecond));
    EXPECT_EQ(listener.events[1], (Event{true, second}));
    EXPECT_EQ(manager->getNumDevices(), 2u);

    // Removal of a unit with no open handle: the interface's removal.
    host.removeUnit(kFirst);
    ASSERT_TRUE(pumpUntil(*manager, [&] { return listener.events.size() == 3; }));
    EXPECT_EQ(listener.events[2], (Event{false, first}));
    EXPECT_EQ(manager->getNumDevices(), 1u);

    host.addUnit(kFirst);
    ASSERT_TRUE(pumpUntil(*manager, [&] { return listener.events.size() == 4; }));
    EXPECT_EQ(listener.events[3], (Event{true, first}));
}

// An open unit that vanishes is announced twice, once through its handle and once through its
// interface. Only the first may reach the listener.
TEST_F(DeviceManagerTest, ASurpriseRemovalOfAnOpenUnitIsOneDetachment)
{
    LogCapture log;
    host.addUnit(kFirst);
    auto manager = makeManager();
    RecordingListener listener;
    manager->setListener(&listener);
    manager->start();
    const DeviceId id = *manager->getDeviceId(0);
    auto opened = manager->createDeviceDriver(id);
    ASSERT_TRUE(opened);

    host.removeUnit(kFirst);
    // Waits for the log line and not for the event count: the line marks the second notice, so a
    // count of two after it proves that this notice added no further detachment.
    ASSERT_TRUE(pumpUntil(*manager, [&] { return log.has("debug Could not find device. "); }));
    // The handle's remove-complete ends the entry; the interface's finds none.
    ASSERT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(listener.events[1], (Event{false, id}));
    EXPECT_EQ(manager->getNumDevices(), 0u);
    EXPECT_TRUE(log.has("debug Could not find device. " + pathOf(kFirst)));

    opened.reset();
    host.addUnit(kFirst);
    ASSERT_TRUE(pumpUntil(*manager, [&] { return listener.events.size() == 3; }));
    EXPECT_EQ(listener.events[2], (Event{true, id}));
}

TEST_F(DeviceManagerTest, AnOrderlyRemovalAsksFirstAndAFailedOneBringsTheUnitBack)
{
    host.addUnit(kFirst);
    auto manager = makeManager();
    RecordingListener listener;
    manager->setListener(&listener);
    manager->start();
    const DeviceId id = *manager->getDeviceId(0);
    auto opened = manager->createDeviceDriver(id);
    ASSERT_TRUE(opened);

    // The handles stay open, so the removal fails. Each of the driver
    // object's four handles is asked; the failure brings the unit back once.
    std::string outcome;
    // The ejection runs on a thread of its own while this one pumps the events the removal raises.
    // The join comes before the outcome string, captured by reference, goes out of scope.
    std::thread eject([&] { host.host().ejectUnit(kFirst, std::chrono::milliseconds(300), outcome); });
    ASSERT_TRUE(pumpUntil(*manager, [&] { return !listener.events.empty() && listener.events.back().added; }));
    eject.join();
    manager->pumpDeviceEvents(50);
    ASSERT_GE(listener.events.size(), 3u);
    EXPECT_EQ(listener.events.back(), (Event{true, id}));  // query-remove-failed
    // Leaves out the first event, the addition at the start, and the last one, the return. What
    // remains is one detachment for each handle asked.
    const std::vector<Event> asked(listener.events.begin() + 1, listener.events.end() - 1);
    EXPECT_EQ(asked.size(), 4u);
    for (const auto& event : asked)
        EXPECT_EQ(event, (Event{false, id}));  // query-remove: the entry stays
    EXPECT_EQ(manager->getNumDevices(), 1u);
    EXPECT_TRUE(host.host().isUnitPresent(kFirst));
}

// Feeds events straight into the discovery object, without the host, so that repeated and unknown
// notices can be made at will.
TEST_F(DeviceManagerTest, TheWindowProcedureKeepsOneEntryPerPath)
{
    LogCapture log;
    auto manager = makeManager();
    RecordingListener listener;
    manager->setListener(&listener);
    manager->start();

    win32io::DeviceChangeEvent arrival;
    arrival.type = win32io::DeviceEventType::Arrival;
    arrival.source = win32io::DeviceEventSource::Interface;
    arrival.path = pathOf(0x42);
    manager->getDiscovery().onDeviceChange(arrival);
    manager->getDiscovery().onDeviceChange(arrival);
    const DeviceId id = deviceIdFromInterfacePath(arrival.path);
    // The listener hears a repeated arrival again, although the manager keeps a single entry and
    // logs a warning.
    EXPECT_EQ(listener.events, (std::vector<Event>{{true, id}, {true, id}}));
    EXPECT_EQ(manager->getNumDevices(), 1u);
    EXPECT_EQ(log.count("warning This device is already added "), 1);

    // Copied from the arrival so that it stays an interface event; only its type and path change,
    // and the new path was never added.
    win32io::DeviceChangeEvent removal = arrival;
    removal.type = win32io::DeviceEventType::RemoveComplete;
    removal.path = pathOf(0x43);
    manager->getDiscovery().onDeviceChange(removal);
    EXPECT_TRUE(log.has("debug Could not find device. " + removal.path));
    EXPECT_EQ(listener.events.size(), 2u);

    win32io::DeviceChangeEvent handleEvent;
    handleEvent.type = win32io::DeviceEventType::QueryRemove;
    handleEvent.source = win32io::DeviceEventSource::Handle;
    // This event sets no path and is known by its notification value alone. The value was never
    // registered, so the event is logged and the listener hears nothing.
    handleEvent.notification = reinterpret_cast<win32io::Handle>(0x1000);
    manager->getDiscovery().onDeviceChange(handleEvent);
    EXPECT_TRUE(log.has("debug Device unknown or already removed"));
    EXPECT_EQ(listener.events.size(), 2u);
}

TEST_F(DeviceManagerTest, WithoutAListenerCallsAreLoggedOnly)
{
    LogCapture log;
    host.addUnit(kFirst);
    auto manager = makeManager();
    manager->start();
    EXPECT_TRUE(log.has("warning No client to call onDeviceAdded on."));
    host.removeUnit(kFirst);
    // With no listener to record anything, the log line is the only sign that the removal has been
    // handled.
    ASSERT_TRUE(pumpUntil(*manager, [&] { return log.has("warning No client to call onDeviceDetached on."); }));
}

// The four-byte product answer 0x00010B4A is reported as 0x0B4A: only the low 16 bits are kept.
// The handle used for reading must be closed again whether the reads succeed or fail.
TEST_F(DeviceManagerTest, DeviceInfoReadsUidAndProductIdOnAPropertiesHandle)
{
    host.addUnit(kFirst);
    host.driver().setAnswer(driver_interface::IOCTL_LQ_PROPERTIES_GET_UID, littleEndian(0x0102030405060708ull, 8));
    host.driver().setAnswer(driver_interface::IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID, littleEndian(0x00010B4Aull, 4));
    auto manager = makeManager();
    manager->start();
    DeviceInfo info;
    ASSERT_TRUE(manager->getDeviceInfo(0, info));
    EXPECT_EQ(info.uid, 0x0102030405060708ull);
    EXPECT_EQ(info.productId, 0x0B4A);
    EXPECT_TRUE(waitUntil([&] { return host.host().openHandles().empty(); }));

    LogCapture log;
    // Seven bytes are one short of a uid, so the driver's answer counts as a failure although the
    // request itself was not refused. Both error lines come from one call: a failed uid read does
    // not keep the product id from being asked for.
    host.driver().setAnswer(driver_interface::IOCTL_LQ_PROPERTIES_GET_UID, littleEndian(7, 7));
    host.driver().refuse(driver_interface::IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID);
    EXPECT_FALSE(manager->getDeviceInfo(0, info));
    EXPECT_TRUE(log.has("error DeviceIoControl failed when getting UID. "));
    EXPECT_TRUE(log.has("numBytesReturned: 7"));
    EXPECT_TRUE(log.has("error DeviceIoControl failed when getting product ID. "));
    EXPECT_TRUE(waitUntil([&] { return host.host().openHandles().empty(); }));

    host.driver().refuseOpen("\\properties");
    EXPECT_FALSE(manager->getDeviceInfo(0, info));
    EXPECT_TRUE(log.has("error Could not create properties handle to read uid and product id"));
}

// A mismatch of versions refuses the unit and closes the handles opened on the way; the info line
// with both versions is what tells the reader why.
TEST_F(DeviceManagerTest, CreateDeviceDriverChecksTheDriverVersion)
{
    host.addUnit(kFirst);
    LogCapture log;
    auto manager = makeManager("2.25.4");
    manager->start();
    const DeviceId id = *manager->getDeviceId(0);
    EXPECT_FALSE(manager->createDeviceDriver(id));
    EXPECT_TRUE(log.has("info Driver version: 2.25.3, our version: 2.25.4"));
    EXPECT_EQ(log.count("error Device driver could not be opened"), 1);
    EXPECT_EQ(log.countLevel("error"), 1);  // the mismatch has no line of its own
    EXPECT_TRUE(waitUntil([&] { return host.host().openHandles().empty(); }));

    // A second manager can open the unit with the id the first one gave out, since both derive it
    // from the same path.
    auto matching = makeManager();
    matching->start();
    auto opened = matching->createDeviceDriver(id);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(log.has("info Driver version: 2.25.3, our version: 2.25.3"));
    EXPECT_EQ(host.host().openHandles().size(), 4u);
    opened.reset();
    EXPECT_TRUE(waitUntil([&] { return host.host().openHandles().empty(); }));
}

// Refuses one of the four files at a time. Whichever step fails, the handles opened before it must
// be closed, or the unit would stay held by a driver object nobody has.
TEST_F(DeviceManagerTest, EachFailedStepOfOpeningClosesWhatWasOpened)
{
    host.addUnit(kFirst);
    auto manager = makeManager();
    manager->start();
    const DeviceId id = *manager->getDeviceId(0);

    struct Case
    {
        const char* refusedFile;
        const char* line;
    };
    const Case cases[] = {
        {"\\async", "error Could not create async handle"},
        {"\\audio", "error Could not create audio handle"},
        {"\\usbmessages", "error Could not create usb messages handle"},
        {"\\properties", "error Could not create properties handle"},
    };
    for (const auto& c : cases)
    {
        // Made anew for each case, so a line logged by an earlier case cannot satisfy a later one.
        LogCapture log;
        host.driver().refuseOpen(c.refusedFile);
        EXPECT_FALSE(manager->createDeviceDriver(id)) << c.refusedFile;
        EXPECT_TRUE(log.has(c.line)) << c.line;
        EXPECT_TRUE(log.has("error Device driver could not be opened"));
        EXPECT_TRUE(waitUntil([&] { return host.host().openHandles().empty(); })) << c.refusedFile;
    }

    LogCapture log;
    // No unit has this id. The single error line shows that opening ended without any complaint
    // about a particular handle.
    EXPECT_FALSE(manager->createDeviceDriver(reinterpret_cast<DeviceId>(uintptr_t{0x99})));
    EXPECT_EQ(log.countLevel("error"), 1);
    EXPECT_TRUE(log.has("error Device driver could not be opened"));
}

// A version that cannot be read is treated like a wrong one: the warning does not let the unit
// through, and the caller gets no driver object.
TEST_F(DeviceManagerTest, AnUnreadableDriverVersionIsAWarning)
{
    host.addUnit(kFirst);
    host.driver().refuse(driver_interface::IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION);
    auto manager = makeManager();
    manager->start();
    LogCapture log;
    EXPECT_FALSE(manager->createDeviceDriver(*manager->getDeviceId(0)));
    EXPECT_TRUE(log.has("warning Driver version could not be read"));
    EXPECT_TRUE(log.has("error DeviceIoControl failed when getting driver version. "));
    EXPECT_TRUE(log.has("error Device driver could not be opened"));
}
} // namespace
} // namespace linqora::engine_device
