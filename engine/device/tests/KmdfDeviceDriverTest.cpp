/*
 * Tests a device driver object, obtained from a device manager, against a scripted driver.
 * Property tests store raw bytes for a control code and check the decoded value; streaming,
 * message and async tests let a request park, complete it by hand and look at what reaches the
 * recording client. The client stores its calls under a mutex and the tests poll copies of its
 * lists, since callbacks may come from another thread. Streaming needs a fixed order: set the
 * client, init, open for streaming, then start.
 */
#include "drivers/IoctlCodes.h"
#include "engine/device/KmdfDeviceDriver.h"
#include "engine/device/tests/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace linqora::engine_device
{
namespace
{
using namespace testing;

// Values copied out of one buffer switch, so a test can inspect them after the callback has
// returned and the buffer has gone back to the driver.
struct SwitchCall
{
    uint32_t numFrames = 0;
    uint32_t numInputs = 0;
    uint32_t numOutputs = 0;
    std::vector<float> firstInputs;  // frame 0..3 of input channel 1
    uint64_t timeStamp = 0;
    uint32_t fromDeviceSize = 0;
    uint8_t fromDeviceFirst = 0;
};

struct Message
{
    DeviceId id;
    DeviceDriverIfc::Client::UsbMessage message;
};

struct AsyncDone
{
    // True when the read callback made the entry, false for the write callback; both share one
    // list, which keeps their order.
    bool read;
    void* context;
    DeviceDriverIfc::IoResult result;
    uint64_t bytes;
};

// Writes 1.0, 1.5, -1.0 and 0.5 on frames 0..3 of output channel 2, two
// private bytes to the unit.
class RecordingDriverClient : public DeviceDriverIfc::Client
{
public:
    // Reads input channel 1 and writes output channel 2, so it needs at least two inputs and three
    // outputs. The limits on f cover buffers shorter than four frames.
    void onIoBufferSwitch(uint32_t numFrames, uint32_t numInputs, const float* const* inputs, uint32_t numOutputs,
                          float* const* outputs, uint64_t timeStamp, const PrivateDataInfo& fromDevice,
                          PrivateDataInfo& toDevice) override
    {
        SwitchCall call{numFrames, numInputs, numOutputs, {}, timeStamp, fromDevice.size, fromDevice.data[0]};
        for (uint32_t f = 0; f < 4 && f < numFrames; ++f)
            call.firstInputs.push_back(inputs[1][f]);
        // Clears every output first, so that the other channels must come out as 0 after
        // conversion.
        for (uint32_t c = 0; c < numOutputs; ++c)
            for (uint32_t f = 0; f < numFrames; ++f)
                outputs[c][f] = 0.0f;
        // 1.5 lies outside the float range of -1 to 1 and tests the limiting on the way back to
        // integers.
        const float values[] = {1.0f, 1.5f, -1.0f, 0.5f};
        for (uint32_t f = 0; f < 4 && f < numFrames; ++f)
            outputs[2][f] = values[f];
        toDevice.data[0] = 0x40;
        toDevice.data[1] = 0x41;
        toDevice.size = 2;
        // Locked after the outputs are written, so an entry in the list means that this call has
        // finished its output.
        std::lock_guard lock(mutex);
        switches.push_back(call);
    }
    void onUsbMessage(DeviceId id, UsbMessage message) override
    {
        std::lock_guard lock(mutex);
        messages.push_back({id, message});
    }
    void onAsyncReadCompleted(void* context, DeviceDriverIfc::IoResult result, uint64_t bytes) override
    {
        std::lock_guard lock(mutex);
        async.push_back({true, context, result, bytes});
    }
    void onAsyncWriteCompleted(void* context, DeviceDriverIfc::IoResult result, uint64_t bytes) override
    {
        std::lock_guard lock(mutex);
        async.push_back({false, context, result, bytes});
    }

    // The list is passed by reference and copied while the lock is held; the returned copy is
    // complete before the lock is released. Passing a copy instead would read the list
    // unprotected.
    template <class T>
    std::vector<T> copyOf(const std::vector<T>& items) const
    {
        std::lock_guard lock(mutex);
        return items;
    }

    // Mutable so that the const copyOf can lock it.
    mutable std::mutex mutex;
    std::vector<SwitchCall> switches;
    std::vector<Message> messages;
    std::vector<AsyncDone> async;
};

// Builds a byte answer of a given size, with zeros after the listed values. There must be no more
// values than size, as the writes are not bounds-checked.
std::vector<uint8_t> bytesOf(std::initializer_list<int> values, size_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    size_t i = 0;
    for (const int value : values)
        bytes[i++] = static_cast<uint8_t>(value);
    return bytes;
}

// Gives each test one driver object for the single scripted device, made through the manager as
// the engine would get it.
class KmdfDeviceDriverTest : public ScriptedUnitFixture
{
protected:
    void SetUp() override
    {
        ScriptedUnitFixture::SetUp();
        manager = WindowsDeviceManager::create({win32io::EventDelivery::Pumped, kEngineDriverVersion});
        manager->start();
        // Asserted before the id is dereferenced on the next line. A failed assertion here also
        // keeps the test body from running.
        ASSERT_EQ(manager->getNumDevices(), 1u);
        deviceId = *manager->getDeviceId(0);
        driverObject = manager->createDeviceDriver(deviceId);
        ASSERT_TRUE(driverObject);
    }
    void TearDown() override
    {
        // Shutting down may send the stop and abort requests. They get an answer scripted first,
        // because a parked request would keep the shutdown waiting.
        driver().answerLater(driver_interface::IOCTL_LQ_AUDIO_STOP, 0);
        driver().answerLater(driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS, 0);
        // The driver object goes before the manager that created it.
        driverObject.reset();
        manager.reset();
    }

    std::unique_ptr<WindowsDeviceManager> manager;
    DeviceId deviceId = nullptr;
    std::unique_ptr<DeviceDriverIfc> driverObject;
    RecordingDriverClient client;
};

TEST_F(KmdfDeviceDriverTest, ReadsEveryPropertyWithExactSizes)
{
    std::vector<uint8_t> name(32, 'x');  // no zero: all 32 characters
    driver().setAnswer(driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME, name);
    // The first four bytes are a little-endian number, here 123, and the rest is text ended by a
    // zero. The two leading spaces are trimmed, so "  1.30" is returned as "1.30".
    std::vector<uint8_t> os = bytesOf({123, 0, 0, 0, ' ', ' ', '1', '.', '3', '0'}, 20);
    driver().setAnswer(driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_OS_VERSION, os);
    // Two little-endian 16-bit values: 0x0081 is 129 and 0x0002 is 2.
    driver().setAnswer(driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_PROTOCOL_VERSIONS, bytesOf({0x81, 0x00, 0x02, 0x00}, 4));
    // Little-endian as well: the bytes 07 01 read as 0x107.
    driver().setAnswer(driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_STREAMING_ERROR_COUNTER, bytesOf({0x07, 0x01}, 4));

    EXPECT_EQ(driverObject->getDeviceName(), std::string(32, 'x'));
    uint32_t number = 0;
    std::string text;
    ASSERT_TRUE(driverObject->getDeviceOsVersion(number, text));
    EXPECT_EQ(number, 123u);
    EXPECT_EQ(text, "1.30");
    EXPECT_EQ(driverObject->getProtocolVersions(), (ProtocolVersions{129, 2}));
    EXPECT_EQ(driverObject->getStreamingErrorCounter(), 0x107u);

    // A shorter name ends at its first zero byte, so the padding up to 32 does not become part of
    // the string.
    driver().setAnswer(driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME, bytesOf({'P', 'e', 'm'}, 32));
    EXPECT_EQ(driverObject->getDeviceName(), "Pem");

    std::vector<uint8_t> counters(24, 0);
    // Counter 1 occupies bytes 4 to 7. In big-endian order byte 7 is the lowest, so the value is
    // 9; read as little-endian it would be 9 shifted up by 24 bits.
    counters[7] = 9;  // counter 1, big-endian
    driver().setAnswer(driver_interface::IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS, counters);
    const auto errors = driverObject->getFirmwareUsbErrors();
    ASSERT_TRUE(errors);
    EXPECT_EQ(errors->counters[1], 9u);

    std::vector<uint8_t> statistics(80, 0);
    // The statistics are little-endian, unlike the counters above. The driver must answer with all
    // 80 bytes although just the first 40 are kept.
    statistics[8] = 3;   // skipped buffers
    statistics[32] = 4;  // output misses, the last field kept
    statistics[40] = 5;  // beyond the 40 bytes
    driver().setAnswer(driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS, statistics);
    const auto kept = driverObject->getAudioStatistics();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->skippedBuffers, 3u);
    EXPECT_EQ(kept->outputMissCount, 4u);
}

TEST_F(KmdfDeviceDriverTest, AShortOrFailedReadGivesNothingAndLogsTheCount)
{
    LogCapture log;
    // One byte short of the four needed. The driver itself succeeds, so the read must be rejected
    // by its count, which the log line then shows.
    driver().setAnswer(driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_PROTOCOL_VERSIONS, bytesOf({0, 5, 0}, 3));
    EXPECT_FALSE(driverObject->getProtocolVersions());
    EXPECT_TRUE(log.has("error DeviceIoControl failed when getting protocol versions. "));
    EXPECT_TRUE(log.has(", numBytesReturned: 3"));

    driver().refuse(driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME);
    driver().refuse(driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_OS_VERSION);
    driver().refuse(driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_STREAMING_ERROR_COUNTER);
    EXPECT_FALSE(driverObject->getDeviceName());
    // Preset so that the check below can tell that a failed read leaves the caller's number as it
    // was.
    uint32_t number = 77;
    std::string text = "kept";
    EXPECT_FALSE(driverObject->getDeviceOsVersion(number, text));
    EXPECT_EQ(number, 77u);
    EXPECT_FALSE(driverObject->getStreamingErrorCounter());
    EXPECT_TRUE(log.has("error DeviceIoControl failed when getting device name. "));
    EXPECT_TRUE(log.has("error DeviceIoControl failed when getting device OS version. "));
    EXPECT_TRUE(log.has("error DeviceIoControl failed when getting streaming error counter. "));
}

TEST_F(KmdfDeviceDriverTest, AudioReachesTheClientAsFloatsAndGoesBackAsIntegers)
{
    // The client has to be set before init, which fails without one.
    driverObject->setClient(&client);
    ASSERT_TRUE(driverObject->init());
    ASSERT_FALSE(driverObject->isOpenForStreaming());
    ASSERT_TRUE(driverObject->openForStreaming());
    EXPECT_TRUE(driverObject->isOpenForStreaming());
    ASSERT_TRUE(driverObject->startStreaming(32));
    // Starting to stream sends the arm requests. They must be parked before one can be taken out
    // and completed.
    ASSERT_TRUE(driver().waitForParked(driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, 60));

    auto arm = driver().takeParked(driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, 0);
    ASSERT_TRUE(arm);
    // The test plays the driver's part in this shared buffer. Completing the arm request hands the
    // buffer to the engine, so every field has to be filled before that.
    driver_interface::DriverAudioBuffer& buffer = *driver().audioBuffers().at(0);
    buffer.numFrames = 32;
    buffer.numInputs = 20;
    buffer.numOutputs = 8;
    buffer.timeStamp = 0x1122334455667788ull;
    // Samples are divided by 2^31: the minimum gives -1.0, the maximum rounds to 1.0 as a float,
    // and 2^29 gives 0.25.
    const int32_t samples[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 0,
                               1 << 29};
    // Samples are interleaved by frame. With 20 inputs, channel 1 of frame f is at f * 20 + 1, so
    // frame 2 is at index 41.
    for (uint32_t f = 0; f < 4; ++f)
        buffer.input[f * 20 + 1] = samples[f];
    buffer.fromDeviceSize = 4;
    buffer.fromDevice[0] = 0xEC;
    // Preset to a large size so that the 2 checked further down must have come from the client.
    buffer.toDeviceSize = 2048;
    ScriptedDriver::completeWithRecord(arm, 0, 0);

    ASSERT_TRUE(waitUntil([&] { return client.copyOf(client.switches).size() == 1; }));
    const SwitchCall call = client.copyOf(client.switches).at(0);
    EXPECT_EQ(call.numFrames, 32u);
    EXPECT_EQ(call.numInputs, 20u);
    EXPECT_EQ(call.numOutputs, 8u);
    EXPECT_EQ(call.timeStamp, 0x1122334455667788ull);
    EXPECT_EQ(call.firstInputs, (std::vector<float>{-1.0f, 1.0f, 0.0f, 0.25f}));
    EXPECT_EQ(call.fromDeviceSize, 4u);
    EXPECT_EQ(call.fromDeviceFirst, 0xEC);

    // The buffer is armed again once its output is in place.
    auto again = driver().takeParked(driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, 0);
    ASSERT_TRUE(again);
    // Full scale is 2147483392, which is 2^31 - 256. Both 1.0 and the limited 1.5 give this value,
    // -1.0 gives its negative and 0.5 gives half of it, 1073741696. With 8 interleaved outputs,
    // channel 2 of frame f is at f * 8 + 2.
    EXPECT_EQ(buffer.output[0 * 8 + 2], 2147483392);
    EXPECT_EQ(buffer.output[1 * 8 + 2], 2147483392);
    EXPECT_EQ(buffer.output[2 * 8 + 2], -2147483392);
    EXPECT_EQ(buffer.output[3 * 8 + 2], 1073741696);
    // Channel 1 holds the zeros the client wrote, so the values of channel 2 did not spill into
    // its neighbour.
    EXPECT_EQ(buffer.output[3 * 8 + 1], 0);
    EXPECT_EQ(buffer.toDeviceSize, 2u);
    EXPECT_EQ(buffer.toDevice[1], 0x41);
    EXPECT_EQ(buffer.outputGains[0], 0x7FFFFFFF);
    EXPECT_EQ(buffer.outputGains[1], 0x7FFFFFFF);
    EXPECT_EQ(buffer.ready, 1);
    // The request was taken out of the driver's queue, so the test has to end it itself before the
    // teardown.
    ScriptedDriver::completeWithRecord(again, driver_interface::CompletionRecord::Failed, 0);
}

TEST_F(KmdfDeviceDriverTest, FourDriverMessagesBecomeUsbMessagesOfThisUnit)
{
    LogCapture log;
    // A failed init leaves the object usable: the same call succeeds once a client is set.
    EXPECT_FALSE(driverObject->init());  // no client yet
    driverObject->setClient(&client);
    ASSERT_TRUE(driverObject->init());
    ASSERT_TRUE(driverObject->init());  // running already
    for (const uint32_t kind : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u})
        ASSERT_TRUE(driver().sendUsbMessage(kind));
    // Every message is logged, including those that are not passed on. Waiting for eight lines,
    // rather than four client calls, shows that the dropped kinds were handled too.
    ASSERT_TRUE(waitUntil([&] { return log.count("Got callback: ") == 8; }));
    const auto messages = client.copyOf(client.messages);
    ASSERT_EQ(messages.size(), 4u);
    using C = DeviceDriverIfc::Client;
    // The four that are passed on, in the order in which they were sent; the other four kinds must
    // leave no entry.
    const C::UsbMessage expected[] = {C::USBMSG_WakeupFromSleepMode, C::USBMSG_LatencyChanged,
                                      C::USBMSG_VostrelChannelMapChanged, C::USBMSG_VostrelDeviceNameChanged};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(messages[i].message, expected[i]);
        EXPECT_EQ(messages[i].id, deviceId);
    }
}

