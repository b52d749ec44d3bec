/*
 * Checks what the device tab shows as units come and go: the channel strips, the illustration with
 * its message, or one of the hints. The fixture builds a real HardwareManager and DeviceTab over a
 * fake creator and a fake finder, and the tests reach in by calling the creator's listener or the
 * tab's own finder callbacks. Time moves only when a test advances one of the manual timers, so
 * delays are exact and nothing sleeps.
 */
#include "controlpanel/DeviceTab.h"
#include "controlpanel/model/tests/FakeControlPanelDevice.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

namespace linqora::controlpanel
{
namespace
{
using controlpanel_model::HardwareManager;
using controlpanel_model::testing::FakeControlPanelDevice;
using controlpanel_model::testing::FakeCreator;
using Entry = engine_app::VostrelDeviceFinderIfc::VostrelDeviceEntry;

// start() and stop() write through the started pointer without a check, so it must be set before
// the finder is handed over. The flag itself lives in the fixture and can be read whatever becomes
// of the finder.
struct FakeFinder : engine_app::VostrelDeviceFinderIfc
{
    bool* started = nullptr;
    void start() override { *started = true; }
    void stop() override { *started = false; }
    void setClient(Client* newClient) override { client = newClient; }
    Client* client = nullptr;
};

class DeviceTabTest : public ::testing::Test
{
protected:
    DeviceTabTest()
    {
        // The manager takes ownership of the creator, so the raw pointer is taken first. It is
        // good until the manager is reset.
        auto ownedCreator = std::make_unique<FakeCreator>();
        creator = ownedCreator.get();
        manager = std::make_unique<HardwareManager>(std::move(ownedCreator));
        DeviceTab::Hooks hooks;
        auto ownedFinder = std::make_unique<FakeFinder>();
        ownedFinder->started = &finderStarted;
        finder = ownedFinder.get();
        hooks.finder = std::move(ownedFinder);
        hooks.checkTimer = checkTimer.hooks();
        hooks.channelConfig.meterTimer = meterTimer.hooks();
        hooks.channelConfig.readTimer = readTimer.hooks();
        hooks.channelConfig.bandwidth.makeTimerHooks = [this] { return animationTimers.emplace_back().hooks(); };
        // The tab works on a reference to the manager, so the manager has to exist first and
        // outlive it.
        tab = std::make_unique<DeviceTab>(*manager, std::move(hooks));
        // A real size is needed before any check, because showsChannels() and showsIllustration()
        // judge by bounds.
        tab->setBounds(0, 0, 1160, 420);
    }

    ~DeviceTabTest() override
    {
        // The tab goes first because it refers to the manager.
        tab.reset();
        manager.reset();
    }

    // Announces a unit the way the creator would, then runs the tab's pending update at once, so
    // the caller sees the finished layout without a message loop.
    std::shared_ptr<FakeControlPanelDevice> attach(int productType, uint64_t uid)
    {
        auto unit = std::make_shared<FakeControlPanelDevice>();
        unit->productType = productType;
        unit->uid = uid;
        creator->listener->deviceAttached(unit);
        tab->handleUpdateNowIfNeeded();
        return unit;
    }

    bool showsChannels() { return tab->getChannelConfig().getBounds() == tab->getLocalBounds(); }

    // The channel view is judged by its empty bounds, while the illustration and message must be
    // visible as well. The text is compared too, so another message in the same label does not
    // pass.
    bool showsIllustration()
    {
        return tab->getChannelConfig().getBounds().isEmpty() && tab->getIllustration().isVisible()
               && ! tab->getIllustration().getBounds().isEmpty() && tab->getMessageLabel().isVisible()
               && tab->getMessageLabel().getText() == DeviceTab::kNotConnectedText;
    }

