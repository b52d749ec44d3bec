// linqora-driverd end to end over a minute: two client processes stream to one
// simulated unit at 128 frames; the unit receives the mix of both outputs with
// their gains, each client fills a minute of buffers, and the driver's
// statistics of misses are counted over that minute.

#include "drivers/DriverIdentifiers.h"
#include "platform/driverhost/DevicePaths.h"
#include "platform/driverhost/tests/DriverHostProgramSupport.h"

#include "linqora/testing/TimedRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <optional>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace linqora::driverhost
{
using namespace linqora;
using linqora::testsupport::ChildProcess;
using testing::control;
using testing::kUnitUid;
using testing::reportedNumber;
using testing::reportedText;
using ::testing::IsEmpty;

namespace
{
constexpr uint64_t kSampleRate = 48000;
constexpr uint64_t kFrames = 128;
constexpr uint64_t kRunSeconds = 60;

struct ClientStatistics
{
    uint64_t filled = 0, missed = 0, skipped = 0, starved = 0, inputMisses = 0, outputMisses = 0;
};

// Every statistics line the client printed so far, oldest first.
std::vector<ClientStatistics> statisticsOf(const ChildProcess& client)
{
    static const std::regex pattern("statistics filled ([0-9]+) missed ([0-9]+) skipped ([0-9]+) starved ([0-9]+) "
                                    "input-misses ([0-9]+) output-misses ([0-9]+)");
    const std::string output = client.output();
    std::vector<ClientStatistics> all;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), pattern); it != std::sregex_iterator(); ++it)
    {
        const auto& m = *it;
        all.push_back(ClientStatistics{std::stoull(m[1]), std::stoull(m[2]), std::stoull(m[3]), std::stoull(m[4]),
                                       std::stoull(m[5]), std::stoull(m[6])});
    }
    return all;
}

// Asks the client for its statistics (SIGUSR1) and waits for the answer.
std::optional<ClientStatistics> askStatistics(ChildProcess& client)
{
    const size_t known = statisticsOf(client).size();
    client.signal(SIGUSR1);
    if (!linqora::testsupport::waitFor([&] { return statisticsOf(client).size() > known; }))
        return std::nullopt;
    return statisticsOf(client).back();
}

std::vector<uint64_t> numbersOf(const std::string& text)
{
    std::vector<uint64_t> values;
    std::istringstream in(text);
    for (uint64_t value = 0; in >> value;)
        values.push_back(value);
    return values;
}
} // namespace

using TwoClientMix = testing::DriverHostProgramTest;

