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

class YesNoCancelDialogWindowTest : public widgets::testing::FamilyLookAndFeelTest
{
};

TEST_F(YesNoCancelDialogWindowTest, WindowHasOneOkButtonThatAnswersZero)
{
    std::vector<Response> answers;
    bool hidden = false;
    auto* window = showMessageDialog("Administrator rights not obtained!", "Text",
                                     [&](Response r) { answers.push_back(r); }, [&] { hidden = true; });
    juce::Component::SafePointer<juce::Component> alive(window);
    ASSERT_NE(window->getDialog().getFirstButton(), nullptr);
    EXPECT_EQ(window->getDialog().getFirstButton()->getButtonText(), "OK");
    EXPECT_EQ(window->getDialog().getNoButton(), nullptr);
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
} // namespace
} // namespace linqora::controlpanel
