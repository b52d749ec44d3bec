// Discovery through the client layer: the list of present interfaces (stable
// per unit), the bus's USB nodes, and the device events of interfaces and
// handles in the order of each kind of removal.

#include "platform/driverhost/tests/HostTestSupport.h"
#include "platform/win32io/DeviceDiscovery.h"

#include "linqora/testing/ProcessHarness.h"

#include <juce_events/juce_events.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>

namespace linqora::driverhost
{
using namespace linqora;
using namespace linqora::driverhost;
using namespace testing;
using namespace linqora::win32io;
using ::testing::ElementsAre;

namespace
{
struct Seen
{
    DeviceEventType type;
    DeviceEventSource source;
    std::string path;
    Handle file;
    Handle notification;

    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& seen)
    {
        return out << std::hex << static_cast<uint32_t>(seen.type) << "/" << static_cast<uint32_t>(seen.source) << " "
                   << seen.path << " file " << seen.file << " notification " << seen.notification;
    }
};

// A pumped window that records what it is told.
class Window
{
public:
    Window()
    {
        handle = createDeviceNotificationWindow(
            [this](const DeviceChangeEvent& event) {
                seen.push_back(Seen{event.type, event.source, event.path, event.file, event.notification});
            },
            EventDelivery::Pumped);
        EXPECT_NE(handle, nullptr) << getLastError();
    }
    ~Window() { closeHandle(handle); }

    // Pumps until `count` events have been seen (or the deadline).
    std::vector<Seen> until(size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (seen.size() < count && std::chrono::steady_clock::now() < deadline)
            pumpDeviceNotifications(handle, 100);
        return seen;
    }

    Handle handle = nullptr;
    std::vector<Seen> seen;
};
} // namespace

TEST(Discovery, ListsThePresentInterfacesWithStablePathsAndTheUsbNodes)
{
    DriverHost::Options options;
    options.usbDevices = [] {
        return std::vector<UsbDeviceNode>{{"USB\\VID_3B4C&PID_0B4A&REV_0100", "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(1)"},
                                          {"USB\\VID_3B4C&PID_104A&REV_0100", "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)"}};
    };
    EchoHost unit(options);
    const std::string first = unit.addUnit(0x1234);
    const std::string second = unit.addUnit(0x99);
    EXPECT_EQ(first, "\\\\?\\usb#vid_3b4c&pid_0b4a#0000000000001234#{ac45b6e1-5896-4b70-bd9c-160257b0d4f7}");

    auto paths = getPresentDeviceInterfaces(kDiscoveryClass);
    ASSERT_TRUE(paths);
    EXPECT_THAT(*paths, ElementsAre(second, first));
    auto probes = getPresentDeviceInterfaces(toLowerAscii(kProbeInterfaceGuid.toString()));
    ASSERT_TRUE(probes);
    EXPECT_THAT(*probes, ElementsAre(unitPath(0x99, kProbeInterfaceGuid.toString()),
                                     unitPath(0x1234, kProbeInterfaceGuid.toString())));
    EXPECT_FALSE(getPresentDeviceInterfaces("AC45B6E1-5896-4B70-BD9C-160257B0D4F7"));
    EXPECT_EQ(getLastError(), kErrorInvalidParameter);

    // A unit that leaves and comes back has the same path.
    unit.removeUnit(0x1234);
    EXPECT_THAT(*getPresentDeviceInterfaces(kDiscoveryClass), ElementsAre(second));
    EXPECT_EQ(unit.addUnit(0x1234), first);
    EXPECT_THAT(*getPresentDeviceInterfaces(kDiscoveryClass), ElementsAre(second, first));

    auto nodes = getPresentUsbDevices();
    ASSERT_TRUE(nodes);
    ASSERT_EQ(nodes->size(), 2u);
    EXPECT_EQ((*nodes)[1].hardwareId, "USB\\VID_3B4C&PID_104A&REV_0100");
    EXPECT_EQ((*nodes)[1].locationPath, "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)");

    unit.host->stop();
    EXPECT_FALSE(getPresentDeviceInterfaces(kDiscoveryClass));
    EXPECT_EQ(getLastError(), kErrorFileNotFound);
}