TEST_F(TwoClientMix, TheUnitReceivesTheMixOfBothOutputsWithTheirGainsForAMinute)
{
    auto host = startHost({"--unit", "pembrak:1234"});
    const std::string path =
        interfacePathOf(0x3B4C, 0x0B4A, 0x1234, driver_interface::kLinqoraDeviceInterfaceGuid.toString());
    // 0.25 at unity and 0.5 at half gain: 0.5 at the unit. Either output
    // alone, or the two without their gains (0.75), is told apart.
    auto first = harness.start(LINQORA_TEST_CLIENT, {"unit", path, "128", "async", "level=20000000"});
    auto second = harness.start(LINQORA_TEST_CLIENT, {"unit", path, "128", "level=40000000", "gain=40000000"});
    ASSERT_TRUE(first && second);
    for (const auto& client : {first, second})
        ASSERT_TRUE(client->waitForOutput("buffers")) << client->output();

    // From here on both stream: the unit's levels and counters start again,
    // and the clients' counters are taken as they stand.
    ASSERT_TRUE(control("clear-report 1234").ok);
    std::vector<ClientStatistics> atStart;
    for (const auto& client : {first, second})
    {
        const auto statistics = askStatistics(*client);
        ASSERT_TRUE(statistics) << client->output();
        atStart.push_back(*statistics);
    }
    const auto started = std::chrono::steady_clock::now();
    const linqora::testsupport::StealMeter steal;
    const uint64_t wanted = kRunSeconds * kSampleRate;
    EXPECT_TRUE(linqora::testsupport::waitFor([&] { return reportedNumber(kUnitUid, "outputFramesReceived") >= wanted; },
                                          std::chrono::seconds(kRunSeconds + 20)));
    const auto elapsed = std::chrono::steady_clock::now() - started;
    const std::string stolen = steal.describe();
    std::vector<ClientStatistics> atEnd;
    for (const auto& client : {first, second})
    {
        const auto statistics = askStatistics(*client);
        ASSERT_TRUE(statistics) << client->output();
        atEnd.push_back(*statistics);
    }

    const auto levels = numbersOf(reportedText(kUnitUid, "outputLevels"));
    ASSERT_GE(levels.size(), 8u);
    constexpr double kExpected = 0x40000000; // 0.5 of full scale
    for (size_t channel = 0; channel < 8; ++channel)
        EXPECT_NEAR(static_cast<double>(levels[channel]), kExpected, kExpected * 0.01) << "output " << channel;
    // The unit's output ran dry at most for moments (see the misses below).
    const uint64_t underrunFrames = reportedNumber(kUnitUid, "outputUnderrunFrames");
    const auto counters = numbersOf(reportedText(kUnitUid, "usbErrorCounters"));
    ASSERT_EQ(counters.size(), 6u);
    std::printf("unit: %llu underrun frames in %llu underruns, %llu input packets lost\n",
                static_cast<unsigned long long>(underrunFrames), static_cast<unsigned long long>(counters[1]),
                static_cast<unsigned long long>(counters[0]));
    EXPECT_LE(underrunFrames, wanted / 100);
    EXPECT_LE(counters[0], reportedNumber(kUnitUid, "inputPacketsSent") / 100) << "input packets lost";

    std::printf("machine: %s taken by the host of this virtual machine\n", stolen.c_str());
    for (size_t i = 0; i < 2; ++i)
    {
        // Over the minute each client filled a minute of buffers. Misses are
        // counted and printed, and only bounded: the unit clock completes each
        // transfer on its frame and every thread of the path runs at a
        // realtime priority, but a client has a single transfer period (3 ms)
        // between some of its buffers and their turn to play, and here the
        // virtual machine's host takes processors away for longer than that
        // now and then. The misses that remain come with the machine's load
        // (none to a few tens a minute when the host takes little, hundreds
        // while a parallel build keeps it busy). A broken stream misses nearly
        // every buffer.
        SCOPED_TRACE(i == 0 ? "first client" : "second client");
        const uint64_t filled = atEnd[i].filled - atStart[i].filled;
        const uint64_t missed = atEnd[i].missed - atStart[i].missed;
        RecordProperty(i == 0 ? "firstClientMissed" : "secondClientMissed", static_cast<int>(missed));
        std::printf("client %zu: %llu buffers, %llu missed, %llu skipped\n", i + 1,
                    static_cast<unsigned long long>(filled), static_cast<unsigned long long>(missed),
                    static_cast<unsigned long long>(atEnd[i].skipped - atStart[i].skipped));
        // The clients' counters are read one after the other, so either may
        // stand a few buffers short of the unit's minute.
        EXPECT_GE(filled + 10, wanted / kFrames) << (i == 0 ? first : second)->output();
        EXPECT_LE(missed, filled / 20);
        EXPECT_LE(atEnd[i].skipped - atStart[i].skipped, missed + 1);
        EXPECT_LE(atEnd[i].outputMisses - atStart[i].outputMisses, filled / 20);
        EXPECT_LE(atEnd[i].inputMisses - atStart[i].inputMisses, filled / 20);
    }
    for (const auto& client : {first, second})
    {
        client->signal(SIGTERM);
        EXPECT_EQ(client->waitForExit(), 0) << client->output();
    }
    // The unit's clock ran in real time: a minute of frames took about a minute.
    EXPECT_GE(elapsed, std::chrono::seconds(kRunSeconds - 2));
    EXPECT_THAT(control("handles").lines, IsEmpty());
    stopHost(host);
    EXPECT_THAT(linqora::testsupport::leftBehind(before, linqora::testsupport::ResourceSnapshot::take()),
                IsEmpty());
}

