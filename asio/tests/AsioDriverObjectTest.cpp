// The driver object in this process on linqora-driverd's simulated Pembrak
// (outputs looped back to the inputs): the answers of every call, the
// buffer switch as the host sees it, the reset requests of a changed buffer
// size and of the unit going and coming, and what the last release leaves.

#include "asio/LinqoraAsioDriver.h"

#include "platform/asio/DriverModule.h"

#include "foundation/GlobalPreferences.h"
#include "foundation/testing/LogCapture.h"
#include "foundation/testing/ManualClock.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/WaitFor.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

namespace linqora::asio::testing
{
namespace
{
namespace fs = std::filesystem;
using namespace asiocom;
using engine_device::WindowsDeviceDiscovery;

// Runs a LinqoraAsioDriver inside the test process while linqora-driverd, a child process, plays
// the units. The fixture starts that process and hands the driver a fixed callback table; the
// callbacks find the current test's record through a global pointer, note half, position and
// flags, and raise a counter last. A test waits on that counter, then compares the noted entries
// with the expected sequence. Calls go init, createBuffers, start, stop, disposeBuffers, and the
// record's output pointers are cleared before the buffers they point into are disposed of.
constexpr int kPembrak = 33;
// Formatted with {:x} for the host process, so its command line and the attach and detach commands
// read a510 and a511.
constexpr uint64_t kUnit = 0xA510;
constexpr uint64_t kOtherUnit = 0xA511;
// Must not be zero: the loopback check tells a looped sample from silence by this value on input 0
// against 0 on input 1.
constexpr int32_t kMark = 0x01000000;

// What the host's callbacks saw. They run on the audio thread and touch
// only this preallocated record.
struct HostRecord
{
    // Bounds the three arrays below. Later switches are still counted but leave no entry, so code
    // that walks the arrays up to the counter has to clamp it to this.
    static constexpr int kMaxSwitches = 4096;
    // The answer to kAsioSupportsTimeInfo. A test that wants the plain bufferSwitch clears it
    // before it creates the driver, so that whenever the driver asks, the answer is the same.
    bool supportsTimeInfo = true;
    std::atomic<int> resetRequests{0};
    std::atomic<int> latencyChanges{0};
    std::atomic<int> rateChanges{0};
    // Counts over the whole test, not per start. It also publishes the arrays: an entry is written
    // first and the counter stored after it, so a thread that reads n here sees the entries below
    // n complete.
    std::atomic<int> switches{0};
    std::array<int32_t, kMaxSwitches> halves{};
    std::array<uint64_t, kMaxSwitches> positions{};
    std::array<uint32_t, kMaxSwitches> flags{};
    // The host's output halves of channel 0, filled with kMark at each switch.
    int32_t* outputHalves[2]{};
    // Samples per half, the number recordSwitch writes through outputHalves. It has to match the
    // size the buffers were created with, and is set before start.
    int bufferSize = 0;
};

// The callback signatures have no context argument, so the record is reached through this pointer.
// It is valid from SetUp to TearDown, and a driver local to the test body is destroyed before
// TearDown clears it.
HostRecord* host = nullptr;

// The common path of both switch callbacks. It relies on one caller at a time: the counter is
// loaded here and stored at the end rather than incremented atomically, so two overlapping
// switches would share one entry.
void recordSwitch(int32_t half, uint64_t position, uint32_t flags)
{
    const int n = host->switches.load();
    if (n < HostRecord::kMaxSwitches)
    {
        host->halves[static_cast<size_t>(n)] = half;
        host->positions[static_cast<size_t>(n)] = position;
        host->flags[static_cast<size_t>(n)] = flags;
    }
    // A null pointer means that no output is to be written, and the switch is still counted. The
    // mask keeps the index at 0 or 1; with size 128, half 1 fills the 128 samples of
    // outputHalves[1].
    if (int32_t* out = host->outputHalves[half & 1])
        for (int i = 0; i < host->bufferSize; ++i)
            out[i] = kMark;
    // Stored last, after the entry and the output samples, and also when the arrays are full, so a
    // wait for a higher count still ends.
    host->switches.store(n + 1);
}

// Records position 0 and flags 0, since this callback is given neither. Zero flags are how a test
// recognises that the driver took this path and not bufferSwitchTimeInfo.
void bufferSwitch(int32_t half, ASIOBool)
{
    recordSwitch(half, 0, 0);
}

ASIOTime* bufferSwitchTimeInfo(ASIOTime* time, int32_t half, ASIOBool)
{
    // The position comes as two 32-bit words. The high one is widened before the shift, because
    // shifting a 32-bit value by 32 is undefined; hi 1 and lo 128 give 4294967424.
    const auto& position = time->timeInfo.samplePosition;
    recordSwitch(half, (uint64_t(position.hi) << 32) | position.lo, time->timeInfo.flags);
    return time;
}

void sampleRateDidChange(ASIOSampleRate)
{
    ++host->rateChanges;
}

// Reset and latency messages are counted and acknowledged with 1. Any selector without a case gets
// 0, which tells the driver that this host does not handle it.
int32_t asioMessage(int32_t selector, int32_t, void*, double*)
{
    switch (selector)
    {
    case kAsioSupportsTimeInfo: return host->supportsTimeInfo ? 1 : 0;
    case kAsioResetRequest: ++host->resetRequests; return 1;
    case kAsioLatenciesChanged: ++host->latencyChanges; return 1;
    default: return 0;
    }
}

// The initialisers go by position, so their order must be that of the fields of ASIOCallbacks. The
// table has static lifetime and so outlasts each driver object that was given its address.
ASIOCallbacks callbacks{&bufferSwitch, &sampleRateDidChange, &asioMessage, &bufferSwitchTimeInfo};

// A driver object as the factory makes it, with one reference.
struct DriverRef
{
    // A product type of 0 counts as not chosen and becomes kPembrak, so a test can set just the
    // option it is about, such as openClient or controlPanelPath.
    explicit DriverRef(LinqoraAsioDriver::Options options = {})
    {
        if (options.productType == 0)
            options.productType = kPembrak;
        driver = new LinqoraAsioDriver(nullptr, std::move(options));
        driver->AddRef();
    }
    // The pointer is null when a test has already released the object by hand; without the check
    // that reference would be given back twice.
    ~DriverRef()
    {
        if (driver != nullptr)
            driver->Release();
    }
    // A copy would hold the same pointer without a reference of its own, and both destructors
    // would release it.
    DriverRef(const DriverRef&) = delete;
    DriverRef& operator=(const DriverRef&) = delete;
    LinqoraAsioDriver* operator->() const { return driver; }

