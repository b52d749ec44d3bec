// The sample assignment pages' frame: the halves' widths and heading height
// for a page's size, down to nothing, and what it paints where.

#include "models/quillon/editor/common/SampleAssignmentFrame.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace linqora::quillon
{
namespace
{
TEST(SampleAssignmentFrame, TheHalvesAndTheHeadingFollowThePagesSize)
{
    struct Case
    {
        int w, h;
        int inner, half, left, right, heading, list;
    };
    // The odd size shows the spare pixel going to the right half: 1199 inside gives 599 and 600,
    // and less 4 each that is 595 and 596. The small sizes reach the floor at 0: a height of 9
    // leaves 7 inside, and 7 - 8 gives no heading.
    for (const Case& c : {Case{1200, 500, 1198, 599, 595, 595, 20, 468}, Case{1201, 501, 1199, 599, 595, 596, 20, 469},
                          Case{11, 40, 9, 4, 0, 1, 20, 8}, Case{10, 9, 8, 4, 0, 0, 0, 0}, Case{0, 0, 0, 0, 0, 0, 0, 0}})
    {
        SCOPED_TRACE(juce::String(c.w) + " x " + juce::String(c.h));
        const SampleAssignmentFrame frame(c.w, c.h);
        EXPECT_EQ(frame.innerWidth(), c.inner);
        EXPECT_EQ(frame.half(), c.half);
        EXPECT_EQ(frame.leftBox(), c.left);
        EXPECT_EQ(frame.rightBox(), c.right);
        EXPECT_EQ(frame.headingHeight(), c.heading);
        EXPECT_EQ(frame.listHeight(), c.list);
    }
}

TEST(SampleAssignmentFrame, HeadingBarsAndOutlinesOfBothHalves)
{
    juce::Image image(juce::Image::ARGB, 1200, 500, true);
    {
        // The graphics object is destroyed at the end of this block, before the pixels are read.
        juce::Graphics g(image);
        SampleAssignmentFrame(1200, 500).paint(g, 3);
    }
    const juce::Colour heading(SampleAssignmentFrame::kHeadingColour);
    const juce::Colour line(SampleAssignmentFrame::kTextColour);
    // The left bar covers x 3 to 597, but the outline is drawn over 597, so 596 is the last column
    // in the bar's colour; the right bar likewise shows from 603.
    for (const auto& [x, y] : {std::pair{3, 5}, std::pair{596, 24}, std::pair{603, 5}, std::pair{1196, 24}})
        EXPECT_EQ(image.getPixelAt(x, y), heading) << x << ", " << y;
    // The outlines begin at y 3 and, being 496 high, end at 498.
    for (const auto& [x, y] : {std::pair{1, 250}, std::pair{597, 250}, std::pair{602, 250}, std::pair{1198, 250},
                               std::pair{300, 3}, std::pair{900, 498}})
        EXPECT_EQ(image.getPixelAt(x, y), line) << x << ", " << y;
    // The image starts cleared, so zero alpha means that nothing was painted there.
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{600, 250}, std::pair{300, 27}, std::pair{1199, 499}})
        EXPECT_EQ(image.getPixelAt(x, y).getAlpha(), 0) << x << ", " << y;
}
} // namespace
} // namespace linqora::quillon
