/*
 * Checks what the driver sets up before any client does real work: the registry path kept by
 * DriverEntry, then the interfaces, queues and child list that a new device receives. Names are
 * then opened as file handles to see which client kind each one selects and how the device's
 * reference count follows. Most tests go through UnitFixture, while the last two drive a
 * DriverObject by hand because they need a device that is only added, or a driver that is unloaded
 * midway.
 */
#include "DriverTestSupport.h"

#include "drivers/DeviceAdd.h"
#include "drivers/FileCallbacks.h"
#include "platform/kmdf/FileObject.h"

#include <gtest/gtest.h>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;
using testing::UnitFixture;

namespace
{
// Six interfaces are expected in a fixed order: one without a reference string first, then one for
// each client kind.
TEST(DeviceAdd, InterfacesQueuesAndChildListOfANewDevice)
{
    UnitFixture unit({.productType = 33});
    ASSERT_EQ(unit.entryStatus, STATUS_SUCCESS);
    ASSERT_EQ(unit.addStatus, STATUS_SUCCESS);
    const auto interfaces = unit.device->deviceInterfaces();
    ASSERT_EQ(interfaces.size(), 6u);
    EXPECT_EQ(interfaces[0].interfaceClass.toString(), "{AC45B6E1-5896-4B70-BD9C-160257B0D4F7}");
    EXPECT_FALSE(interfaces[0].referenceString);
    const char* expected[][2] = {{"{1FD3B7FC-03BA-48AB-AF43-F33A84919883}", "audio"},
                                 {"{2620DA8C-8925-47FD-A231-1249215962F5}", "async"},
                                 {"{44E251BE-0743-4EF6-9C41-76944F8DFB31}", "properties"},
                                 {"{38255836-83C3-47E8-A283-1F959804179D}", "settings"},
                                 {"{61BAA157-E1C8-4E66-B8F7-315B0D00D367}", "usbmessages"}};
    // The table starts at the second interface, hence the offset of one. Its reference strings
    // have no leading backslash, unlike the file names used to open handles.
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(interfaces[i + 1].interfaceClass.toString(), expected[i][0]);
        EXPECT_EQ(interfaces[i + 1].referenceString, expected[i][1]);
    }
    EXPECT_NE(unit.device->defaultQueue(), nullptr);
    EXPECT_NE(unit.context().ioctlQueue, nullptr);
    // Two separate queues must exist. If both were the same object, the forwarding checked below
    // would prove nothing.
    EXPECT_NE(unit.context().ioctlQueue, unit.device->defaultQueue());
    ASSERT_NE(unit.device->defaultChildList(), nullptr);

    // A request on the default queue reaches the control queue's dispatcher.
    NtStatus status;
    auto handle = unit.device->createFile("\\properties", status);
    ASSERT_TRUE(handle);
    auto request = Request::createDeviceControl(handle, 0x22201C, {}, 0);
    unit.device->deviceIoControl(request);
    EXPECT_EQ(request->status(), STATUS_UNSUCCESSFUL);
    unit.device->closeFile(handle);
}

// Each name goes through the name lookup and through a real open, so the two cannot drift apart.
// None must go together with a failed open, and the backslash is required in front but not allowed
// at the end.
TEST(DeviceAdd, HandlesOpenByKindNameIgnoringCase)
{
    UnitFixture unit({.productType = 33});
    struct Case
    {
        const char* name;
        driver_interface::ClientKind kind;
    } cases[] = {{"\\audio", driver_interface::ClientKind::Audio},         {"\\AUDIO", driver_interface::ClientKind::Audio},
                 {"\\Async", driver_interface::ClientKind::Async},         {"\\properties", driver_interface::ClientKind::Properties},
                 {"\\settings", driver_interface::ClientKind::Settings},   {"\\usbMessages", driver_interface::ClientKind::UsbMessages},
                 {"", driver_interface::ClientKind::None},                 {"\\unknown", driver_interface::ClientKind::None},
                 {"audio", driver_interface::ClientKind::None},            {"\\audio\\", driver_interface::ClientKind::None}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clientKindOfFileName(c.name), c.kind);
        // The starting value is not a final result, so the check below depends on createFile
        // storing its own status.
        NtStatus status = STATUS_PENDING;
        auto handle = unit.device->createFile(c.name, status);
        EXPECT_EQ(ntSuccess(status), c.kind != driver_interface::ClientKind::None);
        if (!handle)
            continue;
        EXPECT_EQ(handle->context<ClientContext>()->kind, c.kind);
        // Exactly 1, because each round closes its handle before the next name is tried.
        EXPECT_EQ(unit.device->referenceCount(), 1);
        unit.device->closeFile(handle);
        EXPECT_EQ(unit.device->referenceCount(), 0);
    }
}

// Removes a device that was added but not started, so the cleanup meets a context in which nothing
// has been prepared and has to cope with that.
TEST(DeviceAdd, DestroyingANeverPreparedDeviceReleasesNothing)
{
    DriverObject object(testing::kServiceKey);
    ASSERT_EQ(DriverEntry(object, testing::kServiceKey), STATUS_SUCCESS);
    NtStatus status = STATUS_PENDING;
    // Only adding happens here. The hardware preparation that comes with a fixture's start is left
    // out, as the prepared flag confirms.
    auto device = object.addDevice(usb::FakeUsbDevice::create({.productType = 2}), status);
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->context<DeviceContext>()->prepared);
    device->remove();
    EXPECT_TRUE(device->isDestroyed());
}

// The inner scope stands for the driver's lifetime: leaving it destroys the driver object, and the
// path is asked for once on each side of that point.
TEST(DriverEntry, KeepsTheRegistryPathUntilTheDriverIsUnloaded)
{
    {
        DriverObject object(testing::kServiceKey);
        ASSERT_EQ(DriverEntry(object, testing::kServiceKey), STATUS_SUCCESS);
        // The path is compared by content, so this shows that DriverEntry kept the text it was
        // given.
        EXPECT_EQ(driverRegistryPath(), testing::kServiceKey);
        EXPECT_NE(object.driver(), nullptr);
    }
    EXPECT_EQ(driverRegistryPath(), ""); // the driver object's cleanup freed the copy
}
} // namespace
} // namespace linqora::driver