    LinqoraAsioDriver* driver = nullptr;
};

class AsioDriverObject : public ::testing::Test
{
protected:
    void SetUp() override { host = &record; }

    // The test body's driver objects are gone by now, so the host process is stopped after its
    // clients. An exit code other than 0 fails the test and prints the process's output. A test
    // that started no host leaves driverHost null.
    void TearDown() override
    {
        host = nullptr;
        if (driverHost)
        {
            driverHost->signal(SIGTERM);
            EXPECT_EQ(driverHost->waitForExit(), 0) << driverHost->output();
        }
    }

    // Returns only once the process reports that it is serving, so a driver created next does not
    // race its startup. The ASSERT macros return from this function alone, which is why callers
    // wrap it in ASSERT_NO_FATAL_FAILURE to end the test as well.
    void startHost(std::vector<std::string> arguments)
    {
        driverHost = harness.start(LINQORA_DRIVER_HOST, std::move(arguments));
        ASSERT_NE(driverHost, nullptr);
        ASSERT_TRUE(driverHost->waitForOutput("linqora-driverd: serving")) << driverHost->output();
    }

    void startPembrak() { startHost({"--unit", fmt::format("pembrak:{:x}", kUnit), "--loopback"}); }

    // Splits at the equals sign and parses the rest as an integer, so "AsioBufferSize=-32" stores
    // -32. Two keys are known, and another one fails the test. For UiScaleFactor a value that is
    // already stored is swapped for 100: asking for 150 where 150 stands writes 100.
    static void setPreference(const std::string& assignment)
    {
        foundation::GlobalPreferences preferences(true, false);
        const auto equals = assignment.find('=');
        const std::string key = assignment.substr(0, equals);
        const int value = std::stoi(assignment.substr(equals + 1));
        if (key == "AsioBufferSize")
            preferences.setAsioBufferSize(value);
        else if (key == "UiScaleFactor")
            // Always a change, whatever an earlier run left there.
            preferences.setUiScaleFactor(preferences.getUiScaleFactor() == value ? 100 : value);
        else
            FAIL() << key;
    }

    // Buffers for inputs 0 and 1 and output 0; the host writes kMark into output 0.
    ASIOError createStereoBuffers(DriverRef& driver, int size)
    {
        // Tests rely on this order: infos[0] and infos[1] are the inputs they read back, infos[2]
        // is the output whose halves the callbacks fill.
        infos = {ASIOBufferInfo{ASIOTrue, 0, {}}, ASIOBufferInfo{ASIOTrue, 1, {}}, ASIOBufferInfo{ASIOFalse, 0, {}}};
        const ASIOError result = driver->createBuffers(infos.data(), 3, size, &callbacks);
        if (result == ASE_OK)
        {
            // The driver fills in the buffer addresses, so they can be taken only after a
            // successful createBuffers. They must be in place before start, or the first switches
            // would send no mark.
            record.outputHalves[0] = static_cast<int32_t*>(infos[2].buffers[0]);
            record.outputHalves[1] = static_cast<int32_t*>(infos[2].buffers[1]);
            record.bufferSize = size;
        }
        return result;
    }