TEST_F(KmdfDeviceDriverTest, AsyncResultsAreMappedOntoIoResults)
{
    driverObject->setClient(&client);
    std::array<uint8_t, 16> sink{};
    // Nothing has been opened for async transfers yet, so the read is turned down without reaching
    // the driver's queue.
    EXPECT_EQ(driverObject->asyncRead(sink.data(), 16, nullptr), DeviceDriverIfc::InvalidDeviceState);
    ASSERT_EQ(driverObject->asyncOpen(), DeviceDriverIfc::Success);
    EXPECT_EQ(driverObject->asyncOpen(), DeviceDriverIfc::InvalidDeviceState);

    // Its address is what counts: the same pointer has to come back with the completion.
    int context = 0;
    ASSERT_EQ(driverObject->asyncRead(sink.data(), 16, &context), DeviceDriverIfc::Pending);
    auto read = driver().takeParked(driver_interface::IOCTL_LQ_ASYNC_READ);
    ASSERT_TRUE(read);
    // The record carries status 2 and value 6. The status arrives as Aborted and the value as the
    // number of bytes. This is a different mapping from toIoResult, where 2 means
    // InvalidDeviceState.
    ScriptedDriver::completeWithRecord(read, 2, 6);
    ASSERT_TRUE(waitUntil([&] { return client.copyOf(client.async).size() == 1; }));
    const AsyncDone done = client.copyOf(client.async).at(0);
    EXPECT_TRUE(done.read);
    EXPECT_EQ(done.context, &context);
    EXPECT_EQ(done.result, DeviceDriverIfc::Aborted);
    EXPECT_EQ(done.bytes, 6u);

    ASSERT_EQ(driverObject->asyncWrite(sink.data(), 16, &context), DeviceDriverIfc::Pending);
    auto write = driver().takeParked(driver_interface::IOCTL_LQ_ASYNC_WRITE);
    ASSERT_TRUE(write);
    // Status 1 in a record becomes UsbError, even though the request itself was completed
    // normally.
    ScriptedDriver::completeWithRecord(write, 1, 0);
    ASSERT_TRUE(waitUntil([&] { return client.copyOf(client.async).size() == 2; }));
    EXPECT_EQ(client.copyOf(client.async).at(1).result, DeviceDriverIfc::UsbError);

    // The two earlier transfers have completed and no longer count. These 128 stay unanswered, so
    // the next write finds the limit reached and gets Busy.
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(driverObject->asyncWrite(sink.data(), 16, nullptr), DeviceDriverIfc::Pending);
    EXPECT_EQ(driverObject->asyncWrite(sink.data(), 16, nullptr), DeviceDriverIfc::Busy);

    driver().refuse(driver_interface::IOCTL_LQ_ASYNC_READ);
    // The result is UsbError rather than Busy, so the 128 outstanding writes do not use up the
    // room for reads.
    EXPECT_EQ(driverObject->asyncRead(sink.data(), 16, nullptr), DeviceDriverIfc::UsbError);

    // The abort request needs a scripted answer before it is sent, or abortAsync would wait for
    // one.
    driver().answerLater(driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS, 0);
    EXPECT_TRUE(driverObject->abortAsync());
    driverObject->asyncClose();
    // Closing returns the object to its first state, so it can be opened again.
    EXPECT_EQ(driverObject->asyncOpen(), DeviceDriverIfc::Success);
}

