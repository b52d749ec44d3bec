#include "controlpanel/tests/WindowContentFixture.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>

namespace linqora::controlpanel
{
namespace
{
using testing::WindowContentTest;

TEST_F(WindowContentTest, ScreenshotsAreNumberedAndSixPointFourTimesTheSize)
{
    preferences.getUserSettings()->setValue(kZoomKey, 100);
    auto wrapper = makeWrapper();
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("shots");
    folder.deleteRecursively();
    folder.createDirectory();
    const auto first = wrapper->takeScreenshot(folder);
    const auto second = wrapper->takeScreenshot(folder);
    EXPECT_EQ(first.getFileName(), "Linqora Control Panel.png");
    EXPECT_EQ(second.getFileName(), "Linqora Control Panel (2).png");
    auto image = juce::ImageFileFormat::loadFrom(first);
    EXPECT_EQ(image.getWidth(), 7424);
    EXPECT_EQ(image.getHeight(), 3994);
}

} // namespace
} // namespace linqora::controlpanel
