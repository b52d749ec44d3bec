#include "editor/components/panels/ScaledMainContent.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
struct Content : juce::Component, ScaledMainContent
{
};

// A button two levels inside a content scaled by 1.2 lies where the content
// itself would draw it unscaled, and the same without a scale.
TEST(ScaledMainContentTest, TheAreaIsTheTargetInTheContentsUnscaledCoordinates)
{
    juce::Component top, row, button;
    Content content;
    top.setBounds(0, 0, 2000, 1000);
    top.addAndMakeVisible(content);
    content.setBounds(0, 0, 1200, 700);
    content.addAndMakeVisible(row);
    row.setBounds(100, 50, 600, 90);
    row.addAndMakeVisible(button);
    button.setBounds(374, 26, 70, 28);
    for (const auto transform : {juce::AffineTransform::scale(1.2f), juce::AffineTransform()})
    {
        content.setTransform(transform);
        EXPECT_EQ(getUnscaledAreaIn(button, content), juce::Rectangle<int>(474, 76, 70, 28));
    }
    EXPECT_EQ(findScaledMainContent(button), &content);
    EXPECT_EQ(findScaledMainContent(content), nullptr);
}
} // namespace
} // namespace linqora::editor_components
