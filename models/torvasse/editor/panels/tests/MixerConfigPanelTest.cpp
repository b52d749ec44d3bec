// The Torvasse's mixer configuration panel: its switch both ways, its
// default, glow, right-click menu and layout.

#include "models/torvasse/editor/panels/MixerConfigPanel.h"

#include "models/torvasse/editor/panels/tests/ModulationTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

namespace linqora::torvasse
{
namespace
{
using editor_components::ScopedMenuRunner;
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;

struct TorvasseMixerConfigPanelTest : testing::ModulationFixture
{
    // Builds the panel at the size of its frame's content. The bind flag leaves it unlinked for
    // the test that checks for writes before binding.
    std::unique_ptr<MixerConfigPanel> make(bool bind = true)
    {
        auto panel = std::make_unique<MixerConfigPanel>(*rig.processor, sound);
        if (bind)
            panel->bindParameters();
        panel->setSize(280, 60);
        panel->setVisible(true);
        tick();
        return panel;
    }

    // The event starts at the switch but is handed to the panel, because it is the panel that
    // decides whether a menu opens.
    void rightClick(MixerConfigPanel& panel)
    {
        auto& control = panel.velocitySwitch;
        panel.mouseDown(
            clickAt(control, control.getLocalBounds().getCentre(), juce::ModifierKeys::rightButtonModifier));
    }

    // Declared before the scoped member that holds a reference to it, so it is destroyed after
    // that member.
    RecordingRunner runner;
    ScopedMenuRunner scoped{runner};
};

TEST_F(TorvasseMixerConfigPanelTest, TheSwitchBothWays)
{
    // Only 1 counts as on; 2 and 3 show as off just like 0. The number is stored as it is, without
    // the shift by eight bits that the LFO's selectors use.
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {3, false}};
    for (const auto& [unit, shown] : cases)
    {
        SCOPED_TRACE(unit);
        auto panel = make();
        sound.setValueFromMachine(Sound_VelocityVolMode, unit, false);
        tick();
        EXPECT_EQ(panel->velocitySwitch.getToggleState(), shown);
        // Matters most for 2 and 3: the switch shows off, yet the sound must keep the 2 and not
        // have it replaced by 0.
        EXPECT_EQ(value(sound, Sound_VelocityVolMode), unit) << "a shown value is not sent back";
        // Flipping the shown state guarantees a change, without which the button would send no
        // notification. From a stored 2 the switch goes on and writes 1; from 1 it goes off and
        // writes 0.
        panel->velocitySwitch.setToggleState(! shown, juce::sendNotificationSync);
        EXPECT_EQ(value(sound, Sound_VelocityVolMode), shown ? 0 : 1);
    }
}

TEST_F(TorvasseMixerConfigPanelTest, NothingIsWrittenBeforeBinding)
{
    auto panel = make(false);
    const int before = value(sound, Sound_VelocityVolMode);
    // Asks for the state that the stored value does not stand for, so a write would alter the
    // number.
    panel->velocitySwitch.setToggleState(before != 1, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_VelocityVolMode), before);
    rightClick(*panel);
    EXPECT_EQ(runner.shown, 0);
}

TEST_F(TorvasseMixerConfigPanelTest, RightClickResetAndDoubleClickWriteTheStoredDefault)
{
    auto panel = make();
    int stored = 0;
    ASSERT_TRUE(sound.getDefaultValue(Sound_VelocityVolMode, stored));
    // The opposite of the default, so that a reset has something to undo and cannot pass by doing
    // nothing.
    const int other = stored == 1 ? 0 : 1;

    sound.setValueFromMachine(Sound_VelocityVolMode, other, false);
    rightClick(*panel);
    ASSERT_EQ(runner.shown, 1);
    EXPECT_EQ(panel->getPopupMenu().getParameterName(), Sound_VelocityVolMode);
    runner.answer(ModulationPopupMenu::kResetItem);
    EXPECT_EQ(value(sound, Sound_VelocityVolMode), stored);

    // The reset above has already restored the default, so the value is moved away again before
    // the double click is tried.
    sound.setValueFromMachine(Sound_VelocityVolMode, other, false);
    tick();
    auto& control = panel->velocitySwitch;
    panel->mouseDoubleClick(
        clickAt(control, control.getLocalBounds().getCentre(), juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(value(sound, Sound_VelocityVolMode), stored);
    // No tick comes before this, so the double click itself must have brought the switch to the
    // default.
    EXPECT_EQ(control.getToggleState(), stored == 1);
}

TEST_F(TorvasseMixerConfigPanelTest, AChangeFromTheUnitGlowsForThirtyTicks)
{
    // Starts from 0 so that the later 1 is a real change and lights the glow.
    sound.setValueFromMachine(Sound_VelocityVolMode, 0, false);
    auto panel = make();
    // Clears whatever the panel's first tick lit, so a level of 1 can come only from the next
    // change.
    panel->glow.level = -1.0f;
    sound.setValueFromMachine(Sound_VelocityVolMode, 1, false);
    tick();
    EXPECT_FLOAT_EQ(panel->glow.level, 1.0f);
    for (int t = 0; t < 29; ++t)
        panel->timerCallback();
    EXPECT_GT(panel->glow.level, 0.0f);
    panel->timerCallback();
    EXPECT_LE(panel->glow.level, 1e-5f);
}

TEST_F(TorvasseMixerConfigPanelTest, Layouts)
{
    auto panel = make();
    EXPECT_EQ(panel->velocitySwitch.getTooltip(), "On - the volume will correspond linearly to velocity.\nOff - "
                                                  "velocity will not affect the volume of the Sound.");
    // The CONFIGURATION frame's content in a track tab of 1208 x 712, then
    // sizes below the margins.
    const std::pair<juce::Point<int>, juce::Rectangle<int>> cases[] = {
        {{280, 60}, {12, 20, 256, 20}}, {{20, 30}, {12, 20, 0, 0}}, {{0, 0}, {12, 20, 0, 0}}};
    // The switch keeps 12 free at each side and 20 above and below: 280 - 24 leaves 256 and 60 -
    // 40 leaves 20. At 20 by 30 both differences are negative, and the size must stop at 0.
    for (const auto& [size, bounds] : cases)
    {
        panel->setSize(size.x, size.y);
        EXPECT_EQ(panel->velocitySwitch.getBounds(), bounds) << size.toString();
    }
}

TEST_F(TorvasseMixerConfigPanelTest, Picture)
{
    sound.setValueFromMachine(Sound_VelocityVolMode, 1, false);
    auto panel = make();
    panel->setHue(8);
    // Lets any glow from the first tick run out, so the picture shows the panel at rest.
    for (int t = 0; t < 30; ++t)
        panel->timerCallback();
    linqora::testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "mixer-config.png");
}
} // namespace
} // namespace linqora::torvasse
