/*
 * Feeds a control point synthetic mouse events and checks the values it reaches and the change
 * messages it sends. A move inside the component arms it, a press fixes the starting values, drags
 * add a scaled offset to those, and the release sends one message and disarms it again. Values set
 * by the owner are limited to the range without any message. ChangeMessageCounter pumps the loop
 * before each count, so messages still in the queue are included.
 */
#include "editor/widgets/ControlPointComponent.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

namespace linqora::widgets
{
namespace
{
using testing::ChangeMessageCounter;
using testing::Drag;

class ControlPointComponentTest : public testing::FamilyLookAndFeelTest
{
};

TEST_F(ControlPointComponentTest, StartsIdleInThePaletteColour)
{
    ControlPointComponent point;
    EXPECT_EQ(point.mode, 2);
    EXPECT_EQ(point.maxX, 127.0f);
    EXPECT_EQ(point.maxY, 127.0f);
    EXPECT_FALSE(point.armed || point.dragging || point.hovered);
    EXPECT_EQ(point.pointColour, juce::Colour(0xfffb8469));

    // The second point is built after the default look is taken away and comes out white, so the
    // colour depends on the look in force at construction.
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    EXPECT_EQ(ControlPointComponent().pointColour, juce::Colour(0xffffffff));
}

TEST_F(ControlPointComponentTest, DragBeforeAnyMoveChangesNothing)
{
    ControlPointComponent point;
    point.setSize(100, 100);
    point.x = 10.0f;
    point.y = 20.0f;
    // Declared after the point and so destroyed before it, which the counter needs because its
    // destructor unregisters from the point.
    ChangeMessageCounter messages(point);
    Drag drag(point, point, {50.0f, 50.0f});
    drag.press();
    drag.by(30.0f, -30.0f);
    EXPECT_EQ(point.x, 10.0f);
    EXPECT_EQ(point.y, 20.0f);
    // An unarmed press still sets the dragging flag, and its release still sends one message; just
    // the values stay put.
    EXPECT_TRUE(point.dragging);
    EXPECT_EQ(messages.take(), 0);
    drag.release();
    EXPECT_FALSE(point.dragging);
    EXPECT_EQ(messages.take(), 1);

    // A move outside the component does not arm it either.
    Drag outside(point, point, {100.0f, 50.0f});
    // The component is 100 wide, covering 0 to 99, so x = 100 is the first position to its right.
    outside.move();
    EXPECT_FALSE(point.armed);
}

TEST_F(ControlPointComponentTest, DragsFollowModesScalesAndClamps)
{
    struct Case
    {
        const char* what;
        int mode;
        float scaleX, scaleY;
        float minX, maxX;
        float dx, dy;
        float expectedX, expectedY;
        // One message for each axis the mode moves, whether or not the value changed: the last
        // case has no vertical movement and still counts 2.
        int messagesPerStep;
    };
    // Offsets are rounded before scaling, and y grows upward. In the fourth case 3.6 becomes 4,
    // times 2 is 8, giving x = 58; 2.4 becomes 2, giving y = 50 - 2 = 48. In the last one, -25 x
    // 1.28 = -32 gives x = 18.
    const Case cases[] = {
        {"both axes, one unit per pixel", 2, 1.0f, 1.0f, 0.0f, 127.0f, 12.0f, -7.0f, 62.0f, 57.0f, 2},
        {"horizontal only ignores vertical movement", 0, 1.0f, 1.0f, 0.0f, 127.0f, 5.0f, -40.0f, 55.0f, 50.0f, 1},
        {"vertical only, half a unit per pixel", 1, 1.0f, 0.5f, 0.0f, 127.0f, 30.0f, -10.0f, 50.0f, 55.0f, 1},
        {"offsets round to whole pixels", 2, 2.0f, 1.0f, 0.0f, 127.0f, 3.6f, 2.4f, 58.0f, 48.0f, 2},
        {"far beyond the range stops at the bounds", 2, 1.0f, 1.0f, 0.0f, 127.0f, 500.0f, 500.0f, 127.0f, 0.0f, 2},
        {"an inverted range gives its minimum", 0, 1.0f, 1.0f, 90.0f, 20.0f, -3.0f, 0.0f, 90.0f, 50.0f, 1},
        {"a scale of 128 per width", 2, 1.28f, 1.28f, 0.0f, 127.0f, -25.0f, 0.0f, 18.0f, 50.0f, 2},
    };
    for (const auto& c : cases)
    {
        ControlPointComponent point;
        point.setSize(100, 100);
        point.mode = c.mode;
        point.scaleX = c.scaleX;
        point.scaleY = c.scaleY;
        point.minX = c.minX;
        point.maxX = c.maxX;
        point.x = 50.0f;
        point.y = 50.0f;
        ChangeMessageCounter messages(point);
        Drag drag(point, point, {40.0f, 40.0f});
        drag.move();
        EXPECT_TRUE(point.armed && point.hovered) << c.what;
        drag.press();
        drag.by(c.dx / 2.0f, c.dy / 2.0f);
        // Offsets count from the press, not from the previous drag: the first case ends at 50 + 12
        // = 62, where adding up both steps would give 68.
        drag.by(c.dx, c.dy);
        EXPECT_NEAR(point.x, c.expectedX, 1e-4) << c.what;
        EXPECT_NEAR(point.y, c.expectedY, 1e-4) << c.what;
        EXPECT_EQ(messages.take(), 2 * c.messagesPerStep) << c.what;
        drag.release();
        EXPECT_EQ(messages.take(), 1) << c.what;
        EXPECT_FALSE(point.armed || point.dragging) << c.what;
    }
}

TEST_F(ControlPointComponentTest, EachDragStartsFromTheValuesAtPress)
{
    ControlPointComponent point;
    point.setSize(100, 100);
    point.x = 50.0f;
    point.y = 50.0f;
    Drag first(point, point, {10.0f, 10.0f});
    first.move();
    first.press();
    first.by(10.0f, 0.0f);
    first.release();
    EXPECT_EQ(point.x, 60.0f);

    // After a release the pointer must move again before a drag counts.
    Drag unarmed(point, point, {10.0f, 10.0f});
    unarmed.press();
    unarmed.by(10.0f, 0.0f);
    EXPECT_EQ(point.x, 60.0f);
    unarmed.release();

    // A value written between drags becomes the next starting point: 30 - 5 = 25, not 60 - 5 = 55.
    point.x = 30.0f;
    Drag second(point, point, {80.0f, 80.0f});
    second.move();
    second.press();
    second.by(-5.0f, 0.0f);
    EXPECT_EQ(point.x, 25.0f);
    second.release();

    point.mouseMove(testing::mouseAt(point, {5.0f, 5.0f}, {}, false));
    EXPECT_TRUE(point.hovered);
    point.mouseExit(testing::mouseAt(point, {150.0f, 5.0f}, {}, false));
    EXPECT_FALSE(point.hovered);
}
TEST_F(ControlPointComponentTest, OwnerValuesAreLimitedAndSendNothing)
{
    struct Case
    {
        const char* what;
        float minimum, maximum, value, expected;
    };
    const Case cases[] = {
        {"inside", 0, 127, 64.5f, 64.5f},
        {"below", 0, 127, -3, 0},
        {"above", 0, 127, 200, 127},
        {"an inverted range gives the minimum", 100, 20, 50, 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ControlPointComponent point;
        // When the range is inverted the minimum wins: 50 is first held to the maximum 20 and then
        // raised to the minimum 100.
        point.minX = point.minY = c.minimum;
        point.maxX = point.maxY = c.maximum;
        ChangeMessageCounter messages(point);
        point.setPointX(c.value);
        point.setPointY(c.value);
        EXPECT_EQ(point.x, c.expected);
        EXPECT_EQ(point.y, c.expected);
        EXPECT_EQ(messages.take(), 0);
    }
}
} // namespace
} // namespace linqora::widgets