TEST(KmdfDeviceDriverNames, ResultNamesAndTheAsyncMapping)
{
    // Goes one past the last known value, since any number may be passed in: 8 has to give a
    // fallback text.
    const std::pair<uint32_t, const char*> names[] = {
        {0, "Success"},     {1, "Pending"}, {2, "InvalidDeviceState"}, {3, "InvalidParameter"},
        {4, "Busy"},        {5, "Aborted"}, {6, "TransactionTimeout"}, {7, "UsbError"},
        {8, "Unknown error"},
    };
    for (const auto& [value, name] : names)
        EXPECT_EQ(DeviceDriverIfc::getIoResultName(value), name) << value;

    // The codes do not share the numbering of the results: code 3 is Pending, which the table
    // above names for value 1. A plain cast would therefore be wrong, and a code without a
    // mapping, such as 9, falls back to UsbError.
    const std::pair<uint32_t, DeviceDriverIfc::IoResult> mapping[] = {
        {0, DeviceDriverIfc::Success}, {1, DeviceDriverIfc::UsbError}, {2, DeviceDriverIfc::InvalidDeviceState},
        {3, DeviceDriverIfc::Pending}, {4, DeviceDriverIfc::Busy},     {5, DeviceDriverIfc::Aborted},
        {9, DeviceDriverIfc::UsbError},
    };
    for (const auto& [code, result] : mapping)
        EXPECT_EQ(KmdfDeviceDriver::toIoResult(code), result) << code;
}

