/*
 * Checks the two colours a scheme gives a list of components, and a watcher that reports a
 * settings object's mask to a callback. The watcher tests use no real time: a settings object with
 * stub transmission takes values as if from the machine, and each direct call of the update
 * timer's callback is one tick. A value set between ticks is heard at the next tick, and only
 * after watch() has been called. The timer and the settings are declared before the watcher, so
 * they outlive it.
 */
#include "editor/components/panels/GlobalMode.h"

#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::editor_components
{
namespace
{
TEST(ColourScheme, SetsBothColoursOfEveryComponentAndLeavesAnEmptyListAlone)
{
    juce::Label a, b, c;
    // Red is a marker that neither scheme uses, so it shows whether the empty list touched
    // anything.
    c.setColour(0x200111F, juce::Colours::red);
    setColourScheme(true, {});
    EXPECT_EQ(c.findColour(0x200111F), juce::Colours::red);
    setColourScheme(true, {&a, &b, &c});
    for (auto* label : {&a, &b, &c})
    {
        EXPECT_EQ(label->findColour(0x200111F), juce::Colour(0xFFFAFAFA));
        EXPECT_EQ(label->findColour(0x200110E), juce::Colour(0xFF1E1E1E));
    }
    setColourScheme(false, {&c});
    EXPECT_EQ(c.findColour(0x200111F), juce::Colour(0x00000000));
    EXPECT_EQ(c.findColour(0x200110E), juce::Colour(0xFFFAFAFA));
    EXPECT_EQ(a.findColour(0x200110E), juce::Colour(0xFF1E1E1E)) << "a component off the list keeps its colours";
}

const juce::Identifier kMask("Settings_GlobalModeMask");
const juce::Identifier kOther("Settings_Other");

class Settings : public editor_core::MachineDataObject
{
public:
    // The hooks do nothing: the callback handed to the first function is dropped, so no deferred
    // work runs in these tests.
    Settings() : MachineDataObject(Hooks{{}, {[](int, std::function<void()>) {}, [] {}}})
    {
        addParameter(kMask, 0, {0, 31}, false);
        addParameter(kOther, 0, {0, 100}, false);
    }
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }
};

struct Timers : editor_core::MachineDataUpdateTimer::Provider
{
    editor_core::MachineDataUpdateTimer& getMachineDataUpdateTimer() override { return timer; }
    // Has to stay above the timer, which is built from this clock's hooks.
    foundation::testing::ManualTimer clock;
    editor_core::MachineDataUpdateTimer timer{clock.hooks()};
};

TEST(GlobalModeWatcher, HearsTheMaskOfItsSettingsOnceWatchingAndNothingElse)
{
    Timers timers;
    Settings settings;
    std::vector<int> heard;
    {
        GlobalModeWatcher watcher(timers, settings, [&heard](int mask) { heard.push_back(mask); });
        settings.setValueFromMachine(kMask, 4, false);
        timers.timer.timerCallback();
        EXPECT_TRUE(heard.empty()) << "nothing is watched before watch()";

        watcher.watch();
        timers.timer.timerCallback();
        EXPECT_EQ(heard, std::vector<int>{4}) << "the first tick after watch() brings the current mask";

        // A change of another parameter adds nothing at its tick, and the second tick after 20
        // adds no repeat.
        settings.setValueFromMachine(kOther, 7, false);
        timers.timer.timerCallback();
        settings.setValueFromMachine(kMask, 20, false);
        timers.timer.timerCallback();
        timers.timer.timerCallback();
        EXPECT_EQ(heard, (std::vector<int>{4, 20}));
    }
    // The mask really changes here, from 20 to 0, so a watcher still registered would add a third
    // entry.
    settings.setValueFromMachine(kMask, 0, false);
    timers.timer.timerCallback();
    EXPECT_EQ(heard.size(), 2u) << "a destroyed watcher has left the timer";
}
} // namespace
} // namespace linqora::editor_components
