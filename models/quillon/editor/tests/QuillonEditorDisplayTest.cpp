#include "models/quillon/editor/CaptureChannelSets.h"
#include "models/quillon/editor/tests/QuillonEditorRig.h"

#include <gtest/gtest.h>

namespace linqora::quillon::testing
{
namespace
{
using R = juce::Rectangle<int>;

// The standalone program's header: no total recall, the capture button left
// of the keyboard toggle with the unit's channel table, the sync settings
// moved left by it; no welcome screen even when the preference asks for one.
TEST(QuillonEditorStandalone, TheCaptureButtonSitsLeftOfTheKeyboardToggle)
{
    QuillonEditorRig rig(juce::AudioProcessor::wrapperType_Standalone);
    rig.preferences().setShowWelcomeScreen(true);
    rig.preferences().setIsShowingWelcomeScreen(true);
    rig.open();
    auto& c = rig.content();
    ASSERT_NE(c.audioCaptureButton, nullptr);
    EXPECT_EQ(c.totalRecallButton.getBounds(), R());
    EXPECT_EQ(c.keyboardToggle->getBounds(), R(951, 0, 40, 32));
    EXPECT_EQ(c.audioCaptureButton->getBounds(), R(911, 2, 40, 30));
    EXPECT_EQ(c.syncSettings.getBounds(), R(723, 0, 160, 32));
    EXPECT_EQ(c.welcomeScreen, nullptr);
    EXPECT_FALSE(rig.preferences().getIsShowingWelcomeScreen());

    // The table the button offers: three sections, ten buses, twelve channels.
    const auto& offered = c.audioCaptureButton->channelSet;
    const auto expected = editor_components::toCaptureChannelSet(makeOutputRoutingNames().channelSet);
    ASSERT_EQ(offered.size(), 3u);
    ASSERT_EQ(offered.size(), expected.size());
    size_t buses = 0;
    int channels = 0;
    for (size_t g = 0; g < offered.size(); ++g)
    {
        EXPECT_EQ(offered[g].name, expected[g].name);
        buses += offered[g].entries.size();
        for (const auto& entry : offered[g].entries)
            channels += entry.channelCount;
    }
    EXPECT_EQ(buses, 10u);
    EXPECT_EQ(channels, 12);
}

// The same window as a plug-in shows the welcome screen over everything.
TEST(QuillonEditorStandalone, APlugInShowsTheWelcomeScreenOverTheWindow)
{
    QuillonEditorRig rig;
    rig.preferences().setShowWelcomeScreen(true);
    rig.open();
    auto& c = rig.content();
    ASSERT_NE(c.welcomeScreen, nullptr);
    EXPECT_EQ(c.welcomeScreen->getBounds(), c.getLocalBounds());
    EXPECT_EQ(c.getChildren().getLast(), c.welcomeScreen.get());
    EXPECT_EQ(c.audioCaptureButton, nullptr);
}
} // namespace
} // namespace linqora::quillon::testing
