#include "models/pembrak/editor/tests/EditorTestSupport.h"

#include "editor/components/window/testsupport/WindowChecks.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <gtest/gtest.h>

namespace linqora::pembrak::testing
{
namespace
{
using view_settings::OpenedKeyboard;
using view_settings::OpenedPads;
using view_settings::UIScale;

struct SizeCase
{
    int percent;
    bool strip;
    int width;
    int height;
};

// Every offered scale, strips closed and open: the smallest integer
// rectangle around 1200 x 612 (or 672) scaled.
TEST(EditorWindow, OpensAtTheStoredScaleWithOrWithoutAStrip)
{
    const SizeCase cases[] = {{80, false, 960, 490},    {80, true, 960, 538},     {100, false, 1200, 612},
                              {100, true, 1200, 672},   {120, false, 1440, 735},  {120, true, 1440, 807},
                              {140, false, 1680, 857},  {140, true, 1680, 941},   {200, false, 2400, 1224},
                              {200, true, 2400, 1344}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.percent << "% strip " << c.strip);
        EditorRig rig;
        rig.state().setIntProperty(UIScale, c.percent);
        rig.state().setBoolProperty(OpenedKeyboard, c.strip);
        auto& editor = rig.open();
        EXPECT_EQ(editor.getWidth(), c.width);
        EXPECT_EQ(editor.getHeight(), c.height);
        ASSERT_NE(editor.getConstrainer(), nullptr);
        EXPECT_DOUBLE_EQ(editor.getConstrainer()->getFixedAspectRatio(),
                         static_cast<double>(c.width) / static_cast<double>(c.height));
        // The content keeps its unscaled layout under the transform.
        EXPECT_EQ(rig.content().getBounds(), juce::Rectangle<int>(-1, 0, 1209, c.strip ? 672 : 612));
        EXPECT_FALSE(editor.isResizable());
    }
}

// The toggles exclude each other and the window follows them without
// reopening; a second click on the open one closes the strip.
TEST(EditorWindow, StripTogglesAreExclusiveAndResize)
{
    EditorRig rig;
    auto& editor = rig.open();
    auto& content = rig.content();
    ASSERT_EQ(editor.getHeight(), 612);

    content.padsToggle->triggerClick();
    ASSERT_TRUE(rig.waitForSize(1200, 672));
    EXPECT_TRUE(rig.state().getBoolProperty(OpenedPads, false));
    EXPECT_EQ(content.pads.getBounds(), juce::Rectangle<int>(0, 572, 1200, 60));
    EXPECT_TRUE(content.pads.isVisible());

    content.keyboardToggle->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return content.keyboard.isVisible(); }));
    EXPECT_TRUE(rig.state().getBoolProperty(OpenedKeyboard, false));
    EXPECT_FALSE(rig.state().getBoolProperty(OpenedPads, true));
    EXPECT_FALSE(content.padsToggle->getToggleState());
    EXPECT_EQ(content.keyboard.getBounds(), juce::Rectangle<int>(0, 572, 1200, 60));
    EXPECT_TRUE(content.pads.getBounds().isEmpty());
    EXPECT_FALSE(content.pads.isVisible());
    EXPECT_EQ(editor.getHeight(), 672);

    content.keyboardToggle->triggerClick();
    ASSERT_TRUE(rig.waitForSize(1200, 612));
    EXPECT_FALSE(rig.state().getBoolProperty(OpenedKeyboard, true));
    EXPECT_FALSE(rig.state().getBoolProperty(OpenedPads, true));
    EXPECT_FALSE(content.keyboard.isVisible());
}

// "UIScale" written by anyone resizes the open window and shows in the
// selector; a message of the processor's own broadcaster resizes nothing.
TEST(EditorWindow, FollowsUiScaleFromTheStateButNotProcessorMessages)
{
    EditorRig rig;
    auto& editor = rig.open();
    rig.state().setIntProperty(UIScale, 120);
    ASSERT_TRUE(rig.waitForSize(1440, 735));
    EXPECT_EQ(rig.content().scaleSelector.getSelectedId(), 120);
    EXPECT_EQ(rig.state().getIntProperty(UIScale, 0), 120);

    // A strip setting changed behind the editor's back: only an update
    // would show it, and a processor message must not cause one.
    rig.state().setBoolProperty(OpenedPads, true);
    rig.processor().getEditorBroadcaster().sendChangeMessage({});
    bool delivered = false;
    struct Probe : foundation::SafeChangeListener
    {
        explicit Probe(bool& flag) : flag(flag) {}
        void changeListenerCallback(foundation::SafeChangeBroadcaster*) override { flag = true; }
        bool& flag;
    } probe(delivered);
    rig.processor().getEditorBroadcaster().addChangeListener(&probe);
    rig.processor().getEditorBroadcaster().sendChangeMessage({});
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return delivered; }));
    rig.processor().getEditorBroadcaster().removeChangeListener(&probe);
    EXPECT_EQ(editor.getWidth(), 1440);
    EXPECT_EQ(editor.getHeight(), 735);
}

