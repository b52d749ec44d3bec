#include "engine/device/tests/UnitSession.h"

#include "drivers/IoctlCodes.h"
#include "engine/device/KmdfDeviceDriver.h"
#include "engine/device/WindowsDeviceManager.h"
#include "engine/device/tests/DeviceTestSupport.h"
#include "foundation/ProductTypes.h"
#include "platform/unit/UnitBulkLink.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

namespace linqora::engine_device
{
namespace testing
{
namespace
{
constexpr auto kRoadTimeout = std::chrono::seconds(15);
constexpr uint32_t kBufferFrames = 256;

// The engine's side of one opened unit, as a slave would be: audio on the
// audio thread (atomics only, no allocation), packets on the async thread.
class RoadClient : public DeviceDriverIfc::Client
{
public:
    static constexpr size_t kReads = 8;

    void onIoBufferSwitch(uint32_t numFrames, uint32_t numInputs, const float* const* inputs, uint32_t numOutputs,
                          float* const* outputs, uint64_t timeStamp, const PrivateDataInfo&,
                          PrivateDataInfo& toDevice) override
    {
        frames.store(numFrames);
        inputCount.store(numInputs);
        outputCount.store(numOutputs);
        if (numFrames > 0 && numInputs >= 2)
        {
            input0.store(inputs[0][numFrames - 1]);
            input1.store(inputs[1][numFrames - 1]);
        }
        for (uint32_t c = 0; c < numOutputs; ++c)
        {
            const float value = c == 0 ? 0.5f : c == 1 ? -0.25f : 0.0f;
            for (uint32_t f = 0; f < numFrames; ++f)
                outputs[c][f] = value;
        }
        toDevice.size = 0;
        if (timeStamp < lastTimeStamp.load())
            timeStampsIncrease.store(false);
        lastTimeStamp.store(timeStamp);
        buffers.fetch_add(1);
    }

    void onUsbMessage(DeviceId id, UsbMessage message) override
    {
        if (id != expectedId.load())
            wrongIds.fetch_add(1);
        if (message == USBMSG_LatencyChanged)
            latencyChanged.fetch_add(1);
    }

    void onAsyncReadCompleted(void* context, DeviceDriverIfc::IoResult result, uint64_t bytes) override
    {
        auto* slot = static_cast<std::array<uint8_t, 8192>*>(context);
        {
            std::lock_guard lock(mutex);
            if (result == DeviceDriverIfc::Success)
                received.emplace_back(slot->begin(), slot->begin() + static_cast<std::ptrdiff_t>(bytes));
            else
                failedReads.push_back(result);
        }
        if (result == DeviceDriverIfc::Success && !closing.load())
            driver->asyncRead(slot->data(), 8192, slot);
    }

    void onAsyncWriteCompleted(void*, DeviceDriverIfc::IoResult result, uint64_t bytes) override
    {
        std::lock_guard lock(mutex);
        writes.push_back({result, bytes});
    }

    void submitReads()
    {
        for (auto& slot : readSlots)
            ASSERT_EQ(driver->asyncRead(slot.data(), 8192, &slot), DeviceDriverIfc::Pending);
    }

    bool hasReceived(const std::vector<uint8_t>& packet)
    {
        std::lock_guard lock(mutex);
        return std::find(received.begin(), received.end(), packet) != received.end();
    }

    std::optional<std::vector<uint8_t>> receivedWithPrefix(const std::vector<uint8_t>& prefix, size_t size)
    {
        std::lock_guard lock(mutex);
        for (const auto& packet : received)
            if (packet.size() == size && std::equal(prefix.begin(), prefix.end(), packet.begin()))
                return packet;
        return std::nullopt;
    }

    size_t writesDone()
    {
        std::lock_guard lock(mutex);
        return writes.size();
    }

    DeviceDriverIfc* driver = nullptr;
    std::atomic<DeviceId> expectedId{nullptr};
    std::atomic<uint64_t> buffers{0};
    std::atomic<uint32_t> frames{0};
    std::atomic<uint32_t> inputCount{0};
    std::atomic<uint32_t> outputCount{0};
    std::atomic<float> input0{0.0f};
    std::atomic<float> input1{0.0f};
    std::atomic<uint64_t> lastTimeStamp{0};
    std::atomic<bool> timeStampsIncrease{true};
    std::atomic<uint32_t> latencyChanged{0};
    std::atomic<uint32_t> wrongIds{0};
    std::atomic<bool> closing{false};