    // Called before disposeBuffers, after which the driver's memory may no longer be written.
    // Switches that follow are counted without touching a buffer.
    void forgetBuffers()
    {
        record.outputHalves[0] = nullptr;
        record.outputHalves[1] = nullptr;
    }

    // The count is the total since the test began. After an earlier run the caller has to add its
    // new switches to the value it read before start.
    bool waitForSwitches(int count)
    {
        return testsupport::waitFor([&] { return record.switches.load() >= count; });
    }

    HostRecord record;
    testsupport::ProcessHarness harness;
    std::shared_ptr<testsupport::ChildProcess> driverHost;
    // A member rather than a local of createStereoBuffers, because tests read the input buffers
    // through it after streaming has stopped.
    std::array<ASIOBufferInfo, 3> infos{};
};

// The attached torvasse does not match the driver's kPembrak, so no unit is opened. Still init
// answers true, a repeated init does too and only logs, and buffers can be created; the missing
// unit shows as an error first in start.
TEST_F(AsioDriverObject, WithoutAUnitInitSucceedsAndStartFindsNoDevice)
{
    ASSERT_NO_FATAL_FAILURE(startHost({"--unit", "torvasse:b0"}));
    DriverRef driver;
    foundation::testing::LogCapture log;
    EXPECT_EQ(driver->init(nullptr), ASIOTrue);
    EXPECT_TRUE(log.has("Could not find any matching attached device"));
    EXPECT_EQ(driver->init(nullptr), ASIOTrue);
    EXPECT_TRUE(log.has("Init called when already active"));
    ASSERT_EQ(createStereoBuffers(driver, 128), ASE_OK);
    EXPECT_EQ(driver->start(), ASE_NotPresent);
    EXPECT_TRUE(log.has("Device is not connected"));
    EXPECT_FALSE(driver->isRunning());
    forgetBuffers();
    EXPECT_EQ(driver->disposeBuffers(), ASE_OK);
}

// A matching unit is attached, so init gets as far as opening a client, and the replaced
// openClient refuses it. Unlike a missing unit, this makes init itself fail.
TEST_F(AsioDriverObject, ARefusedUsbMessagesClientFailsInit)
{
    ASSERT_NO_FATAL_FAILURE(startPembrak());
    LinqoraAsioDriver::Options options;
    options.openClient = [](engine_device::DeviceId, const std::string&,
                            WindowsDeviceDiscovery::ClientKind) -> std::optional<win32io::Handle> {
        return std::nullopt;
    };
    DriverRef driver(std::move(options));
    foundation::testing::LogCapture log;
    EXPECT_EQ(driver->init(nullptr), ASIOFalse);
    EXPECT_TRUE(log.has("Could not create usb message handle"));
}

TEST_F(AsioDriverObject, AnswersTheHostsQuestions)
{
    ASSERT_NO_FATAL_FAILURE(startPembrak());
    setPreference("AsioBufferSize=128");
    DriverRef driver;
    ASSERT_EQ(driver->init(nullptr), ASIOTrue);
    EXPECT_EQ(driver->getDriverVersion(), 137475);
    int32_t inputs = 0, outputs = 0;
    EXPECT_EQ(driver->getChannels(&inputs, &outputs), ASE_OK);
    EXPECT_EQ(inputs, 20);
    EXPECT_EQ(outputs, 8);
    // Granularity starts at -1 because the expected answer is 0: a call that left it alone would
    // be noticed. Equal minimum, maximum and preferred sizes mean that the host is offered one
    // size only.
    int32_t minSize = 0, maxSize = 0, preferred = 0, granularity = -1;
    EXPECT_EQ(driver->getBufferSize(&minSize, &maxSize, &preferred, &granularity), ASE_OK);
    EXPECT_EQ(std::vector<int32_t>({minSize, maxSize, preferred, granularity}), std::vector<int32_t>({128, 128, 128, 0}));
    int32_t inputLatency = 0, outputLatency = 0;
    EXPECT_EQ(driver->getLatencies(&inputLatency, &outputLatency), ASE_OK);
    // With 128 samples per buffer the input latency is one buffer and the output latency two, 2 *
    // 128 = 256.
    EXPECT_EQ(inputLatency, 128);
    EXPECT_EQ(outputLatency, 256);
    EXPECT_EQ(driver->future(kAsioCanTimeInfo, nullptr), ASE_SUCCESS);
    EXPECT_EQ(driver->future(kAsioCanReportOverload, nullptr), ASE_NotPresent);
    EXPECT_EQ(driver->outputReady(), ASE_NotPresent);
    for (const double rate : {44100.0, 48000.0, 96000.0})
        EXPECT_EQ(driver->canSampleRate(rate), ASE_OK) << rate;
    // 48000.5 shows that a rate is compared as it stands and not rounded to a supported one.
    for (const double rate : {88200.0, 192000.0, 48000.5})
        EXPECT_EQ(driver->canSampleRate(rate), ASE_NoClock) << rate;
}

TEST_F(AsioDriverObject, RefusedBuffersLeaveNoneBehind)
{
    ASSERT_NO_FATAL_FAILURE(startPembrak());
    setPreference("AsioBufferSize=128");
    DriverRef driver;
    ASSERT_EQ(driver->init(nullptr), ASIOTrue);

    struct Case
    {
        const char* what;
        std::vector<ASIOBufferInfo> infos;
        int32_t size;
        ASIOError expected;
    };
    // Every entry names channel 3, which exists, so the refusal cannot come from the range check
    // that the other channel cases meet. The list is one longer than the unit's 20 inputs.
    std::vector<ASIOBufferInfo> tooMany(21, ASIOBufferInfo{ASIOTrue, 3, {}});
    const std::vector<Case> cases{
        {"another size", {{ASIOTrue, 0, {}}}, 256, ASE_InvalidMode},
        {"input channel 20", {{ASIOTrue, 0, {}}, {ASIOTrue, 20, {}}}, 128, ASE_InvalidParameter},
        {"output channel 8", {{ASIOFalse, 8, {}}}, 128, ASE_InvalidParameter},
        {"channel -1", {{ASIOFalse, -1, {}}}, 128, ASE_InvalidParameter},
        {"21 inputs", tooMany, 128, ASE_InvalidParameter},
    };
    // Taken by value because createBuffers wants a pointer to non-const entries, while the cases
    // are const.
    for (auto testCase : cases)
    {
        EXPECT_EQ(driver->createBuffers(testCase.infos.data(), int32_t(testCase.infos.size()), testCase.size, &callbacks),
                  testCase.expected)
            << testCase.what;
        // Channel 0 is asked for in both directions. In the case with input channel 20 a valid
        // input 0 comes first, so an inactive channel 0 proves that the part already accepted was
        // taken back.
        for (const ASIOBool isInput : {ASIOTrue, ASIOFalse})
        {
            ASIOChannelInfo info;
            info.channel = 0;
            info.isInput = isInput;
            ASSERT_EQ(driver->getChannelInfo(&info), ASE_OK);
            EXPECT_EQ(info.isActive, ASIOFalse) << testCase.what;
        }
        EXPECT_EQ(driver->start(), ASE_NotPresent) << testCase.what << ": no host callbacks are kept";
    }

    // A second createBuffers without disposeBuffers changes nothing.
    ASSERT_EQ(createStereoBuffers(driver, 128), ASE_OK);
    // Names output 1, which the first set does not use. Output 1 staying inactive and output 0
    // staying active together show that the refused call neither added to nor replaced the
    // existing buffers.
    std::vector<ASIOBufferInfo> again{{ASIOFalse, 1, {}}};
    EXPECT_EQ(driver->createBuffers(again.data(), 1, 128, &callbacks), ASE_InvalidMode);
    ASIOChannelInfo output1;
    output1.channel = 1;
    output1.isInput = ASIOFalse;
    ASSERT_EQ(driver->getChannelInfo(&output1), ASE_OK);
    EXPECT_EQ(output1.isActive, ASIOFalse);
    ASIOChannelInfo output0;
    output0.channel = 0;
    output0.isInput = ASIOFalse;
    ASSERT_EQ(driver->getChannelInfo(&output0), ASE_OK);
    EXPECT_EQ(output0.isActive, ASIOTrue);
    forgetBuffers();
    EXPECT_EQ(driver->disposeBuffers(), ASE_OK);
}

TEST_F(AsioDriverObject, StreamsAndRestartsOnARateChange)
{
    ASSERT_NO_FATAL_FAILURE(startPembrak());
    setPreference("AsioBufferSize=128");
    DriverRef driver;
    ASSERT_EQ(driver->init(nullptr), ASIOTrue);
    ASSERT_EQ(createStereoBuffers(driver, 128), ASE_OK);
    ASSERT_EQ(driver->start(), ASE_OK);
    ASSERT_TRUE(waitForSwitches(40));

    EXPECT_EQ(driver->disposeBuffers(), ASE_InvalidMode) << "disposing while running";
    // A refused rate must not disturb the stream: the old rate is still reported and the driver
    // still runs.
    EXPECT_EQ(driver->setSampleRate(88200.0), ASE_NoClock);
    ASIOSampleRate rate = 0;
    driver->getSampleRate(&rate);
    EXPECT_EQ(rate, 48000.0);
    EXPECT_TRUE(driver->isRunning());

    // The rate already in use is accepted and still restarts the stream, which gives the sequence
    // below its second start at position 0.
    ASSERT_EQ(driver->setSampleRate(48000.0), ASE_OK);
    EXPECT_TRUE(driver->isRunning());
    EXPECT_EQ(record.rateChanges.load(), 1);
    ASSERT_TRUE(testsupport::waitFor([&] { return record.switches.load() >= 80; }));
    ASSERT_EQ(driver->stop(), ASE_OK);
    // Read after stop, when no switch is writing any more, and clamped because the counter can
    // pass the end of the arrays.
    const int switches = std::min(record.switches.load(), HostRecord::kMaxSwitches);

    // Halves 0, 1, 0, … from 0 after each start; positions +128 per buffer
    // from 0; the rate change marked once, in the first buffer after it.
    int restartAt = -1;
    // Begins at 1 because entry 0 is at position 0 in any case; a later zero can only be the
    // restart.
    for (int i = 1; i < switches; ++i)
        if (record.positions[size_t(i)] == 0)
            restartAt = i;
    ASSERT_GT(restartAt, 0) << "the restart began at position 0 again";
    for (int i = 0; i < switches; ++i)
    {
        // Counts from the latest start. With restartAt 45, entry 47 is the third buffer after the
        // restart: sinceStart 2, half 0, position 256.
        const int sinceStart = i < restartAt ? i : i - restartAt;
        EXPECT_EQ(record.halves[size_t(i)], sinceStart % 2) << i;
        EXPECT_EQ(record.positions[size_t(i)], uint64_t(sinceStart) * 128) << i;
        const uint32_t expectedFlags = i == restartAt ? (7u | kSampleRateChanged) : 7u;
        EXPECT_EQ(record.flags[size_t(i)], expectedFlags) << i;
    }

    // The loop: output 0 came back on input 0, and output 1, without a
    // buffer, was silent, so input 1 holds nothing.
    const auto* input0 = static_cast<const int32_t*>(infos[0].buffers[0]);
    // Both inputs are read after stop and before disposeBuffers, while the buffers still exist and
    // no longer change.
    const auto* input1 = static_cast<const int32_t*>(infos[1].buffers[0]);
    EXPECT_EQ(input0[64], kMark);
    EXPECT_EQ(input1[64], 0);
    forgetBuffers();
    EXPECT_EQ(driver->disposeBuffers(), ASE_OK);
}

TEST_F(AsioDriverObject, AHostWithoutTimeInfoGetsThePlainBufferSwitch)
{
    ASSERT_NO_FATAL_FAILURE(startPembrak());
    setPreference("AsioBufferSize=64");
    record.supportsTimeInfo = false;
    DriverRef driver;
    ASSERT_EQ(driver->init(nullptr), ASIOTrue);
    ASSERT_EQ(createStereoBuffers(driver, 64), ASE_OK);
    ASSERT_EQ(driver->start(), ASE_OK);
    ASSERT_TRUE(waitForSwitches(10));
    EXPECT_EQ(driver->stop(), ASE_OK);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(record.halves[size_t(i)], i % 2);
        EXPECT_EQ(record.flags[size_t(i)], 0u) << "bufferSwitch carries no time info";
    }
    ASIOSamples position;
    ASIOTimeStamp stamp;
    driver->getSamplePosition(&position, &stamp);
    // The tenth switch starts at sample 9 * 64 = 576, and more may have followed before stop,
    // hence a lower bound. The run is far too short to reach the high word.
    EXPECT_GE(position.lo, 9u * 64u);
    forgetBuffers();
    EXPECT_EQ(driver->disposeBuffers(), ASE_OK);
}

TEST_F(AsioDriverObject, ABufferSizeTheUnitCannotServeIsReplacedBy128)
{
    ASSERT_NO_FATAL_FAILURE(startHost({"--unit", "torvasse:b0"}));
    // These values lie outside 32 to 512 or, like 100, between multiples of 32. Each takes a new
    // driver object, since an existing one keeps the size it started with. No matching unit is
    // attached, so the choice of size does not depend on one.
    for (const int configured : {16, 0, 100, 544, 1024, -32})
    {
        setPreference(fmt::format("AsioBufferSize={}", configured));
        DriverRef driver;
        foundation::testing::LogCapture log;
        ASSERT_EQ(driver->init(nullptr), ASIOTrue);
        int32_t minSize = 0, maxSize = 0, preferred = 0, granularity = 0;
        driver->getBufferSize(&minSize, &maxSize, &preferred, &granularity);
        EXPECT_EQ(preferred, 128) << configured;
        EXPECT_TRUE(log.has(fmt::format("error AsioBufferSize {} is not", configured))) << configured;
    }
    for (const int configured : {32, 256, 512})
    {
        setPreference(fmt::format("AsioBufferSize={}", configured));
        DriverRef driver;
        ASSERT_EQ(driver->init(nullptr), ASIOTrue);
        int32_t minSize = 0, maxSize = 0, preferred = 0, granularity = 0;
        driver->getBufferSize(&minSize, &maxSize, &preferred, &granularity);
        EXPECT_EQ(preferred, configured);
    }
}

TEST_F(AsioDriverObject, AChangedBufferSizeStopsAndAsksForOneReset)
{
    ASSERT_NO_FATAL_FAILURE(startPembrak());
    setPreference("AsioBufferSize=128");
    foundation::testing::ManualClock clock;
    LinqoraAsioDriver::Options options;
    options.preferencesHooks.nowMs = clock.hook();
    DriverRef driver(std::move(options));
    // The reload thread must be woken when the manual clock moves, as real time says nothing about
    // it. The hook refers to the local driver, so the clock must not be advanced once that object
    // has been released.
    clock.onAdvance([&] { driver->wakePreferencesPoll(); });
    ASSERT_EQ(driver->init(nullptr), ASIOTrue);
    ASSERT_EQ(createStereoBuffers(driver, 128), ASE_OK);
    ASSERT_EQ(driver->start(), ASE_OK);
    ASSERT_TRUE(waitForSwitches(4));

    // One poll of the reload thread, done: its clock read after the reload.
    const auto poll = [&] {
        // The count is taken before the clock moves, so only reads caused by this poll are waited
        // for: from 5 reads it waits until there are 7, the second being the one after the reload.
        const int64_t reads = clock.readCount();
        clock.advance(foundation::GlobalPreferences::kReloadIntervalMs);
        return testsupport::waitFor([&] { return clock.readCount() >= reads + 2; });
    };
    // The first poll takes in the file as it is; another key changes nothing.
    foundation::testing::LogCapture log;
    ASSERT_TRUE(poll());
    setPreference("UiScaleFactor=150");
    ASSERT_TRUE(poll());
    EXPECT_TRUE(log.has("Current size: 128, new size: 128")) << log.text();
    EXPECT_TRUE(driver->isRunning());
    EXPECT_EQ(record.resetRequests.load(), 0);

    // Another program changes the size, as a user does with the tool.
    auto tool = harness.start(LINQORA_PREFERENCES_TOOL, {"--set", "AsioBufferSize=256"});
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->waitForExit(), 0) << tool->output();
    ASSERT_TRUE(poll());
    EXPECT_EQ(record.resetRequests.load(), 1);
    EXPECT_FALSE(driver->isRunning());
    EXPECT_TRUE(log.has("Current size: 128, new size: 256"));
    int32_t minSize = 0, maxSize = 0, preferred = 0, granularity = 0;
    driver->getBufferSize(&minSize, &maxSize, &preferred, &granularity);
    EXPECT_EQ(preferred, 128) << "the size changes only with the next object";
    forgetBuffers();
    EXPECT_EQ(driver->disposeBuffers(), ASE_OK);
    // Released here so that the old object is gone before the next one is made. The pointer is
    // cleared because DriverRef's destructor would otherwise release it again.
    driver.driver->Release();
    driver.driver = nullptr;

