#include "models/marrowin2/editor/tests/Marrowin2EditorRig.h"

#include "editor/components/window/testsupport/WindowChecks.h"
#include "editor/widgets/FontButton.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::marrowin2::testing
{
namespace
{
using R = juce::Rectangle<int>;

// The standalone program's header at 1200: no total recall, the capture
// button right of the sync settings, which move left by it; a plug-in shows
// the welcome screen over the whole editor, the standalone program never.
TEST(Marrowin2EditorStandalone, TheStandaloneHidesTotalRecallAndShowsCapture)
{
    editor_window::testing::expectTheStandaloneHeaderAndThePlugInsWelcome<Marrowin2EditorRig>(
        {R(944, 0, 38, 32), R(864, 2, 40, 30), R(676, 0, 160, 32)});
    Marrowin2EditorRig rig(juce::AudioProcessor::wrapperType_Standalone);
    rig.open();
    ASSERT_NE(rig.content().audioCaptureButton, nullptr);
    auto& capture = *rig.content().audioCaptureButton;
    EXPECT_TRUE(capture.isVisible());
    EXPECT_EQ(capture.findColour(widgets::fontButtonBackgroundColourId).getARGB(), 0xFF2B2B2Bu);
    // The capture panels offer the unit's twenty-one pairs.
    int channels = 0;
    for (const auto& group : capture.channelSet)
        for (const auto& entry : group.entries)
            channels += entry.channelCount;
    EXPECT_EQ(channels, 42);
}

TEST(Marrowin2EditorStandalone, TheWindowWithTheCaptureButton)
{
    Marrowin2EditorRig rig(juce::AudioProcessor::wrapperType_Standalone);
    rig.open();
    rig.tick();
    const auto image = testsupport::writeAndCheckPicture(*rig.editor, juce::File(LINQORA_SCREENSHOT_FOLDER),
                                                         "marrowin2-editor-standalone.png");
    EXPECT_EQ(image.getWidth(), 1200);
    EXPECT_GT(testsupport::distinctColours(image), 8u);
}
} // namespace
} // namespace linqora::marrowin2::testing