    foundation::testing::ManualTimer checkTimer;
    foundation::testing::ManualTimer meterTimer;
    foundation::testing::ManualTimer readTimer;
    // A deque keeps its elements in place when it grows at the end, so hooks given out for earlier
    // timers stay usable as more are added.
    std::deque<foundation::testing::ManualTimer> animationTimers;
    bool finderStarted = false;
    FakeFinder* finder = nullptr;
    FakeCreator* creator = nullptr;
    std::unique_ptr<HardwareManager> manager;
    std::unique_ptr<DeviceTab> tab;
};

TEST_F(DeviceTabTest, FirstUnitReplacesTheIllustrationAndTheLastBringsItBack)
{
    EXPECT_TRUE(finderStarted);
    EXPECT_EQ(finder->client, tab.get());
    tab->resized();
    EXPECT_TRUE(showsIllustration());

    auto unit = attach(8, 0x11);
    EXPECT_TRUE(showsChannels());
    // The casts give the braced list a single element type; the four components have different
    // classes.
    for (juce::Component* c : {static_cast<juce::Component*>(&tab->getIllustration()),
                               static_cast<juce::Component*>(&tab->getMessageLabel()),
                               static_cast<juce::Component*>(&tab->getPermissionHint()),
                               static_cast<juce::Component*>(&tab->getModeHint())})
        EXPECT_TRUE(c->getBounds().isEmpty());
    EXPECT_FALSE(tab->getChannelConfig().getInputList().getGroups().empty());

    // No update is flushed here, so the illustration has to be back by the time deviceDetached()
    // returns.
    creator->listener->deviceDetached(unit);
    EXPECT_TRUE(showsIllustration());
}

TEST_F(DeviceTabTest, AnotherSelectionRebuildsAStateChangeOnlyRefreshes)
{
    attach(8, 0x11);
    auto pembrak = attach(33, 0x22);
    // The reference is kept across the change of selection below: the list object stays, and its
    // groups are what get rebuilt.
    auto& inputs = tab->getChannelConfig().getInputList();
    ASSERT_EQ(manager->getSelectedDeviceUid(), 0x22u);
    std::vector<std::string> names;
    for (auto& group : inputs.getGroups())
        names.push_back(group->getNameLabel().getText().toStdString());
    // Unit type 33 gives these five strips in this order, and it has neither a bit rate control
    // nor a bandwidth display. Type 8, selected further down, has both.
    EXPECT_EQ(names, (std::vector<std::string>{"Main", "Track", "FX Track", "Delay/Reverb", "Input"}));
    EXPECT_EQ(inputs.getBitRate(), nullptr);
    EXPECT_FALSE(tab->getChannelConfig().getBandwidth().isVisible());

    ASSERT_TRUE(manager->selectDeviceByUid(0x11));
    // The test itself tells the tab about the new selection, and the checks follow directly.
    tab->devicesChanged();
    EXPECT_NE(inputs.getBitRate(), nullptr);
    EXPECT_TRUE(tab->getChannelConfig().getBandwidth().isVisible());
    // Kept only to compare addresses: a rebuild would replace the group, a refresh must leave the
    // same object in place.
    const auto* firstGroup = inputs.getGroups().front().get();

    // The unit re-read with 16-bit inputs: the same strips, refreshed.
    auto selected = manager->getSelectedDevice();
    selected->getDocument().setProperty(controlpanel_model::SettingsIds::inputBitDepth, 16, nullptr);
    selected->notifyChanged();
    tab->handleUpdateNowIfNeeded();
    EXPECT_EQ(inputs.getGroups().front().get(), firstGroup);
    EXPECT_EQ(inputs.getBitRate()->getComboBox().getSelectedId(), 16);
    EXPECT_TRUE(tab->getChannelConfig().getBandwidth().getVerdictText().isVisible());
}

TEST_F(DeviceTabTest, FinderReportsGiveTheHintsAfterTheCheckDelay)
{
    // The three flags are the visibility expected once the check has run. Exactly one is true in
    // each row, so a hint and the illustration never share the tab.
    struct Case
    {
        const char* what;
        uint32_t usbProductId;
        bool permission, mode, illustration;
    };
    const Case cases[] = {
        {"a Torvasse in Linqora mode the driver does not serve", 0x0B4D, true, false, false},
        {"a Torvasse in another mode", 0x0007, false, true, false},
        {"a Pembrak in another mode", 0x001F, false, true, false},
        {"another maker's product id", 0x7777, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Entry entry{c.usbProductId, 0x99};
        tab->unitFound(entry);
        ASSERT_EQ(checkTimer.periodMs(), DeviceTab::kCheckDelayMs);
        // One millisecond short of the delay nothing may show yet; the next advance(1) lands
        // exactly on it and fires the check.
        checkTimer.advance(DeviceTab::kCheckDelayMs - 1);
        EXPECT_FALSE(tab->getPermissionHint().isVisible() || tab->getModeHint().isVisible());
        checkTimer.advance(1);
        EXPECT_FALSE(checkTimer.isRunning()) << "one check per trigger";
        EXPECT_EQ(tab->getPermissionHint().isVisible(), c.permission);
        EXPECT_EQ(tab->getModeHint().isVisible(), c.mode);
        EXPECT_EQ(tab->getIllustration().isVisible(), c.illustration);

        // Losing the unit goes through the same delay. Ending with the illustration visible again
        // also gives the next case a clean start.
        tab->unitLost(entry);
        checkTimer.advance(DeviceTab::kCheckDelayMs);
        EXPECT_FALSE(tab->getPermissionHint().isVisible());
        EXPECT_FALSE(tab->getModeHint().isVisible());
        EXPECT_TRUE(tab->getIllustration().isVisible());
    }
}

TEST_F(DeviceTabTest, HintsNeverCoverAConnectedUnit)
{
    tab->unitFound(Entry{0x0007, 1});
    checkTimer.advance(DeviceTab::kCheckDelayMs);
    ASSERT_TRUE(tab->getModeHint().isVisible());
    // The hint is already up when the unit arrives, so this covers removing a hint; the report
    // that follows covers not raising a new one.
    attach(8, 0x11);
    EXPECT_FALSE(tab->getModeHint().isVisible());
    EXPECT_TRUE(tab->getModeHint().getBounds().isEmpty());
    tab->unitFound(Entry{0x104D, 2});
    checkTimer.advance(DeviceTab::kCheckDelayMs);
    EXPECT_FALSE(tab->getModeHint().isVisible());
    EXPECT_FALSE(tab->getIllustration().isVisible());
    EXPECT_TRUE(showsChannels());
}
} // namespace
} // namespace linqora::controlpanel