    DriverRef next;
    ASSERT_EQ(next->init(nullptr), ASIOTrue);
    next->getBufferSize(&minSize, &maxSize, &preferred, &granularity);
    EXPECT_EQ(preferred, 256);
    EXPECT_EQ(record.resetRequests.load(), 1);
}

TEST_F(AsioDriverObject, DetachAndAttachAskForOneResetEach)
{
    ASSERT_NO_FATAL_FAILURE(startHost({"--unit", fmt::format("pembrak:{:x}", kUnit), "--loopback", "--unit",
                                       fmt::format("pembrak:{:x}", kOtherUnit)}));
    {
        // The first listed unit is opened: make sure it is kUnit by detaching the other first.
        driverhost::testing::expectControl(fmt::format("detach {:x}", kOtherUnit));
    }
    setPreference("AsioBufferSize=128");
    // Held by pointer so that the test can destroy the object and make another midway, as a host
    // does on a reset request.
    auto driver = std::make_unique<DriverRef>();
    ASSERT_EQ((*driver)->init(nullptr), ASIOTrue);
    ASSERT_NE((*driver)->getActiveDeviceId(), 0u);
    ASSERT_EQ(createStereoBuffers(*driver, 128), ASE_OK);
    ASSERT_EQ((*driver)->start(), ASE_OK);
    ASSERT_TRUE(waitForSwitches(4));

    {
        // Another unit coming while one is open: only its id is logged.
        foundation::testing::LogCapture log;
        driverhost::testing::expectControl(fmt::format("attach {:x}", kOtherUnit));
        ASSERT_TRUE(testsupport::waitFor([&] { return log.has("info deviceId: 0x"); }));
        driverhost::testing::expectControl(fmt::format("detach {:x}", kOtherUnit));
        // One line comes from the attach and one from the detach. Waiting for both makes the
        // checks below meaningful, since by then the driver has handled both events.
        ASSERT_TRUE(testsupport::waitFor([&] { return log.count("info deviceId: 0x") == 2; }));
        EXPECT_EQ(record.resetRequests.load(), 0);
        EXPECT_FALSE(log.has("active device was removed"));
        EXPECT_FALSE(log.has("suitable target device"));
    }

    driverhost::testing::expectControl(fmt::format("detach {:x}", kUnit));
    ASSERT_TRUE(testsupport::waitFor([&] { return record.resetRequests.load() >= 1; }));

    // The host's reset: stop, dispose, release, a new object.
    EXPECT_EQ((*driver)->stop(), ASE_OK);
    forgetBuffers();
    EXPECT_EQ((*driver)->disposeBuffers(), ASE_OK);
    driver.reset();
    // Checked again after the release, because the wait above ends at the first request and would
    // not notice a second one.
    EXPECT_EQ(record.resetRequests.load(), 1);

    driver = std::make_unique<DriverRef>();
    {
        foundation::testing::LogCapture log;
        ASSERT_EQ((*driver)->init(nullptr), ASIOTrue);
        EXPECT_TRUE(log.has("Could not find any matching attached device"));
        // Needed although start will fail: createBuffers is what hands over the callbacks, and the
        // reset request for the returning unit arrives through them.
        ASSERT_EQ(createStereoBuffers(*driver, 128), ASE_OK);
        EXPECT_EQ((*driver)->start(), ASE_NotPresent);
    }

    driverhost::testing::expectControl(fmt::format("attach {:x}", kUnit));
    ASSERT_TRUE(testsupport::waitFor([&] { return record.resetRequests.load() >= 2; }));
    forgetBuffers();
    EXPECT_EQ((*driver)->disposeBuffers(), ASE_OK);
    driver.reset();
    EXPECT_EQ(record.resetRequests.load(), 2);

    driver = std::make_unique<DriverRef>();
    ASSERT_EQ((*driver)->init(nullptr), ASIOTrue);
    ASSERT_EQ(createStereoBuffers(*driver, 128), ASE_OK);
    // The counter still holds the switches of the first object. If it stands at 50, the wait below
    // is for 54, which only the new stream can reach.
    const int before = record.switches.load();
    ASSERT_EQ((*driver)->start(), ASE_OK);
    ASSERT_TRUE(waitForSwitches(before + 4)) << "streaming again after the attach";
    EXPECT_EQ((*driver)->stop(), ASE_OK);
    forgetBuffers();
    EXPECT_EQ((*driver)->disposeBuffers(), ASE_OK);
}

