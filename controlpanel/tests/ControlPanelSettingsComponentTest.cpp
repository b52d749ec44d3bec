/*
 * Drives the settings panel's controls and checks what reaches the preferences file, reading it
 * back through a separate command-line program so that only stored values count. The fixture
 * builds preferences on a manual clock, a hardware manager on a fake driver, and the panel on top
 * of both. Changes flow both ways: a control's action must be stored at once, and a change made by
 * another process must move the controls after the reload poll, without the panel writing the file
 * again.
 */
#include "controlpanel/ControlPanelSettingsComponent.h"
#include "controlpanel/model/tests/FakeControlPanelDevice.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/testing/ManualClock.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace linqora::controlpanel
{
namespace
{
using controlpanel_model::HardwareManager;
using controlpanel_model::testing::FakeControlPanelDevice;
using controlpanel_model::testing::FakeCreator;

// A driver with seven performance modes that records each index it is asked to set. Indexes count
// from zero and names from one, so the initial current index 2 is shown as "Mode 3".
struct ModeCreator : FakeCreator
{
    std::vector<int> chosen;
    std::vector<int> getSupportedBufferSizes() override { return {32, 64, 128, 256, 512}; }
    int getNumPerformanceModes() override { return 7; }
    std::string getPerformanceModeName(int index) override { return "Mode " + std::to_string(index + 1); }
    int getPerformanceModeId(int index) override { return index; }
    std::optional<int> getCurrentPerformanceMode() override { return current; }
    bool setPerformanceMode(int index) override
    {
        chosen.push_back(index);
        current = index;
        return true;
    }
    std::optional<int> current = 2;
};

// What another program reads from the shared file: linqora-preferences' list.
std::map<std::string, std::string> storedPreferences(const juce::StringArray& extra = {})
{
    juce::StringArray args{LINQORA_PREFERENCES_TOOL};
    args.addArray(extra);
    juce::ChildProcess tool;
    EXPECT_TRUE(tool.start(args));
    // The wait is bounded, so a tool that hangs fails the expectation instead of blocking here
    // without limit.
    EXPECT_TRUE(tool.waitForProcessToFinish(static_cast<int>(testsupport::kWaitDeadline.count())));
    std::map<std::string, std::string> values;
    // Value lines are indented by two spaces and look like "  Key = value"; other output is passed
    // over. Splitting at the first " = " keeps a later one inside the value.
    for (const auto& line : juce::StringArray::fromLines(tool.readAllProcessOutput()))
        if (line.startsWith("  ") && line.contains(" = "))
            values[line.upToFirstOccurrenceOf(" = ", false, false).trim().toStdString()] =
                line.fromFirstOccurrenceOf(" = ", false, false).toStdString();
    return values;
}

class ControlPanelSettingsTest : public ::testing::Test
{
protected:
    ControlPanelSettingsTest()
    {
        // Must come before the preferences are built: the tests count on default values, such as a
        // margin of 100 and a plugin buffer of 128, which a file left by an earlier run would
        // replace.
        std::filesystem::remove(foundation::GlobalPreferences::getDefaultFile().getFullPathName().toStdString());
        preferences = std::make_unique<foundation::GlobalPreferences>(true, true,
                                                                      foundation::GlobalPreferences::Hooks{clock.hook()});
        // The reload thread waits on the manual clock, so moving the clock has to wake it through
        // notify().
        clock.onAdvance([this] { preferences->notify(); });
        auto ownedCreator = std::make_unique<ModeCreator>();
        // Taken before ownership moves to the manager. The pointer is valid only as long as the
        // manager keeps the creator, that is, until the destructor resets it.
        creator = ownedCreator.get();
        manager = std::make_unique<HardwareManager>(std::move(ownedCreator));
        ControlPanelSettingsComponent::Hooks hooks;
        hooks.sliderHighlight = highlightTimer.hooks();
        panel = std::make_unique<ControlPanelSettingsComponent>(*preferences, *manager, hooks);
        panel->setBounds(0, 0, 1160, 520);
    }

    ~ControlPanelSettingsTest() override
    {
        // The panel was given references to the manager and the preferences, so it has to go
        // first.
        panel.reset();
        manager.reset();
        preferences.reset();
    }

    // Runs a pending asynchronous update of the panel now, without turning the message loop.
    void settle() { panel->handleUpdateNowIfNeeded(); }

    foundation::testing::ManualClock clock;
    foundation::testing::ManualTimer highlightTimer;
    std::unique_ptr<foundation::GlobalPreferences> preferences;
    ModeCreator* creator = nullptr;
    std::unique_ptr<HardwareManager> manager;
    std::unique_ptr<ControlPanelSettingsComponent> panel;
};

TEST_F(ControlPanelSettingsTest, EachControlWritesTheSharedFileAtOnce)
{
    struct Case
    {
        const char* what;
        std::function<void(ControlPanelSettingsComponent&)> act;
        const char* key;
        const char* stored;
    };
    // Builds an action from a pointer to one of the panel's toggle getters. The synchronous
    // notification makes the panel's handler run before the action returns, so the file can be
    // read straight afterwards.
    const auto toggle = [](widgets::LabeledOnOffButton& (ControlPanelSettingsComponent::*get)(), bool on) {
        return [get, on](ControlPanelSettingsComponent& p) { (p.*get)().setToggleState(on, juce::sendNotificationSync); };
    };
    // The cases share one panel and run in order. "Logging off" leaves its toggle off, which makes
    // turning it on in the next case a real change; JUCE sends no notification when the state
    // stays the same.
    const Case cases[] = {
        {"update check off", toggle(&ControlPanelSettingsComponent::getUpdateCheckToggle, false), "CheckForUpdates", "0"},
        {"auto start off", toggle(&ControlPanelSettingsComponent::getAutoStartToggle, false), "AutoStartEngine", "0"},
        {"mouse wheel on", toggle(&ControlPanelSettingsComponent::getMouseWheelToggle, true), "SliderMouseWheel", "1"},
        {"logging off", toggle(&ControlPanelSettingsComponent::getLoggingToggle, false), "LogLevel", "off"},
        {"logging on, whatever level was stored",
         [this](ControlPanelSettingsComponent& p) {
             // Stores a level other than the expected one first, to show that switching logging on
             // writes "debug" and does not bring back "warn".
             preferences->setLogLevel("warn");
             p.getLoggingToggle().setToggleState(true, juce::sendNotificationSync);
         },
         "LogLevel", "debug"},
        {"plugin buffer 32**",
         [](ControlPanelSettingsComponent& p) { p.getPluginBufferCombo().setSelectedId(32, juce::sendNotificationSync); },
         "LinqoraBufferSize", "32"},
        {"sound card buffer 256",
         [](ControlPanelSettingsComponent& p) {
             p.getSoundCardBufferCombo().setSelectedId(256, juce::sendNotificationSync);
         },
         "AsioBufferSize", "256"},
        {"notifications reset",
         [this](ControlPanelSettingsComponent& p) {
             // Sets the flag first so that the reset has something to clear.
             preferences->setBufferSizeNotificationDismissed(true);
             p.buttonClicked(&p.getResetNotificationsButton());
         },
         "BufferSizeNotificationDismissed", "0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.act(*panel);
        // A key missing from the listing reads as an empty string and so fails the comparison.
        EXPECT_EQ(storedPreferences()[c.key], c.stored);
    }
    // The combo's item ids are the buffer sizes themselves; the asterisks belong only to the text
    // and point to the footnote in the description.
    EXPECT_EQ(panel->getPluginBufferCombo().getText(), "32**");
    EXPECT_TRUE(panel->getPluginDescription().getText().endsWith(
        "** 64 samples will be used for Torvasse Aldro, Brennic Aldro and Halvern when a buffer size of 32 is selected."));
}

TEST_F(ControlPanelSettingsTest, SafetyMarginIsStoredOnReleaseAndResetStoresTheDefault)
{
    auto& slider = panel->getSafetyMarginSlider().getSlider();
    EXPECT_EQ(slider.getValue(), 100.0);
    EXPECT_FALSE(panel->getResetMarginButton().isEnabled());

    slider.setValue(120.0, juce::sendNotificationSync);
    EXPECT_EQ(storedPreferences()["LinqoraBufferSafetyMargin"], "100") << "moving alone stores nothing";
    // The end of the drag is what stores the value. It is reported by hand because setValue() only
    // imitates the movement, not the release.
    panel->sliderDragEnded(&slider);
    settle();
    EXPECT_EQ(storedPreferences()["LinqoraBufferSafetyMargin"], "120");
    EXPECT_TRUE(panel->getResetMarginButton().isEnabled());

    panel->buttonClicked(&panel->getResetMarginButton());
    settle();
    EXPECT_EQ(storedPreferences()["LinqoraBufferSafetyMargin"], "100");
    EXPECT_EQ(slider.getValue(), 100.0);
    EXPECT_EQ(panel->getSafetyMarginSlider().getValueLabel().getText(), "100");
    EXPECT_FALSE(panel->getResetMarginButton().isEnabled());
}

TEST_F(ControlPanelSettingsTest, AnotherProgramsChangeMovesTheControlsWithoutAWriteBack)
{
    storedPreferences({"--set", "LinqoraBufferSize=256", "--set", "LinqoraBufferSafetyMargin=150", "--set",
                       "SliderMouseWheel=1"});
    const auto file = foundation::GlobalPreferences::getDefaultFile();
    // Noted after the outside change, so that an equal time at the end shows that moving the
    // controls did not write the file.
    const auto written = file.getLastModificationTime();
    // The file already holds 256, but the clock has not moved and the panel still shows the
    // default.
    EXPECT_EQ(panel->getPluginBufferCombo().getSelectedId(), 128) << "before the poll";

    // The reload thread polls once 5 s have passed on its clock.
    clock.set(foundation::GlobalPreferences::kReloadIntervalMs);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] {
        clock.set(foundation::GlobalPreferences::kReloadIntervalMs);
        return panel->getPluginBufferCombo().getSelectedId() == 256;
    }));
    EXPECT_EQ(panel->getSafetyMarginSlider().getSlider().getValue(), 150.0);
    // The highlight runs on the manual timer, which this test does not advance, so it is still at
    // its full value here.
    EXPECT_EQ(panel->getSafetyMarginSlider().getSlider().changeHighlight, 1.0f) << "a moved value is lit";
    EXPECT_TRUE(panel->getResetMarginButton().isEnabled());
    EXPECT_TRUE(panel->getMouseWheelToggle().getToggleState());
    EXPECT_EQ(file.getLastModificationTime(), written);
    EXPECT_EQ(storedPreferences()["LinqoraBufferSize"], "256");
}

