/*
 * Drives the effects page through the shared processor rig. Values put into the model stand for
 * the unit's, a timer tick passes them on to the tab, and the toggles, captions and panels are
 * then read back. In the other direction a click flips a toggle and the mask is read from the
 * settings. The four sections own bit 0 (mixer), 1 (external input), 6 (delay) and 7 (reverb).
 * Layout is checked at full, narrow and zero size.
 */
#include "models/pembrak/editor/tabs/FxTab.h"

#include "models/pembrak/editor/panels/DelayPanel.h"
#include "models/pembrak/editor/panels/MasterPanels.h"
#include "models/pembrak/editor/panels/MixerPanel.h"
#include "models/pembrak/editor/panels/ReverbPanel.h"
#include "models/pembrak/editor/tabs/tests/TabTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
struct FxTabTest : testing::TabFixture
{
    FxTabTest() { tab.setBounds(0, 0, 1280, 640); }

    template <typename Panel>
    Panel& content(vostrel::StaticPanel& section)
    {
        auto* panel = dynamic_cast<Panel*>(section.getContent());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    std::vector<juce::Button*> toggles()
    {
        return {&tab.mixerGlobalButton, &tab.externalInputGlobalButton, &tab.delayGlobalButton,
                &tab.reverbGlobalButton};
    }

    // A member of the derived fixture, so it is built after the base's look-and-feel and rig and
    // destroyed before them.
    FxTab tab{*rig.processor};
};

TEST_F(FxTabTest, TogglesWriteTheirBitOfTheMask)
{
    EXPECT_EQ(tab.getGlobalModeMask(), 0);
    for (auto* toggle : toggles())
        EXPECT_FALSE(toggle->getToggleState());
    fromUnit(settings, maskId, 3);
    EXPECT_TRUE(tab.mixerGlobalButton.getToggleState());
    EXPECT_TRUE(tab.externalInputGlobalButton.getToggleState());

    // 3 holds the mixer's and the external input's bits. The delay's bit 6 adds 64, which gives
    // 67, and the second click takes it off again.
    click(tab.delayGlobalButton);
    EXPECT_EQ(mask(), 67);
    click(tab.delayGlobalButton);
    EXPECT_EQ(mask(), 3);

    // A click moves only its own toggle; the others wait for the settings.
    settings.setValueFromMachine(maskId, 0x80, false);
    // No tick has run since 0x80 went into the settings, so the tab still works from 3. Clearing
    // the mixer's bit 0 leaves 2, which replaces the 0x80.
    click(tab.mixerGlobalButton);
    EXPECT_FALSE(tab.mixerGlobalButton.getToggleState());
    EXPECT_FALSE(tab.reverbGlobalButton.getToggleState());
    EXPECT_TRUE(tab.externalInputGlobalButton.getToggleState());
    EXPECT_EQ(mask(), 2);
    settings.setValueFromMachine(maskId, 0x81, false);
    tick();
    EXPECT_TRUE(tab.reverbGlobalButton.getToggleState());
    EXPECT_TRUE(tab.mixerGlobalButton.getToggleState());
    EXPECT_FALSE(tab.externalInputGlobalButton.getToggleState());
}

TEST_F(FxTabTest, TheMaskShowsOnTheTogglesAndTheCaptions)
{
    fromUnit(settings, maskId, 0xC3);
    for (auto* toggle : toggles())
        EXPECT_TRUE(toggle->getToggleState());
    // The bits 2 to 5 belong to the analog FX block's page and must light nothing here.
    fromUnit(settings, maskId, 0x3C);
    for (auto* toggle : toggles())
        EXPECT_FALSE(toggle->getToggleState());

    auto& delay = content<DelayPanel>(tab.delaySection);
    auto& reverb = content<ReverbPanel>(tab.reverbSection);
    auto& input = content<MasterInputPanel>(tab.externalInputSection);
    auto& mixer = content<MixerPanel>(tab.mixerSection);
    for (const int bit : {6, 7, 1, 0})
    {
        SCOPED_TRACE(bit);
        fromUnit(settings, maskId, 1 << bit);
        EXPECT_EQ(inverted(delay.timeLabel), bit == 6);
        EXPECT_EQ(inverted(reverb.decayLabel), bit == 7);
        EXPECT_EQ(inverted(input.levelLabel), bit == 1);
        EXPECT_EQ(inverted(mixer.strips[4]->trackLabel), bit == 0);
    }
}

TEST_F(FxTabTest, ThePanelsEditTheFxTrack)
{
    auto& fx = kit.getFx();
    // 7936 is 31 * 256 and reads 32.00, so the display counts from one. Below, a stored 0 reads as
    // 1 for the decay and as -64 for the balance.
    fromUnit(fx, "FX_DelayTime", 7936);
    EXPECT_EQ(content<DelayPanel>(tab.delaySection).timeKnob.highResLabel.getText(), "32.00");
    fromUnit(fx, "FX_ReverbDecayTime", 0);
    EXPECT_EQ(content<ReverbPanel>(tab.reverbSection).decayKnob.getValue(), 1.0);
    fromUnit(fx, "FX_ExtInInputBalance", 0);
    EXPECT_EQ(content<MasterInputPanel>(tab.externalInputSection).panKnob.getValue(), -64.0);
    EXPECT_EQ(content<MixerPanel>(tab.mixerSection).strips.size(), 12u);
    EXPECT_EQ(tab.delaySection.getContent()->hue, 11);
    EXPECT_EQ(tab.reverbSection.getContent()->hue, 14);
    EXPECT_EQ(tab.externalInputSection.getContent()->hue, 14);
    EXPECT_EQ(tab.mixerSection.getContent()->hue, 9);
    EXPECT_EQ(tab.delaySection.heading.getText(), "DELAY");
    EXPECT_EQ(tab.externalInputSection.heading.getText(), "EXT-IN MIXER");
}

TEST_F(FxTabTest, SectionsAndTogglesAreLaidOut)
{
    tab.setBounds(0, 0, 1282, 644);
    // W = 1280, H = 640, topH = 320.
    EXPECT_EQ(tab.delaySection.getBounds(), juce::Rectangle<int>(4, 6, 518, 316));
    EXPECT_EQ(tab.reverbSection.getBounds(), juce::Rectangle<int>(526, 6, 754, 316));
    EXPECT_EQ(tab.externalInputSection.getBounds(), juce::Rectangle<int>(4, 326, 212, 316));
    EXPECT_EQ(tab.mixerSection.getBounds(), juce::Rectangle<int>(220, 326, 1060, 316));
    // The delay section ends at x 522. The toggle's share is the last 97 px, from 425, of which
    // the right 8 px stay free.
    EXPECT_EQ(tab.delayGlobalButton.getBounds(), juce::Rectangle<int>(425, 6, 89, 24));
    EXPECT_EQ(tab.mixerGlobalButton.getBounds(), juce::Rectangle<int>(1183, 326, 89, 24));

    tab.setBounds(0, 0, 400, 300);
    EXPECT_EQ(tab.delaySection.getWidth(), 394);
    EXPECT_EQ(tab.reverbSection.getWidth(), 0);
    EXPECT_EQ(tab.reverbGlobalButton.getWidth(), 0);
    EXPECT_EQ(tab.delayGlobalButton.getWidth(), 89);
    // 58 px of working width leave the delay 54 px and its toggle 54 - 8 = 46.
    tab.setBounds(0, 0, 60, 300);
    EXPECT_EQ(tab.delayGlobalButton.getWidth(), 46);

    tab.setBounds(0, 0, 0, 0);
    for (auto* section : {&tab.mixerSection, &tab.delaySection, &tab.reverbSection, &tab.externalInputSection})
    {
        EXPECT_EQ(section->getWidth(), 0);
        section->getContent()->setBounds(0, 0, 0, 0);
    }
}

TEST_F(FxTabTest, Picture)
{
    fromUnit(settings, maskId, 0x41);
    picture(tab, "Effects tab.png");
}
} // namespace
} // namespace linqora::pembrak