TEST_F(KmdfDeviceDriverTest, ClosingTheHandlesEndsTheOpenStateAndLaterCallsFail)
{
    driverObject->setClient(&client);
    ASSERT_TRUE(driverObject->init());
    EXPECT_TRUE(driverObject->isOpen());

    LogCapture log;
    // Closes the handles but keeps the object, so the calls below run on a live object without
    // any.
    driverObject->closeHandles();
    EXPECT_FALSE(driverObject->isOpen());
    EXPECT_FALSE(driverObject->getDeviceName());  // no handle: no call, no line
    EXPECT_FALSE(log.has("getting device name"));
    EXPECT_FALSE(driverObject->openForStreaming());
    EXPECT_TRUE(log.has("error Failed to create audio buffer "));
    // The host may notice the closed handles a little later, so this is polled. It also shows that
    // no handle was left open.
    EXPECT_TRUE(waitUntil([&] { return host.host().openHandles().empty(); }));

    driverObject->close();
    driverObject->close();  // nothing left to close
    EXPECT_FALSE(driverObject->isOpen());
    // After close the object refuses to open for async transfers, although it did not hold an
    // async handle before.
    EXPECT_EQ(driverObject->asyncOpen(), DeviceDriverIfc::InvalidDeviceState);
}
} // namespace
} // namespace linqora::engine_device
