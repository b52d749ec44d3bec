#include "editor/components/panels/ScaledMainContent.h"

#include "editor/widgets/CustomCallOutBox.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
struct Content : juce::Component, ScaledMainContent
{
};

// A button two levels inside a content, at (474, 76) of the content's own
// coordinates.
struct ButtonInContent
{
    ButtonInContent()
    {
        top.setBounds(0, 0, 2000, 1000);
        top.addAndMakeVisible(content);
        content.setBounds(0, 0, 1200, 700);
        content.addAndMakeVisible(row);
        row.setBounds(100, 50, 600, 90);
        row.addAndMakeVisible(button);
        button.setBounds(374, 26, 70, 28);
    }
    juce::Component top, row, button;
    Content content;
};

// A button inside a content scaled by 1.2 lies where the content itself
// would draw it unscaled, and the same without a scale.
TEST(ScaledMainContentTest, TheAreaIsTheTargetInTheContentsUnscaledCoordinates)
{
    ButtonInContent tree;
    auto& [top, row, button, content] = tree;
    for (const auto transform : {juce::AffineTransform::scale(1.2f), juce::AffineTransform()})
    {
        content.setTransform(transform);
        EXPECT_EQ(getUnscaledAreaIn(button, content), juce::Rectangle<int>(474, 76, 70, 28));
    }
    EXPECT_EQ(findScaledMainContent(button), &content);
    EXPECT_EQ(findScaledMainContent(content), nullptr);
}
// A call-out opened from a button goes into the scaled content, points at
// the button's unscaled area and owns what it shows until it closes.
TEST(ScaledMainContentTest, ACallOutOpensInsideTheContentAtTheOpener)
{
    ButtonInContent tree;
    auto& [top, row, button, content] = tree;
    content.setTransform(juce::AffineTransform::scale(1.5f));

    auto shown = std::make_unique<juce::Component>();
    shown->setSize(200, 100);
    juce::Component::SafePointer<juce::Component> alive(shown.get());
    openCallOutFrom(button, std::move(shown));
    auto* box = dynamic_cast<widgets::CustomCallOutBox*>(juce::Component::getCurrentlyModalComponent());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParentComponent(), &content);
    EXPECT_EQ(box->getTargetArea(), juce::Rectangle<int>(474, 76, 70, 28));
    ASSERT_EQ(box->getNumChildComponents(), 1);
    EXPECT_EQ(box->getChildComponent(0), alive.getComponent());

    box->dismiss();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return alive == nullptr; }));
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_EQ(content.getNumChildComponents(), 1) << "only the row stays";
}
} // namespace
} // namespace linqora::editor_components
