#include "models/quillon2/editor/tests/Quillon2EditorRig.h"

#include "editor/components/window/testsupport/WindowChecks.h"
#include "editor/widgets/FontButton.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::quillon2::testing
{
namespace
{
using R = juce::Rectangle<int>;

// The standalone program's header: no total recall, the capture button left
// of the sidechain button and the sync settings moved left by it; a plug-in
// shows the welcome screen and has no capture button.
TEST(Quillon2EditorStandalone, TheStandaloneHidesTotalRecallAndShowsCapture)
{
    editor_window::testing::expectTheStandaloneHeaderAndThePlugInsWelcome<Quillon2EditorRig>(
        {R(944, 0, 38, 32), R(824, 2, 40, 30), R(636, 0, 160, 32)});
    Quillon2EditorRig rig(juce::AudioProcessor::wrapperType_Standalone);
    rig.open();
    EXPECT_FALSE(rig.content().totalRecallButton.isShowing());
    ASSERT_NE(rig.content().audioCaptureButton, nullptr);
    auto& capture = *rig.content().audioCaptureButton;
    EXPECT_TRUE(capture.isVisible());
    // Its own light glyphs on the header's grey.
    EXPECT_EQ(capture.findColour(widgets::fontButtonGlyphColourId).getARGB(), 0x57F0F0F0u);
    EXPECT_EQ(capture.findColour(widgets::fontButtonGlyphOnColourId).getARGB(), 0xFFF0F0F0u);
    EXPECT_EQ(capture.findColour(widgets::fontButtonBackgroundColourId).getARGB(), 0xFF2B2B2Bu);
    EXPECT_EQ(capture.findColour(widgets::fontButtonBackgroundOnColourId).getARGB(), 0xFF2B2B2Bu);
}

// The standalone program's window as its user sees it, capture button in
// the header.
TEST(Quillon2EditorStandalone, TheWindowWithTheCaptureButton)
{
    Quillon2EditorRig rig(juce::AudioProcessor::wrapperType_Standalone);
    rig.open();
    rig.tick();
    const auto image = testsupport::writeAndCheckPicture(*rig.editor, juce::File(LINQORA_SCREENSHOT_FOLDER),
                                                         "quillon2-editor-standalone.png");
    EXPECT_EQ(image.getWidth(), 1200);
    EXPECT_GT(testsupport::distinctColours(image), 8u);
}
// The snapshot key writes "Quillon Linqora Plugin.png", 7680 wide, and is
// consumed; Ctrl+End alone and Alt+Tab go on to the host.
TEST(Quillon2EditorSnapshot, TheSnapshotKeyWritesTheWidePicture)
{
    Quillon2EditorRig rig;
    editor_window::testing::expectTheSnapshotKeyWritesTheWidePicture(rig.open());
}
} // namespace
} // namespace linqora::quillon2::testing
