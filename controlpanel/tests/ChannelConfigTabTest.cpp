/*
 * Drives the channel configuration tab on hand-moved timers and a fake unit, so that meters,
 * toggles and bit depths can be checked without waiting on real time. One timer reads the unit's
 * levels and another shows them, and a tick runs both in that order before moving the clock. Edits
 * in the tab change the device's document, not the unit. Level reads normally finish inside their
 * tick; one test gives them their own thread and holds them there, to show that neither the ticks
 * nor closing the tab waits for the unit.
 */
#include "controlpanel/ChannelConfigTab.h"
#include "controlpanel/model/tests/FakeControlPanelDevice.h"
#include "foundation/testing/ManualClock.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace linqora::controlpanel
{
namespace
{
using controlpanel_model::DeviceLevels;
using controlpanel_model::LinqoraDevice;
using controlpanel_model::testing::FakeControlPanelDevice;
namespace Ids = controlpanel_model::SettingsIds;

// A unit whose level read can be held inside the call, as on a driver host
// that stopped answering.
struct LevelDevice : FakeControlPanelDevice
{
    DeviceLevels levels;
    // The read is counted before it waits, so a test can tell that a read has begun while it is
    // still held. Waiting gives up the mutex, which lets hold, release and readsSoFar go on
    // meanwhile.
    DeviceLevels getLevels() override
    {
        std::unique_lock lock(mutex);
        ++reads;
        released.wait(lock, [this] { return ! held; });
        return levels;
    }
    // Affects reads that reach the wait from now on; one that has already passed it returns as
    // usual.
    void hold()
    {
        const std::lock_guard lock(mutex);
        held = true;
    }
    // Wakes the waiting reads, which check the flag again and return the levels as they are at
    // that moment.
    void release()
    {
        const std::lock_guard lock(mutex);
        held = false;
        released.notify_all();
    }
    int readsSoFar()
    {
        const std::lock_guard lock(mutex);
        return reads;
    }

    // Guards held and reads, which the test's thread and a reading thread both use.
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
    int reads = 0;
};

// The last word becomes the label and the rest the group, so "Synth Track 1" splits before the 1.
// "Track 1 L" and "Track 1 R" are halves of a pair at half width: the left one stays blank and the
// right one carries the number. A name with no space serves as both group and label.
TEST(ChannelNamePartsTest, NamesSplitIntoGroupAndLabel)
{
    struct Case
    {
        const char* name;
        const char* group;
        const char* label;
        int width;
    };
    const Case cases[] = {
        {"Main L", "Main", "L", 40},           {"Synth Track 1", "Synth Track", "1", 40},
        {"Track 1 L", "Track", "", 20},        {"Track 1 R", "Track", "1", 20},
        {"Kick 1", "Kick", "1", 40},           {"RS/CP 3/4", "RS/CP", "3/4", 40},
        {"FX Return L", "FX Return", "L", 40}, {"Solo", "Solo", "Solo", 40},
        {" R", "", "R", 40},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto parts = ChannelNameParts::parse(c.name);
        EXPECT_EQ(parts.group, c.group);
        EXPECT_EQ(parts.label, c.label);
        EXPECT_EQ(parts.isPairHalf() ? 20 : 40, c.width);
    }
}

// The scale runs from -60 dB at 0 to full level at 1, and the sign is ignored. 1 << 30 is half of
// full scale, about -6.02 dB, so 1 - 6.02 / 60 gives 0.8997. 2147 is about -120 dB and stops at 0.
// INT32_MIN is a case of its own because its magnitude does not fit into 32 signed bits.
TEST(MeterValueTest, PeakValuesOnTheSixtyDecibelScale)
{
    struct Case
    {
        int32_t value;
        float expected;
    };
    for (const Case c : {Case{1 << 30, 0.89966f}, Case{-(1 << 30), 0.89966f}, Case{0, 0.0f}, Case{INT32_MIN, 1.0f},
                         Case{INT32_MAX, 1.0f}, Case{2147, 0.0f}})
    {
        SCOPED_TRACE(c.value);
        EXPECT_NEAR(meterValueOfLevel(c.value), c.expected, 1e-4f);
    }
}

class ChannelConfigTabTest : public ::testing::Test
{
protected:
    // By default each level read ends before its tick takes it up; with
    // ownThread set it runs on its own thread, as in the program.
    void open(int productType, uint32_t inputBits = 24, uint32_t outputBits = 16, bool ownThread = false)
    {
        fake = std::make_shared<LevelDevice>();
        fake->productType = productType;
        fake->inputBitDepth = inputBits;
        fake->outputBitDepth = outputBits;
        device = std::make_shared<LinqoraDevice>(fake);
        // Read before the tab gets the device, so the lists are built from the unit's real
        // settings.
        device->refresh();
        ChannelConfigTab::Hooks hooks;
        hooks.nowMs = clock.hook();
        hooks.meterTimer = meterTimer.hooks();
        hooks.readTimer = readTimer.hooks();
        // Each animation gets a new timer. A deque leaves existing elements in place as it grows,
        // so hooks handed out earlier keep pointing at their timers.
        hooks.bandwidth.makeTimerHooks = [this] { return animationTimers.emplace_back().hooks(); };
        if (! ownThread)
            hooks.runLevelRead = [](const std::string&, std::function<void()> work) { work(); };
        tab = std::make_unique<ChannelConfigTab>(hooks);
        tab->setBounds(0, 0, 1160, 490);
        relay = std::make_unique<Relay>(*tab);
        device->addListener(relay.get());
        tab->setDevice(device);
    }

    // The relay is taken off the device before the members are destroyed. Releasing the unit lets
    // a read that is still held come to its end; otherwise the wait below would run into its
    // limit. The null checks serve tests that gave up the device themselves.
    void TearDown() override
    {
        if (device != nullptr)
            device->removeListener(relay.get());
        if (fake != nullptr)
            fake->release();
        EXPECT_TRUE(editor_link::waitForAllBackgroundReads(std::chrono::seconds(10)));
    }

    // Runs the ticks while the unit's read is held; true when they all
    // returned with the read still held (should one wait for it, the read is
    // let go after a while, and the answer is false).
    bool returnWhileTheReadIsHeld(const std::function<void()>& ticks)
    {
        std::atomic<bool> returned{false};
        std::atomic<bool> letGo{false};
        // Works beside the calling thread, which may itself be stuck in a tick. If the ticks have
        // not returned after three seconds, it notes that first and then frees the read, so the
        // test fails instead of hanging.
        std::thread rescue([&] {
            if (! testsupport::waitFor([&] { return returned.load(); }, std::chrono::seconds(3)))
            {
                letGo = true;
                fake->release();
            }
        });
        ticks();
        returned = true;
        // Joined before letGo is read, so the answer is final by then.
        rescue.join();
        return ! letGo.load();
    }

    // What the device tab does on a device's change.
    struct Relay : LinqoraDevice::Listener
    {
        explicit Relay(ChannelConfigTab& t) : tab(t) {}
        void deviceChanged() override
        {
            tab.getInputList().refresh();
            tab.getOutputList().refresh();
            tab.getBandwidth().refresh();
        }
        ChannelConfigTab& tab;
    };

    static std::vector<std::string> groupNames(vostrel::ChannelListComponent& list)
    {
        std::vector<std::string> names;
        for (auto& group : list.getGroups())
            names.push_back(group->getNameLabel().getText().toStdString());
        return names;
    }

    // Searches by the channel's index in the unit's list, since groups differ in size. An unknown
    // index throws, which fails the test.
    vostrel::ChannelComponent& channel(vostrel::ChannelListComponent& list, int index)
    {
        for (auto& group : list.getGroups())
            for (auto& c : group->getChannels())
                if (c->getIndex() == index)
                    return *c;
        throw std::out_of_range("no channel");
    }

    // One reading and one showing at the clock's time, then the clock moves one showing period.
    void tick()
    {
        // Reading goes first, so the showing that follows can already use the new levels.
        ASSERT_TRUE(readTimer.advanceToNextTick());
        ASSERT_TRUE(meterTimer.advanceToNextTick());
        clock.advance(ChannelConfigTab::kMeterPeriodMs);
    }

    // The clock and the timers are declared before the tab and so are destroyed after it, which
    // keeps the tab's hooks valid to its end.
    foundation::testing::ManualClock clock;
    foundation::testing::ManualTimer meterTimer;
    foundation::testing::ManualTimer readTimer;
    std::deque<foundation::testing::ManualTimer> animationTimers;
    std::shared_ptr<LevelDevice> fake;
    std::shared_ptr<LinqoraDevice> device;
    std::unique_ptr<ChannelConfigTab> tab;
    std::unique_ptr<Relay> relay;
};

TEST_F(ChannelConfigTabTest, ConfigurableUnitGroupsToggleAndBitDepths)
{
    open(8);
    auto& inputs = tab->getInputList();
    auto& outputs = tab->getOutputList();
    EXPECT_EQ(groupNames(inputs),
              (std::vector<std::string>{"Main", "BD", "SD", "RS/CP", "BT", "LT", "MT/HT", "CH/OH", "CY/CB"}));
    EXPECT_EQ(groupNames(outputs),
              (std::vector<std::string>{"Main", "Main FX", "BD", "SD", "RS/CP", "BT", "LT", "MT/HT", "CH/OH", "CY/CB"}));
    ASSERT_NE(inputs.getBitRate(), nullptr);
    ASSERT_NE(outputs.getBitRate(), nullptr);
    // The entries of the box use the bit depth itself as their id.
    EXPECT_EQ(inputs.getBitRate()->getComboBox().getSelectedId(), 24);
    EXPECT_EQ(outputs.getBitRate()->getComboBox().getSelectedId(), 16);
    EXPECT_NE(channel(inputs, 0).getToggle(), nullptr);
    EXPECT_TRUE(tab->getBandwidth().isVisible());
    EXPECT_TRUE(tab->getSeparator().isVisible());
    EXPECT_EQ(tab->getBandwidth().getHeight(), 78);
    EXPECT_EQ(inputs.getTitle()->getTitleLabel().getText(), "INPUT CHANNELS FROM Studio");
    EXPECT_EQ(inputs.getTitle()->getBitDepthLabel().getText(), "(24 Bit)");
    EXPECT_TRUE(inputs.getTitle()->getTitleLabel().getTooltip().endsWith("select which channels you need."));
    EXPECT_EQ(inputs.getGroups()[0]->getPreferredWidth(), 84);

    // The unit reports channels 0 and 1 on; switching channel 0 off edits the record only.
    auto& main = channel(inputs, 0);
    ASSERT_TRUE(main.getToggle()->isOn());
    // The synchronous notification runs the handlers before this call returns, so the checks below
    // need no message loop.
    main.getToggle()->getButton().setToggleState(false, juce::sendNotificationSync);
    // Channels 0 and 1 were 0b11; clearing bit 0 leaves 0x2.
    EXPECT_EQ(device->getInputConfig(), 0x2);
    EXPECT_TRUE(fake->written.empty());
    EXPECT_FALSE(main.getMeter().isEnabled());
    EXPECT_EQ(main.getNameLabel().findColour(juce::Label::textColourId).getAlpha(), 84);
    EXPECT_TRUE(channel(inputs, 1).getMeter().isEnabled());
    EXPECT_TRUE(tab->getBandwidth().getVerdictText().isVisible()) << "the strip follows the record's notification";

    outputs.getBitRate()->getComboBox().setSelectedId(24, juce::sendNotificationSync);
    EXPECT_EQ(static_cast<int>(device->getDocument()[Ids::outputBitDepth]), 24);
    EXPECT_EQ(outputs.getTitle()->getBitDepthLabel().getText(), "(24 Bit)");
}

TEST_F(ChannelConfigTabTest, FixedUnitShowsNoControls)
{
    open(24, 32, 24);
    auto& inputs = tab->getInputList();
    EXPECT_EQ(groupNames(inputs), (std::vector<std::string>{"Main", "Track", "Input"}));
    auto& track = *inputs.getGroups()[1];
    ASSERT_EQ(track.getChannels().size(), 8u);
    EXPECT_EQ(track.getChannels()[0]->getNameLabel().getText(), "");
    EXPECT_EQ(track.getChannels()[1]->getNameLabel().getText(), "1");
    EXPECT_EQ(track.getChannels()[0]->getWidth(), 20);
    EXPECT_EQ(track.getChannels()[1]->getX(), 20) << "the halves of a pair touch";
    // Eight channels make four pairs, each 44 wide: two halves of 20 and 4 more.
    EXPECT_EQ(track.getPreferredWidth(), 4 * 44);
    EXPECT_EQ(inputs.getBitRate(), nullptr);
    for (auto& group : inputs.getGroups())
        for (auto& c : group->getChannels())
        {
            EXPECT_EQ(c->getToggle(), nullptr);
            EXPECT_TRUE(c->getMeter().isEnabled());
        }
    EXPECT_FALSE(tab->getBandwidth().isVisible());
    EXPECT_FALSE(tab->getSeparator().isVisible());
    EXPECT_FALSE(inputs.getTitle()->getTitleLabel().getTooltip().contains("buttons"));
    EXPECT_EQ(inputs.getTitle()->getBitDepthLabel().getText(), "(24 Bit)") << "32 bits show as 24";
    // With the bandwidth strip and separator hidden, the two lists share the tab's full height.
    EXPECT_EQ(inputs.getHeight() + tab->getOutputList().getHeight(), 490);
}

TEST_F(ChannelConfigTabTest, MetersShowTheUnitsLevelsAndDecay)
{
    open(8);
    fake->levels.inputs[1] = 1 << 30;
    fake->levels.outputs[3] = INT32_MIN;
    tick();
    auto& inputs = tab->getInputList();
    auto& outputs = tab->getOutputList();
    EXPECT_NEAR(channel(inputs, 1).getMeter().getLevel(), 0.8997f, 1e-3f);
    EXPECT_FLOAT_EQ(channel(outputs, 3).getMeter().getLevel(), 1.0f);
    for (int i : {0, 2, 5})
        EXPECT_EQ(channel(inputs, i).getMeter().getLevel(), 0.0f) << i;

    // Silence from now on: the level falls at once, the peak is held 1.5 s.
    fake->levels = {};
    auto& meter = channel(outputs, 3).getMeter();
    for (int k = 1; k <= 100; ++k)
    {
        tick();
        // The tick has already moved the clock on, so one period is taken off to get the time at
        // which the meter was updated.
        const int64_t shownAt = clock.peekMs() - ChannelConfigTab::kMeterPeriodMs;
        // Each showing takes off 1/60, which is one decibel on this scale: after three ticks the
        // level is 1 - 3 / 60 = 0.95.
        EXPECT_NEAR(meter.getLevel(), std::max(0.0f, 1.0f - static_cast<float>(k) / 60.0f), 1e-4f);
        if (shownAt <= 1500)
        {
            ASSERT_FLOAT_EQ(meter.getPeak(), 1.0f) << "at " << shownAt << " ms";
            continue;
        }
        // The hold includes 1500 ms itself, and the next showing comes at 1530. The peak then
        // drops by one step from the top; the time it was held is not made up for.
        EXPECT_EQ(shownAt, 1530);
        EXPECT_NEAR(meter.getPeak(), 1.0f - 1.0f / 60.0f, 1e-4f);
        break;
    }
    tick();
    EXPECT_NEAR(meter.getPeak(), 1.0f - 2.0f / 60.0f, 1e-4f);

    // A stale reading decays as well: no timer 1 tick in between.
    const float before = meter.getPeak();
    ASSERT_TRUE(meterTimer.advanceToNextTick());
    EXPECT_NEAR(meter.getPeak(), before - 1.0f / 60.0f, 1e-4f);
}

// The unit's read held inside the driver: the reading ticks return at once,
// no second read goes out while it is held, the meters fall as for stale
// readings meanwhile, and its answer is shown once it has come. A tab closed
// while a read is held waits for none; the read keeps the unit's record.
TEST_F(ChannelConfigTabTest, AHeldLevelReadKeepsTheTicksAnsweringAndAClosingTabWaitsForNothing)
{
    open(8, 24, 16, true);
    fake->levels.outputs[3] = INT32_MIN;
    fake->hold();
    auto& meter = channel(tab->getOutputList(), 3).getMeter();
    ASSERT_TRUE(returnWhileTheReadIsHeld([&] {
        for (int i = 0; i < 5; ++i)
            tick();
    })) << "a tick waited for the unit";
    // The read starts on its own thread, so its count may lag behind the ticks and has to be
    // waited for.
    EXPECT_TRUE(testsupport::waitFor([&] { return fake->readsSoFar() == 1; }));
    EXPECT_EQ(meter.getLevel(), 0.0f);
    EXPECT_EQ(fake->readsSoFar(), 1) << "one read at a time";

    fake->release();
    // The answer arrives at no fixed moment, so ticks are repeated until one of them shows it.
    EXPECT_TRUE(testsupport::waitFor([&] {
        tick();
        return meter.getLevel() == 1.0f;
    }));

    fake->hold();
    // Counted after hold, so any read beyond this number finds the flag set and is bound to wait.
    const int before = fake->readsSoFar();
    ASSERT_TRUE(testsupport::waitFor([&] {
        tick();
        return fake->readsSoFar() > before;
    }));
    std::weak_ptr<LinqoraDevice> record = device;
    device->removeListener(relay.get());
    // Gives up the test's own share, leaving those of the tab and the read. Once the tab is gone
    // too, a record that is still alive must be held by the read.
    device.reset();
    EXPECT_TRUE(returnWhileTheReadIsHeld([&] { tab.reset(); })) << "the closing tab waited for the unit";
    EXPECT_FALSE(record.expired()) << "the read holds the unit's record";
    fake->release();
    EXPECT_TRUE(editor_link::waitForAllBackgroundReads(std::chrono::seconds(10)));
    // The record goes as soon as the last read has ended, so the read keeps nothing beyond its own
    // run.
    EXPECT_TRUE(record.expired());
}

TEST_F(ChannelConfigTabTest, SwitchedOffChannelShowsTheDimmedMeter)
{
    open(8);
    fake->levels.inputs[0] = INT32_MIN;
    tick();
    auto& main = channel(tab->getInputList(), 0);
    main.getToggle()->getButton().setToggleState(false, juce::sendNotificationSync);
    auto& meter = main.getMeter();
    // Makes sure that the pixel two rows above the bottom lies well inside the meter.
    ASSERT_GT(meter.getHeight(), 10);
    const juce::Image image = meter.createComponentSnapshot(meter.getLocalBounds(), false, 1.0f);
    const juce::Colour bottom = image.getPixelAt(3, meter.getHeight() - 2);
    // 0x54 is 84, the same alpha the name label of a switched-off channel gets.
    EXPECT_NEAR(bottom.getAlpha(), 0x54, 2);
    // The alpha is set to full first, so that the grey is compared on its own.
    EXPECT_EQ(bottom.withAlpha(1.0f).getARGB(), 0xff646464u);

    main.getToggle()->getButton().setToggleState(true, juce::sendNotificationSync);
    // No tick has run since the channel was switched off, so the same level is drawn again and
    // only the colour differs.
    const juce::Image lit = meter.createComponentSnapshot(meter.getLocalBounds(), false, 1.0f);
    EXPECT_EQ(lit.getPixelAt(3, meter.getHeight() - 2).getARGB(), meter.getColour().getARGB());
}
} // namespace
} // namespace linqora::controlpanel
