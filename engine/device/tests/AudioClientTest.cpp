#include "drivers/IoctlCodes.h"
#include "engine/device/WindowsAudioClient.h"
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

struct BufferCall
{
    uint32_t numFrames = 0;
    uint32_t numInputs = 0;
    uint32_t numOutputs = 0;
    int32_t lastInput = 0;
    uint64_t timeStamp = 0;
    uint32_t fromDeviceSize = 0;
    uint8_t fromDeviceFirst = 0;
    uint32_t toDeviceRoom = 0;
};

// Writes output c + 1 on every frame of channel c, three private bytes and
// a gain of its own.
class RecordingAudioClient : public WindowsAudioClient::Client
{
public:
    static constexpr uint32_t kGain = 0x12345678;

    void onAudioBuffer(uint32_t numFrames, uint32_t numInputs, const int32_t* inputs, uint32_t numOutputs,
                       int32_t* outputs, uint64_t timeStamp, const WindowsAudioClient::PrivateArea& fromDevice,
                       const WindowsAudioClient::PrivateArea& toDevice, uint32_t& gain) override
    {
        BufferCall call{numFrames, numInputs, numOutputs, 0, timeStamp, *fromDevice.size, fromDevice.data[0],
                        *toDevice.size};
        if (numFrames > 0 && numInputs > 0)
            call.lastInput = inputs[numFrames * numInputs - 1];
        EXPECT_EQ(gain, 0x7FFFFFFFu);
        for (uint32_t f = 0; f < numFrames; ++f)
            for (uint32_t c = 0; c < numOutputs; ++c)
                outputs[f * numOutputs + c] = static_cast<int32_t>(c + 1);
        std::memcpy(toDevice.data, "abc", 3);
        *toDevice.size = 3;
        gain = kGain;
        std::lock_guard lock(mutex);
        calls.push_back(call);
    }

    void onRearmFailed(uint32_t bufferIndex, uint32_t error) noexcept override
    {
        std::lock_guard lock(mutex);
        rearmFailures.emplace_back(bufferIndex, error);
    }

    std::vector<BufferCall> seen() const
    {
        std::lock_guard lock(mutex);
        return calls;
    }

    std::vector<std::pair<uint32_t, uint32_t>> failedRearms() const
    {
        std::lock_guard lock(mutex);
        return rearmFailures;
    }

private:
    mutable std::mutex mutex;
    std::vector<BufferCall> calls;
    std::vector<std::pair<uint32_t, uint32_t>> rearmFailures;
};

driver_interface::AudioStartRecord startOf(const std::vector<uint8_t>& input)
{
    driver_interface::AudioStartRecord record{};
    EXPECT_EQ(input.size(), sizeof(record));
    std::memcpy(&record, input.data(), std::min(input.size(), sizeof(record)));
    return record;
}

class AudioClientTest : public ScriptedUnitFixture
{
protected:
    void SetUp() override
    {
        ScriptedUnitFixture::SetUp();
        client = std::make_unique<WindowsAudioClient>(open("audio"));
        client->setClient(&recorder);
    }
    void TearDown() override { client.reset(); }

    void openClient()
    {
        ASSERT_TRUE(client->openForStreaming());
        ASSERT_TRUE(driver().waitForParked(driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, 60));
        ASSERT_TRUE(driver().waitForParked(driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, 60));
    }

    // Whether the buffer's arm is waiting at the driver again; the arm is
    // ended (unfilled) so that nothing is left presented.
    bool rearmed(uint8_t index, std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        auto arm = driver().takeParked(driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, index, timeout);
        if (!arm)
            return false;
        ScriptedDriver::completeWithRecord(arm, driver_interface::CompletionRecord::Failed, 0);
        return true;
    }

    // Buffers are handled on the audio thread, which the first start makes.
    void startClient()
    {
        driver().answerLater(driver_interface::IOCTL_LQ_AUDIO_STOP, 0);
        ASSERT_TRUE(client->startStreaming(32));
    }

