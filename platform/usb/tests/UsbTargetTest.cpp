#include "platform/usb/FakeUsbDevice.h"
#include "platform/usb/UsbTarget.h"

#include "platform/kmdf/Driver.h"

#include <gtest/gtest.h>

namespace linqora::usb
{
using namespace linqora::kmdf;
using namespace linqora::usb;

namespace
{
// A device object above a fake USB device, as device add would make it.
struct Fixture
{
    explicit Fixture(FakeUsbDevice::Options options) : usb(FakeUsbDevice::create(std::move(options)))
    {
        DriverConfig config;
        config.deviceAdd = [](Driver&, std::unique_ptr<DeviceInit>& init) {
            Device* device = nullptr;
            return Device::create(init, {}, {}, device);
        };
        Driver::create(object, object.registryPath(), std::move(config), {});
        NtStatus status;
        device = object.addDevice(usb, status);
        EXPECT_EQ(UsbTargetDevice::create(*device, 0x602, target), STATUS_SUCCESS);
    }

    DriverObject object{"\\Registry\\Machine\\System\\CurrentControlSet\\Services\\UsbTest"};
    std::shared_ptr<FakeUsbDevice> usb;
    std::shared_ptr<Device> device;
    std::unique_ptr<UsbTargetDevice> target;
};

TEST(UsbTarget, DescriptorsInterfacesAndSettingsOfAGeneration2Unit)
{
    Fixture f({.productType = 33});
    std::array<uint8_t, 18> bytes{};
    ASSERT_EQ(f.target->retrieveDeviceDescriptor(bytes), STATUS_SUCCESS);
    EXPECT_EQ(DeviceDescriptor::parse(bytes)->idProduct, 0x0B4A);

    uint16_t length = 0;
    EXPECT_EQ(f.target->retrieveConfigDescriptor(nullptr, length), STATUS_BUFFER_TOO_SMALL);
    std::vector<uint8_t> config(length);
    ASSERT_EQ(f.target->retrieveConfigDescriptor(config.data(), length), STATUS_SUCCESS);
    EXPECT_EQ(config, f.usb->configurationDescriptor());
    EXPECT_EQ(config[4], 4); // bNumInterfaces

    ASSERT_EQ(f.target->getNumInterfaces(), 4);
    UsbInterface* audioIn = f.target->getInterface(1);
    EXPECT_EQ(audioIn->interfaceNumber(), 1);
    EXPECT_EQ(audioIn->numSettings(), 4);
    EXPECT_EQ(audioIn->getConfiguredPipe(0), nullptr); // not configured yet

    // By interface descriptors: each at its own alternate setting.
    InterfaceDescriptor wanted[] = {*f.target->getInterface(1)->interfaceDescriptor(3),
                                    *f.target->getInterface(2)->interfaceDescriptor(3),
                                    *f.target->getInterface(3)->interfaceDescriptor(0)};
    ASSERT_EQ(f.target->selectConfigByInterfaceDescriptors(wanted), STATUS_SUCCESS);
    EXPECT_EQ(f.usb->alternateSetting(1), 3);
    EXPECT_EQ(f.usb->alternateSetting(0), 0);
    UsbPipe* in = audioIn->getConfiguredPipe(0);
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(in->isInEndpoint());
    EXPECT_EQ(in->information().endpointAddress, 0x83);
    EXPECT_EQ(in->information().maximumPacketSize, 512u);

    // Another setting: the old pipe is stale, setting 0 has none.
    ASSERT_EQ(audioIn->selectSetting(0), STATUS_SUCCESS);
    EXPECT_EQ(audioIn->numConfiguredPipes(), 0);
    auto transfer = std::make_shared<Transfer>();
    EXPECT_EQ(in->submit(transfer), STATUS_INVALID_DEVICE_STATE);
    EXPECT_EQ(audioIn->selectSetting(4), STATUS_INVALID_PARAMETER);
    EXPECT_EQ(f.usb->setInterfaceLog().size(), 1u);
}

TEST(UsbTarget, SelectionsThatTheConfigurationLacksFailAndChangeNothing)
{
    Fixture f({.productType = 2, .bulkInterface = false});
    ASSERT_EQ(f.target->getNumInterfaces(), 2);
    SettingPair bad[] = {{f.target->getInterface(0), 2}, {nullptr, 0}};
    EXPECT_EQ(f.target->selectConfigBySettingPairs(bad), STATUS_INVALID_PARAMETER);
    InterfaceDescriptor missing;
    missing.bInterfaceNumber = 2;
    EXPECT_EQ(f.target->selectConfigByInterfaceDescriptors({&missing, 1}), STATUS_INVALID_PARAMETER);
    EXPECT_FALSE(f.usb->isConfigured());
    SettingPair good[] = {{f.target->getInterface(0), 2}, {f.target->getInterface(1), 2}};
    ASSERT_EQ(f.target->selectConfigBySettingPairs(good), STATUS_SUCCESS);
    EXPECT_EQ(f.usb->configurationLog().back().size(), 2u);
    EXPECT_EQ(f.usb->alternateSetting(1), 2);
}

TEST(UsbTarget, TransfersCompleteOnceWhetherFinishedCancelledOrAborted)
{
    Fixture f({.productType = 44});
    SettingPair pairs[] = {{f.target->getInterface(0), 1}, {f.target->getInterface(1), 1}, {f.target->getInterface(3), 0}};
    ASSERT_EQ(f.target->selectConfigBySettingPairs(pairs), STATUS_SUCCESS);
    UsbPipe* in = f.target->getInterface(0)->getConfiguredPipe(0);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->type(), EndpointType::Isochronous);

