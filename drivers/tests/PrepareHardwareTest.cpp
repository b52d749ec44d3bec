/*
 * Starts fake USB units through UnitFixture and checks what hardware preparation leaves in the
 * device context: the chosen interfaces and endpoints, the stream engine, the workers and the
 * announced child device. Constructing the fixture already runs the start, so descriptor options
 * and request failures go in through the constructor and the outcome is read from startStatus. The
 * results show an order: the product id gives the product type, that gives the endpoint plan, one
 * configuration request follows, and the identifier is read after it. Later tests take a prepared
 * unit through suspend, repeated preparation, resume and destruction, and one feeds raw bytes to
 * the descriptor parser.
 */
#include "DriverTestSupport.h"

#include "drivers/ChildAudioDevice.h"
#include "drivers/DeviceAdd.h"
#include "drivers/EndpointPlan.h"
#include "platform/kmdf/ChildList.h"

#include <gtest/gtest.h>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;
using testing::UnitFixture;
using usb::EndpointType;
using usb::FakeUsbDevice;
using usb::InterfaceSelection;

namespace
{
// Flattens the selections to plain pairs that compare against a literal list. The order is kept,
// so a test that uses this also fails when the right interfaces are selected in a different order.
std::vector<std::pair<int, int>> selections(const std::vector<InterfaceSelection>& s)
{
    std::vector<std::pair<int, int>> out;
    for (const auto& x : s)
        out.emplace_back(x.interfaceNumber, x.alternateSetting);
    return out;
}

struct GenerationCase
{
    int productType;
    uint16_t usbProductId;
    // Pairs of interface number and alternate setting, in the order the configuration request
    // names them.
    std::vector<std::pair<int, int>> configuration;
    // Audio input, audio output, then bulk. An audio entry holds interface, endpoint address,
    // packet size and packets per millisecond; the bulk entry holds interface, IN endpoint with
    // its size, then OUT endpoint with its size.
    EndpointPlan plan;
    uint32_t inChannels, outChannels, inAlt, outAlt, bitDepth;
};

TEST(PrepareHardware, SelectsConfigurationInterfacesAndEndpointsForEachGeneration)
{
    // Types 2 and 8 stream on interfaces 0 and 1 at setting 2, types 33 and 42 on interfaces 1 and
    // 2 at setting 3, and type 44 on interfaces 0 and 1 at setting 1. The bulk interface stays at
    // setting 0 in each row. The plan carries packet sizes just for type 44; the other rows expect
    // 0 there.
    const GenerationCase cases[] = {
        {2, 0x0B4B, {{0, 2}, {1, 2}, {2, 0}}, {{0, 0x83, 0, 1}, {1, 0x03, 0, 1}, {2, 0x82, 0, 0x02, 0}}, 2, 2, 2, 2, 16},
        {8, 0x0008, {{0, 2}, {1, 2}, {2, 0}}, {{0, 0x83, 0, 1}, {1, 0x03, 0, 1}, {2, 0x82, 0, 0x02, 0}}, 2, 2, 2, 2, 16},
        {33, 0x0B4A, {{1, 3}, {2, 3}, {3, 0}}, {{1, 0x83, 0, 0}, {2, 0x03, 0, 0}, {3, 0x82, 0, 0x02, 0}}, 20, 8, 3, 3, 32},
        {42, 0x0B34, {{1, 3}, {2, 3}, {3, 0}}, {{1, 0x83, 0, 0}, {2, 0x03, 0, 0}, {3, 0x82, 0, 0x02, 0}}, 42, 8, 3, 3, 32},
        {44, 0x0B2A, {{0, 1}, {1, 1}, {3, 0}}, {{0, 0x81, 1024, 8}, {1, 0x01, 158, 8}, {3, 0x82, 512, 0x02, 512}}, 36, 2, 1, 1, 32},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.productType);
        UnitFixture unit({.productType = c.productType, .usbProductId = c.usbProductId, .uid = 0xABCDEF0123456789});
        ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
        DeviceContext& context = unit.context();
        EXPECT_TRUE(context.prepared);
        EXPECT_EQ(context.usbProductId, c.usbProductId);
        EXPECT_EQ(context.productType, static_cast<uint32_t>(c.productType));
        EXPECT_EQ(context.uid, 0xABCDEF0123456789u);

        // A fatal check, because the next line indexes entry 0. A size of 1 also shows that all
        // interfaces are selected in a single request.
        ASSERT_EQ(unit.usb->configurationLog().size(), 1u);
        EXPECT_EQ(selections(unit.usb->configurationLog()[0]), c.configuration);

        ASSERT_TRUE(context.engine);
        EXPECT_EQ(context.engine->plan, c.plan);
        EXPECT_EQ(context.engine->inChannels, c.inChannels);
        EXPECT_EQ(context.engine->outChannels, c.outChannels);
        EXPECT_EQ(context.engine->inAltSetting, c.inAlt);
        EXPECT_EQ(context.engine->outAltSetting, c.outAlt);
        EXPECT_EQ(context.engine->inBitDepth, c.bitDepth);
        EXPECT_TRUE(context.engine->format);

        // Both workers must already run when the start returns. The audio worker's 31 is the top
        // of the Windows thread priority range, so the control worker at 25 cannot hold it back.
        ASSERT_TRUE(context.audioWorker && context.controlWorker);
        EXPECT_TRUE(context.audioWorker->isRunning());
        EXPECT_EQ(context.audioWorker->priority(), 31u);
        EXPECT_TRUE(context.controlWorker->isRunning());
        EXPECT_EQ(context.controlWorker->priority(), 25u);
        ASSERT_TRUE(context.transport);
        EXPECT_EQ(context.transport->audioInputInterface()->interfaceNumber(), c.plan.audioInput.interfaceNumber);
        EXPECT_EQ(context.transport->audioOutputInterface()->interfaceNumber(), c.plan.audioOutput.interfaceNumber);
        EXPECT_EQ(context.transport->bulkInterface()->interfaceNumber(), c.plan.bulk.interfaceNumber);
        EXPECT_TRUE(context.asyncState && context.stateLock && context.stateCell && context.usbDeviceHolderRef);
        // The engine reaches the USB device through a chain: its reference is the context's own,
        // that reference points to the holder, and the holder points to the device. Comparing
        // addresses shows that no second holder or reference was made.
        EXPECT_EQ(context.usbDeviceHolder->device, context.usbDevice.get());
        EXPECT_EQ(context.usbDeviceHolderRef->holder, context.usbDeviceHolder.get());
        EXPECT_EQ(context.engine->usbDeviceHolderRef, context.usbDeviceHolderRef.get());

        // The identifier request: device, vendor, IN, 8 bytes.
        const auto log = unit.usb->controlLog();
        ASSERT_FALSE(log.empty());
        // Looking at the last log entry pins the order too: a control request added to the start
        // after the identifier read would fail here. The length of 8 matches the 64-bit uid
        // checked above.
        EXPECT_EQ(log.back().setup, (usb::SetupPacket{0xC0, 0, 0, 0, 8}));
        EXPECT_EQ(unit.device->defaultChildList()->deviceCount(), 1u);
    }
}

