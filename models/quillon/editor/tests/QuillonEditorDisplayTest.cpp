#include "models/quillon/editor/CaptureChannelSets.h"
#include "models/quillon/editor/tests/QuillonEditorRig.h"

#include "editor/components/window/testsupport/WindowChecks.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::quillon::testing
{
namespace
{
using R = juce::Rectangle<int>;

// The standalone program's header with the capture button, and the welcome
// screen of a plug-in.
TEST(QuillonEditorStandalone, TheCaptureButtonSitsLeftOfTheKeyboardToggle)
{
    editor_window::testing::expectTheStandaloneHeaderAndThePlugInsWelcome<QuillonEditorRig>(
        {R(951, 0, 40, 32), R(911, 2, 40, 30), R(723, 0, 160, 32)});
}

// The table the standalone program's capture button offers: the unit's
// three sections, ten buses and twelve channels.
TEST(QuillonEditorStandalone, TheCaptureButtonOffersTheUnitsChannels)
{
    QuillonEditorRig rig(juce::AudioProcessor::wrapperType_Standalone);
    rig.open();
    ASSERT_NE(rig.content().audioCaptureButton, nullptr);
    const auto& offered = rig.content().audioCaptureButton->channelSet;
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

    // The standalone program's window as its user sees it, capture button
    // in the header.
    const auto image = testsupport::writeAndCheckPicture(*rig.editor, juce::File(LINQORA_SCREENSHOT_FOLDER),
                                                         "quillon-editor-standalone.png");
    EXPECT_EQ(image.getWidth(), 1200);
    EXPECT_GT(testsupport::distinctColours(image), 8u);
}
} // namespace
} // namespace linqora::quillon::testing