    // The driver's side of one buffer: header, input, private data, then
    // the arm's completion.
    void fillBuffer(uint8_t index, uint16_t frames, uint16_t inputs, uint16_t outputs, uint32_t status = 0)
    {
        auto arm = driver().takeParked(driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, index);
        ASSERT_TRUE(arm) << int(index);
        driver_interface::DriverAudioBuffer& buffer = *driver().audioBuffers().at(index);
        buffer.timeStamp = 1000 + index;
        buffer.numFrames = frames;
        buffer.numInputs = inputs;
        buffer.numOutputs = outputs;
        for (uint32_t i = 0; i < uint32_t{frames} * inputs; ++i)
            buffer.input[i] = static_cast<int32_t>(i * 7);
        buffer.fromDeviceSize = 5;
        buffer.fromDevice[0] = 0xEC;
        buffer.toDeviceSize = 2048;
        buffer.ready = 0;
        ScriptedDriver::completeWithRecord(arm, status, 0);
    }

    RecordingAudioClient recorder;
    std::unique_ptr<WindowsAudioClient> client;
};

TEST_F(AudioClientTest, OpenCreatesAndArmsSixtyBuffersOnce)
{
    LogCapture log;
    openClient();
    EXPECT_TRUE(client->isOpen());
    EXPECT_EQ(client->getNumBuffers(), 60u);
    const auto arms = driver().inputsOf(driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK);
    ASSERT_EQ(arms.size(), 60u);
    for (size_t i = 0; i < arms.size(); ++i)
        EXPECT_EQ(arms[i], std::vector<uint8_t>{static_cast<uint8_t>(i)});
    // Each buffer starts zeroed with unity gains.
    const driver_interface::DriverAudioBuffer& first = *driver().audioBuffers().at(0);
    EXPECT_EQ(first.outputGains[11], driver_interface::kDriverAudioUnityGain);
    EXPECT_EQ(first.input[0], 0);

    EXPECT_FALSE(client->openForStreaming());
    EXPECT_TRUE(log.has("error Already started"));
    EXPECT_TRUE(client->isOpen());
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER), 60u);
}

TEST_F(AudioClientTest, OpenWithoutAClientFails)
{
    LogCapture log;
    client->setClient(nullptr);
    EXPECT_FALSE(client->openForStreaming());
    EXPECT_TRUE(log.has("error Client is not set"));
    EXPECT_FALSE(client->isOpen());
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER), 0u);
}

TEST_F(AudioClientTest, ARefusedArmEndsTheOpenAndALaterOpenGoesOnFromThere)
{
    LogCapture log;
    driver().refuse(driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, [](size_t nth, auto) { return nth == 7; });
    EXPECT_FALSE(client->openForStreaming());
    EXPECT_FALSE(client->isOpen());
    EXPECT_TRUE(log.has("error Failed to arm callback 7 when opening for streaming"));
    EXPECT_TRUE(log.has("error Failed to arm audio callback with index 7. GetLastError(): "));
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER), 8u);
    EXPECT_TRUE(driver().waitForParked(driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, 7));

    // The driver keeps buffers 0..7; the next open arms 7 and adds 8..59.
    ASSERT_TRUE(client->openForStreaming());
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER), 60u);
    EXPECT_TRUE(driver().waitForParked(driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, 60));
    const auto arms = driver().inputsOf(driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK);
    EXPECT_EQ(std::count(arms.begin(), arms.end(), std::vector<uint8_t>{7}), 2);
    EXPECT_EQ(std::count(arms.begin(), arms.end(), std::vector<uint8_t>{3}), 1);
}

TEST_F(AudioClientTest, ARefusedCreateEndsTheOpen)
{
    LogCapture log;
    driver().refuse(driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, [](size_t nth, auto) { return nth == 2; });
    EXPECT_FALSE(client->openForStreaming());
    EXPECT_FALSE(client->isOpen());
    EXPECT_TRUE(log.has("error Failed to create audio buffer "));
    EXPECT_EQ(client->getNumBuffers(), 2u);
}