    std::mutex mutex;
    std::array<std::array<uint8_t, 8192>, kReads> readSlots{};
    std::vector<std::vector<uint8_t>> received;
    std::vector<DeviceDriverIfc::IoResult> failedReads;
    std::vector<std::pair<DeviceDriverIfc::IoResult, uint64_t>> writes;
};

struct PresenceListener : DeviceManagerIfc::Listener
{
    void onDeviceAdded(DeviceId id) override { added.push_back(id); }
    void onDeviceDetached(DeviceId id) override { detached.push_back(id); }
    std::vector<DeviceId> added;
    std::vector<DeviceId> detached;
};

bool pumpUntil(WindowsDeviceManager& manager, const std::function<bool()>& condition)
{
    return waitUntil(
        [&] {
            manager.pumpDeviceEvents(10);
            return condition();
        },
        kRoadTimeout);
}

std::optional<DeviceId> findByUid(WindowsDeviceManager& manager, uint64_t uid, uint16_t& productId)
{
    manager.refresh();
    for (uint32_t i = 0; i < manager.getNumDevices(); ++i)
    {
        DeviceInfo info;
        if (manager.getDeviceInfo(i, info) && info.uid == uid)
        {
            productId = info.productId;
            return manager.getDeviceId(i);
        }
    }
    return std::nullopt;
}

bool setPerformanceMode(const std::string& path, int32_t msPerTransfer, int32_t numTransfers)
{
    win32io::Handle handle = win32io::createFile(path + "\\properties", win32io::kGenericRead | win32io::kGenericWrite,
                                                 win32io::kFileShareRead | win32io::kFileShareWrite, nullptr,
                                                 win32io::kOpenExisting, win32io::kFileAttributeNormal, nullptr);
    if (handle == win32io::kInvalidHandleValue)
        return false;
    const driver_interface::PerformanceModeRecord record{msPerTransfer, numTransfers};
    uint32_t bytes = 0;
    const bool sent = win32io::deviceIoControl(handle, driver_interface::IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE, &record,
                                               sizeof(record), nullptr, 0, &bytes, nullptr);
    win32io::closeHandle(handle);
    return sent;
}
} // namespace

void runUnitSession(uint64_t uid, const UnitControls& controls)
{
    LogCapture log;
    auto manager = WindowsDeviceManager::create({win32io::EventDelivery::Pumped, kEngineDriverVersion});
    PresenceListener presence;
    manager->setListener(&presence);
    manager->start();

    // Found by its UID among the present units.
    uint16_t productId = 0;
    std::optional<DeviceId> id;
    ASSERT_TRUE(pumpUntil(*manager, [&] { return (id = findByUid(*manager, uid, productId)).has_value(); }));
    EXPECT_EQ(foundation::productTypeFromUsbProductId(productId), 33);
    EXPECT_FALSE(isLegacyUsbProductId(productId));

    // A manager built for another driver version refuses to open it.
    {
        auto other = WindowsDeviceManager::create({win32io::EventDelivery::Pumped, "2.24.0"});
        other->start();
        EXPECT_FALSE(other->createDeviceDriver(*id));
        EXPECT_TRUE(log.has("info Driver version: 2.25.3, our version: 2.24.0"));
        EXPECT_TRUE(log.has("error Device driver could not be opened"));
    }

    auto driverObject = manager->createDeviceDriver(*id);
    ASSERT_TRUE(driverObject);
    EXPECT_TRUE(log.has("info Driver version: 2.25.3, our version: 2.25.3"));
    RoadClient client;
    client.driver = driverObject.get();
    client.expectedId.store(*id);
    driverObject->setClient(&client);
    ASSERT_TRUE(driverObject->init());
    EXPECT_TRUE(driverObject->isOpen());

    // Every property of the unit.
    EXPECT_EQ(driverObject->getDeviceName(), std::string(foundation::getModelName(33)));
    uint32_t osNumber = 0;
    std::string osText;
    ASSERT_TRUE(driverObject->getDeviceOsVersion(osNumber, osText));
    EXPECT_EQ(osNumber, 200u);
    EXPECT_EQ(osText, "2.00");
    EXPECT_EQ(driverObject->getProtocolVersions(), (ProtocolVersions{129, 2}));
    EXPECT_TRUE(driverObject->getStreamingErrorCounter().has_value());
    EXPECT_TRUE(driverObject->getFirmwareUsbErrors().has_value());
    EXPECT_TRUE(driverObject->getAudioStatistics().has_value());

    // Audio through the client callback; the unit loops outputs back.
    ASSERT_FALSE(driverObject->isOpenForStreaming());
    ASSERT_TRUE(driverObject->openForStreaming());
    ASSERT_TRUE(driverObject->startStreaming(kBufferFrames));
    ASSERT_TRUE(waitUntil([&] { return client.buffers.load() >= 20; }, kRoadTimeout));
    EXPECT_EQ(client.frames.load(), kBufferFrames);
    EXPECT_EQ(client.inputCount.load(), 20u);
    EXPECT_EQ(client.outputCount.load(), 8u);
    EXPECT_TRUE(waitUntil(
        [&] {
            return std::fabs(client.input0.load() - 0.5f) < 1e-5f && std::fabs(client.input1.load() + 0.25f) < 1e-5f;
        },
        kRoadTimeout))
        << "inputs " << client.input0.load() << " " << client.input1.load();
    EXPECT_TRUE(client.timeStampsIncrease.load());

    // Asynchronous packets: the unit's test answer and its reply to command 0.
    ASSERT_EQ(driverObject->asyncOpen(), DeviceDriverIfc::Success);
    client.submitReads();
    const std::vector<uint8_t> testPacket{0xFF, 0xAA, 0x12, 0x34};
    ASSERT_EQ(driverObject->asyncWrite(testPacket.data(), 4, nullptr), DeviceDriverIfc::Pending);
    EXPECT_TRUE(waitUntil([&] { return client.hasReceived({0x00, 0x55, 0xED, 0xCB}); }, kRoadTimeout));
    const auto heartbeatRequest = unit::AsyncPacket::makeHeader(0xE5, 7, 0, unit::UnitBulkLink::kCommandHeartbeat, 0, 0);
    ASSERT_EQ(driverObject->asyncWrite(heartbeatRequest.data(), static_cast<uint32_t>(heartbeatRequest.size()), nullptr),
              DeviceDriverIfc::Pending);
    std::optional<std::vector<uint8_t>> reply;
    EXPECT_TRUE(waitUntil(
        [&] { return (reply = client.receivedWithPrefix({0xE5}, unit::AsyncPacket::kHeaderBytes)).has_value(); },
        kRoadTimeout));
    if (reply)
    {
        EXPECT_EQ((*reply)[14], unit::UnitBulkLink::kCommandHeartbeat);
    }
    EXPECT_TRUE(waitUntil([&] { return client.writesDone() == 2; }, kRoadTimeout));
    {
        std::lock_guard lock(client.mutex);
        for (const auto& [result, bytes] : client.writes)
            EXPECT_EQ(result, DeviceDriverIfc::Success);
    }

    // A new performance mode changes the latency.
    const auto path = manager->getDiscovery().findDevice(*id);
    ASSERT_TRUE(path);
    ASSERT_TRUE(setPerformanceMode(*path, 2, 2));
    EXPECT_TRUE(waitUntil([&] { return client.latencyChanged.load() >= 1; }, kRoadTimeout));
    const uint64_t before = client.buffers.load();
    EXPECT_TRUE(waitUntil([&] { return client.buffers.load() > before + 10; }, kRoadTimeout));
    EXPECT_EQ(client.wrongIds.load(), 0u);

    client.closing.store(true);
    driverObject->stopStreaming();
    driverObject->asyncClose();
    EXPECT_FALSE(log.has("Not sure if audio was stopped"));
    EXPECT_TRUE(log.has("info All transfer cancelled"));

    // Pulled out: the open unit's removal reaches the listener once.
    ASSERT_TRUE(controls.detach());
    ASSERT_TRUE(pumpUntil(*manager, [&] { return !presence.detached.empty(); }));
    manager->pumpDeviceEvents(100);
    EXPECT_EQ(presence.detached, std::vector<DeviceId>{*id});
    EXPECT_EQ(manager->getNumDevices(), 0u);
    driverObject->closeHandles();
    EXPECT_FALSE(driverObject->isOpen());
    driverObject.reset();

    // Plugged in again: found with the same id, and it opens.
    const size_t addedBefore = presence.added.size();
    ASSERT_TRUE(controls.attach());
    ASSERT_TRUE(pumpUntil(*manager, [&] { return presence.added.size() > addedBefore; }));
    EXPECT_EQ(presence.added.back(), *id);
    uint16_t againProductId = 0;
    EXPECT_EQ(findByUid(*manager, uid, againProductId), id);
    auto reopened = manager->createDeviceDriver(*id);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->getDeviceName(), std::string(foundation::getModelName(33)));
}
} // namespace testing
} // namespace linqora::engine_device
