#pragma once

// The frame of a sample assignment page, which the Quillon and Quillon II
// editors draw alike: the storage library on the left half, the project's
// sample slots on the right, each half outlined and topped by a heading bar
// ("ORVALT"; "SAMPLE SLOT LIST" with the shown track on the right). The
// halves' widths and the heading height come from the page's size, so the
// page places its lists by the same numbers. Message thread only.

#include <juce_graphics/juce_graphics.h>

namespace linqora::quillon
{
class SampleAssignmentFrame
{
public:
    static constexpr int kHeadingTop = 5;
    static constexpr int kListTop = 30;
    // The heading band, bar and gaps, at most this high.
    static constexpr int kHeadingBandHeight = 28;
    static constexpr juce::uint32 kHeadingColour = 0xff323232;
    static constexpr juce::uint32 kTextColour = 0xff646464;
    static constexpr float kHeadingFontHeight = 13.0f;

    SampleAssignmentFrame(int width, int height);

    // The width inside the page's 1-pixel border, its left half, and the
    // boxes of the two halves' lists and heading bars.
    int innerWidth() const noexcept { return inner; }
    int half() const noexcept { return left; }
    int leftBox() const noexcept;
    int rightBox() const noexcept;
    int headingHeight() const noexcept;
    // From the lists' top to the page's inner bottom edge.
    int listHeight() const noexcept;

    // Heading bars, their texts ("TRACK " and track + 1) and the outlines;
    // leaves the graphics in the text colour.
    void paint(juce::Graphics& g, int track) const;

private:
    const int inner;
    const int innerHeight;
    const int left;
};
} // namespace linqora::quillon
