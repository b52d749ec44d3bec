// The slave's latency measurement against linqora-driverd serving a simulated
// Pembrak that answers the pulse after a fixed number of frames, never, or
// with a spread: the device client runs in this process on the real driver.

#include "engine/device/LinqoraDeviceClient.h"
#include "engine/device/WindowsDeviceManager.h"
#include "engine/device/testsupport/PacketLinkFakes.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TimedRun.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <csignal>

namespace linqora::engine_device
{
namespace
{
using namespace link_testing;
using linqora::testsupport::ProcessHarness;

constexpr uint64_t kUid = 0x5EED02;

class RecordingMaster : public SlaveMasterCommunicationIfc
{
public:
    std::atomic<int> attached{0};
    std::atomic<int> lastStatus{-1};

    void setClient(Client*) override {}
    bool connect(const juce::String&, int, int) override { return true; }
    bool sendDeviceAttached(uint64_t) override
    {
        ++attached;
        return true;
    }
    bool sendLinqoraProtocolVersion(uint64_t, uint16_t) override { return true; }
    bool sendNumberOfClients(uint64_t, uint16_t, uint16_t) override { return true; }
    bool sendDeviceOsVersion(uint64_t, uint32_t, const juce::String&) override { return true; }
    bool sendDeviceName(uint64_t, const juce::String&) override { return true; }
    bool sendSlaveProcessStatus(uint64_t, int32_t status) override
    {
        lastStatus = status;
        return true;
    }
    bool sendIpcProtocolVersion() override { return true; }
    bool sendHeartbeat(uint64_t) override { return true; }
};

struct Case
{
    const char* answer;
    int status;
};

class SlaveLatencyEndToEnd : public ::testing::TestWithParam<Case>
{
};

TEST_P(SlaveLatencyEndToEnd, MeasuresAndReports)
{
    const auto& c = GetParam();
    // A timing test: judged strictly, made again only when the machine stole
    // CPU time (testsupport's runTimed).
    linqora::testsupport::runTimed(3, [&] {
        juce::ScopedJuceInitialiser_GUI juce;
        Logs logs;
        ProcessHarness harness;
        auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", fmt::format("pembrak:{:x}", kUid), "--latency", "256",
                                                        "--latency-answer", c.answer});
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
        {
            auto manager = WindowsDeviceManager::create({linqora::win32io::EventDelivery::Pumped, kEngineDriverVersion});
            manager->start();
            ASSERT_TRUE(waitUntil(
                [&] {
                    manager->pumpDeviceEvents(10);
                    return manager->getNumDevices() > 0;
                },
                std::chrono::seconds(10)));
            auto master = std::make_unique<RecordingMaster>();
            auto* masterState = master.get();
            LinqoraDeviceClient client(kUid, 33, 46010, false, std::nullopt, 128, 5000, nullptr, nullptr, nullptr,
                                       std::move(manager), std::move(master), "LQe2e", LinqoraDeviceClient::Hooks{});
            client.start();
            ASSERT_TRUE(client.isStreaming());
            // The watchdog's ticks, at their own period, hand the end of the
            // measurement to the job pool.
            auto nextTick = std::chrono::steady_clock::now();
            ASSERT_TRUE(waitUntil(
                [&] {
                    if (std::chrono::steady_clock::now() >= nextTick)
                    {
                        client.timerCallback(LinqoraDeviceClient::audioWatchdogTimer);
                        nextTick += std::chrono::milliseconds(LinqoraDeviceClient::kAudioWatchdogPeriodMs);
                    }
                    return masterState->attached.load() == 1;
                },
                std::chrono::seconds(40)));
            EXPECT_FALSE(logs.has("Audio callbacks have ceased")) << "the driver kept calling";
            EXPECT_EQ(masterState->lastStatus.load(), c.status);
            client.getRealtimeLogger().timerCallback();
            if (c.status == 0)
            {
                // One series of five, none late, none spread.
                EXPECT_EQ(logs.count("info Latency measuement #"), 5);
                EXPECT_EQ(client.getLatencyMeasurer().getRestarts(), 0);
                EXPECT_EQ(client.getLatencyMeasurer().getTimeouts(), 0);
                EXPECT_GE(client.getMeasuredLatency(), 256u);
                // Five equal results, each logged with its number and in ms.
                const auto latency = client.getMeasuredLatency();
                for (int i = 0; i < 5; ++i)
                    EXPECT_TRUE(logs.has(fmt::format("info Latency measuement #{}: {} samples ({:.2f}ms)", i, latency,
                                                     latency / 48.0)))
                        << i;
                EXPECT_TRUE(logs.has(fmt::format("debug Measurement results Min={}, Max={}, Range=0", latency, latency)));
            }
            if (c.status == 2)
            {
                EXPECT_EQ(logs.count("warning Timeout during latency measurement!"), 11);
                EXPECT_EQ(logs.count("error Unable to measure latency, no more attempts will be done."), 1);
            }
            if (c.status == 3)
            {
                EXPECT_EQ(client.getLatencyMeasurer().getRestarts(), 10);
                EXPECT_GE(logs.count("WARNING: Results are not good (too much spread!)"), 1);
            }
            client.close();
        }
        host->signal(SIGTERM);
        EXPECT_EQ(host->waitForExit(), 0) << host->output();
    });
}

INSTANTIATE_TEST_SUITE_P(Answers, SlaveLatencyEndToEnd,
                         ::testing::Values(Case{"normal", 0}, Case{"never", 2}, Case{"wrong", 3}),
                         [](const auto& info) { return std::string(info.param.answer); });
} // namespace
} // namespace linqora::engine_device
