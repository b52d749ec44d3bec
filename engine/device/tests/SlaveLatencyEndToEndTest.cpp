// The slave's latency measurement against linqora-driverd serving a simulated
// Pembrak that answers the pulse after a fixed number of frames, never, or
// with a spread: the device client runs in this process on the real driver.

#include "engine/device/LinqoraDeviceClient.h"
#include "engine/device/WindowsDeviceManager.h"
#include "engine/device/testsupport/PacketLinkFakes.h"
#include "platform/registry/PerformanceMode.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TimedRun.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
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

// Ticks the client's watchdog at its own period, which hands the end of the
// measurement to the job pool, until the master has heard of the unit.
bool tickUntilAttached(LinqoraDeviceClient& client, const RecordingMaster& master)
{
    auto nextTick = std::chrono::steady_clock::now();
    return waitUntil(
        [&] {
            if (std::chrono::steady_clock::now() >= nextTick)
            {
                client.timerCallback(LinqoraDeviceClient::audioWatchdogTimer);
                nextTick += std::chrono::milliseconds(LinqoraDeviceClient::kAudioWatchdogPeriodMs);
            }
            return master.attached.load() == 1;
        },
        std::chrono::seconds(40));
}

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
            ASSERT_TRUE(tickUntilAttached(client, *masterState));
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

// The shared block without an editor: the slave writes its header and
// inputs, and no editor ever answers.
class HeaderOnlyBlock : public SharedAudioBlockIfc
{
public:
    explicit HeaderOnlyBlock(editor_link::SharedMemoryAudioData& block) : data(block) {}
    editor_link::SharedMemoryAudioData* getData() override { return &data; }
    void signalInputAvailable() override {}
    bool waitForOutputAvailable() override { return false; }
    void abortOutputWait() override {}
    bool resetAbortFlags() override { return false; }
    void drainSemaphores() override {}

private:
    editor_link::SharedMemoryAudioData& data;
};

// Until the unit is measured, the block carries the round trip of the audio
// path's budget at the slave's buffer size and the driver's transfer timing
// (its service key's values), while the status says it is being measured; a
// quiet unit then measures exactly that, which replaces it.
TEST(SlaveLatencyBudgetEndToEnd, TheBudgetBeforeTheMeasurementIsWhatAQuietUnitMeasures)
{
    struct BudgetCase
    {
        uint32_t msPerTransfer;
        uint32_t numTransfers;
        std::array<uint32_t, 3> budgets; // at 64, 128 and 256 frames
    };
    constexpr std::array<uint32_t, 3> kBufferSizes{64, 128, 256};
    for (const BudgetCase c : {BudgetCase{3, 3, {1285, 1413, 1541}}, BudgetCase{1, 2, {422, 550, 806}}})
        for (size_t size = 0; size < kBufferSizes.size(); ++size)
        {
            const uint32_t frames = kBufferSizes[size];
            SCOPED_TRACE(fmt::format("{} ms, {} transfers, {} frames", c.msPerTransfer, c.numTransfers, frames));
            linqora::testsupport::runTimed(3, [&] {
                juce::ScopedJuceInitialiser_GUI juce;
                Logs logs;
                registry::RegistryStore store;
                // The values go with the case, however it ends.
                const std::shared_ptr<void> removeValues(nullptr, [&](void*) {
                    store.deleteValue(registry::kDriverServiceKey, registry::kPerformanceModeMsPerTransferValue);
                    store.deleteValue(registry::kDriverServiceKey, registry::kPerformanceModeNumTransfersValue);
                });
                ASSERT_TRUE(store.setValue(registry::kDriverServiceKey, registry::kPerformanceModeMsPerTransferValue,
                                           registry::Value::dword(c.msPerTransfer)));
                ASSERT_TRUE(store.setValue(registry::kDriverServiceKey, registry::kPerformanceModeNumTransfersValue,
                                           registry::Value::dword(c.numTransfers)));
                ProcessHarness harness;
                auto host = harness.start(LINQORA_DRIVER_HOST,
                                          {"--unit", fmt::format("pembrak:{:x}", kUid), "--latency", "32"});
                ASSERT_NE(host, nullptr);
                ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
                {
                    auto manager =
                        WindowsDeviceManager::create({linqora::win32io::EventDelivery::Pumped, kEngineDriverVersion});
                    manager->start();
                    ASSERT_TRUE(waitUntil(
                        [&] {
                            manager->pumpDeviceEvents(10);
                            return manager->getNumDevices() > 0;
                        },
                        std::chrono::seconds(10)));
                    auto master = std::make_unique<RecordingMaster>();
                    auto* masterState = master.get();
                    auto block = std::make_unique<editor_link::SharedMemoryAudioData>();
                    LinqoraDeviceClient::Hooks hooks;
                    hooks.openSharedMemory = [&](const std::string&) { return std::make_unique<HeaderOnlyBlock>(*block); };
                    LinqoraDeviceClient client(kUid, 33, 46010, false, std::nullopt, static_cast<int32_t>(frames), 5000,
                                               nullptr, nullptr, nullptr, std::move(manager), std::move(master),
                                               "LQe2e", std::move(hooks));
                    client.start();
                    ASSERT_TRUE(waitUntil([&] { return block->callbackCounter > 0; }));
                    EXPECT_EQ(block->latencySamples, c.budgets[size]);
                    EXPECT_EQ(masterState->lastStatus.load(), 1) << "measuring";
                    ASSERT_TRUE(tickUntilAttached(client, *masterState));
                    EXPECT_EQ(masterState->lastStatus.load(), 0);
                    EXPECT_EQ(client.getMeasuredLatency(), c.budgets[size]) << "measured";
                    client.close();
                }
                host->signal(SIGTERM);
                EXPECT_EQ(host->waitForExit(), 0) << host->output();
            });
        }
}
} // namespace
} // namespace linqora::engine_device
