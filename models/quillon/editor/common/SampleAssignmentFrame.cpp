/*
 * Divides a page into two halves and paints their heading bars, titles and outlines. The
 * constructor fixes the inner size and the split; the other sizes are derived from those on
 * request, and painting uses the same functions as the page. Differences are floored at zero, so a
 * page too small for a part yields an empty one.
 */
#include "models/quillon/editor/common/SampleAssignmentFrame.h"

#include <algorithm>

namespace linqora::quillon
{
namespace
{
int atLeast0(int v)
{
    return std::max(v, 0);
}
} // namespace

// The split reads the inner width, so that member must stay declared before it. An odd pixel goes
// to the right: 1199 splits into 599 and 600.
SampleAssignmentFrame::SampleAssignmentFrame(int width, int height)
    : inner(atLeast0(width - 2)), innerHeight(atLeast0(height - 2)), left(inner / 2)
{
}

int SampleAssignmentFrame::leftBox() const noexcept
{
    return atLeast0(left - 4);
}

int SampleAssignmentFrame::rightBox() const noexcept
{
    return atLeast0(inner - left - 4);
}

int SampleAssignmentFrame::headingHeight() const noexcept
{
    return atLeast0(std::min(innerHeight, kHeadingBandHeight) - 8);
}

int SampleAssignmentFrame::listHeight() const noexcept
{
    return atLeast0(innerHeight - kListTop);
}

void SampleAssignmentFrame::paint(juce::Graphics& g, int track) const
{
    const int heading = headingHeight();
    const int leftWidth = leftBox();
    const int rightWidth = rightBox();

    g.setColour(juce::Colour(kHeadingColour));
    g.fillRect(3, kHeadingTop, leftWidth, heading);
    g.fillRect(left + 3, kHeadingTop, rightWidth, heading);

    g.setColour(juce::Colour(kTextColour));
    g.setFont(juce::Font("Grotesk Text 65", kHeadingFontHeight, juce::Font::plain));
    g.drawText("ORVALT", 11, kHeadingTop, atLeast0(leftWidth - 12), heading, juce::Justification::centredLeft, true);
    g.drawText("SAMPLE SLOT LIST", left + 13, kHeadingTop, atLeast0(atLeast0(rightWidth - 8) - 6), heading,
               juce::Justification::centredLeft, true);
    g.drawText("TRACK " + juce::String(track + 1), left + 7, kHeadingTop, atLeast0(atLeast0(rightWidth - 8) - 4),
               heading, juce::Justification::centredRight, true);

    const int outlineHeight = atLeast0(innerHeight - 2);
    // At width 1200 the outlines span x 1 to 597 and 602 to 1198.
    g.drawRect(1, 3, atLeast0(left - 2), outlineHeight, 1);
    g.drawRect(left + 3, 3, atLeast0(inner - left - 2), outlineHeight, 1);
}
} // namespace linqora::quillon