    std::vector<uint8_t> memory(3 * 1024);
    std::vector<std::pair<NtStatus, uint32_t>> completions;
    auto make = [&] {
        auto t = std::make_shared<Transfer>();
        t->buffer = memory;
        t->length = static_cast<uint32_t>(memory.size());
        t->packets = {{0, 1024, 0}, {1024, 1024, 0}, {2048, 1024, 0}};
        t->onComplete = [&](Transfer& done) {
            EXPECT_FALSE(done.inFlight);
            completions.emplace_back(done.status, done.bytesTransferred);
        };
        return t;
    };
    auto a = make(), b = make(), c = make();
    ASSERT_EQ(in->submit(a), STATUS_SUCCESS);
    EXPECT_EQ(in->submit(a), STATUS_INVALID_DEVICE_STATE); // already out
    ASSERT_EQ(in->submit(b), STATUS_SUCCESS);
    ASSERT_EQ(in->submit(c), STATUS_SUCCESS);
    EXPECT_EQ(f.usb->pendingTransfers(0x81), 3u);

    EXPECT_TRUE(f.usb->completeNext(0x81, [](Transfer& t) {
        t.packets[0].length = 100;
        t.bytesTransferred = 100;
    }));
    EXPECT_EQ(a->packets[0].length, 100u);
    in->cancel(*c);
    in->abort();
    EXPECT_FALSE(f.usb->completeNext(0x81));
    EXPECT_EQ(completions, (std::vector<std::pair<NtStatus, uint32_t>>{
                               {STATUS_SUCCESS, 100}, {STATUS_CANCELLED, 0}, {STATUS_CANCELLED, 0}}));

    f.usb->failSubmits(STATUS_DEVICE_NOT_CONNECTED);
    a->reset();
    EXPECT_EQ(in->submit(a), STATUS_DEVICE_NOT_CONNECTED);
    EXPECT_FALSE(a->inFlight);
}

TEST(FakeUsbDevice, VendorRequestsAndInjectedFailures)
{
    Fixture f({.productType = 8, .uid = 0x1122334455667788});
    uint32_t moved = 0;
    std::array<uint8_t, 8> uid{};
    ASSERT_EQ(f.target->sendControlTransferSynchronously({0xC0, 0, 0, 0, 0}, uid, std::chrono::seconds(5), moved),
              STATUS_SUCCESS);
    EXPECT_EQ(moved, 8u);
    EXPECT_EQ(uid[0], 0x88);
    EXPECT_EQ(uid[7], 0x11);

    std::array<uint8_t, 8> map{0x80, 0x81, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(f.target->sendControlTransferSynchronously({0x41, 1, 0, 1, 0}, map, std::chrono::seconds(5), moved),
              STATUS_SUCCESS);
    EXPECT_EQ(f.usb->unit().channelMap[1], map);
    std::array<uint8_t, 1> depth{};
    EXPECT_EQ(f.target->sendControlTransferSynchronously({0x41, 0, 20, 0, 0}, {}, std::chrono::seconds(5), moved),
              STATUS_UNSUCCESSFUL); // no such bit depth
    ASSERT_EQ(f.target->sendControlTransferSynchronously({0xC1, 2, 0, 0, 0}, depth, std::chrono::seconds(5), moved),
              STATUS_SUCCESS);
    EXPECT_EQ(depth[0], 16);

    f.usb->failControl(0xC0, 0, FakeUsbDevice::Failure::Short, 7);
    EXPECT_EQ(f.target->sendControlTransferSynchronously({0xC0, 0, 0, 0, 0}, uid, std::chrono::seconds(5), moved),
              STATUS_SUCCESS);
    EXPECT_EQ(moved, 7u);
    f.usb->clearControlFailures();
    f.usb->failControl(0xC0, 0, FakeUsbDevice::Failure::Timeout);
    EXPECT_EQ(f.target->sendControlTransferSynchronously({0xC0, 0, 0, 0, 0}, uid, std::chrono::seconds(5), moved),
              STATUS_IO_TIMEOUT);
    EXPECT_EQ(moved, 0u);

    const auto log = f.usb->controlLog();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[1].setup.wIndex, 1);
    EXPECT_EQ(log[1].setup.wLength, 8); // the target fills in the data length
    EXPECT_EQ(log[1].data, std::vector<uint8_t>(map.begin(), map.end()));
}

TEST(Descriptors, BuilderAndParserAgree)
{
    auto bytes = ConfigurationBuilder()
                     .interface(0, 0, 0xFF, 1)
                     .raw({5, 0x24, 1, 2, 3}) // a class-specific descriptor in between
                     .endpoint(0x81, EndpointType::Isochronous, 1024, 4)
                     .interface(3, 0)
                     .endpoint(0x82, EndpointType::Bulk, 512)
                     .endpoint(0x02, EndpointType::Bulk, 512)
                     .build();
    EXPECT_EQ(bytes[2] | (bytes[3] << 8), static_cast<int>(bytes.size()));
    EXPECT_EQ(bytes[4], 2);
    auto settings = parseConfiguration(bytes);
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->size(), 2u);
    EXPECT_EQ((*settings)[0].descriptor.bInterfaceSubClass, 1);
    ASSERT_EQ((*settings)[0].endpoints.size(), 1u);
    EXPECT_EQ((*settings)[0].endpoints[0].bInterval, 4);
    EXPECT_EQ((*settings)[1].endpoints[1].bEndpointAddress, 0x02);
    EXPECT_FALSE(parseConfiguration(std::vector<uint8_t>{9, 4, 0}));
}
} // namespace
} // namespace linqora::usb