TEST(PrepareHardware, FailsAsTheUnitDemands)
{
    struct Case
    {
        const char* what;
        FakeUsbDevice::Options options;
        // Makes chosen control requests of the fake device fail. It is left empty where the
        // descriptors alone cause the failure.
        std::function<void(FakeUsbDevice&)> fault;
        NtStatus status;
        // Tells which side of the configuration request the failure falls on. A missing interface
        // is noticed while planning, so the unit stays unconfigured; a failed control request
        // comes after the unit was configured.
        bool configured;
    } cases[] = {
        {"generation 2 without interface 3", {.productType = 33, .omitInterface = 3}, {}, STATUS_UNSUCCESSFUL, false},
        {"generation 2 without interface 1", {.productType = 11, .omitInterface = 1}, {}, STATUS_UNSUCCESSFUL, false},
        {"generation 1 without its output interface", {.productType = 5, .omitInterface = 1}, {},
         STATUS_INVALID_PARAMETER, false},
        {"identifier answered with 7 bytes", {.productType = 33},
         [](FakeUsbDevice& usb) { usb.failControl(0xC0, 0, FakeUsbDevice::Failure::Short, 7); }, STATUS_UNSUCCESSFUL,
         true},
        {"identifier unanswered", {.productType = 44},
         [](FakeUsbDevice& usb) { usb.failControl(0xC0, 0, FakeUsbDevice::Failure::Timeout); }, STATUS_UNSUCCESSFUL,
         true},
        {"generation 1 refusing every stream setting", {.productType = 2},
         [](FakeUsbDevice& usb) { usb.failControl(0x41, 1, FakeUsbDevice::Failure::Stall); }, STATUS_UNSUCCESSFUL,
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        UnitFixture unit(c.options, c.fault);
        EXPECT_EQ(unit.startStatus, c.status);
        EXPECT_EQ(unit.usb->isConfigured(), c.configured);
        EXPECT_EQ(unit.device->defaultChildList()->deviceCount(), 0u); // no child announced
        // The cleanup checks apply where preparation itself gave up. A start that fails with
        // prepared set skips them, but must still meet the status and child count checks above.
        if (!unit.context().prepared)
        {
            // Nothing made before the failure stays behind.
            EXPECT_FALSE(unit.context().engine);
            EXPECT_FALSE(unit.context().audioWorker);
            EXPECT_FALSE(unit.context().transport);
        }
    }
}

// The bulk interface is optional: the start still succeeds and the transport reports a null bulk
// interface, so code that uses bulkInterface() has to allow for null.
TEST(PrepareHardware, WithoutABulkInterfaceTwoInterfacePairsAreSelected)
{
    UnitFixture generation1({.productType = 8, .bulkInterface = false});
    ASSERT_EQ(generation1.startStatus, STATUS_SUCCESS);
    EXPECT_EQ(selections(generation1.usb->configurationLog()[0]), (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}}));
    EXPECT_EQ(generation1.context().transport->bulkInterface(), nullptr);

    // A third-generation unit without the bulk interface: the unset bulk entry
    // names no interface, so interface 0 is not selected a second time.
    UnitFixture generation3({.productType = 44, .bulkInterface = false});
    ASSERT_EQ(generation3.startStatus, STATUS_SUCCESS);
    EXPECT_EQ(selections(generation3.usb->configurationLog()[0]), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    // Selecting interface 0 again at setting 0 would undo the streaming setting, so the setting
    // must still be 1 after the start.
    EXPECT_EQ(generation3.usb->alternateSetting(0), 1);
    EXPECT_EQ(generation3.engine().plan.bulk, EndpointPlan::Bulk{});
}

