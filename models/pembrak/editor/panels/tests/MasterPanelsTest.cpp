/*
 * Checks the external input panel and the overdrive panel in both directions. A test puts raw
 * parameter values in with fromUnit and reads the widgets, then moves the widgets and reads the
 * stored parameter back with value. Further tests cover the texts chosen by the input mode, the
 * global mode bits, right clicks, live modulation and pixel layout. The input panel has to be told
 * to listen before it follows parameters, while the overdrive panel is ready once it is built.
 */
#include "models/pembrak/editor/panels/MasterPanels.h"

#include "models/pembrak/editor/panels/tests/FxPanelTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
struct MasterInputPanelTest : testing::FxPanelFixture
{
    MasterInputPanelTest()
    {
        panel.setHue(11);
        // The layout test counts on this size: 208 - 8 leaves W = 200 and 240 - 32 leaves H = 208.
        panel.setBounds(0, 0, 208, 240);
    }
    // Every input panel test calls this first, since the constructor leaves the panel unconnected.
    void listen()
    {
        panel.listenToParameters();
        tick();
    }
    MasterInputPanel panel{*rig.processor, 12};
};

TEST_F(MasterInputPanelTest, ValuesGoBothWays)
{
    listen();
    // The pan knob shows the high byte less 64: 16384 >> 8 is 64 and shows 0, 32512 >> 8 is 127
    // and shows 63.
    for (const auto& [v, shown] : {std::pair{0, -64}, std::pair{16384, 0}, std::pair{32512, 63}})
    {
        SCOPED_TRACE(v);
        fromUnit(fx, panel.balanceId, v);
        EXPECT_EQ(panel.panKnob.getValue(), shown);
    }
    // A synchronous notification reaches the panel before setValue returns, so the parameter can
    // be read on the next line without pumping messages. Here (0 + 64) << 8 gives 16384.
    panel.panKnob.setValue(0.0, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, panel.balanceId), 16384);
    panel.panKnob.setValue(63.0, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, panel.balanceId), 32512);

    // The level knob holds the raw number and only its label is scaled: 25600 / 256 reads as
    // 100.00.
    fromUnit(fx, panel.levelId, 25600);
    EXPECT_EQ(panel.levelKnob.highResLabel.getText(), "100.00");
    // The fraction is dropped, not rounded: 300.7 is stored as 300.
    panel.levelKnob.setValue(300.7, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, panel.levelId), 300);
    // The sends are shown and stored unscaled, so slider and parameter hold the same number.
    fromUnit(fx, panel.delaySendId, 1000);
    fromUnit(fx, panel.reverbSendId, 2000);
    EXPECT_EQ(panel.delaySlider.getValue(), 1000.0);
    EXPECT_EQ(panel.reverbSlider.getValue(), 2000.0);
    panel.delaySlider.setValue(3000.0, juce::sendNotificationSync);
    panel.reverbSlider.setValue(4000.0, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, panel.delaySendId), 3000);
    EXPECT_EQ(value(fx, panel.reverbSendId), 4000);
    // A default must go through the same scaling as the value, or a double click would land
    // elsewhere: the pan's is shifted and centred, the level's stays raw.
    EXPECT_EQ(panel.panKnob.getDoubleClickReturnValue(), (defaultOf(fx, panel.balanceId) >> 8) - 64);
    EXPECT_EQ(panel.levelKnob.getDoubleClickReturnValue(), defaultOf(fx, panel.levelId));
}

TEST_F(MasterInputPanelTest, TheInputModeChoosesTheTexts)
{
    listen();
    EXPECT_TRUE(panel.isStereo());
    EXPECT_EQ(panel.panLabel.getText(), "Balance LR");
    // Mode 0 selects the mono texts and 256, whose high byte is 1, the stereo ones. Going to mono
    // and back shows that the texts are replaced on each change.
    fromUnit(settings, panel.modeId, 0);
    EXPECT_FALSE(panel.isStereo());
    EXPECT_EQ(panel.panLabel.getText(), "Pan LR");
    EXPECT_EQ(panel.levelKnob.getTooltip(), "Level of the external mono inputs.");
    EXPECT_EQ(panel.panKnob.getTooltip(), "Pan for the external mono inputs.");
    EXPECT_EQ(panel.delaySlider.getTooltip(), "Amount to send to the delay effect for external mono inputs.");
    EXPECT_EQ(panel.reverbSlider.getTooltip(), "Amount to send to the reverb effect for external mono inputs.");
    fromUnit(settings, panel.modeId, 256);
    EXPECT_EQ(panel.panLabel.getText(), "Balance LR");
    EXPECT_EQ(panel.reverbSlider.getTooltip(),
              "Amount to send to the reverb effect for the external stereo input signal.");

    // Mask 2 sets bit one alone and 0xFD sets the rest of the low byte without it, so the pair
    // proves that no other bit there switches this panel.
    for (const auto& [mask, on] : {std::pair{2, true}, std::pair{0xFD, false}})
    {
        fromUnit(settings, maskId, mask);
        EXPECT_EQ(panel.isInGlobalMode(), on);
        for (auto* caption : panel.captions())
            EXPECT_EQ(inverted(*caption), on);
    }
}