TEST_F(AsioDriverObject, TheLastReleaseLeavesNothingBehind)
{
    ASSERT_NO_FATAL_FAILURE(startPembrak());
    setPreference("AsioBufferSize=128");
    // Taken after the host process was started, so that its handles belong to the baseline and are
    // not mistaken for something the driver left.
    const auto before = testsupport::ResourceSnapshot::take();
    const long objectsBefore = LinqoraAsioDriver::liveObjectCount();
    size_t threadsBefore = 0;
    // Linux lists one entry per thread of the process here, so equal counts before and after mean
    // that the driver's threads have ended.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task"))
        ++threadsBefore;
    {
        DriverRef driver;
        ASSERT_EQ(driver->init(nullptr), ASIOTrue);
        ASSERT_EQ(createStereoBuffers(driver, 128), ASE_OK);
        ASSERT_EQ(driver->start(), ASE_OK);
        ASSERT_TRUE(waitForSwitches(4));
        EXPECT_EQ(LinqoraAsioDriver::liveObjectCount(), objectsBefore + 1);
        // Released while streaming, as a host that crashes its way out does.
        forgetBuffers();
    }
    EXPECT_EQ(LinqoraAsioDriver::liveObjectCount(), objectsBefore);
    size_t threadsAfter = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task"))
        ++threadsAfter;
    EXPECT_EQ(threadsAfter, threadsBefore);
    const auto after = testsupport::ResourceSnapshot::take();
    EXPECT_THAT(testsupport::leftBehind(before, after, [](const std::string&) { return false; }), ::testing::IsEmpty());
}