TEST_F(ControlPanelSettingsTest, DriverOptionsFollowTheUnits)
{
    EXPECT_FALSE(panel->getPerformanceModeCombo().isEnabled());
    EXPECT_FALSE(panel->getSoundCardBufferCombo().isEnabled());
    EXPECT_EQ(panel->getInputLatencyLabel().getText(), "Expected input latency: 0.0ms");
    EXPECT_EQ(panel->getOutputLatencyLabel().getText(), "Expected output latency: 0.0ms");

    // Reports a unit the way the driver would, through the listener on the fake creator. Until
    // then the driver's options are disabled and both latencies read 0.0ms.
    creator->listener->deviceAttached(std::make_shared<FakeControlPanelDevice>());
    auto& modes = panel->getPerformanceModeCombo();
    EXPECT_TRUE(modes.isEnabled());
    EXPECT_TRUE(panel->getSoundCardBufferCombo().isEnabled());
    ASSERT_EQ(modes.getNumItems(), 7);
    EXPECT_EQ(modes.getText(), "Mode 3") << "the driver's current mode";

    // Item ids start at one because JUCE reserves 0 for no selection: id 6 is index 5, which the
    // driver names "Mode 6".
    modes.setSelectedId(6, juce::sendNotificationSync);
    EXPECT_EQ(creator->chosen, std::vector<int>{5});
    EXPECT_EQ(modes.getText(), "Mode 6");
}
} // namespace
} // namespace linqora::controlpanel
