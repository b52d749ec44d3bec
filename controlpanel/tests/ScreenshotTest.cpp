// Ctrl+Shift+End on the window's content: a picture 6.4 times the panel's
// size in the user's documents folder, under a new name each time. Each
// picture takes about 120 MB while it is made (CTest runs this binary under a
// resource lock).

#include "controlpanel/tests/WindowContentFixture.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

namespace linqora::controlpanel
{
namespace
{
using testing::WindowContentTest;

const juce::KeyPress kScreenshotKey(juce::KeyPress::endKey,
                                    juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);

TEST_F(WindowContentTest, CtrlShiftEndWritesNumberedPicturesIntoTheDocumentsFolder)
{
    preferences.getUserSettings()->setValue(kZoomKey, 100);
    const auto documents = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("Documents");
    ASSERT_TRUE(documents.createDirectory());
    ASSERT_EQ(juce::File::getSpecialLocation(juce::File::userDocumentsDirectory), documents);
    auto wrapper = makeWrapper();

    // Neither half of the chord alone takes a picture.
    for (const auto& other : {juce::KeyPress(juce::KeyPress::endKey, juce::ModifierKeys::ctrlModifier, 0),
                              juce::KeyPress(juce::KeyPress::endKey, juce::ModifierKeys::shiftModifier, 0)})
        EXPECT_FALSE(wrapper->keyPressed(other));
    EXPECT_EQ(documents.getNumberOfChildFiles(juce::File::findFiles), 0);

    ASSERT_TRUE(wrapper->keyPressed(kScreenshotKey));
    const auto first = documents.getChildFile("Linqora Control Panel.png");
    ASSERT_TRUE(first.existsAsFile());
    // 1160 x 624 times 6.4.
    EXPECT_EQ(testsupport::pngSize(first), juce::Point<int>(7424, 3994));

    ASSERT_TRUE(wrapper->keyPressed(kScreenshotKey));
    const auto second = documents.getChildFile("Linqora Control Panel (2).png");
    ASSERT_TRUE(second.existsAsFile());
    EXPECT_EQ(testsupport::pngSize(second), juce::Point<int>(7424, 3994));
    EXPECT_EQ(documents.getNumberOfChildFiles(juce::File::findFiles), 2);
}

TEST_F(WindowContentTest, WithoutADocumentsFolderThePictureGoesToTheWorkingFolder)
{
    preferences.getUserSettings()->setValue(kZoomKey, 80);
    ASSERT_FALSE(juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).isDirectory());
    const auto working = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("working");
    ASSERT_TRUE(working.createDirectory());
    ASSERT_TRUE(working.setAsCurrentWorkingDirectory());
    auto wrapper = makeWrapper();
    ASSERT_TRUE(wrapper->keyPressed(kScreenshotKey));
    const auto file = working.getChildFile("Linqora Control Panel.png");
    ASSERT_TRUE(file.existsAsFile());
    // The picture is of the zoomed panel: 928 x 499 times 6.4.
    EXPECT_EQ(testsupport::pngSize(file), juce::Point<int>(5939, 3194));
}

TEST_F(WindowContentTest, AScreenshotThatCannotBeWrittenStillTakesTheKey)
{
    preferences.getUserSettings()->setValue(kZoomKey, 80);
    // No documents folder, and a working folder where no file can be made.
    const juce::File unwritable("/proc");
    ASSERT_TRUE(unwritable.setAsCurrentWorkingDirectory());
    auto wrapper = makeWrapper();
    EXPECT_TRUE(wrapper->keyPressed(kScreenshotKey));
    EXPECT_FALSE(unwritable.getChildFile("Linqora Control Panel.png").exists());
}
} // namespace
} // namespace linqora::controlpanel