TEST_F(AsioDriverObject, TheControlPanelStartsFromItsPath)
{
    const fs::path folder = fs::temp_directory_path() / "asio-control-panel";
    fs::create_directories(folder);
    const fs::path standIn = folder / LinqoraAsioDriver::kControlPanelName;
    const fs::path started = folder / "started";
    // A marker from an earlier run would satisfy the wait below without the program having
    // started.
    fs::remove(started);
    {
        // The inner scope closes the script before it is run: that flushes its text, and Linux
        // refuses to execute a file that is still open for writing.
        std::ofstream script(standIn);
        script << "#!/bin/sh\ntouch '" << started.string() << "'\n";
    }
    fs::permissions(standIn, fs::perms::owner_all);

    LinqoraAsioDriver::Options present;
    present.controlPanelPath = standIn.string();
    DriverRef driver(std::move(present));
    EXPECT_EQ(driver->controlPanel(), ASE_OK);
    EXPECT_TRUE(testsupport::waitFor([&] { return fs::exists(started); }));

    LinqoraAsioDriver::Options absent;
    absent.controlPanelPath = (folder / "missing").string();
    DriverRef other(std::move(absent));
    EXPECT_EQ(other->controlPanel(), ASE_InvalidParameter);
    fs::remove_all(folder);
}
TEST_F(AsioDriverObject, TheModulesLastReleaseLetsItUnloadAndItsControlPanelStartsBesideIt)
{
    ASSERT_NO_FATAL_FAILURE(startPembrak());
    setPreference("AsioBufferSize=128");
    // A copy of the module in a folder of its own, with a stand-in control panel.
    const fs::path folder = fs::temp_directory_path() / "asio-module-copy";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path module = folder / "vostrellinqora_pbk_x64.so";
    fs::copy_file(fs::path(LINQORA_ASIO_BIN_DIR) / module.filename(), module);
    const fs::path started = folder / "started";
    {
        std::ofstream script(folder / LinqoraAsioDriver::kControlPanelName);
        script << "#!/bin/sh\ntouch '" << started.string() << "'\n";
    }
    fs::permissions(folder / LinqoraAsioDriver::kControlPanelName, fs::perms::owner_all);

    size_t threadsBefore = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task"))
        ++threadsBefore;
    const auto before = testsupport::ResourceSnapshot::take();
    {
        std::string error;
        auto loaded = DriverModule::load(module.string(), &error);
        ASSERT_TRUE(loaded) << error;
        const auto clsid = asioClsidOf(kPembrak);
        ASSERT_TRUE(clsid.has_value());
        void* object = nullptr;
        // The class id is passed as the interface id too, which is the ASIO convention: the
        // interface has no id of its own.
        ASSERT_EQ(loaded->createInstance(*clsid, *clsid, &object), S_OK);
        auto* driver = static_cast<IASIO*>(object);
        ASSERT_EQ(driver->init(nullptr), ASIOTrue);
        // Filled by hand because createStereoBuffers takes a DriverRef. The record's output
        // pointers stay null, so the callbacks only count and there is nothing to forget before
        // disposal.
        infos = {ASIOBufferInfo{ASIOTrue, 0, {}}, ASIOBufferInfo{ASIOTrue, 1, {}}, ASIOBufferInfo{ASIOFalse, 0, {}}};
        ASSERT_EQ(driver->createBuffers(infos.data(), 3, 128, &callbacks), ASE_OK);
        ASSERT_EQ(driver->start(), ASE_OK);
        ASSERT_TRUE(waitForSwitches(4));
        EXPECT_EQ(driver->controlPanel(), ASE_OK);
        EXPECT_TRUE(testsupport::waitFor([&] { return fs::exists(started); }));
        // While the object lives the module must refuse to unload, or its code would vanish under
        // the running driver. After the last Release returns 0 the same query answers S_OK.
        EXPECT_EQ(loaded->canUnloadNow(), S_FALSE);
        EXPECT_EQ(driver->stop(), ASE_OK);
        EXPECT_EQ(driver->disposeBuffers(), ASE_OK);
        EXPECT_EQ(driver->Release(), 0u);
        EXPECT_EQ(loaded->canUnloadNow(), S_OK);
    }
    size_t threadsAfter = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task"))
        ++threadsAfter;
    EXPECT_EQ(threadsAfter, threadsBefore);
    EXPECT_THAT(testsupport::leftBehind(before, testsupport::ResourceSnapshot::take(),
                                        [](const std::string&) { return false; }),
                ::testing::IsEmpty());

    // Without the program beside it the host hears of it.
    fs::remove(folder / LinqoraAsioDriver::kControlPanelName);
    {
        auto loaded = DriverModule::load(module.string());
        ASSERT_TRUE(loaded);
        void* object = nullptr;
        ASSERT_EQ(loaded->createInstance(*asioClsidOf(kPembrak), *asioClsidOf(kPembrak), &object), S_OK);
        auto* driver = static_cast<IASIO*>(object);
        EXPECT_EQ(driver->controlPanel(), ASE_InvalidParameter);
        EXPECT_EQ(driver->Release(), 0u);
    }
    fs::remove_all(folder);
}
} // namespace
} // namespace linqora::asio::testing