TEST_F(AudioClientTest, AFilledBufferGoesToTheClientAndIsArmedAgain)
{
    openClient();
    startClient();
    fillBuffer(4, 32, 20, 8);
    ASSERT_TRUE(waitUntil([&] { return recorder.seen().size() == 1; }));
    const BufferCall call = recorder.seen().at(0);
    EXPECT_EQ(call.numFrames, 32u);
    EXPECT_EQ(call.numInputs, 20u);
    EXPECT_EQ(call.numOutputs, 8u);
    EXPECT_EQ(call.lastInput, static_cast<int32_t>((32 * 20 - 1) * 7));
    EXPECT_EQ(call.timeStamp, 1004u);
    EXPECT_EQ(call.fromDeviceSize, 5u);
    EXPECT_EQ(call.fromDeviceFirst, 0xEC);
    EXPECT_EQ(call.toDeviceRoom, 2048u);

    // Armed again after the client's output is in place and marked ready.
    ASSERT_TRUE(rearmed(4));
    const driver_interface::DriverAudioBuffer& buffer = *driver().audioBuffers().at(4);
    EXPECT_EQ(buffer.ready, 1);
    EXPECT_EQ(buffer.output[31 * 8 + 7], 8);
    EXPECT_EQ(buffer.toDeviceSize, 3u);
    EXPECT_EQ(std::memcmp(buffer.toDevice, "abc", 3), 0);
    EXPECT_EQ(static_cast<uint32_t>(buffer.outputGains[0]), RecordingAudioClient::kGain);
    EXPECT_EQ(static_cast<uint32_t>(buffer.outputGains[1]), RecordingAudioClient::kGain);
    EXPECT_EQ(buffer.outputGains[2], driver_interface::kDriverAudioUnityGain);
}

TEST_F(AudioClientTest, AnEmptyBufferIsHandedOnAndAFailedOneIsNotArmedAgain)
{
    openClient();
    startClient();
    fillBuffer(0, 0, 20, 8);
    ASSERT_TRUE(waitUntil([&] { return recorder.seen().size() == 1; }));
    EXPECT_EQ(recorder.seen().at(0).numFrames, 0u);
    EXPECT_TRUE(rearmed(0));

    fillBuffer(1, 32, 20, 8, 1);
    EXPECT_FALSE(rearmed(1, std::chrono::milliseconds(200)));
    EXPECT_EQ(recorder.seen().size(), 1u);
}

TEST_F(AudioClientTest, ARefusedRearmGoesToTheClientAndTheAudioThreadLogsNothing)
{
    openClient();
    startClient();
    LogCapture log;
    // The 61st arm is the first re-arm.
    driver().refuse(driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, [](size_t nth, auto) { return nth == 60; });
    fillBuffer(4, 32, 20, 8);
    ASSERT_TRUE(waitUntil([&] { return recorder.failedRearms().size() == 1; }));
    EXPECT_EQ(recorder.failedRearms().at(0).first, 4u);
    EXPECT_EQ(recorder.failedRearms().at(0).second, 31u) << "the refusal's error";
    EXPECT_FALSE(log.has("Failed to arm")) << "logging is the client's, through its realtime logger";
    EXPECT_FALSE(rearmed(4, std::chrono::milliseconds(200)));

    // The next buffer is armed again as before.
    fillBuffer(5, 32, 20, 8);
    EXPECT_TRUE(rearmed(5));
    EXPECT_EQ(recorder.failedRearms().size(), 1u);
}

TEST_F(AudioClientTest, TheFirstStartNamesTheAudioThreadAndLaterStartsDoNot)
{
    LogCapture log;
    openClient();
    driver().answerLater(driver_interface::IOCTL_LQ_AUDIO_STOP, 0);
    ASSERT_TRUE(client->startStreaming(256));
    EXPECT_TRUE(client->isRunning());
    EXPECT_TRUE(log.has("debug Audio thread started"));
    client->stopStreaming();
    EXPECT_FALSE(client->isRunning());
    ASSERT_TRUE(client->startStreaming(256));

    const auto starts = driver().inputsOf(driver_interface::IOCTL_LQ_AUDIO_START);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(startOf(starts[0]).bufferFrames, 256u);
    EXPECT_NE(startOf(starts[0]).audioThreadId, 0u);
    EXPECT_EQ(startOf(starts[1]).bufferFrames, 256u);
    EXPECT_EQ(startOf(starts[1]).audioThreadId, 0u);
    EXPECT_EQ(log.count("Not sure if audio was stopped"), 0);
}

TEST_F(AudioClientTest, AStopThatIsNeverConfirmedReturnsAfterOneSecond)
{
    LogCapture log;
    openClient();
    ASSERT_TRUE(client->startStreaming(64));
    const auto started = std::chrono::steady_clock::now();
    client->stopStreaming();
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(990));
    EXPECT_LT(waited, std::chrono::milliseconds(3000));
    EXPECT_TRUE(log.has("warning Not sure if audio was stopped"));
    EXPECT_FALSE(client->isRunning());
}

