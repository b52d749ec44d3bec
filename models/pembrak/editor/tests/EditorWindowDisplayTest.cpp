#include "models/pembrak/editor/tests/EditorTestSupport.h"

#include "editor/widgets/ModalPopup.h"

#include <linqora/testing/Pictures.h>

#include "models/pembrak/editor/common/ChannelInfo.h"

#include <gtest/gtest.h>

namespace linqora::pembrak::testing
{
namespace
{
TEST(EditorWindowDisplay, SnapshotKeyWritesTheWidePicture)
{
    EditorRig rig;
    auto& editor = rig.open();
    editor.addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    editor.setVisible(true);
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    ASSERT_TRUE(documents.createDirectory());
    const auto picture = documents.getChildFile("Pembrak Linqora Plugin.png");
    picture.deleteFile();
    using M = juce::ModifierKeys;
    EXPECT_TRUE(editor.keyPressed(juce::KeyPress(juce::KeyPress::endKey, M::ctrlModifier | M::shiftModifier, 0)));
    ASSERT_TRUE(picture.existsAsFile());
    EXPECT_EQ(testsupport::pngSize(picture).x, 7680);
    EXPECT_FALSE(editor.keyPressed(juce::KeyPress(juce::KeyPress::endKey, M::ctrlModifier, 0)));
    picture.deleteFile();
}
} // namespace
} // namespace linqora::pembrak::testing

namespace linqora::pembrak::testing
{
namespace
{
// Where the server offers GLX, the editor on screen renders through a context;
// a moved scale keeps it.
TEST(EditorWindowDisplay, AttachesAnOpenGlContextWhereGlxWorks)
{
    EditorRig rig;
    rig.preferences().setDisableOpenGL(false);
    auto& editor = rig.open();
    editor.addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    editor.setVisible(true);
    if (! testsupport::pumpMessagesUntil([&] { return editor.isOpenGLAttached(); }, std::chrono::milliseconds(3000)))
        GTEST_SKIP() << "no OpenGL context on this display";
    rig.state().setIntProperty(view_settings::UIScale, 120);
    ASSERT_TRUE(rig.waitForSize(1440, 735));
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return editor.isOpenGLAttached(); }));
}

// A top-level window of another program part: counts the call-out dismiss
// commands it is posted.
struct DismissCounter : juce::Component
{
    void handleCommandMessage(int id) override
    {
        if (id == widgets::ModalPopup::kDismissCommandId)
            ++count;
    }
    int count = 0;
};

TEST(EditorWindowDisplay, AMoveClosesMenusAndCallOutsAStillWindowNothing)
{
    EditorRig rig;
    auto& editor = rig.open();
    editor.setTopLeftPosition(40, 40);
    editor.addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    editor.setVisible(true);
    DismissCounter other;
    other.setSize(50, 50);
    other.addToDesktop(0);
    editor.timerCallback();
    testsupport::pumpMessagesUntil([] { return false; }, std::chrono::milliseconds(50));
    const int afterFirst = other.count;

    // (A real pop-up menu cannot stay open here: with no window manager no
    // process is in front, and JUCE closes it at once. The call-out
    // dismiss command is what this window's own pop-ups answer.)
    editor.timerCallback();
    testsupport::pumpMessagesUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(other.count, afterFirst);

    editor.setTopLeftPosition(80, 60);
    editor.timerCallback();
    ASSERT_TRUE(testsupport::pumpMessagesUntil(
        [&] { return other.count == afterFirst + 1; }));
}
} // namespace
} // namespace linqora::pembrak::testing

// The standalone flavour's capture button opens its window on a screen:
// these run on the display.
namespace linqora::pembrak::testing
{
namespace
{
// The header at the content's width of 1209, as a plug-in and as the
// standalone program (capture button, no total recall).
TEST(EditorWindowDisplay, HeaderBoundsInBothFlavours)
{
    using R = juce::Rectangle<int>;
    for (const auto wrapper : {juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_Standalone})
    {
        const bool standalone = wrapper == juce::AudioProcessor::wrapperType_Standalone;
        SCOPED_TRACE(standalone ? "standalone" : "plug-in");
        EditorRig rig(wrapper);
        rig.open();
        auto& c = rig.content();
        ASSERT_EQ(c.getWidth(), 1209);
        EXPECT_EQ(c.logo.getBounds(), R(0, 0, 180, 32));
        EXPECT_EQ(c.deviceSelector.getBounds(), R(253, 8, 234, 16));
        EXPECT_EQ(c.totalRecallButton.getBounds(), standalone ? R() : R(488, 8, 60, 16));
        EXPECT_EQ(c.sectionTabBar.getBounds(), R(1021, 0, 188, 32));
        EXPECT_EQ(c.keyboardToggle->getBounds(), R(981, 0, 38, 32));
        EXPECT_EQ(c.padsToggle->getBounds(), R(943, 0, 38, 32));
        EXPECT_EQ(c.sidechainButton.getBounds(), R(903, 2, 32, 28));
        EXPECT_EQ(c.syncSettings.getBounds(), standalone ? R(713, 0, 160, 32) : R(749, 0, 160, 32));
        EXPECT_EQ(c.scaleSelector.getBounds(), R(188, 8, 60, 16));
        EXPECT_EQ(c.sectionPages.getBounds(), R(-1, 36, 1202, 536));
        EXPECT_EQ(c.footer.getBounds(), R(0, 572, 1209, 40));
        EXPECT_TRUE(c.patternSelector.getBounds().isEmpty());
        ASSERT_EQ(c.audioCaptureButton != nullptr, standalone);
        if (standalone)
        {
            EXPECT_EQ(c.audioCaptureButton->getBounds(), R(877, 2, 32, 30));
        }
    }
}

TEST(EditorWindowDisplay, WelcomeScreenCoversPlugInEditorsOnly)
{
    {
        EditorRig rig;
        rig.preferences().setShowWelcomeScreen(true);
        rig.open();
        ASSERT_NE(rig.content().welcomeScreen, nullptr);
        EXPECT_EQ(rig.content().welcomeScreen->getBounds(), rig.content().getLocalBounds());
        EXPECT_EQ(rig.content().getChildComponent(rig.content().getNumChildComponents() - 1),
                  rig.content().welcomeScreen.get());
    }
    {
        EditorRig rig;
        rig.preferences().setShowWelcomeScreen(false);
        rig.preferences().setIsShowingWelcomeScreen(true);
        rig.open();
        EXPECT_EQ(rig.content().welcomeScreen, nullptr);
        EXPECT_FALSE(rig.preferences().getIsShowingWelcomeScreen());
    }
    EditorRig standalone(juce::AudioProcessor::wrapperType_Standalone);
    standalone.preferences().setShowWelcomeScreen(true);
    standalone.preferences().setIsShowingWelcomeScreen(true);
    standalone.open();
    EXPECT_EQ(standalone.content().welcomeScreen, nullptr);
    EXPECT_FALSE(standalone.preferences().getIsShowingWelcomeScreen());
}
// The set the standalone's capture button offers.
TEST(ChannelSet, FourGroupsSixteenEntriesTwentyChannels)
{
    const auto info = buildChannelInfo();
    EXPECT_EQ(info.channelSet.groups.size(), 4u);
    EXPECT_EQ(info.channelSet.entryCount, 16);
    EXPECT_EQ(info.channelSet.channelCount, 20);
    EditorRig rig(juce::AudioProcessor::wrapperType_Standalone);
    rig.open();
    EXPECT_NE(rig.content().audioCaptureButton, nullptr);
}

} // namespace
} // namespace linqora::pembrak::testing
