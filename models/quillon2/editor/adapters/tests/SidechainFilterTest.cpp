/*
 * Drives the filter widget with simulated mouse events and checks the value, the dragging flag and
 * the change messages that result. The graph child covers the whole widget, so events start on the
 * graph and the filter acts on them. The remaining tests look at the graph's shape and tooltip and
 * draw two pictures. The widget is 100 pixels wide, which sets the scale of the drag figures.
 */
#include "models/quillon2/editor/adapters/SidechainFilter.h"

#include "editor/widgets/tests/FamilyLookAndFeelTest.h"
#include "editor/widgets/tests/MouseEvents.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::quillon2::gui_widgets
{
namespace
{
using widgets::testing::ChangeMessageCounter;
using widgets::testing::Drag;

class SidechainFilterTest : public widgets::testing::FamilyLookAndFeelTest
{
protected:
    void SetUp() override
    {
        FamilyLookAndFeelTest::SetUp();
        // The width sets the drag scale: 200 pixels of travel cover the whole range.
        filter.setSize(100, 60);
    }

    SidechainFilter filter;
};

TEST_F(SidechainFilterTest, ADragOverTwiceTheWidthCoversTheRange)
{
    struct Case
    {
        int minimum, maximum, from;
        float dx;
        int expected;
    };
    const Case cases[] = {
        {0, 127, 0, 100.0f, 63},  {0, 127, 0, 200.0f, 127},  {0, 127, 0, 500.0f, 127},
        {0, 127, 64, -100.0f, 1}, {0, 127, 20, -100.0f, 0},  {0, 127, 0, 1.6f, 1},
        {10, 20, 15, 40.0f, 17},  {10, 20, 15, -400.0f, 10}, {0, 127, 0, 99.6f, 63},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.dx);
        filter.minimum = c.minimum;
        filter.maximum = c.maximum;
        filter.value = c.from;
        // Presses land on the graph, which covers the widget.
        Drag drag(filter, filter.graph, {30.0f, 30.0f});
        drag.press();
        // The change is dx / 200 * (maximum - minimum), cut toward zero before it is added and
        // then held to the range. So 100 pixels give 63.5, cut to 63, and from 64 the same way
        // back gives 1. The 5 pixels of vertical travel count for nothing.
        drag.by(c.dx, 5.0f);
        EXPECT_EQ(filter.value, c.expected);
        drag.release();
        EXPECT_FALSE(filter.dragging);
    }
}

TEST_F(SidechainFilterTest, EachDragStepSendsOneChangeMessage)
{
    ChangeMessageCounter changes(filter);
    Drag drag(filter, filter.graph, {30.0f, 30.0f});
    drag.press();
    EXPECT_EQ(changes.take(), 0);
    drag.by(10.0f, 0.0f);
    drag.by(20.0f, 0.0f);
    drag.release();
    // Two steps give two messages even though they are counted together, and neither press nor
    // release adds one.
    EXPECT_EQ(changes.take(), 2);
}

TEST_F(SidechainFilterTest, ARightButtonDragChangesNothing)
{
    ChangeMessageCounter changes(filter);
    filter.value = 40;
    auto right = [&](juce::Point<float> at) {
        const auto now = juce::Time::getCurrentTime();
        // Built by hand to carry the right button, with the press at (30, 30) and the flag for a
        // dragged mouse set.
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                0.0f, &filter.graph, &filter.graph, now, {30.0f, 30.0f}, now, 1, true);
    };
    filter.mouseDown(right({30.0f, 30.0f}));
    // With the left button these 100 pixels would take the value from 40 to 103.
    filter.mouseDrag(right({130.0f, 30.0f}));
    filter.mouseUp(right({130.0f, 30.0f}));
    EXPECT_EQ(filter.value, 40);
    EXPECT_FALSE(filter.dragging);
    EXPECT_EQ(changes.take(), 0);
}

TEST_F(SidechainFilterTest, TheTooltipIsTheGraphs)
{
    filter.setTooltip("Visual representation of the sidechain filter.");
    // The graph is the component under the mouse, so it has to carry the text itself for the tip
    // to appear.
    EXPECT_EQ(filter.graph.getTooltip(), "Visual representation of the sidechain filter.");
}

TEST_F(SidechainFilterTest, TheGraphFillsTheWidgetAndIsLowOutsideTheBand)
{
    EXPECT_EQ(filter.graph.getBounds(), filter.getLocalBounds());
    ASSERT_EQ(filter.graph.points.size(), 3u);
    // The outer points share the level -10 and the middle one is at 64, so the band is the raised
    // part between them.
    EXPECT_EQ(filter.graph.points[0].level, -10);
    EXPECT_EQ(filter.graph.points[1].level, 64);
    EXPECT_EQ(filter.graph.points[2].level, -10);
    EXPECT_EQ(filter.graph.cornerRadius, 8.0f);
}

TEST_F(SidechainFilterTest, APictureOfTheBandInTheMiddle)
{
    // Where the adapter puts the band for value 64 of 0..127, and for 96.
    struct Case
    {
        int lower, upper;
        const char* file;
    };
    for (const auto& c : {Case{0, 127, "sidechain-filter-64.png"}, Case{64, 127, "sidechain-filter-96.png"}})
    {
        // A fresh widget for each picture, so that no point position carries over from the case
        // before.
        SidechainFilter shown;
        shown.setHue(4);
        shown.setSize(160, 80);
        shown.graph.setPointPosition(0u, c.lower);
        shown.graph.setPointPosition(1u, c.upper);
        const auto picture = testsupport::writeAndCheckPicture(shown, juce::File(LINQORA_WIDGET_PICTURES), c.file);
        EXPECT_TRUE(picture.isValid());
    }
}
} // namespace
} // namespace linqora::quillon2::gui_widgets
