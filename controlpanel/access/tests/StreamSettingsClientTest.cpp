// The settings client and the unit access's settings-side requests against
// the scripted driver: what goes out, and every way an answer can come back.

#include "controlpanel/access/KmdfDevice.h"
#include "controlpanel/access/StreamSettingsClient.h"

#include "drivers/IoctlCodes.h"
#include "engine/device/tests/DeviceTestSupport.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>

namespace linqora::controlpanel_access::testing
{
namespace
{
namespace di = linqora::driver_interface;
using engine_device::testing::LogCapture;
using engine_device::testing::ScriptedDriver;

// A depth answer as the driver gives it: four bytes in the machine's own byte order.
std::vector<uint8_t> word(uint32_t value)
{
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// Fills up to the 8 places of a map with 0xFF, the mark of an empty place, so map({0xA0, 0xA1}) is
// two channels and six empty places.
std::vector<uint8_t> map(std::initializer_list<uint8_t> codes)
{
    std::vector<uint8_t> bytes(codes);
    bytes.resize(8, 0xFF);
    return bytes;
}

// A wrong size is reported as a failure but does not stop the test. The copy is limited to the
// shorter of the two lengths, so a short input leaves zeros and nothing is read past its end.
di::StreamSettingsRecord decode(const std::vector<uint8_t>& input)
{
    di::StreamSettingsRecord record{};
    EXPECT_EQ(input.size(), sizeof(record));
    std::memcpy(&record, input.data(), std::min(input.size(), sizeof(record)));
    return record;
}

// Every test starts from a driver that answers the four configuration reads with two channels each
// way, 24 bits in and 16 out. A test then changes only the answer it is about. The write has no
// answer here, so each test that writes scripts its own.
class StreamSettingsClientTest : public engine_device::testing::ScriptedUnitFixture
{
protected:
    void SetUp() override
    {
        ScriptedUnitFixture::SetUp();
        driver().setAnswer(di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_CHANNEL_MAP, map({0xA0, 0xA1}));
        driver().setAnswer(di::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_CHANNEL_MAP, map({0x20, 0x21}));
        driver().setAnswer(di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_BIT_DEPTH, word(24));
        driver().setAnswer(di::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_BIT_DEPTH, word(16));
    }

    // Each client gets its own newly opened handle. Without hooks it measures the reply wait on
    // the steady clock.
    std::unique_ptr<StreamSettingsClient> makeClient(StreamSettingsClient::Hooks hooks = {})
    {
        return std::make_unique<StreamSettingsClient>(open("settings"), std::move(hooks));
    }

    // One channel each way, all other places empty. The depths are indices, not bits:
    // twoChannels(1, 0) means 24 bits in and 16 out.
    static StreamSettingsIndices twoChannels(uint32_t inputIndex, uint32_t outputIndex)
    {
        StreamSettingsIndices settings;
        settings.inputMap.fill(0xFF);
        settings.outputMap.fill(0xFF);
        settings.inputMap[0] = 0xA0;
        settings.outputMap[0] = 0x20;
        settings.inputBitDepthIndex = inputIndex;
        settings.outputBitDepthIndex = outputIndex;
        return settings;
    }
};
} // namespace

TEST(StreamSettingsBitDepths, IndicesBothWays)
{
    EXPECT_EQ(bitDepthToIndex(16), 0u);
    EXPECT_EQ(bitDepthToIndex(24), 1u);
    EXPECT_EQ(bitDepthToIndex(32), 2u);
    // Values below, between and above the known depths: none is rounded to a neighbour, and the
    // message names the value.
    for (const int bits : {0, 8, 20, 33})
    {
        try
        {
            bitDepthToIndex(bits);
            ADD_FAILURE() << bits;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(std::string(error.what()), "Unknown bit depth: " + std::to_string(bits));
        }
    }
    EXPECT_EQ(toRequestBitDepths(0), 16u);
    EXPECT_EQ(toRequestBitDepths(1), 24u);
    EXPECT_EQ(toRequestBitDepths(2), 32u);
}

TEST_F(StreamSettingsClientTest, ReadsMapsAndDepths)
{
    auto client = makeClient();
    const auto settings = client->getStreamSettings();
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(std::vector<uint8_t>(settings->inputMap.begin(), settings->inputMap.end()), map({0xA0, 0xA1}));
    EXPECT_EQ(std::vector<uint8_t>(settings->outputMap.begin(), settings->outputMap.end()), map({0x20, 0x21}));
    // The driver's 24 and 16 bits come back as the indices 1 and 0.
    EXPECT_EQ(settings->inputBitDepthIndex, 1u);
    EXPECT_EQ(settings->outputBitDepthIndex, 0u);
}

TEST_F(StreamSettingsClientTest, AnUnreadableOutputMapGivesNothingAfterAllFourRequests)
{
    driver().refuse(di::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_CHANNEL_MAP);
    auto client = makeClient();
    LogCapture log;
    EXPECT_FALSE(client->getStreamSettings().has_value());
    // The refused request is the output map, yet the others are still made, and a count of 1 also
    // shows that the refused one is not tried again.
    for (const uint32_t code : {di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_CHANNEL_MAP,
                                di::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_CHANNEL_MAP,
                                di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_BIT_DEPTH,
                                di::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_BIT_DEPTH})
        EXPECT_EQ(driver().requestCount(code), 1u) << std::hex << code;
    EXPECT_TRUE(log.has("error DeviceIoControl failed with error")) << log.text();
}

TEST_F(StreamSettingsClientTest, AnUnknownDepthThrowsFromTheReadAndTheUnitAccessCatchesIt)
{
    // The request itself succeeds; it is the conversion of 20 to an index that throws.
    driver().setAnswer(di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_BIT_DEPTH, word(20));
    auto client = makeClient();
    EXPECT_THROW(client->getStreamSettings(), std::runtime_error);

    // The client moves into the unit access, which owns it from here on; the local pointer is null
    // afterwards.
    KmdfDevice device(open("properties", false), std::move(client));
    LogCapture log;
    // The maps are read together with the depths, so one unknown depth costs the maps as well.
    // Here the exception ends as a log line and an empty result.
    EXPECT_FALSE(device.getChannelMaps().has_value());
    EXPECT_TRUE(log.has("error Could not read channel maps: Unknown bit depth: 20")) << log.text();
    EXPECT_EQ(device.getInputBitDepth(), 20u); // the depth itself still reads
}

TEST_F(StreamSettingsClientTest, AWriteSendsDepthsInBitsAndGivesTheDriversAnswer)
{
    auto client = makeClient();
    const struct
    {
        uint32_t status;
        bool result;
    } answers[] = {{0, true}, {1, false}};
    // Both rounds use the same client, and the successful one comes first. If its flags were not
    // cleared, the second write would give true although the driver answered 1.
    for (const auto& answer : answers)
    {
        // The request is first left pending and then completed with this status, so the answer
        // takes the way over the completion port. Status 0 means taken.
        driver().answerLater(di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, answer.status);
        LogCapture log;
        EXPECT_EQ(client->setStreamSettings(twoChannels(1, 0)), answer.result) << answer.status;
        EXPECT_FALSE(log.has("Did not receive audio stream settings callback"));
    }
    // The indices are swapped against the earlier writes, so a mix-up of input and output depth
    // would show in the third record.
    EXPECT_FALSE(client->setStreamSettings(twoChannels(0, 1))); // still answered with 1
    const auto inputs = driver().inputsOf(di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS);
    ASSERT_EQ(inputs.size(), 3u);
    const auto first = decode(inputs[0]);
    // The index 1 goes out as 24 bits and the index 0 as 16: the driver is sent bits, never
    // indices.
    EXPECT_EQ(first.inputBitDepth, 24u);
    EXPECT_EQ(first.outputBitDepth, 16u);
    EXPECT_EQ(first.inputChannelMap[0], 0xA0);
    EXPECT_EQ(first.inputChannelMap[1], 0xFF);
    EXPECT_EQ(first.outputChannelMap[0], 0x20);
    const auto third = decode(inputs[2]);
    EXPECT_EQ(third.inputBitDepth, 16u);
    EXPECT_EQ(third.outputBitDepth, 24u);
}

TEST_F(StreamSettingsClientTest, NoAnswerWithinThreeSecondsOfItsClock)
{
    foundation::testing::ManualClock clock;
    auto client = makeClient({clock.hook()});
    // The waiting write sleeps on a condition variable and cannot notice that an injected clock
    // has moved, so every advance has to wake it.
    clock.onAdvance([&] { client->wakeReplyWait(); });
    LogCapture log;
    // The write blocks until its answer or its deadline, so it runs on another thread while this
    // one moves the clock.
    auto result = std::async(std::launch::async, [&] { return client->setStreamSettings(twoChannels(1, 1)); });
    ASSERT_TRUE(driver().waitForParked(di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, 1));
    // The wait has begun once it has read its deadline off the clock.
    ASSERT_TRUE(testsupport::waitFor([&] { return clock.readCount() >= 1; }, std::chrono::seconds(5),
                                     std::chrono::milliseconds(1)));
    // The deadline is 3000 ms after the first reading. At 2999 the write must still be waiting,
    // and one more millisecond ends it.
    clock.advance(2999);
    // This wait is in real time: it gives a write that ends too early the chance to show itself.
    EXPECT_EQ(result.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    clock.advance(1);
    ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(result.get());
    EXPECT_EQ(log.count("error Did not receive audio stream settings callback"), 1);

    // The late answer finds its record and only sets the flags.
    auto late = driver().takeParked(di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS);
    ASSERT_NE(late, nullptr);
    ScriptedDriver::completeWithRecord(late, 0);
    // Before or after it is served, it is not the answer of the next write.
    driver().answerLater(di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, 1);
    // The late answer says 0 and this write's own says 1. Were the late one taken for this write's
    // answer, the result would be true.
    EXPECT_FALSE(client->setStreamSettings(twoChannels(1, 1)));
    client.reset();
}

TEST_F(StreamSettingsClientTest, AnAnswerGivenAtOnceNeedsNoWait)
{
    foundation::testing::ManualClock clock; // never moves: a wait would not end
    auto client = makeClient({clock.hook()});
    clock.onAdvance([&] { client->wakeReplyWait(); });
    LogCapture log;
    driver().refuse(di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS);
    EXPECT_FALSE(client->setStreamSettings(twoChannels(1, 1)));
    EXPECT_TRUE(log.has("error Failed to set audio stream setting. GetLastError(): ")) << log.text();
    // The wait reads the clock to set its deadline, so a count of 0 proves that no wait began.
    EXPECT_EQ(clock.readCount(), 0);

    driver().stopRefusing(di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS);
    // A complete answer record of 16 bytes with the status at its start: 1 is a refusal, all zeros
    // is success. Set as a plain answer, it is given within the call itself.
    std::vector<uint8_t> failed(16, 0);
    failed[0] = 1;
    driver().setAnswer(di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, failed);
    EXPECT_FALSE(client->setStreamSettings(twoChannels(1, 1)));
    driver().setAnswer(di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, std::vector<uint8_t>(16, 0));
    EXPECT_TRUE(client->setStreamSettings(twoChannels(1, 1)));
    EXPECT_EQ(clock.readCount(), 0);
    EXPECT_FALSE(log.has("Did not receive"));
    // Only the refused call logs this line. The record with status 1 also gives false, but there
    // the call itself succeeded.
    EXPECT_EQ(log.count("Failed to set audio stream setting"), 1);
}

TEST_F(StreamSettingsClientTest, UnitAccessWritesMapsOfEightPlaces)
{
    KmdfDevice device(open("properties", false), makeClient());
    driver().answerLater(di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, 0);
    LogCapture log;
    controlpanel_model::StreamSettings nine{std::vector<uint8_t>(9, 0x80), {0x20, 0x21}, 24, 16};
    EXPECT_FALSE(device.setStreamSettings(nine));
    EXPECT_TRUE(log.has("error 9 is too many input channels. Max is 8"));
    // The count is checked before anything is sent, so the driver sees no request at all.
    EXPECT_EQ(driver().requestCount(di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS), 0u);

    const std::vector<uint8_t> eight{0xA0, 0xA1, 0x80, 0x81, 0x82, 0x83, 0x84, 0x85};
    EXPECT_TRUE(device.setStreamSettings({eight, {0x20, 0x21}, 24, 16}));
    // The refused nine channels left no entry, so the first recorded input is the write of eight.
    const auto sent = decode(driver().inputsOf(di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS).at(0));
    EXPECT_EQ(std::vector<uint8_t>(sent.inputChannelMap, sent.inputChannelMap + 8), eight);
    // The two output channels are filled up with 0xFF to the full 8 places.
    EXPECT_EQ(std::vector<uint8_t>(sent.outputChannelMap, sent.outputChannelMap + 8), map({0x20, 0x21}));

    // An unknown depth leaves the unit access as an exception on a write, whereas on reading the
    // maps it is caught and logged. Callers that write must be ready for it.
    EXPECT_THROW(device.setStreamSettings({eight, {}, 20, 16}), std::runtime_error);

    driver().answerLater(di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, 1);
    // An empty output map is allowed; the false comes from the driver's status 1.
    EXPECT_FALSE(device.setStreamSettings({eight, {}, 24, 16}));
    EXPECT_TRUE(log.has("error Could not write new config."));
}
TEST_F(StreamSettingsClientTest, AFailedInputLevelReadStillReadsTheOutputs)
{
    std::vector<uint8_t> inputs(168, 0);
    std::vector<uint8_t> outputs(48, 0);
    const uint32_t level = 1u << 30;
    std::memcpy(inputs.data(), &level, 4);
    // The output level goes to byte 4, which is channel 1, and the input level to byte 0, channel
    // 0. The different places would show one list read as the other.
    std::memcpy(outputs.data() + 4, &level, 4);
    driver().setAnswer(di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS, inputs);
    driver().setAnswer(di::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_LEVELS, outputs);
    KmdfDevice device(open("properties", false), makeClient());
    auto levels = device.getLevels();
    EXPECT_EQ(levels.inputs[0], 1 << 30);
    EXPECT_EQ(levels.outputs[1], 1 << 30);

    driver().refuse(di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS);
    LogCapture log;
    levels = device.getLevels();
    // After a failed read the inputs are zero, not the values of the read before.
    EXPECT_TRUE(std::all_of(levels.inputs.begin(), levels.inputs.end(), [](int32_t v) { return v == 0; }));
    EXPECT_EQ(levels.outputs[1], 1 << 30);
    EXPECT_EQ(driver().requestCount(di::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_LEVELS), 2u);
    EXPECT_TRUE(log.has("error DeviceIoControl failed when getting input levels. ")) << log.text();

    // The meters read every 10 ms: a read that keeps failing says so once,
    // and once when it works again.
    for (int tick = 0; tick < 5; ++tick)
        device.getLevels();
    // Six reads have failed by now, the one above and five here, and together they left one line
    // of each kind.
    EXPECT_EQ(log.count("error DeviceIoControl failed when getting input levels. "), 1) << log.text();
    EXPECT_EQ(log.count("error Call failed: IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS"), 1) << log.text();
    driver().stopRefusing(di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS);
    levels = device.getLevels();
    EXPECT_EQ(levels.inputs[0], 1 << 30);
    device.getLevels();
    // Two reads have succeeded since, and only the first of them reports the recovery.
    EXPECT_EQ(log.count("info IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS works again"), 1) << log.text();
}
TEST_F(StreamSettingsClientTest, AUnitReadThatTheDriverNeverAnswersEndsWithinItsBound)
{
    // The properties handle is a plain one: its calls wait for their answer,
    // within the client layer's bound (shortened here).
    using namespace std::chrono_literals;
    // The bound applies to all synchronous calls of the process, not just to this device, so the
    // previous value is kept and put back at the end for the tests that follow.
    const auto previous = win32io::setSynchronousCallTimeout(200ms);
    KmdfDevice device(open("properties", false), makeClient());
    LogCapture log;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(device.getName().has_value()); // the driver parks the read
    // The 2 s on top of the bound are slack for a busy machine; the point is that the call ends at
    // all.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 200ms + 2s);
    EXPECT_TRUE(log.has("error DeviceIoControl failed when getting device name. ")) << log.text();
    win32io::setSynchronousCallTimeout(previous);
}
} // namespace linqora::controlpanel_access::testing
