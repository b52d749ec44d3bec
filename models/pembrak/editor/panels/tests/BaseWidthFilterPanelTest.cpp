/*
 * Drives a panel that shows a filter's base and width as two sliders, two value displays and a
 * band graph. The fixture binds one panel to the sound of one track, and the tests work it from
 * both ends: a value put into the sound has to show in the widgets after tick(), and a slider or
 * graph edit has to be in the sound as soon as the call returns. The sound stores 256 steps per
 * slider position, so position 32 is stored as 0x2000.
 */
#include "models/pembrak/editor/panels/BaseWidthFilterPanel.h"

#include "models/pembrak/editor/panels/tests/FilterPanelTestSupport.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
const juce::Identifier baseId("Sound_FilterBase"), widthId("Sound_FilterWidth");

struct BaseWidthFilterPanelTest : testing::FilterPanelFixture
{
    static constexpr int kTrack = 1;

    BaseWidthFilterPanelTest()
    {
        panel.setParameterIds(baseId, widthId);
        panel.setHue(11);
        panel.setBounds(0, 0, 276, 156);
        tick();
    }
    void fromUnit(const juce::Identifier& id, int value)
    {
        sound.setValueFromMachine(id, value, false);
        tick();
    }

    // Must stay above the panel: members are built in declaration order, and the panel's
    // initialiser takes this reference.
    Wembel::Sound& sound = kit.getSound(kTrack);
    BaseWidthFilterPanel panel{*rig.processor, sound, kTrack};
};

TEST_F(BaseWidthFilterPanelTest, BaseAndWidthGoBothWays)
{
    fromUnit(baseId, 0x2000);
    EXPECT_EQ(panel.baseSlider.getValue(), 32.0);
    EXPECT_EQ(panel.baseDisplay.value, 32.0);
    EXPECT_EQ(panel.bandPassGraph.points[0].position, 32);
    fromUnit(widthId, 40 * 256);
    EXPECT_EQ(panel.widthSlider.getValue(), 40.0);
    EXPECT_EQ(panel.bandPassGraph.bandWidth, 40);

    // sendNotificationSync runs the slider's listeners before setValue returns, so the stored
    // value can be read without a tick().
    panel.baseSlider.setValue(50.0, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, baseId), 50 * 256);
    panel.widthSlider.setValue(20.0, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, widthId), 20 * 256);

    // A drag that reports a width beyond the range is shown and written at its top.
    panel.bandPassGraph.bandWidth = 140;
    // One message from the graph covers both parameters. The width 140 is cut to 127 and stored as
    // 127 * 256 = 32512, and the base has to match the graph's point.
    panel.changeListenerCallback(&panel.bandPassGraph);
    EXPECT_EQ(panel.widthSlider.getValue(), 127.0);
    EXPECT_EQ(value(sound, widthId), 32512);
    EXPECT_EQ(value(sound, baseId), panel.bandPassGraph.points[0].position * 256);

    int base = 0;
    // An assertion rather than an expectation, so a missing default ends the test instead of
    // comparing the slider with the initial 0.
    ASSERT_TRUE(sound.getDefaultValue(baseId, base));
    EXPECT_EQ(panel.baseSlider.getDoubleClickReturnValue(), base >> 8);
}

TEST_F(BaseWidthFilterPanelTest, RightClicksOpenTheMenuOfTheBoxesOnly)
{
    for (const auto& [box, id] : {std::pair<juce::Component*, juce::Identifier>{&panel.baseSlider, baseId},
                                  {&panel.widthSlider, widthId}})
    {
        panel.mouseDown(testing::pressOn(*box, juce::ModifierKeys::leftButtonModifier));
        EXPECT_TRUE(runner.shown.empty());
        panel.mouseDown(testing::pressOn(*box, juce::ModifierKeys::rightButtonModifier));
        ASSERT_EQ(runner.shown.size(), 1u);
        EXPECT_EQ(panel.getModulationMenu().getParameterName(), id.toString());
        // For a default other than 256, the check after the reset can pass only if the reset
        // really wrote the value.
        sound.setValueFromMachine(id, 256, false);
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(value(sound, id), defaultOf(sound, id));
        runner.shown.clear();
    }
    for (auto* other : std::initializer_list<juce::Component*>{&panel.bandPassGraph, &panel.titleLabel, &panel.baseLabel})
        panel.mouseDown(testing::pressOn(*other, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE(runner.shown.empty());

    // This panel never gets setParameterIds, so neither a slider move nor a graph message may
    // change the sound.
    BaseWidthFilterPanel unbound(*rig.processor, sound, kTrack);
    const int before = value(sound, baseId);
    unbound.baseSlider.setValue(3.0, juce::sendNotificationSync);
    unbound.changeListenerCallback(&unbound.bandPassGraph);
    EXPECT_EQ(value(sound, baseId), before);
}

TEST_F(BaseWidthFilterPanelTest, TheTimerShowsLiveModulation)
{
    checkLiveDisplays(panel, kTrack, sound, {{baseId, &panel.baseDisplay}, {widthId, &panel.widthDisplay}});
}

TEST_F(BaseWidthFilterPanelTest, TheLayoutCentresThePairUnderTheGraph)
{
    // 156 high: inner 260 x 148, title 20, strip 52 at y0 = 100.
    EXPECT_EQ(panel.titleLabel.getBounds(), juce::Rectangle<int>(8, 8, 260, 20));
    // The base slider's centre is 68 + 34 = 102 and the width display's centre is 161 + 13 = 174.
    // Their mean is 138, half of the panel's 276.
    EXPECT_EQ(panel.baseSlider.getBounds(), juce::Rectangle<int>(68, 112, 68, 28));
    EXPECT_EQ(panel.widthDisplay.getBounds(), juce::Rectangle<int>(161, 134, 26, 8));
    EXPECT_EQ(panel.bandPassGraph.getBounds(), juce::Rectangle<int>(16, 18, 244, 78));
    // With no room at all, the margins would push sizes below zero unless the layout limits them.
    panel.setSize(0, 0);
    for (auto* child : panel.getChildren())
    {
        EXPECT_GE(child->getWidth(), 0);
        EXPECT_GE(child->getHeight(), 0);
    }
}

TEST_F(BaseWidthFilterPanelTest, APictureAtHueElevenShowsThePanel)
{
    fromUnit(baseId, 30 * 256);
    fromUnit(widthId, 50 * 256);
    checkPicture(panel, "Base-width filter panel.png", {{10, 60}, {265, 60}, {10, 140}});
}
} // namespace
} // namespace linqora::pembrak