TEST_F(AudioClientTest, AStartAfterAFailedStopStopsTheClientFirst)
{
    LogCapture log;
    openClient();
    ASSERT_TRUE(client->startStreaming(128));

    driver().answerLater(driver_interface::IOCTL_LQ_AUDIO_STOP, 1);
    client->stopStreaming();
    EXPECT_TRUE(log.has("error Audio stop failed with status 1"));
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_AUDIO_STOP), 1u);

    // Still failing: the client is not added to the driver a second time.
    EXPECT_FALSE(client->startStreaming(128));
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_AUDIO_STOP), 2u);
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_AUDIO_START), 1u);

    driver().answerLater(driver_interface::IOCTL_LQ_AUDIO_STOP, 0);
    ASSERT_TRUE(client->startStreaming(128));
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_AUDIO_STOP), 3u);
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_AUDIO_START), 2u);

    // After a good stop a start sends no stop of its own.
    client->stopStreaming();
    ASSERT_TRUE(client->startStreaming(128));
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_AUDIO_STOP), 4u);
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_AUDIO_START), 3u);
}

TEST_F(AudioClientTest, ARefusedStartOrStopIsLogged)
{
    LogCapture log;
    openClient();
    driver().refuse(driver_interface::IOCTL_LQ_AUDIO_START);
    EXPECT_FALSE(client->startStreaming(100));
    EXPECT_TRUE(log.has("error DeviceIoControl failed when starting audio with buffer size 100. "));
    EXPECT_FALSE(client->isRunning());

    driver().refuse(driver_interface::IOCTL_LQ_AUDIO_STOP);
    client->stopStreaming();
    EXPECT_TRUE(log.has("error DeviceIoControl failed when stopping audio. last error 31 "));
}

TEST_F(AudioClientTest, ReadsStatisticsAndBigEndianFirmwareCounters)
{
    LogCapture log;
    std::vector<uint8_t> counters(24, 0);
    counters[3] = 5;                          // 00 00 00 05
    counters[20] = 0x01, counters[23] = 0x02;  // 01 00 00 02
    driver().setAnswer(driver_interface::IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS, counters);
    const auto errors = client->getFirmwareUsbErrors();
    ASSERT_TRUE(errors);
    EXPECT_EQ(errors->counters[0], 5u);
    EXPECT_EQ(errors->counters[5], 0x01000002u);

    std::vector<uint8_t> statistics(80, 0);
    statistics[0] = 9;
    statistics[16] = 4;
    driver().setAnswer(driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS, statistics);
    const auto record = client->getAudioStatistics();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->missedBuffers, 9u);
    EXPECT_EQ(record->outputStarvedCount, 4u);

    driver().refuse(driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS);
    driver().refuse(driver_interface::IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS);
    EXPECT_FALSE(client->getAudioStatistics());
    EXPECT_FALSE(client->getFirmwareUsbErrors());
    EXPECT_TRUE(log.has("error DeviceIoControl failed when trying to get statistics. "));
    EXPECT_TRUE(log.has("error DeviceIoControl failed when trying to get firmware usb errors. "));
}

TEST_F(AudioClientTest, AStatisticsReadThatKeepsFailingIsLoggedWhenItStartsAndWhenItEnds)
{
    // The audio watchdog reads the statistics twice a second.
    LogCapture log;
    driver().refuse(driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS);
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_FALSE(client->getAudioStatistics());
    EXPECT_EQ(log.count("error Call failed: IOCTL_LQ_AUDIO_GET_STATISTICS"), 1);
    EXPECT_EQ(log.count("error DeviceIoControl failed when trying to get statistics. "), 1);

    driver().stopRefusing(driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS);
    driver().setAnswer(driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS, std::vector<uint8_t>(80, 0));
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_TRUE(client->getAudioStatistics());
    EXPECT_EQ(log.count("info IOCTL_LQ_AUDIO_GET_STATISTICS works again"), 1);

    // A new run of failures is logged again, once.
    driver().refuse(driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS);
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_FALSE(client->getAudioStatistics());
    EXPECT_EQ(log.count("error Call failed: IOCTL_LQ_AUDIO_GET_STATISTICS"), 2);
    EXPECT_EQ(log.count("error DeviceIoControl failed when trying to get statistics. "), 2);
}

TEST_F(AudioClientTest, DestroyingARunningClientStopsItsAudio)
{
    openClient();
    driver().answerLater(driver_interface::IOCTL_LQ_AUDIO_STOP, 0);
    ASSERT_TRUE(client->startStreaming(32));
    client.reset();
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_AUDIO_STOP), 1u);
}
} // namespace
} // namespace linqora::engine_device
