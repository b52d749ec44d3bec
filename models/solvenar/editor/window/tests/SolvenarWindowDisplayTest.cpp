// The Solvenar window as the standalone program makes it, on the test
// display (its capture button places its window on a screen): the capture
// button in the header and no welcome screen, even when the preferences ask
// for one.

#include "models/solvenar/editor/window/tests/WindowTesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::solvenar
{
namespace
{
TEST(SolvenarWindowOnTheDisplay, TheStandaloneProgramHasTheCaptureButtonAndNoWelcomeScreen)
{
    testing::WindowRig rig(juce::AudioProcessor::wrapperType_Standalone);
    auto& preferences = *rig.processor->getPreferences();
    preferences.setShowWelcomeScreen(true);
    preferences.setIsShowingWelcomeScreen(true);
    std::unique_ptr<SolvenarEditorWindow> editor(static_cast<SolvenarEditorWindow*>(createPluginEditor(*rig.processor)));
    auto& c = editor->getMainContent();
    ASSERT_NE(c.captureButton, nullptr);
    EXPECT_EQ(c.captureButton->getBounds(), juce::Rectangle<int>(642, 1, 48, 32));
    EXPECT_EQ(c.deviceSelector.getBounds(), juce::Rectangle<int>(298, 8, 344, 16));
    EXPECT_EQ(c.welcomeScreen, nullptr);
    EXPECT_FALSE(preferences.getIsShowingWelcomeScreen());
}
} // namespace
} // namespace linqora::solvenar
