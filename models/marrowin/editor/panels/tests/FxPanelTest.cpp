/*
 * Binds the effects panel to four parameters of one sound and checks that each slider follows its
 * parameter and writes back to it. The layout test then pins where the overdrive and the three
 * sends sit, and the last test writes a picture of the panel.
 */
#include "models/marrowin/editor/panels/FxPanel.h"

#include "models/marrowin/editor/panels/tests/PanelTesting.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::marrowin
{
namespace
{
using testing::MarrowinRig;

struct FxPanelTest : ::testing::Test
{
    FxPanelTest()
    {
        auto& s = rig.sound(3);
        panel.bindParameters(rig.make(s, Sound_AmpDelaySend), rig.make(s, Sound_AmpReverbSend),
                             rig.make(s, Sound_AmpChorusSend), rig.make(s, Sound_AmpOverdrive));
        panel.setHue(14);
        panel.setBounds(0, 0, 560, 140);
        rig.tick();
    }

    testing::ScopedLookAndFeel lookAndFeel;
    MarrowinRig rig;
    FxPanel panel;
};

TEST_F(FxPanelTest, EverySliderBothWays)
{
    auto& s = rig.sound(3);
    struct Case
    {
        juce::Identifier id;
        juce::Slider* slider;
    };
    for (const auto& c : std::vector<Case>{{Sound_AmpDelaySend, &panel.delaySendSlider},
                                           {Sound_AmpReverbSend, &panel.reverbSendSlider},
                                           {Sound_AmpChorusSend, &panel.chorusSendSlider},
                                           {Sound_AmpOverdrive, &panel.overdriveSlider}})
    {
        SCOPED_TRACE(c.id.toString());
        // The two directions use different numbers, 10240 in and 23040 out, so the second check
        // cannot pass on the value left by the first.
        rig.fromUnit(s, c.id, 40 << 8);
        EXPECT_EQ(c.slider->getValue(), 40 << 8);
        c.slider->setValue(90 << 8, juce::sendNotificationSync);
        EXPECT_EQ(MarrowinRig::stored(s, c.id), 90 << 8);
    }
}

TEST_F(FxPanelTest, TheOverdriveSitsInTheFilledAreaAndTheSendsInTheirColumn)
{
    const auto fill = panel.getFillArea();
    // In numbers the area is 351 wide, 560 less two margins of 8, a gap of 8 and 185 for the
    // sends, and 140 - 16 = 124 high. Its right edge is 359, so the sends may start at 367 or
    // later.
    EXPECT_EQ(fill, juce::Rectangle<int>(8, 8, 560 - 16 - 8 - 185, 124));
    EXPECT_TRUE(fill.contains(panel.overdriveSlider.getBounds().getCentre()));
    for (auto* send : std::initializer_list<juce::Component*>{&panel.delaySendSlider, &panel.reverbSendSlider,
                                                             &panel.chorusSendSlider})
        EXPECT_GE(send->getX(), fill.getRight() + 8);
    EXPECT_LT(panel.delaySendSlider.getX(), panel.reverbSendSlider.getX());
    EXPECT_LT(panel.reverbSendSlider.getX(), panel.chorusSendSlider.getX());
    // The slider's background must follow the hue given to setHue in the fixture.
    EXPECT_EQ(panel.overdriveSlider.findColour(juce::Slider::backgroundColourId),
              widgets::hueColoursOf(panel, 14).dark);
}

TEST_F(FxPanelTest, Picture)
{
    juce::Component section;
    section.setSize(panel.getWidth(), panel.getHeight());
    section.addAndMakeVisible(panel);
    testsupport::writeAndCheckPicture(section, testing::pictureFolder(), "fx-panel.png");
}
} // namespace
} // namespace linqora::marrowin
