/*
 * Checks the dialog's answers and its layout. Each button is clicked through the message loop and
 * must give exactly one answer and hide the dialog's parent. The layout test uses fixed sizes,
 * with three buttons, one and none.
 */
#include "controlpanel/YesNoCancelDialog.h"

#include "editor/widgets/tests/FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace linqora::controlpanel
{
namespace
{
using Response = YesNoCancelDialogComponent::Response;

class YesNoCancelDialogTest : public widgets::testing::FamilyLookAndFeelTest
{
};

TEST_F(YesNoCancelDialogTest, EachButtonAnswersItsNumberAndHidesTheParent)
{
    struct Case
    {
        const char* name;
        Response expected;
    };
    for (const Case& c : {Case{"buttonYes", Response::yes}, Case{"buttonNo", Response::no},
                          Case{"buttonCancel", Response::cancel}})
    {
        SCOPED_TRACE(c.name);
        std::vector<Response> answers;
        juce::Component parent;
        // Made with plain new because the parent does not own its children; deleteAllChildren() at
        // the end of the round frees it.
        auto* dialog = new YesNoCancelDialogComponent("Title", "Message", YesNoCancelDialogComponent::yesNoCancel,
                                                      [&](Response r) { answers.push_back(r); });
        parent.addAndMakeVisible(dialog);
        parent.setVisible(true);
        juce::Button* button = nullptr;
        // Buttons are found by component name, not by their text.
        for (auto* child : dialog->getChildren())
            if (child->getName() == c.name)
                button = dynamic_cast<juce::Button*>(child);
        ASSERT_NE(button, nullptr);
        button->triggerClick();
        // triggerClick() only posts the click, so the loop has to run before the answer can be
        // there.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
        EXPECT_EQ(answers, std::vector<Response>{c.expected});
        EXPECT_FALSE(parent.isVisible());
        parent.deleteAllChildren();
    }
}

TEST_F(YesNoCancelDialogTest, LaysButtonsOutFromTheRightAndTheTextAboveThem)
{
    YesNoCancelDialogComponent three("T", "M", YesNoCancelDialogComponent::yesNoCancel, {});
    three.setSize(500, 260);
    // Margins and gaps are 8: the last button starts at 500 - 8 - 80 = 412, each one before it 88
    // further left, and the row at 260 - 8 - 30 = 222. The message fills 46 to 214, between title
    // and buttons.
    EXPECT_EQ(three.getCancelButton()->getBounds(), juce::Rectangle<int>(412, 222, 80, 30));
    EXPECT_EQ(three.getNoButton()->getBounds(), juce::Rectangle<int>(324, 222, 80, 30));
    EXPECT_EQ(three.getFirstButton()->getBounds(), juce::Rectangle<int>(236, 222, 80, 30));
    EXPECT_EQ(three.getTitleLabel().getBounds(), juce::Rectangle<int>(16, 8, 476, 30));
    EXPECT_EQ(three.getMessageEditor().getBounds(), juce::Rectangle<int>(16, 46, 476, 168));

    YesNoCancelDialogComponent one("T", "M", YesNoCancelDialogComponent::okOnly, {});
    one.setSize(500, 260);
    EXPECT_EQ(one.getFirstButton()->getButtonText(), "OK");
    // A single button takes the rightmost place, where Cancel stands in the full set.
    EXPECT_EQ(one.getFirstButton()->getBounds(), juce::Rectangle<int>(412, 222, 80, 30));
    EXPECT_EQ(one.getNoButton(), nullptr);

    // A button set of 7 gives a dialog without buttons, so its getters return null.
    YesNoCancelDialogComponent none("T", "M", 7, {});
    EXPECT_EQ(none.getFirstButton(), nullptr);
    // A tiny dialog squeezes its rows instead of giving negative sizes.
    none.setSize(10, 10);
    EXPECT_GE(none.getMessageEditor().getHeight(), 0);
}

} // namespace
} // namespace linqora::controlpanel
