// The device page and its channel configuration on units of linqora-driverd,
// through the driver's own unit access. Pictures for a person to look at go
// to build/screenshots.
#include "controlpanel/ChannelConfigTab.h"
#include "controlpanel/ControlPanelSettingsComponent.h"
#include "controlpanel/DeviceTab.h"
#include "controlpanel/LookAndFeelWrapperComponent.h"
#include "controlpanel/MainContentComponent.h"
#include "drivers/DriverIdentifiers.h"
#include "engine/app/PollingVostrelDeviceFinder.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"
#include "platform/registry/RegistryStore.h"
#include "platform/driverhost/DevicePaths.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

namespace linqora::controlpanel
{
namespace
{
constexpr uint64_t kTorvasse = 0x707;
constexpr uint64_t kPembrak = 0xB0B;

class DevicePageProgramTest : public ::testing::Test
{
protected:
    bool startHost(const std::vector<std::string>& arguments)
    {
        host = harness.start(LINQORA_DRIVER_HOST, arguments);
        return host != nullptr && host->waitForOutput("serving");
    }

    void openWindow()
    {
        wrapper = std::make_unique<LookAndFeelWrapperComponent>(0, preferences, globalPreferences, 1160, 624);
        wrapper->applyZoom();
    }

    MainContentComponent& content() { return *wrapper->getMainContent(); }

    DeviceTab& tab() { return dynamic_cast<DeviceTab&>(content().getDeviceTab()); }

    bool waitForUnits(size_t count)
    {
        return testsupport::pumpMessagesUntil(
            [&] { return content().getHardwareManager().getConnectedDeviceUids().size() == count; });
    }

    void select(uint64_t uid)
    {
        ASSERT_TRUE(content().getHardwareManager().selectDeviceByUid(uid));
        tab().devicesChanged();
    }

    static std::vector<vostrel::ChannelComponent*> meters(vostrel::ChannelListComponent& list)
    {
        std::vector<vostrel::ChannelComponent*> all;
        for (auto& group : list.getGroups())
            for (auto& channel : group->getChannels())
                all.push_back(channel.get());
        return all;
    }

    // The meters that show a level above -9 dB.
    static int lit(vostrel::ChannelListComponent& list)
    {
        int count = 0;
        for (auto* channel : meters(list))
            count += channel->getMeter().getLevel() > 0.85f ? 1 : 0;
        return count;
    }

    // A streaming client on the Torvasse writing half of full scale (-6.02
    // dB) on every output, through the host's loopback.
    std::shared_ptr<testsupport::ChildProcess> startStreamingClient()
    {
        const std::string path = driverhost::interfacePathOf(
            0x3B4C, 0x0B4D, kTorvasse, driver_interface::kLinqoraDeviceInterfaceGuid.toString());
        auto client = harness.start(LINQORA_TEST_CLIENT, {"unit", path, "128", "level=40000000"});
        if (client == nullptr || ! client->waitForOutput("buffers"))
            return nullptr;
        return client;
    }

    void picture(const juce::String& name)
    {
        const auto image = wrapper->createComponentSnapshot(wrapper->getLocalBounds(), true, 1.0f);
        EXPECT_TRUE(testsupport::writePicture(image, juce::File(LINQORA_SCREENSHOT_FOLDER), name));
    }

    testsupport::ProcessHarness harness;
    std::shared_ptr<testsupport::ChildProcess> host;
    foundation::ApplicationPreferences preferences{"Control Panel"};
    foundation::GlobalPreferences globalPreferences{true, false};
    std::unique_ptr<LookAndFeelWrapperComponent> wrapper;
};

TEST_F(DevicePageProgramTest, ConfigurableAndFixedUnitsAndTheLastUnitGone)
{
    ASSERT_TRUE(startHost({"--unit", "torvasse:707", "--name", "Torvasse", "--unit", "pembrak:B0B", "--name",
                           "Pembrak"}));
    openWindow();
    ASSERT_TRUE(waitForUnits(2));

    select(kTorvasse);
    auto& config = tab().getChannelConfig();
    auto& inputs = config.getInputList();
    ASSERT_NE(inputs.getBitRate(), nullptr);
    ASSERT_NE(config.getOutputList().getBitRate(), nullptr);
    EXPECT_EQ(inputs.getBitRate()->getComboBox().getNumItems(), 2);
    EXPECT_NE(inputs.getGroups().front()->getChannels().front()->getToggle(), nullptr);
    EXPECT_TRUE(config.getSeparator().isVisible());
    EXPECT_TRUE(config.getBandwidth().isVisible());
    std::vector<std::string> names;
    for (auto& group : inputs.getGroups())
        names.push_back(group->getNameLabel().getText().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"Main", "BD", "SD", "RS/CP", "BT", "LT", "MT/HT", "CH/OH", "CY/CB"}));
    picture("Device page, Torvasse.png");

