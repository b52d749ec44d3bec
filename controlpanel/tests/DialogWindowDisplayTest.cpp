/*
 * Opens the panel's message dialog and About box as real windows and closes them in the ways a
 * user can. Clicks and closing are finished by the message loop, so the tests run it before
 * looking at the outcome. They check that an answer is given only by the button, that closed
 * windows are really gone, and that About windows do not block the panel.
 */
#include "controlpanel/HelpArea.h"
#include "controlpanel/YesNoCancelDialog.h"

#include "editor/widgets/tests/FamilyLookAndFeelTest.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace linqora::controlpanel
{
namespace
{
using Response = YesNoCancelDialogComponent::Response;

class YesNoCancelDialogWindowTest : public widgets::testing::FamilyLookAndFeelTest
{
};

TEST_F(YesNoCancelDialogWindowTest, WindowHasOneOkButtonThatAnswersZero)
{
    std::vector<Response> answers;
    bool hidden = false;
    // The callbacks capture locals by reference, so the window has to be finished with before the
    // test returns.
    auto* window = showMessageDialog("Administrator rights not obtained!", "Text",
                                     [&](Response r) { answers.push_back(r); }, [&] { hidden = true; });
    // A SafePointer turns null when its component is deleted, which is how the last check sees
    // that the window deleted itself.
    juce::Component::SafePointer<juce::Component> alive(window);
    ASSERT_NE(window->getDialog().getFirstButton(), nullptr);
    EXPECT_EQ(window->getDialog().getFirstButton()->getButtonText(), "OK");
    EXPECT_EQ(window->getDialog().getNoButton(), nullptr);
    // triggerClick() only posts the click; the answer arrives while the message loop runs below.
    window->getDialog().getFirstButton()->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(answers, std::vector<Response>{Response::yes});
    EXPECT_TRUE(hidden);
    EXPECT_EQ(alive.getComponent(), nullptr);
}

TEST_F(YesNoCancelDialogWindowTest, EscapeAndTheCloseButtonCloseWithoutAnAnswer)
{
    for (bool escape : {true, false})
    {
        SCOPED_TRACE(escape ? "escape" : "close button");
        // Counted rather than stored, since the answer callback must not run at all, while the
        // hidden callback must run for both ways of closing.
        int calls = 0;
        bool hidden = false;
        auto* window = showMessageDialog("T", "M", [&](Response) { ++calls; }, [&] { hidden = true; });
        if (escape)
            static_cast<juce::Component*>(window)->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
        else
            window->closeButtonPressed();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(hidden);
    }
}
// Collects the visible About windows among the desktop's top-level components. The pointers are
// not owned and go stale once a window closes, so callers ask again after closing one.
std::vector<juce::DialogWindow*> aboutWindows()
{
    std::vector<juce::DialogWindow*> found;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<juce::DialogWindow*>(desktop.getComponent(i)))
            if (window->getName() == "About" && window->isVisible())
                found.push_back(window);
    return found;
}

TEST_F(YesNoCancelDialogWindowTest, AboutOpensWithoutBlockingEachWindowWithItsOwnBoxAndEscapeClosesIt)
{
    juce::DocumentWindow panel("Panel", juce::Colours::grey, 0, true);
    juce::Component button;
    // The panel does not own the button, which is declared later and so is destroyed first. That
    // is why the content is cleared at the end of the test.
    panel.setContentNonOwned(&button, false);
    panel.setBounds(100, 100, 1160, 624);
    panel.setVisible(true);
    // From the window, and from a component inside it.
    showAboutBox(&panel);
    showAboutBox(&button);
    // Neither blocks the panel.
    EXPECT_FALSE(panel.isCurrentlyBlockedByAnotherModalComponent());
    EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0);

    const auto windows = aboutWindows();
    ASSERT_EQ(windows.size(), 2u);
    // Each window needs a content component of its own, as a component can have only one parent.
    EXPECT_NE(windows[0]->getContentComponent(), windows[1]->getContentComponent());
    for (auto* window : windows)
    {
        auto* box = dynamic_cast<AboutBoxControlPanelComponent*>(window->getContentComponent());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getWidth(), 560);
        EXPECT_EQ(box->getHeight(), 220);
        EXPECT_EQ(window->getBackgroundColour(), juce::Colour(0xff1e1e1e));
        EXPECT_FALSE(window->isResizable());
        EXPECT_TRUE(window->isUsingNativeTitleBar());
        // The panel at 100, 100 with size 1160 by 624 has its centre at 680, 412. One pixel is
        // allowed for halving odd sizes.
        EXPECT_NEAR(window->getBounds().getCentreX(), panel.getBounds().getCentreX(), 1);
        EXPECT_NEAR(window->getBounds().getCentreY(), panel.getBounds().getCentreY(), 1);
    }
    auto* box = windows[0]->getContentComponent();
    EXPECT_TRUE(testsupport::writePicture(box->createComponentSnapshot(box->getLocalBounds()),
                                          juce::File(LINQORA_SCREENSHOT_FOLDER), "About box.png"));

    // Closing deletes the window later, from the message loop, so the test waits on a pointer that
    // notices the deletion.
    juce::Component::SafePointer<juce::Component> first(windows[0]);
    static_cast<juce::Component*>(windows[0])->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return first == nullptr; }));
    EXPECT_EQ(aboutWindows().size(), 1u);
    // The windows are looked up afresh because the earlier list still holds the address of the
    // deleted one.
    aboutWindows().front()->closeButtonPressed();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([] { return aboutWindows().empty(); }));
    panel.clearContentComponent();
}
} // namespace
} // namespace linqora::controlpanel
