/*
 * Drives a WindowsUsbMessageClient against the fixture's scripted driver. Constructing the client
 * arms its requests and asks for the subscription; each message the driver sends ends one parked
 * request, and the worker, once started, logs it, tells the listener about some kinds and sends
 * the request again. The tests follow this through the driver's request counts, the captured log
 * and the listener's record. Refusals must be set before the client is built, because its
 * constructor already issues the requests.
 */
#include "drivers/IoctlCodes.h"
#include "engine/device/WindowsUsbMessageClient.h"
#include "engine/device/tests/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace linqora::engine_device
{
namespace
{
using namespace testing;

// The worker's thread makes these calls while the test's thread polls calls(), so both sides take
// the mutex.
class RecordingListener : public WindowsUsbMessageClient::MessageListener
{
public:
    void onChannelMapChanged() override { add("channel map"); }
    void onDeviceNameChanged() override { add("device name"); }
    void onWakeupFromSleepMode() override { add("wake-up"); }
    void onLatencyChanged() override { add("latency"); }

    // Returns a copy, so a test compares a snapshot that later callbacks cannot change.
    std::vector<std::string> calls() const
    {
        std::lock_guard lock(mutex);
        return seen;
    }

private:
    void add(const std::string& call)
    {
        std::lock_guard lock(mutex);
        seen.push_back(call);
    }

    mutable std::mutex mutex;
    std::vector<std::string> seen;
};

class UsbMessageClientTest : public ScriptedUnitFixture
{
};

TEST_F(UsbMessageClientTest, ArmsEveryRequestBeforeTheSubscriptionStarts)
{
    // No worker is started in this test, so the requests counted below come from the constructor
    // alone.
    WindowsUsbMessageClient client(open("usbmessages"));
    EXPECT_TRUE(driver().waitForParked(driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, WindowsUsbMessageClient::kNumContexts));
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION), 1u);
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK), WindowsUsbMessageClient::kNumContexts);
}

TEST_F(UsbMessageClientTest, HandsFourKindsOnLogsTheOthersAndArmsAgain)
{
    LogCapture log;
    RecordingListener listener;
    WindowsUsbMessageClient client(open("usbmessages"));
    client.setListener(&listener);
    ASSERT_TRUE(driver().waitForParked(driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, WindowsUsbMessageClient::kNumContexts));

    // Sent before the worker runs: handled in their order once it does.
    for (const uint32_t kind : {2u, 3u, 4u, 5u, 6u, 9u, 0u, 7u})
        ASSERT_TRUE(driver().sendUsbMessage(kind));
    client.startWorker();

    // Kinds 9, 0 and 7 come last and reach no listener method, so at the eighth log line the four
    // listener calls have already been made and can be compared without another wait.
    ASSERT_TRUE(waitUntil([&] { return log.count("debug Got callback: ") == 8; }));
    // Of the kinds sent, 2, 3, 5 and 6 arrive here in that order; 4, the sample rate, is only
    // logged.
    EXPECT_EQ(listener.calls(), (std::vector<std::string>{"wake-up", "latency", "channel map", "device name"}));
    for (const char* name : {"WakeupFromSleepMode", "LatencyChanged", "SampleRateChanged", "ChannelMapChanged",
                             "DeviceNameChanged", "unknown", "OtherClientAttached", "DeviceStopped"})
        EXPECT_EQ(log.count(std::string("Got callback: ") + name), 1) << name;

    // Every handled message sent its request again.
    EXPECT_TRUE(driver().waitForParked(driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, WindowsUsbMessageClient::kNumContexts));
    // The first arming gives kNumContexts requests and each of the eight messages adds one. The
    // wait above must come first, or the last re-arm might not be counted yet.
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK), WindowsUsbMessageClient::kNumContexts + 8);
    EXPECT_TRUE(log.has("debug USB messages thread started"));

    client.stop();
    EXPECT_TRUE(log.has("debug USB message thread stopped"));
    EXPECT_EQ(client.getHandle(), win32io::kInvalidHandleValue);
    EXPECT_EQ(client.getPort(), win32io::kInvalidHandleValue);
    EXPECT_EQ(log.countLevel("error"), 0);
}

TEST_F(UsbMessageClientTest, FailuresAreLoggedAndTheClientStaysUsable)
{
    LogCapture log;
    // The tenth arm and the subscription are refused.
    driver().refuse(driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, [](size_t nth, auto) { return nth == 9; });
    // Without a predicate, unlike the arm request above, whose nth counts from 0, so that 9 is the
    // tenth.
    driver().refuse(driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION);
    RecordingListener listener;
    WindowsUsbMessageClient client(open("usbmessages"));
    client.setListener(&listener);
    EXPECT_EQ(log.count("error Failed to arm usb message callback. "), 1);
    EXPECT_EQ(log.count("error DeviceIoControl failed when starting USB messages subscription. "), 1);
    EXPECT_TRUE(driver().waitForParked(driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, WindowsUsbMessageClient::kNumContexts - 1));

    client.startWorker();
    // Kind 3 is the latency change; one of the requests still parked carries it although the
    // subscription was refused.
    ASSERT_TRUE(driver().sendUsbMessage(3));
    EXPECT_TRUE(waitUntil([&] { return listener.calls().size() == 1; }));
}

TEST_F(UsbMessageClientTest, StopWithoutAWorkerStillClosesTheHandleAndPort)
{
    LogCapture log;
    WindowsUsbMessageClient client(open("usbmessages"));
    // With no thread to end, stop() itself has to close both the handle and the port.
    client.stop();
    EXPECT_EQ(client.getHandle(), win32io::kInvalidHandleValue);
    EXPECT_EQ(client.getPort(), win32io::kInvalidHandleValue);
    client.stop();  // a second stop does nothing
    EXPECT_EQ(log.countLevel("error"), 0);
}
} // namespace
} // namespace linqora::engine_device
