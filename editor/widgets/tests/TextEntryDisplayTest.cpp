#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/TextEntry.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

namespace linqora::widgets
{
namespace
{
// A label takes a click only where it is on screen (juce::Component::contains
// asks the window), so the single-click test shows it in a window.
TEST(TextEntryDisplayTest, ANameEditorOpensOnOneClickAndCommitsWhenClickedAway)
{
    LookAndFeelVostrel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    {
        juce::Component window;
        LabelNameEditor name;
        juce::Label other("other", "OTHER");
        window.setBounds(40, 40, 300, 80);
        window.addAndMakeVisible(name);
        window.addAndMakeVisible(other);
        name.setBounds(10, 10, 160, 24);
        other.setBounds(10, 44, 160, 24);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return name.isShowing(); }));

        // Through the window, as the X server's events come: the mouse source
        // finds the component under the pointer and, while the name editor is
        // modal, tells it of a click that landed elsewhere.
        auto* peer = window.getPeer();
        ASSERT_NE(peer, nullptr);
        const auto click = [peer](juce::Point<float> at) {
            const auto now = juce::Time::currentTimeMillis();
            peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at,
                                   juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                                   juce::MouseInputSource::defaultPressure, 0.0f, now);
            peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys(),
                                   juce::MouseInputSource::defaultPressure, 0.0f, now + 1);
        };

        click({30.0f, 22.0f});
        ASSERT_TRUE(name.isBeingEdited());
        auto* editor = name.getCurrentTextEditor();
        ASSERT_NE(editor, nullptr);
        editor->insertTextAtCaret("snare 2!");
        EXPECT_EQ(editor->getText(), "SNARE 2!");

        click({30.0f, 56.0f});
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return ! name.isBeingEdited(); }));
        EXPECT_EQ(name.getText(), "SNARE 2!");
        window.removeFromDesktop();
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::widgets
