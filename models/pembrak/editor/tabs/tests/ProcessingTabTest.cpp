/*
 * Checks the analog FX block's page in the shared rig. Mask values reach the tab through the
 * settings and a timer tick, and clicks are judged by the mask they leave in the settings. The
 * sections are cast to the panels they must hold, and a value set on the kit's FX track has to
 * show on the drive knob. The layout is compared with literal rectangles at full size, then with
 * the width and the height cut until sections vanish.
 */
#include "models/pembrak/editor/tabs/ProcessingTab.h"

#include "models/pembrak/editor/panels/LfoPanel.h"
#include "models/pembrak/editor/panels/MasterAnalogEnvelopePanel.h"
#include "models/pembrak/editor/panels/MasterPanels.h"
#include "models/pembrak/editor/panels/ProcessingAmpEnvelopePanel.h"
#include "models/pembrak/editor/tabs/tests/TabTestSupport.h"
#include "models/pembrak/editor/track/TrackRoutingPanel.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
struct ProcessingTabTest : testing::TabFixture
{
    ProcessingTabTest() { tab.setBounds(0, 0, 1202, 504); }
    std::vector<juce::Button*> toggles()
    {
        return {&tab.driveGlobalButton, &tab.filterGlobalButton, &tab.ampGlobalButton, &tab.lfoGlobalButton};
    }

    ProcessingTab tab{*rig.processor, kit.getFx()};
};

TEST_F(ProcessingTabTest, AClickBeforeTheFirstValueWritesOnlyItsBit)
{
    // Set without a tick, so the tab has not heard of 0x81 and its own mask is still 0. The click
    // therefore writes 16 alone, not 0x91.
    settings.setValueFromMachine(maskId, 0x81, false);
    click(tab.ampGlobalButton);
    EXPECT_EQ(mask(), 16);
}

TEST_F(ProcessingTabTest, TogglesFollowAndWriteTheirBits)
{
    fromUnit(settings, maskId, 0x3C);
    for (auto* toggle : toggles())
        EXPECT_TRUE(toggle->getToggleState());
    fromUnit(settings, maskId, 0);
    for (auto* toggle : toggles())
        EXPECT_FALSE(toggle->getToggleState());

    fromUnit(settings, maskId, 0x40);
    for (auto* toggle : toggles())
        EXPECT_FALSE(toggle->getToggleState());
    // 0x40 is the delay's bit on the effects page. It has to survive the clicks here: 0x40 + 4 =
    // 0x44, + 32 = 0x64, and - 4 = 0x60.
    click(tab.driveGlobalButton);
    EXPECT_EQ(mask(), 0x44);
    click(tab.lfoGlobalButton);
    EXPECT_EQ(mask(), 0x64);
    click(tab.driveGlobalButton);
    EXPECT_EQ(mask(), 0x60);
    EXPECT_EQ(tab.driveGlobalButton.getButtonText(), "GM");
}

TEST_F(ProcessingTabTest, SectionsHoldTheFxTrackPanels)
{
    EXPECT_NE(dynamic_cast<MasterAnalogEnvelopePanel*>(tab.filterSection.getContent()), nullptr);
    EXPECT_NE(dynamic_cast<ProcessingAmpEnvelopePanel*>(tab.ampSection.getContent()), nullptr);
    EXPECT_NE(dynamic_cast<TrackRoutingPanel*>(tab.routingSection.getContent()), nullptr);
    auto* drive = dynamic_cast<MasterOverdrivePanel*>(tab.driveSection.getContent());
    // Fatal, since the drive panel is dereferenced further down.
    ASSERT_NE(drive, nullptr);
    ASSERT_EQ(tab.modulationSet.pages.size(), 2u);
    for (auto& page : tab.modulationSet.pages)
        EXPECT_NE(dynamic_cast<LfoPanel*>(page.get()), nullptr);
    EXPECT_EQ(tab.trackRelationsSet.pages.size(), 2u);
    EXPECT_EQ(tab.trackRelationsSet.getCurrentTabIndex(), 0);
    EXPECT_EQ(tab.modulationSet.getCurrentTabIndex(), 0);

    // The drive shows its caption inverted on bit 2 only.
    for (const int bit : {2, 3, 4, 5, 6})
    {
        fromUnit(settings, maskId, 1 << bit);
        EXPECT_EQ(inverted(drive->caption), bit == 2) << bit;
    }
    // The knob shows the stored value divided by 256, so 64 << 8 reads 64.
    fromUnit(kit.getFx(), "FX_AmpOverdrive", 64 << 8);
    EXPECT_EQ(drive->knob.getValue(), 64.0);
}

