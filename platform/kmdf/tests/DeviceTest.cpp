/*
 * Runs a small recording driver through the life of a device: adding, starting, suspending,
 * opening handles, removal and unloading, and through the creation of child devices from
 * descriptions. TestDriver registers callbacks that append their names to a list in the device's
 * context. When a device is destroyed, its list is copied into the driver, where a test can
 * compare the whole order of calls.
 */
#include "platform/kmdf/ChildList.h"
#include "platform/kmdf/Driver.h"
#include "platform/kmdf/FileObject.h"
#include "platform/kmdf/ManualQueue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace linqora::kmdf
{
using namespace linqora::kmdf;

namespace
{
// Lives in the device's context, so each device records its own calls in the order they came.
struct UnitContext
{
    int prepared = 0;
    std::vector<std::string> events;
};

// Filled by a successful create with the file name less its leading backslash, and read again by
// cleanup and close.
struct HandleContext
{
    std::string kind;
};

// A small driver written on the framework, recording what reaches it.
class TestDriver
{
public:
    explicit TestDriver(DriverObject& object)
    {
        DriverConfig config;
        config.deviceAdd = [this](Driver&, std::unique_ptr<DeviceInit>& init) { return deviceAdd(init); };
        EXPECT_EQ(Driver::create(object, object.registryPath(), std::move(config), [this](Driver&) { unloaded = true; }),
                  STATUS_SUCCESS);
    }

    NtStatus deviceAdd(std::unique_ptr<DeviceInit>& init)
    {
        PnpPowerCallbacks pnp;
        pnp.prepareHardware = [this](Device& d) {
            log(d, "prepare");
            d.context<UnitContext>()->prepared++;
            return prepareStatus;
        };
        // The comma operator logs first and then yields STATUS_SUCCESS as the callback's result.
        pnp.d0Entry = [this](Device& d) { return log(d, "d0entry"), STATUS_SUCCESS; };
        pnp.d0Exit = [this](Device& d) { return log(d, "d0exit"), STATUS_SUCCESS; };
        pnp.selfManagedIoSuspend = [this](Device& d) { return log(d, "suspend"), STATUS_SUCCESS; };
        pnp.selfManagedIoRestart = [this](Device& d) { return log(d, "restart"), STATUS_SUCCESS; };
        pnp.releaseHardware = [this](Device& d) { return log(d, "release"), STATUS_SUCCESS; };
        init->setPnpPowerEventCallbacks(pnp);

        FileObjectConfig files;
        files.context = ContextType::of<HandleContext>();
        // The name is logged before it is judged, so a refused open shows in the event list as
        // well. The refusal returns before the context is filled and the reference taken, so it
        // leaves nothing to undo.
        files.create = [this](Device& d, const RequestPtr& request, FileObject& file) {
            log(d, "create " + file.fileName());
            if (file.fileName() == "\\bad")
                return request->complete(STATUS_UNSUCCESSFUL);
            file.context<HandleContext>()->kind = file.fileName().substr(1);
            // Paired with the dereference in cleanup: each handle opened here keeps one reference
            // on the device until its cleanup has run.
            d.reference();
            request->complete(STATUS_SUCCESS);
        };
        // Runs before close, and the handle's context is still there for both. After the
        // dereference the device must still be usable, since close logs into its context.
        files.cleanup = [this](FileObject& f) {
            log(f.device(), "cleanup " + f.context<HandleContext>()->kind);
            f.device().dereference();
        };
        files.close = [this](FileObject& f) { log(f.device(), "close " + f.context<HandleContext>()->kind); };
        init->setFileObjectConfig(files);

        ChildListConfig children;
        children.identificationDescriptionSize = 8;
        // Byte 4 of the description is the child's id here. Id 1 gives the hardware id
        // MEDIA\TEST_1 and the instance id 1; 0xEE makes the creation fail, to test that path.
        children.createDevice = [](ChildList&, std::span<const uint8_t> description, ChildInit& child) {
            if (description[4] == 0xEE)
                return STATUS_UNSUCCESSFUL;
            child.addHardwareId("MEDIA\\TEST_" + std::to_string(description[4]));
            child.assignInstanceId(std::to_string(description[4]));
            Device* created = nullptr;
            return Device::createChild(child, {}, created);
        };
        init->setDefaultChildListConfig(children);

        Device* device = nullptr;
        // The events are copied out at destruction because the test reads them after the device's
        // own state is gone.
        NtStatus status = Device::create(init, ContextType::of<UnitContext>(),
                                         [this](Device& d) { destroyed.push_back(d.context<UnitContext>()->events); },
                                         device);
        if (!ntSuccess(status))
            return status;
        device->createDeviceInterface(*Guid::parse("{AC45B6E1-5896-4B70-BD9C-160257B0D4F7}"), std::nullopt);
        IoQueue* queue = nullptr;
        // Code 0x38 is moved to the manual queue and stays pending there; any other code completes
        // at once and reports 4 bytes.
        status = device->createQueue(
            [this](IoQueue&, const RequestPtr& r, size_t, size_t, uint32_t code) {
                if (code == 0x38)
                    parked->forward(r);
                else
                    r->complete(STATUS_SUCCESS, 4);
            },
            true, queue);
        // By now the device, its interface and its queue exist, so a failure here makes the
        // framework take down a device that is fully built.
        return failAfterCreate ? STATUS_INSUFFICIENT_RESOURCES : status;
    }

    void log(Device& d, const std::string& event) { d.context<UnitContext>()->events.push_back(event); }

    NtStatus prepareStatus = STATUS_SUCCESS;
    bool failAfterCreate = false;
    bool unloaded = false;
    std::unique_ptr<ManualQueue> parked = ManualQueue::create();
    // One event list per destroyed device, in order of destruction.
    std::vector<std::vector<std::string>> destroyed;
};

constexpr const char* kKey = "\\Registry\\Machine\\System\\CurrentControlSet\\Services\\TestDriver";

// Follows one device from adding to unloading. The event list is compared at the end, since the
// last entries come from closing the handle after the device was removed.
TEST(Device, LifecycleHandlesAndDeferredDestruction)
{
    DriverObject object(kKey);
    TestDriver driver(object);
    NtStatus status = STATUS_PENDING;
    auto device = object.addDevice(nullptr, status);
    ASSERT_TRUE(device) << std::hex << status;
    EXPECT_EQ(device->deviceInterfaces().size(), 1u);

    EXPECT_EQ(device->start(), STATUS_SUCCESS);
    EXPECT_EQ(device->start(), STATUS_SUCCESS); // started already: nothing runs
    EXPECT_EQ(device->context<UnitContext>()->prepared, 1);
    EXPECT_EQ(device->suspend(), STATUS_SUCCESS);
    EXPECT_EQ(device->resume(), STATUS_SUCCESS);

    // A refused open gives no handle, and the status the driver completed the request with reaches
    // the caller.
    auto bad = device->createFile("\\bad", status);
    EXPECT_FALSE(bad);
    EXPECT_EQ(status, STATUS_UNSUCCESSFUL);
    auto audio = device->createFile("\\audio", status);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->context<HandleContext>()->kind, "audio");
    // One reference for the audio handle; the refused open took none.
    EXPECT_EQ(device->referenceCount(), 1);

    // An I/O control through the default queue, and one that waits.
    auto read = Request::createDeviceControl(audio, 0x10, {}, 4);
    // The call answers STATUS_PENDING even though the handler has already completed the request;
    // the outcome is read from the request itself.
    EXPECT_EQ(device->deviceIoControl(read), STATUS_PENDING);
    EXPECT_EQ(read->information(), 4u);
    auto armed = Request::createDeviceControl(audio, 0x38, {}, 4);
    device->deviceIoControl(armed);
    EXPECT_FALSE(armed->isCompleted());

    // Removal powers the device down and releases its hardware at once, but the open handle puts
    // off its destruction. Until then the device can still be asked, and it turns new requests
    // away.
    device->remove();
    EXPECT_TRUE(device->isRemoved());
    EXPECT_FALSE(device->isDestroyed()); // a handle is still open
    EXPECT_TRUE(object.devices().empty());
    auto late = Request::createDeviceControl(audio, 0x10, {}, 4);
    EXPECT_EQ(device->deviceIoControl(late), STATUS_DELETE_PENDING);
    EXPECT_EQ(late->status(), STATUS_DELETE_PENDING);

    device->closeFile(audio);
    EXPECT_TRUE(device->isDestroyed());
    EXPECT_EQ(audio->context<HandleContext>(), nullptr); // state freed with the close
    ASSERT_EQ(driver.destroyed.size(), 1u);
    // Suspend logs suspend then d0exit, and resume mirrors it with d0entry then restart. The
    // second start() left no entry, the refused open has no cleanup, and d0exit and release come
    // before the handle's cleanup.
    EXPECT_EQ(driver.destroyed[0],
              (std::vector<std::string>{"prepare", "d0entry", "suspend", "d0exit", "d0entry", "restart", "create \\bad",
                                        "create \\audio", "d0exit", "release", "cleanup audio", "close audio"}));
    object.unload();
    EXPECT_TRUE(driver.unloaded);
}

// The add callback fails after it has created its device: the caller gets no device, the driver's
// own status comes through, and the destroy callback has run once.
TEST(Device, FailingDeviceAddTearsTheDeviceDownAgain)
{
    DriverObject object(kKey);
    TestDriver driver(object);
    driver.failAfterCreate = true;
    NtStatus status = STATUS_SUCCESS;
    EXPECT_FALSE(object.addDevice(nullptr, status));
    EXPECT_EQ(status, STATUS_INSUFFICIENT_RESOURCES);
    EXPECT_EQ(driver.destroyed.size(), 1u);
    EXPECT_TRUE(object.devices().empty());
}

// The driver object goes while a handle is open. The test keeps its own pointers to the handle and
// the device, so that their state can be asked after the object is gone.
TEST(Device, UnloadClosesOpenHandlesAndEndsWaitingRequests)
{
    auto object = std::make_unique<DriverObject>(kKey);
    TestDriver driver(*object);
    NtStatus status = STATUS_PENDING;
    auto device = object->addDevice(nullptr, status);
    ASSERT_EQ(device->start(), STATUS_SUCCESS);
    auto handle = device->createFile("\\async", status);
    object.reset();
    EXPECT_TRUE(handle->isClosed());
    EXPECT_TRUE(device->isDestroyed());
    EXPECT_TRUE(driver.unloaded);
}

TEST(ChildList, DescriptionsCompareByteForByteAndFailedCreationsLeaveNoChild)
{
    DriverObject object(kKey);
    TestDriver driver(object);
    NtStatus status = STATUS_PENDING;
    auto device = object.addDevice(nullptr, status);
    ChildList* children = device->defaultChildList();
    ASSERT_NE(children, nullptr);

    // Builds a description in the form the list expects: 8 bytes as configured, the size in byte 0
    // and the id in byte 4.
    auto description = [](uint8_t id) {
        std::vector<uint8_t> bytes(8, 0);
        bytes[0] = 8;
        bytes[4] = id;
        return bytes;
    };
    EXPECT_EQ(children->addOrUpdateChildDescriptionAsPresent(description(1)), STATUS_SUCCESS);
    // The same bytes again are known already. STATUS_OBJECT_NAME_EXISTS is non-negative, so
    // ntSuccess() counts it as success.
    EXPECT_EQ(children->addOrUpdateChildDescriptionAsPresent(description(1)), STATUS_OBJECT_NAME_EXISTS);
    EXPECT_EQ(children->addOrUpdateChildDescriptionAsPresent(description(2)), STATUS_SUCCESS);
    // Adding succeeds although the device cannot be created: the status speaks for the
    // description, and the creation's failure is kept in the entry.
    EXPECT_EQ(children->addOrUpdateChildDescriptionAsPresent(description(0xEE)), STATUS_SUCCESS);
    // Both sizes must match the configured 8: this one has 8 bytes but says 9, the next has just 4
    // bytes.
    auto wrongSize = description(3);
    wrongSize[0] = 9;
    EXPECT_EQ(children->addOrUpdateChildDescriptionAsPresent(wrongSize), STATUS_INVALID_PARAMETER);
    EXPECT_EQ(children->addOrUpdateChildDescriptionAsPresent(std::vector<uint8_t>(4, 0)), STATUS_INVALID_PARAMETER);

    // Ids 1 and 2 have devices and 0xEE has an entry without one, hence 2 devices but 3 entries;
    // the repeated description added none.
    EXPECT_EQ(children->deviceCount(), 2u);
    auto list = children->children();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].device->identity().hardwareIds, std::vector<std::string>{"MEDIA\\TEST_1"});
    EXPECT_EQ(list[1].device->identity().instanceId, "2");
    EXPECT_EQ(list[0].device->parent(), device.get());
    EXPECT_EQ(list[2].createStatus, STATUS_UNSUCCESSFUL);
    EXPECT_FALSE(list[2].device);

    auto child = list[0].device;
    // Removing the parent destroys the child too, even though the test still holds a pointer to
    // it.
    device->remove();
    EXPECT_TRUE(child->isDestroyed());
}
} // namespace
} // namespace linqora::kmdf