TEST(PrepareHardware, Generation3PlanFollowsTheDescriptors)
{
    // bInterval gives the packets per millisecond.
    for (auto [interval, perMs] : {std::pair{1, 8}, {2, 4}, {3, 2}, {4, 1}})
        EXPECT_EQ(packetsPerMillisecondOf(static_cast<uint8_t>(interval)), perMs);
    // With 3 ms per transfer, input interval 4 gives 1 packet per millisecond and 1 * 3 = 3
    // packets per transfer. Output interval 2 gives 4 per millisecond and 4 * 3 = 12.
    UnitFixture slow({.productType = 44, .gen3InputInterval = 4, .gen3OutputInterval = 2});
    ASSERT_EQ(slow.startStatus, STATUS_SUCCESS);
    EXPECT_EQ(slow.engine().plan.audioInput.packetsPerMillisecond, 1);
    EXPECT_EQ(slow.engine().plan.audioOutput.packetsPerMillisecond, 4);
    EXPECT_EQ(slow.engine().inPacketsPerTransfer, 3u);
    EXPECT_EQ(slow.engine().outPacketsPerTransfer, 12u);

    // Two settings of subclass 1: the later one gives the audio input; the
    // interface-3 record with two endpoints gives the bulk pair, IN by bit 7.
    auto configuration = usb::ConfigurationBuilder()
                             .interface(0, 0, 0xFF, 1)
                             .endpoint(0x81, EndpointType::Isochronous, 512, 1)
                             .interface(0, 1, 0xFF, 1)
                             .endpoint(0x85, EndpointType::Isochronous, 1024, 2)
                             .interface(1, 0, 0xFF, 2)
                             .interface(1, 1, 0xFF, 2)
                             .endpoint(0x01, EndpointType::Isochronous, 158, 1)
                             .interface(3, 0, 0xFF, 0)
                             .endpoint(0x04, EndpointType::Bulk, 64)
                             .endpoint(0x86, EndpointType::Bulk, 128)
                             .build();
    UnitFixture unit({.productType = 44, .configuration = configuration});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    // Input comes from setting 1 of interface 0, so 0x85 replaces 0x81, and its interval 2 gives 4
    // packets per millisecond. Output interval 1 gives 8. The descriptors list bulk OUT 0x04
    // before IN 0x86, yet the plan puts IN first, so the address bit decides and not the order.
    const EndpointPlan expected{{0, 0x85, 1024, 4}, {1, 0x01, 158, 8}, {3, 0x86, 128, 0x04, 64}};
    EXPECT_EQ(unit.engine().plan, expected);
}

// The product id decides the type: although the fixture asks for type 44, the context ends with
// type 0. The start then fails before any configuration request is made.
TEST(PrepareHardware, AnUnknownProductIdGetsAnEmptyPlanAndNoConfiguration)
{
    UnitFixture unit({.productType = 44, .usbProductId = 0x7777});
    EXPECT_EQ(unit.context().productType, 0u);
    EXPECT_EQ(unit.startStatus, STATUS_INVALID_PARAMETER);
    EXPECT_FALSE(unit.usb->isConfigured());
}