TEST_F(MasterInputPanelTest, RightClicksLiveModulationLayoutAndPicture)
{
    listen();
    checkRightClicks(panel,
                     {{&panel.levelKnob, panel.levelId},
                      {&panel.panKnob, panel.balanceId},
                      {&panel.delaySlider, panel.delaySendId},
                      {&panel.reverbSlider, panel.reverbSendId}},
                     {1, 1});
    checkLivePair<widgets::BaseKnob>(panel, fx, {{panel.levelId, &panel.levelKnob}, {panel.balanceId, &panel.panKnob}});
    checkLivePair<widgets::DrawnSlider>(panel, fx,
                                        {{panel.delaySendId, &panel.delaySlider},
                                         {panel.reverbSendId, &panel.reverbSlider}});

    // W = 200, H = 208, c = c2 = 100.
    EXPECT_EQ(panel.levelLabel.getBounds(), juce::Rectangle<int>(24, 15, 60, 14));
    // The two knobs split the 200 px evenly: the level knob covers 4 to 104 and the pan knob
    // starts there.
    EXPECT_EQ(panel.levelKnob.getBounds(), juce::Rectangle<int>(4, 32, 100, 56));
    EXPECT_EQ(panel.panKnob.getBounds(), juce::Rectangle<int>(104, 32, 100, 56));
    EXPECT_EQ(panel.delaySlider.getBounds(), juce::Rectangle<int>(4, 124, 100, 56));
    // The reverb slider is narrower than its 100 px column and is centred in it: 104 + (100 - 58)
    // / 2 = 125.
    EXPECT_EQ(panel.reverbSlider.getBounds(), juce::Rectangle<int>(125, 124, 58, 56));
    testsupport::writeAndCheckPicture(panel, juce::File(LINQORA_PANEL_PICTURES), "External input panel.png");
    panel.setBounds(0, 0, 0, 0);
    EXPECT_EQ(panel.levelKnob.getWidth(), 0);
}

struct MasterOverdrivePanelTest : testing::FxPanelFixture
{
    MasterOverdrivePanelTest()
    {
        // The margins take 32 px each way, which leaves the 86 x 190 that the layout test works
        // with.
        panel.setBounds(0, 0, 118, 222);
        tick();
    }
    MasterOverdrivePanel panel{*rig.processor};
    const juce::Identifier overdriveId{"FX_AmpOverdrive"};
};

TEST_F(MasterOverdrivePanelTest, TheDriveReadsAsAGain)
{
    struct Text
    {
        double position;
        const char* text;
    };
    // Positions 0 to 127 have a text, with two decimals below ten and one from 10.0 on. The
    // fraction of a position is ignored, so 127.9 reads like 127, and positions outside the range
    // give an empty text.
    for (const auto [position, text] : {Text{0, "0.00"}, Text{1, "0.02"}, Text{2, "0.03"}, Text{64, "1.00"},
                                        Text{65, "1.15"}, Text{66, "1.30"}, Text{124, "9.85"}, Text{125, "10.0"},
                                        Text{126, "10.5"}, Text{127, "11.0"}, Text{127.9, "11.0"}, Text{128, ""},
                                        Text{-1, ""}})
        EXPECT_EQ(MasterOverdrivePanel::overdriveText(position), text) << position;
    // The knob has to use the same conversion as the static function, or the table above would say
    // nothing about what is displayed.
    EXPECT_EQ(panel.knob.textFunction(100.0), MasterOverdrivePanel::overdriveText(100.0));
}

TEST_F(MasterOverdrivePanelTest, ValuesGoBothWaysAndGlobalModeIsBitTwo)
{
    fromUnit(fx, overdriveId, 64 << 8);
    EXPECT_EQ(panel.knob.getValue(), 64.0);
    // Showing a received value must leave the stored one as it was.
    EXPECT_EQ(value(fx, overdriveId), 64 << 8);
    panel.knob.setValue(100.0, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, overdriveId), 25600);
    EXPECT_EQ(panel.knob.getDoubleClickReturnValue(), defaultOf(fx, overdriveId) >> 8);
    // Mask 4 is bit two alone, and 0xFB is the low byte with just that bit cleared.
    for (const auto& [mask, on] : {std::pair{4, true}, std::pair{0xFB, false}})
    {
        fromUnit(settings, maskId, mask);
        EXPECT_EQ(panel.isInGlobalMode(), on);
        EXPECT_EQ(inverted(panel.caption), on);
    }
}

TEST_F(MasterOverdrivePanelTest, RightClickLiveModulationAndLayout)
{
    checkRightClicks(panel, {{&panel.knob, overdriveId}}, {2, 2});
    checkLivePair<widgets::BaseKnob>(panel, fx, {{overdriveId, &panel.knob}});
    // W = 86, y0 = (190 - 74) / 2 = 58.
    EXPECT_EQ(panel.caption.getBounds(), juce::Rectangle<int>(26, 74, 66, 12));
    // Caption 12, gap 8 and knob 54 make up the block of 74. With the 16 px margin it starts at 16
    // + 58 = 74, so the knob comes at 74 + 12 + 8 = 94.
    EXPECT_EQ(panel.knob.getBounds(), juce::Rectangle<int>(16, 94, 86, 54));
    panel.setHue(14);
    testsupport::writeAndCheckPicture(panel, juce::File(LINQORA_PANEL_PICTURES), "Overdrive panel.png");
    panel.setBounds(0, 0, 0, 0);
    EXPECT_EQ(panel.knob.getWidth(), 0);
}
} // namespace
} // namespace linqora::pembrak
