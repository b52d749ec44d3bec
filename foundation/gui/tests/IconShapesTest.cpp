/*
 * Checks the curve icon in two ways, by its bounding box and by walking its path elements, so a
 * wrong extent and a wrong order of points are both caught.
 */
#include "foundation/gui/IconShapes.h"

#include <gtest/gtest.h>

namespace linqora::foundation_gui
{
TEST(IconShapes, CurveRisesRunsAlongTheTopAndFallsBackInACurve)
{
    const auto& curve = icons::curve();
    const auto bounds = curve.getBounds();
    EXPECT_FLOAT_EQ(bounds.getX(), 0.0f);
    EXPECT_FLOAT_EQ(bounds.getY(), 0.0f);
    EXPECT_NEAR(bounds.getRight(), 1.027f, 1e-5f);
    EXPECT_FLOAT_EQ(bounds.getBottom(), 1.0f);

    // Start, both line ends and the end of the curve, in order.
    juce::Path::Iterator it(curve);
    std::vector<std::pair<int, juce::Point<float>>> elements;
    while (it.next())
        elements.emplace_back(static_cast<int>(it.elementType), juce::Point<float>(it.x1, it.y1));
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0].first, juce::Path::Iterator::startNewSubPath);
    EXPECT_EQ(elements[0].second, juce::Point<float>(0.0f, 1.0f));
    EXPECT_EQ(elements[1].second, juce::Point<float>(0.33f, 0.0f));
    EXPECT_EQ(elements[2].second, juce::Point<float>(0.7f, 0.0f));
    EXPECT_EQ(elements[3].first, juce::Path::Iterator::cubicTo);

    // The first walk kept only x1 and y1, which for a cubic is the first control point. The end
    // point is in x3 and y3, so a second iterator steps to the fourth element.
    juce::Path::Iterator last(curve);
    for (int i = 0; i < 4; ++i)
        last.next();
    EXPECT_NEAR(last.x3, 1.027f, 1e-6f);
    EXPECT_FLOAT_EQ(last.y3, 1.0f);
}
} // namespace linqora::foundation_gui