TEST_F(ProcessingTabTest, LayoutFollowsTheColumns)
{
    tab.setBounds(0, 0, 1202, 504);
    // A = 1200, B = 500: L = 640, T = 120, R2 = 226, R3 = 146.
    EXPECT_EQ(tab.trackRelationsSet.getBounds(), juce::Rectangle<int>(4, 6, 636, 116));
    // The drive takes the last 122 px of the 640 px left column: 640 - 122 + 4 = 522, and 118 px
    // wide after the margin. The routing gets the 514 px before it.
    EXPECT_EQ(tab.driveSection.getBounds(), juce::Rectangle<int>(522, 126, 118, 222));
    EXPECT_EQ(tab.driveGlobalButton.getBounds(), juce::Rectangle<int>(586, 126, 46, 24));
    EXPECT_EQ(tab.routingSection.getBounds(), juce::Rectangle<int>(4, 126, 514, 222));
    EXPECT_EQ(tab.modulationSet.getBounds(), juce::Rectangle<int>(4, 352, 636, 146));
    // This toggle stands further in than the others: 636 - 97 - 76 = 463.
    EXPECT_EQ(tab.lfoGlobalButton.getBounds(), juce::Rectangle<int>(463, 352, 89, 24));
    EXPECT_EQ(tab.filterSection.getBounds(), juce::Rectangle<int>(644, 6, 276, 492));
    EXPECT_EQ(tab.filterGlobalButton.getBounds(), juce::Rectangle<int>(823, 6, 89, 24));
    EXPECT_EQ(tab.ampSection.getBounds(), juce::Rectangle<int>(924, 6, 276, 492));
    EXPECT_EQ(tab.ampGlobalButton.getBounds(), juce::Rectangle<int>(1103, 6, 89, 24));

    // Up to 642 px the left column takes the whole working width.
    tab.setBounds(0, 0, 642, 504);
    EXPECT_EQ(tab.trackRelationsSet.getWidth(), 636);
    EXPECT_EQ(tab.filterSection.getWidth(), 0);
    EXPECT_EQ(tab.ampSection.getWidth(), 0);
    EXPECT_EQ(tab.ampGlobalButton.getWidth(), 0);

    // Below 120 px the relations take all the height first.
    tab.setBounds(0, 0, 1202, 100);
    EXPECT_EQ(tab.trackRelationsSet.getHeight(), 92);
    EXPECT_EQ(tab.routingSection.getHeight(), 0);
    EXPECT_EQ(tab.modulationSet.getHeight(), 0);
    // 300 px leave a working height of 296. The relations take 120, the routing row the other 176
    // less its 4 px margin, and nothing is left for the LFOs.
    tab.setBounds(0, 0, 1202, 300);
    EXPECT_EQ(tab.routingSection.getHeight(), 172);
    EXPECT_EQ(tab.modulationSet.getHeight(), 0);

    tab.setBounds(0, 0, 0, 0);
    for (auto* section : std::initializer_list<juce::Component*>{&tab.trackRelationsSet, &tab.modulationSet,
                                                                 &tab.ampSection, &tab.filterSection,
                                                                 &tab.routingSection, &tab.driveSection})
        EXPECT_EQ(section->getWidth(), 0);
    for (auto* panel : {tab.ampSection.getContent(), tab.filterSection.getContent(), tab.routingSection.getContent(),
                        tab.driveSection.getContent()})
        panel->setBounds(0, 0, 0, 0);
}

TEST_F(ProcessingTabTest, Picture)
{
    // 0x14 is bits 2 and 4, so the picture shows the drive's and the amp's toggles lit beside two
    // unlit ones.
    fromUnit(settings, maskId, 0x14);
    picture(tab, "Analog FX block tab.png");
}
} // namespace
} // namespace linqora::pembrak
