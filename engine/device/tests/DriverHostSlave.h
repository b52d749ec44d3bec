#pragma once

// The slave's device client in the test process on linqora-driverd serving a
// simulated Pembrak, with a master peer on 127.0.0.1 that speaks the master's
// side of the engine message protocol (engine/app's connection server with a
// fake master). The driver host's control socket drives the unit and reads
// its report.

#include "engine/app/IpcSlaveMasterConnection.h"
#include "engine/app/MasterSlaveConnectionServer.h"
#include "engine/app/testsupport/MessageServerTestSupport.h"
#include "engine/device/LinqoraDeviceClient.h"
#include "engine/device/WindowsDeviceManager.h"
#include "engine/device/testsupport/PacketLinkFakes.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/ProcessHarness.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::engine_device
{
namespace driverhost_testing
{
using namespace std::chrono_literals;
using linqora::engine_app::testing::FakeMaster;
using linqora::editor_link::testing::pumpMessagesUntil;
using linqora::testsupport::ProcessHarness;

inline constexpr uint64_t kUid = 0x5EED12;
inline constexpr int32_t kPembrak = 33;

inline std::string hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    for (const auto byte : bytes)
        text += fmt::format("{:02X}", byte);
    return text;
}

using linqora::driverhost::testing::expectControl;
using linqora::driverhost::testing::reportedNumber;
using linqora::driverhost::testing::reportValues;

struct SlaveOptions
{
    std::vector<std::string> unitOptions;
    bool testMode = false;
    int32_t bufferSize = 128;
    int heartbeatIntervalMs = 5000;
    // The packet link's wall clock runs this many times faster than real time.
    int64_t linkClockSpeed = 1;
};

// The driver host with the unit, the master peer, and the device client on
// the unit, built as the slave's set-up builds it (without the servers).
class Slave
{
public:
    explicit Slave(const SlaveOptions& options)
    {
        std::vector<std::string> arguments{"--unit", fmt::format("pembrak:{:x}", kUid)};
        arguments.insert(arguments.end(), options.unitOptions.begin(), options.unitOptions.end());
        host = harness.start(LINQORA_DRIVER_HOST, arguments);
        if (host == nullptr || ! host->waitForOutput("linqora-driverd: serving"))
        {
            ADD_FAILURE() << "no driver host: " << (host != nullptr ? host->output() : "");
            return;
        }
        server.start();

        auto manager = WindowsDeviceManager::create();
        manager->start();
        auto* managerView = manager.get();
        if (! pumpMessagesUntil([&] { return managerView->getNumDevices() > 0; }, 10s))
        {
            ADD_FAILURE() << "the unit never arrived";
            return;
        }

        LinqoraDeviceClient::Hooks hooks;
        hooks.quitApplication = [this] { ++quits; };
        hooks.setExitCode = [this](int code) { exitCode = code; };
        const auto started = std::chrono::steady_clock::now();
        const auto speed = options.linkClockSpeed;
        hooks.nowMs = [started, speed] {
            const auto elapsed = std::chrono::steady_clock::now() - started;
            return int64_t{1'000'000} + speed * std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
        };
        client = std::make_unique<LinqoraDeviceClient>(
            kUid, kPembrak, 46010, options.testMode, std::nullopt, options.bufferSize, options.heartbeatIntervalMs,
            nullptr, nullptr, nullptr, std::move(manager),
            std::make_unique<engine_app::IpcSlaveMasterConnection>(server.getBoundPort()), "LQe2e12", std::move(hooks));
    }

    ~Slave()
    {
        client.reset();
        server.stop();
        if (host != nullptr)
        {
            host->signal(SIGTERM);
            EXPECT_EQ(host->waitForExit(), 0) << host->output();
        }
    }

    bool ready() const { return client != nullptr; }
    bool masterHas(const std::string& event) { return master.hasEvent(event); }

    juce::ScopedJuceInitialiser_GUI juce;
    ProcessHarness harness;
    std::shared_ptr<linqora::testsupport::ChildProcess> host;
    FakeMaster master;
    engine_app::MasterSlaveConnectionServer server{&master, 0};
    std::atomic<int> quits{0};
    std::atomic<int> exitCode{1000};
    std::unique_ptr<LinqoraDeviceClient> client;
};
} // namespace driverhost_testing
} // namespace linqora::engine_device
