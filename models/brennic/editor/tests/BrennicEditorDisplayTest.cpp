#include "models/brennic/editor/tests/BrennicEditorRig.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::brennic::testing
{
namespace
{
using R = juce::Rectangle<int>;

// The standalone program's header: no total recall, the capture button
// left of the keyboard toggle and the sync settings moved left by it; no
// welcome screen even when the preference asks for one.
TEST(BrennicEditorStandalone, TheCaptureButtonSitsLeftOfTheKeyboardToggle)
{
    BrennicEditorRig rig(juce::AudioProcessor::wrapperType_Standalone);
    rig.preferences().setShowWelcomeScreen(true);
    rig.preferences().setIsShowingWelcomeScreen(true);
    rig.open();
    auto& c = rig.content();
    ASSERT_NE(c.audioCaptureButton, nullptr);
    EXPECT_EQ(c.totalRecallButton.getBounds(), R());
    EXPECT_EQ(c.keyboardToggle->getBounds(), R(919, 0, 40, 32));
    EXPECT_EQ(c.audioCaptureButton->getBounds(), R(879, 2, 40, 30));
    EXPECT_EQ(c.syncSettings.getBounds(), R(727, 0, 160, 32));
    EXPECT_EQ(c.welcomeScreen, nullptr);
    EXPECT_FALSE(rig.preferences().getIsShowingWelcomeScreen());
}

// The same window as a plug-in shows the welcome screen over everything.
TEST(BrennicEditorStandalone, APlugInShowsTheWelcomeScreenOverTheWindow)
{
    BrennicEditorRig rig;
    rig.preferences().setShowWelcomeScreen(true);
    rig.open();
    auto& c = rig.content();
    ASSERT_NE(c.welcomeScreen, nullptr);
    EXPECT_EQ(c.welcomeScreen->getBounds(), c.getLocalBounds());
    EXPECT_EQ(c.getChildren().getLast(), c.welcomeScreen.get());
    EXPECT_EQ(c.audioCaptureButton, nullptr);
}
} // namespace
} // namespace linqora::brennic::testing