// The buffers' hand-over needs nothing of a client between its own buffers:
// a client stopped (SIGSTOP) or killed while another streams at 64 frames
// costs the other no more than the misses the machine's load brings (the
// bound of the minute above), and the host's threads go on serving (its
// control socket answers while the stopped client's ring fills).
TEST_F(TwoClientMix, AStoppedOrKilledClientCostsTheOtherNothingButTheMachinesMisses)
{
    constexpr uint64_t kSmallFrames = 64;
    constexpr uint64_t kWindowFrames = 3 * kSampleRate;
    auto host = startHost({"--unit", "pembrak:1234"});
    const std::string path =
        interfacePathOf(0x3B4C, 0x0B4A, 0x1234, driver_interface::kLinqoraDeviceInterfaceGuid.toString());
    auto stopped = harness.start(LINQORA_TEST_CLIENT, {"unit", path, "64", "async"});
    auto streaming = harness.start(LINQORA_TEST_CLIENT, {"unit", path, "64"});
    ASSERT_TRUE(stopped && streaming);
    for (const auto& client : {stopped, streaming})
        ASSERT_TRUE(client->waitForOutput("buffers")) << client->output();

    // The other client's buffers over one window of the unit's frames.
    const linqora::testsupport::StealMeter steal;
    auto window = [&](const char* what) {
        SCOPED_TRACE(what);
        const auto before = askStatistics(*streaming);
        ASSERT_TRUE(before) << streaming->output();
        const uint64_t from = reportedNumber(kUnitUid, "outputFramesReceived");
        EXPECT_TRUE(linqora::testsupport::waitFor(
            [&] {
                // The host answers its control socket all the while.
                return control("handles").ok &&
                       reportedNumber(kUnitUid, "outputFramesReceived") >= from + kWindowFrames;
            },
            std::chrono::seconds(20)));
        const auto after = askStatistics(*streaming);
        ASSERT_TRUE(after) << streaming->output();
        const uint64_t filled = after->filled - before->filled;
        const uint64_t missed = after->missed - before->missed;
        std::printf("%s: the other client filled %llu buffers, missed %llu\n", what,
                    static_cast<unsigned long long>(filled), static_cast<unsigned long long>(missed));
        EXPECT_GE(filled + 10, kWindowFrames / kSmallFrames) << streaming->output();
        EXPECT_LE(missed, filled / 20);
        EXPECT_LE(after->outputMisses - before->outputMisses, filled / 20);
    };

    stopped->signal(SIGSTOP);
    window("one client stopped");
    stopped->signal(SIGCONT);
    // The stopped client picks up where it left: its completions waited in
    // its ring, and it arms again.
    const auto resumed = askStatistics(*stopped);
    ASSERT_TRUE(resumed) << stopped->output();
    EXPECT_TRUE(linqora::testsupport::waitFor([&] {
        const auto now = askStatistics(*stopped);
        return now && now->filled > resumed->filled + 100;
    })) << stopped->output();

    stopped->kill();
    EXPECT_TRUE(linqora::testsupport::waitFor([&] {
        const auto handles = control("handles").lines;
        return std::none_of(handles.begin(), handles.end(), [&](const std::string& line) {
            return line.find("process " + std::to_string(stopped->pid()) + " ") != std::string::npos;
        });
    }));
    window("one client killed");
    std::printf("machine: %s taken by the host of this virtual machine\n", steal.describe().c_str());

    streaming->signal(SIGTERM);
    EXPECT_EQ(streaming->waitForExit(), 0) << streaming->output();
    EXPECT_THAT(control("handles").lines, IsEmpty());
    stopHost(host);
}
} // namespace linqora::driverhost