    // An edit slides the strip in; Apply writes it and the unit reports it back.
    auto device = content().getHardwareManager().getSelectedDevice();
    const int before = device->getInputConfig();
    auto& toggle = inputs.getGroups()[1]->getChannels().front()->getToggle()->getButton();
    toggle.setToggleState(! toggle.getToggleState(), juce::sendNotificationSync);
    tab().handleUpdateNowIfNeeded();
    auto& bandwidth = config.getBandwidth();
    EXPECT_TRUE(bandwidth.getVerdictText().isVisible());
    bandwidth.getStripAnimator().finish();
    picture("Device page, Torvasse with an edit.png");
    bandwidth.buttonClicked(&bandwidth.getApplyButton());
    tab().handleUpdateNowIfNeeded();
    EXPECT_NE(device->getInputConfig(), before);
    EXPECT_EQ(device->getInputConfig(), static_cast<int>(device->getLastReadDocument()[controlpanel_model::SettingsIds::inputConfig]));
    EXPECT_FALSE(device->hasPendingChanges());
    bandwidth.getStripAnimator().finish();
    EXPECT_FALSE(bandwidth.getVerdictText().isVisible());

    select(kPembrak);
    EXPECT_EQ(inputs.getBitRate(), nullptr);
    EXPECT_EQ(inputs.getGroups().front()->getChannels().front()->getToggle(), nullptr);
    EXPECT_FALSE(config.getBandwidth().isVisible());
    EXPECT_FALSE(config.getSeparator().isVisible());
    picture("Device page, Pembrak.png");

    driverhost::testing::expectControl("detach 707");
    driverhost::testing::expectControl("detach b0b");
    ASSERT_TRUE(waitForUnits(0));
    EXPECT_TRUE(tab().getIllustration().isVisible());
    EXPECT_FALSE(tab().getIllustration().getBounds().isEmpty());
    EXPECT_TRUE(tab().getMessageLabel().isVisible());
    EXPECT_TRUE(tab().getChannelConfig().getBounds().isEmpty());
    picture("Device page, no unit.png");
}