TEST(ParseConfiguration, OnlyTheDeclaredNumberOfEndpointDescriptorsIsExamined)
{
    // Interface 0 declares two endpoints; the class-specific descriptor after
    // it counts as one of them, so its second endpoint is not kept.
    auto bytes = usb::ConfigurationBuilder()
                     .interface(0, 0)
                     .endpoint(0x81, EndpointType::Isochronous, 100, 1)
                     .raw({5, 0x25, 1, 0, 0})
                     .endpoint(0x82, EndpointType::Bulk, 64)
                     .build();
    bytes[9 + 4] = 2; // bNumEndpoints of interface 0 (the builder counted 2 already)
    auto parsed = parseConfigurationDescriptor(bytes);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->interfaces.size(), 1u);
    // Endpoint 0x81 uses the first of the two declared places and the 5-byte descriptor uses the
    // second, so 0x82 is passed over.
    EXPECT_EQ(parsed->interfaces[0].endpoints.size(), 1u);
    EXPECT_EQ(parsed->numInterfaces, 1);
    bytes[2] = 200; // wTotalLength beyond the bytes: the walk stops at their end
    EXPECT_TRUE(parseConfigurationDescriptor(bytes));
    // Four bytes cannot hold the 9-byte configuration header that the first byte announces, so
    // there is no result at all.
    EXPECT_FALSE(parseConfigurationDescriptor(std::vector<uint8_t>{9, 2, 9, 0}));
}

TEST(PrepareHardware, ASecondPreparationTouchesNothing)
{
    UnitFixture unit({.productType = 44});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    ASSERT_EQ(unit.device->suspend(), STATUS_SUCCESS);
    // Counted after the suspend, so that requests made by stopping the unit are not blamed on the
    // second preparation.
    const auto requests = unit.usb->controlLog().size();
    UnitStreamEngine* engine = unit.context().engine.get();
    // The framework calls prepare hardware again for a unit that was stopped.
    EXPECT_EQ(linqoraPrepareHardware(*unit.device), STATUS_SUCCESS);
    EXPECT_EQ(unit.usb->controlLog().size(), requests);
    EXPECT_EQ(unit.usb->configurationLog().size(), 1u);
    // The same address means the engine was kept, not rebuilt, so pointers to it stay valid across
    // a stop and a new preparation.
    EXPECT_EQ(unit.context().engine.get(), engine);
    EXPECT_EQ(unit.device->defaultChildList()->children().size(), 1u);
}

// Records a distinct number for each callback, so one vector comparison shows which callbacks ran,
// how often and in what order.
class RecordingSubscriber : public UsbMessageSubscriber
{
public:
    void onChannelMapChanged() override { codes.push_back(5); }
    void onDeviceNameChanged() override { codes.push_back(6); }
    void onWakeupFromSleepMode() override { codes.push_back(2); }
    void onLatencyChanged() override { codes.push_back(3); }
    std::vector<int> codes;
};

TEST(PrepareHardware, SuspendStopsTheStreamAndRestartWakesSubscribersAndCyclesThePort)
{
    UnitFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    RecordingSubscriber subscriber;
    unit.engine().addSubscriber(&subscriber);
    const uint64_t before = unit.clock->interruptTime();
    EXPECT_EQ(unit.device->suspend(), STATUS_SUCCESS);
    // Interrupt time counts in units of 100 ns, so 5,000,000 units are 500 ms.
    EXPECT_GE(unit.clock->interruptTime() - before, 5'000'000u); // 500 ms settling
    EXPECT_TRUE(unit.engine().tasks.empty());                    // the stop ran to its end
    EXPECT_EQ(unit.device->resume(), STATUS_SUCCESS);
    // A single 2 means that the wakeup callback ran once and the other three stayed silent.
    EXPECT_EQ(subscriber.codes, std::vector<int>{2});
    EXPECT_EQ(unit.usb->cyclePortCount(), 1);
    // The engine was given a plain pointer, and subscriber is destroyed before unit because it was
    // declared later. Without the removal the engine would be torn down with a dangling pointer.
    unit.engine().removeSubscriber(&subscriber);
}

TEST(DeviceDestroy, ReleasesWhatPreparationMadeAndStopsBothWorkers)
{
    UnitFixture unit({.productType = 2});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    DeviceContext& context = unit.context();
    // Calls the destroy callback directly while the device object still exists, so the emptied
    // context can be inspected through the reference taken above.
    linqoraDeviceDestroy(*unit.device);
    EXPECT_FALSE(context.prepared);
    EXPECT_FALSE(context.audioWorker || context.controlWorker || context.engine || context.transport);
    EXPECT_FALSE(context.asyncState || context.stateLock || context.stateCell);
    EXPECT_FALSE(context.usbDeviceHolder || context.usbDeviceHolderRef);
    // The framework's own destroy later finds nothing left to release.
    unit.device->remove();
    EXPECT_TRUE(unit.device->isDestroyed());
}
} // namespace
} // namespace linqora::driver