TEST(Discovery, ASurpriseRemovalTellsTheHandleThenTheInterface)
{
    EchoHost unit;
    Window window;
    Handle interfaces = registerDeviceInterfaceNotification(window.handle, kDiscoveryClass);
    ASSERT_NE(interfaces, nullptr);
    const std::string path = unit.addUnit(0x1234);
    EXPECT_THAT(window.until(1), ElementsAre(Seen{DeviceEventType::Arrival, DeviceEventSource::Interface, path,
                                                  nullptr, interfaces}));

    Handle file = openFile(path + "\\stream");
    ASSERT_NE(file, kInvalidHandleValue);
    Handle watch = registerDeviceHandleNotification(window.handle, file);
    ASSERT_NE(watch, nullptr);
    window.seen.clear();

    unit.removeUnit(0x1234);
    EXPECT_THAT(window.until(2),
                ElementsAre(Seen{DeviceEventType::RemoveComplete, DeviceEventSource::Handle, path, file, watch},
                            Seen{DeviceEventType::RemoveComplete, DeviceEventSource::Interface, path, nullptr,
                                 interfaces}));
    // The handle stays open until its owner closes it; requests now fail.
    Overlapped echo{};
    EXPECT_FALSE(deviceIoControl(file, kEcho, nullptr, 0, nullptr, 0, nullptr, &echo));
    EXPECT_EQ(getLastError(), kErrorAccessDenied);
    EXPECT_TRUE(closeHandle(file));

    // Unregistered, a registration hears nothing more.
    EXPECT_TRUE(unregisterDeviceNotification(watch));
    EXPECT_FALSE(unregisterDeviceNotification(watch));
    window.seen.clear();
    unit.addUnit(0x1234);
    EXPECT_THAT(window.until(1), ElementsAre(Seen{DeviceEventType::Arrival, DeviceEventSource::Interface, path,
                                                  nullptr, interfaces}));
    EXPECT_TRUE(unregisterDeviceNotification(interfaces));
    window.seen.clear();
    unit.removeUnit(0x1234);
    EXPECT_EQ(pumpDeviceNotifications(window.handle, 100), 0u);
}

TEST(Discovery, AnOrderlyRemovalAsksTheHandlesOwnersFirst)
{
    EchoHost unit;
    Window window;
    const std::string path = unit.addUnit(0x1234);
    Handle interfaces = registerDeviceInterfaceNotification(window.handle, kDiscoveryClass);
    Handle file = openFile(path + "\\stream");
    Handle watch = registerDeviceHandleNotification(window.handle, file);
    ASSERT_NE(watch, nullptr);

    // Kept open: the removal fails and the unit stays.
    std::string outcome;
    EXPECT_FALSE(unit.host->ejectUnit(0x1234, std::chrono::milliseconds(100), outcome));
    EXPECT_THAT(outcome, ::testing::HasSubstr("stayed open"));
    EXPECT_THAT(window.until(2),
                ElementsAre(Seen{DeviceEventType::QueryRemove, DeviceEventSource::Handle, path, file, watch},
                            Seen{DeviceEventType::QueryRemoveFailed, DeviceEventSource::Handle, path, file, watch}));
    EXPECT_TRUE(unit.host->isUnitPresent(0x1234));
    uint32_t bytes = 0;
    Overlapped echo{};
    EXPECT_TRUE(deviceIoControl(file, kEcho, nullptr, 0, nullptr, 0, &bytes, &echo));

    // The owner closes the handle when asked: the removal goes on.
    window.seen.clear();
    auto eject = std::async(std::launch::async, [&] {
        std::string text;
        return unit.host->ejectUnit(0x1234, std::chrono::seconds(10), text);
    });
    auto asked = window.until(1);
    ASSERT_THAT(asked, ElementsAre(Seen{DeviceEventType::QueryRemove, DeviceEventSource::Handle, path, file, watch}));
    EXPECT_TRUE(closeHandle(file));
    EXPECT_TRUE(eject.get());
    EXPECT_THAT(window.until(3),
                ElementsAre(asked[0], Seen{DeviceEventType::RemovePending, DeviceEventSource::Handle, path, file, watch},
                            Seen{DeviceEventType::RemoveComplete, DeviceEventSource::Interface, path, nullptr,
                                 interfaces}));
    EXPECT_FALSE(unit.host->isUnitPresent(0x1234));
}

TEST(Discovery, EventsReachTheMessageThreadThroughTheMessageManager)
{
    EchoHost unit;
    // Without a message manager there is no message thread to deliver to.
    EXPECT_EQ(createDeviceNotificationWindow([](const DeviceChangeEvent&) {}, EventDelivery::MessageThread), nullptr);
    EXPECT_EQ(getLastError(), kErrorInvalidParameter);

    juce::MessageManager* manager = juce::MessageManager::getInstance();
    manager->setCurrentThreadAsMessageThread();
    std::vector<std::string> arrivals;
    bool onMessageThread = true;
    Handle window = createDeviceNotificationWindow(
        [&](const DeviceChangeEvent& event) {
            onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
            arrivals.push_back(event.path);
        },
        EventDelivery::MessageThread);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(registerDeviceInterfaceNotification(window, kDiscoveryClass), nullptr);
    const std::string path = unit.addUnit(0x1234);
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    while (arrivals.empty() && juce::Time::getMillisecondCounter() < deadline)
        manager->runDispatchLoopUntil(20);
    EXPECT_THAT(arrivals, ElementsAre(path));
    EXPECT_TRUE(onMessageThread);
    closeHandle(window);
    juce::MessageManager::deleteInstance();
}
} // namespace linqora::driverhost