TEST_F(DevicePageProgramTest, AUnitInAnotherModeAloneShowsTheModeHint)
{
    ASSERT_TRUE(startHost({"--unit", "torvasse:707", "--mode", "other"}));
    openWindow();
    auto* finder = dynamic_cast<engine_app::PollingVostrelDeviceFinder*>(&tab().getFinder());
    ASSERT_NE(finder, nullptr);
    // The scan runs on its own thread; the ticks take it up.
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] {
        finder->timerCallback();
        tab().runCheck();
        return tab().getModeHint().isVisible();
    }));
    EXPECT_FALSE(tab().getPermissionHint().isVisible());
    EXPECT_FALSE(tab().getIllustration().isVisible());
    picture("Device page, unit in another mode.png");
}
TEST_F(DevicePageProgramTest, MetersShowWhatAStreamingClientSendsAndTheLoopbackReturns)
{
    ASSERT_TRUE(startHost({"--unit", "torvasse:707", "--loopback"}));
    openWindow();
    ASSERT_TRUE(waitForUnits(1));
    auto client = startStreamingClient();
    ASSERT_TRUE(client);

    auto& config = tab().getChannelConfig();
    // The panel's own timers read and show the levels.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] {
        return lit(config.getOutputList()) > 0 && lit(config.getInputList()) > 0;
    }));
    // The client writes every output of the driver's buffer; the loopback
    // brings back only what the unit's input stream carries. The held peak
    // is judged: the level may be one decay step down when a showing came
    // before the next reading.
    auto device = content().getHardwareManager().getSelectedDevice();
    for (auto* channel : meters(config.getOutputList()))
    {
        SCOPED_TRACE("output " + std::to_string(channel->getIndex()));
        EXPECT_NEAR(channel->getMeter().getPeak(), 0.8997f, 2e-3f);
    }
    for (auto* channel : meters(config.getInputList()))
    {
        SCOPED_TRACE("input " + std::to_string(channel->getIndex()));
        if ((device->getInputConfig() >> channel->getIndex()) & 1)
            EXPECT_NEAR(channel->getMeter().getPeak(), 0.8997f, 2e-3f);
        else
            EXPECT_EQ(channel->getMeter().getPeak(), 0.0f);
    }
    picture("Device page, Torvasse streaming.png");
}
// A driver host that stops answering (paused, as a debugger or the system
// pauses a process) holds the unit's level reads up to their bounds. The
// window answers all the same: every message posted to its thread through a
// 20 s pause arrives within 100 ms. Once the host goes on, the meters show
// the unit's levels again; a read that fails (the host gone) is logged and
// shown as silence.
TEST_F(DevicePageProgramTest, APausedDriverHostLeavesTheWindowAnsweringAndAFailedReadShowsSilence)
{
    ASSERT_TRUE(startHost({"--unit", "torvasse:707", "--loopback"}));
    openWindow();
    ASSERT_TRUE(waitForUnits(1));
    auto client = startStreamingClient();
    ASSERT_TRUE(client);
    auto& outputs = tab().getChannelConfig().getOutputList();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return lit(outputs) > 0; }));

    // A thread of the test posts to the message thread every 10 ms and waits
    // for each post to arrive, while the message loop turns here.
    using Clock = std::chrono::steady_clock;
    constexpr auto kPause = std::chrono::seconds(20);
    constexpr auto kAnswerBound = std::chrono::milliseconds(100);
    struct Answers
    {
        std::mutex mutex;
        std::condition_variable arrived;
        int posted = 0;
        int answered = 0;
    };
    auto answers = std::make_shared<Answers>();
    std::atomic<bool> done{false};
    Clock::duration slowest{};
    int late = 0;
    int posts = 0;
    host->signal(SIGSTOP);
    std::thread poster([&] {
        const auto end = Clock::now() + kPause;
        while (Clock::now() < end)
        {
            const auto sent = Clock::now();
            int number = 0;
            {
                const std::lock_guard lock(answers->mutex);
                number = ++answers->posted;
            }
            juce::MessageManager::callAsync([answers, number] {
                const std::lock_guard lock(answers->mutex);
                answers->answered = number;
                answers->arrived.notify_all();
            });
            std::unique_lock lock(answers->mutex);
            answers->arrived.wait_for(lock, std::chrono::seconds(5), [&] { return answers->answered >= number; });
            const auto took = Clock::now() - sent;
            lock.unlock();
            ++posts;
            slowest = std::max(slowest, took);
            late += took > kAnswerBound ? 1 : 0;
            std::this_thread::sleep_until(sent + std::chrono::milliseconds(10));
        }
        // The host goes on at the end of the pause even while the message
        // thread is held.
        host->signal(SIGCONT);
        done = true;
    });
    const bool pumped = testsupport::pumpMessagesUntil([&] { return done.load(); }, kPause + std::chrono::seconds(30));
    poster.join();
    ASSERT_TRUE(pumped);
    EXPECT_GT(posts, 100);
    EXPECT_EQ(late, 0) << "of " << posts << " posts; the slowest took "
                       << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms";

    // The host goes on: the levels come back (from a new client should the
    // first have given up meanwhile).
    if (client->hasExited())
    {
        client = startStreamingClient();
        ASSERT_TRUE(client);
    }
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return lit(outputs) > 0; }, std::chrono::seconds(60)));

    // The host gone: the failed read is logged and the meters fall to silence.
    foundation::testing::LogCapture logs;
    auto device = content().getHardwareManager().getSelectedDevice();
    ASSERT_NE(device, nullptr);
    host->signal(SIGKILL);
    EXPECT_TRUE(testsupport::pumpMessagesUntil(
        [&] { return logs.count("error DeviceIoControl failed when getting output levels.") > 0; }));
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] {
        const auto snapshot = device->getLevelSnapshot();
        return std::all_of(snapshot.outputs.begin(), snapshot.outputs.end(), [](int32_t v) { return v == 0; });
    }));
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] {
        const auto all = meters(outputs);
        return std::all_of(all.begin(), all.end(), [](auto* c) { return c->getMeter().getLevel() == 0.0f; });
    }));
}

TEST_F(DevicePageProgramTest, PerformanceModesOfTheDriverAndAChoiceForEveryUnit)
{
    ASSERT_TRUE(startHost({"--unit", "torvasse:707", "--unit", "pembrak:B0B"}));
    openWindow();
    auto& settings = dynamic_cast<ControlPanelSettingsComponent&>(content().getSettingsPanel());
    ASSERT_TRUE(waitForUnits(2));
    auto& modes = settings.getPerformanceModeCombo();
    EXPECT_TRUE(modes.isEnabled());
    EXPECT_TRUE(settings.getSoundCardBufferCombo().isEnabled());
    ASSERT_EQ(modes.getNumItems(), 7);
    EXPECT_EQ(modes.getText(), "Normal") << "the driver's current mode";

    modes.setSelectedItemIndex(2, juce::sendNotificationSync);
    EXPECT_EQ(modes.getText(), "Rapid");
    // The driver keeps the pair it was sent in its service key.
    const registry::RegistryStore store(testsupport::familyFolder() / "Registry.txt");
    const auto value = [&](const char* name) {
        const auto stored = store.getValue(registry::kDriverServiceKey, name);
        return stored ? stored->asDword().value_or(0) : 0u;
    };
    EXPECT_EQ(value("PerformanceMode_NumMilliSecondsPerTransfer"), 2u);
    EXPECT_EQ(value("PerformanceMode_NumTransfers"), 2u);
    EXPECT_TRUE(settings.getInputLatencyLabel().getText().startsWith("Expected input latency: "));
    EXPECT_TRUE(settings.getInputLatencyLabel().getText().endsWith("ms"));

    content().getCogButton().setToggleState(true, juce::dontSendNotification);
    content().resized();
    picture("Settings panel.png");
}
} // namespace
} // namespace linqora::controlpanel