struct StoredCase
{
    int stored;
    int shown;
    int width;
};

// A stored scale that is not offered is applied first, then the selector
// stores its own choice and the window resizes to it.
TEST(EditorWindow, StoredScaleBecomesAnOfferedOne)
{
    const StoredCase cases[] = {{90, 100, 1200}, {250, 200, 2400}, {40, 80, 960}, {140, 140, 1680}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        EditorRig rig;
        rig.state().setIntProperty(UIScale, c.stored);
        rig.open();
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] {
            return rig.state().getIntProperty(UIScale, 0) == c.shown && rig.editor->getWidth() == c.width;
        }));
        EXPECT_EQ(rig.content().scaleSelector.getSelectedId(), c.shown);
    }
}

TEST(EditorWindow, BothStripsStoredOpenEndWithThePads)
{
    EditorRig rig;
    rig.state().setBoolProperty(OpenedKeyboard, true);
    rig.state().setBoolProperty(OpenedPads, true);
    rig.open();
    EXPECT_TRUE(rig.state().getBoolProperty(OpenedPads, false));
    EXPECT_FALSE(rig.state().getBoolProperty(OpenedKeyboard, true));
    EXPECT_TRUE(rig.content().padsToggle->getToggleState());
    EXPECT_FALSE(rig.content().keyboardToggle->getToggleState());
    ASSERT_TRUE(rig.waitForSize(1200, 672));
    EXPECT_TRUE(rig.content().pads.isVisible());
}

// The update timer and the publisher run only while an editor exists.
TEST(EditorWindow, RunsTheUpdateTimerAndPublisherWhileOpen)
{
    editor_window::testing::expectUpdatesRunOnlyWhileOpen<EditorRig>();
}

// Closing one editor leaves the other's look as the default, and the last
// one leaves no dangling default behind.
TEST(EditorWindow, ClosingAnEditorPutsBackThePreviousLook)
{
    auto& juceOwn = juce::LookAndFeel::getDefaultLookAndFeel();
    EditorRig first;
    EditorRig second;
    first.open();
    second.open();
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &second.editor->getVostrelLookAndFeel());
    second.editor.reset();
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &first.editor->getVostrelLookAndFeel());
    first.editor.reset();
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &juceOwn);

    // Closed in the opening order: the first one's look is not the default
    // then, so closing it changes nothing; the second's close finds the
    // first's look gone and falls back to JUCE's own.
    first.open();
    second.open();
    first.editor.reset();
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &second.editor->getVostrelLookAndFeel());
    second.editor.reset();
    EXPECT_EQ(dynamic_cast<widgets::LookAndFeelVostrel*>(&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

// Opening refreshes the wheel preference's holders without writing it.
TEST(EditorWindow, OpeningLeavesTheWheelPreferenceAlone)
{
    EditorRig rig;
    editor_window::testing::expectOpeningLeavesTheWheelPreferenceAlone(
        rig.preferences(), [&] { rig.open(); }, [&] { return rig.kit().blockWheel; });
}

TEST(EditorWindow, OpenGlFollowsThePreference)
{
    {
        EditorRig rig;
        rig.preferences().setDisableOpenGL(false);
        EXPECT_TRUE(rig.open().usesOpenGL());
        rig.state().setIntProperty(UIScale, 140);
        ASSERT_TRUE(rig.waitForSize(1680, 857));
        EXPECT_TRUE(rig.editor->usesOpenGL());
    }
    EditorRig rig;
    EXPECT_FALSE(rig.open().usesOpenGL());
    rig.state().setIntProperty(UIScale, 140);
    ASSERT_TRUE(rig.waitForSize(1680, 857));
    EXPECT_FALSE(rig.editor->usesOpenGL());
}

// Ctrl+End and Shift+End alone are the host's.
TEST(EditorWindow, OnlyCtrlShiftEndIsConsumed)
{
    EditorRig rig;
    auto& editor = rig.open();
    using M = juce::ModifierKeys;
    EXPECT_FALSE(editor.keyPressed(juce::KeyPress(juce::KeyPress::endKey, M::ctrlModifier, 0)));
    EXPECT_FALSE(editor.keyPressed(juce::KeyPress(juce::KeyPress::endKey, M::shiftModifier, 0)));
    EXPECT_FALSE(editor.keyPressed(
        juce::KeyPress(juce::KeyPress::endKey, M::ctrlModifier | M::shiftModifier | M::altModifier, 0)));
    EXPECT_FALSE(editor.keyPressed(juce::KeyPress(juce::KeyPress::homeKey, M::ctrlModifier | M::shiftModifier, 0)));
}

} // namespace
} // namespace linqora::pembrak::testing
