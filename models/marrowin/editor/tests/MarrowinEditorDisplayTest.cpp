#include "models/marrowin/editor/tests/MarrowinEditorRig.h"

#include "editor/components/window/testsupport/WindowChecks.h"
#include "editor/widgets/FontButton.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::marrowin::testing
{
namespace
{
using R = juce::Rectangle<int>;

// The standalone program's header: no total recall, the capture button left
// of the keyboard toggle and the sync settings moved left by it, the
// capture button on the header's grey; a plug-in shows the welcome screen
// and has no capture button.
TEST(MarrowinEditorStandalone, TheStandaloneHidesTotalRecallAndShowsCapture)
{
    editor_window::testing::expectTheStandaloneHeaderAndThePlugInsWelcome<MarrowinEditorRig>(
        {R(951, 0, 40, 32), R(911, 2, 40, 30), R(723, 0, 160, 32)});
    MarrowinEditorRig rig(juce::AudioProcessor::wrapperType_Standalone);
    rig.open();
    ASSERT_NE(rig.content().audioCaptureButton, nullptr);
    auto& capture = *rig.content().audioCaptureButton;
    EXPECT_TRUE(capture.isVisible());
    EXPECT_EQ(capture.findColour(widgets::fontButtonBackgroundColourId).getARGB(), 0xFF2B2B2Bu);
    EXPECT_EQ(capture.findColour(widgets::fontButtonBackgroundOnColourId).getARGB(), 0xFF2B2B2Bu);
    // The capture panels it opens offer the unit's twelve channels.
    int channels = 0;
    for (const auto& group : capture.channelSet)
        for (const auto& entry : group.entries)
            channels += entry.channelCount;
    EXPECT_EQ(channels, 12);
}

// The standalone program's window as its user sees it, capture button in
// the header.
TEST(MarrowinEditorStandalone, TheWindowWithTheCaptureButton)
{
    MarrowinEditorRig rig(juce::AudioProcessor::wrapperType_Standalone);
    rig.open();
    rig.tick();
    const auto image = testsupport::writeAndCheckPicture(*rig.editor, juce::File(LINQORA_SCREENSHOT_FOLDER),
                                                         "marrowin-editor-standalone.png");
    EXPECT_EQ(image.getWidth(), 1200);
    EXPECT_GT(testsupport::distinctColours(image), 8u);
}
} // namespace
} // namespace linqora::marrowin::testing
