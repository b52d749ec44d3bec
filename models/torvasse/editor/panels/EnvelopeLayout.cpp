/*
 * Turns a panel's size into two halves and a value row, then sets component bounds from them.
 * Callers first get the halves, next a row from a half's top and inner height, and last place
 * controls in that row and a title and graph above it. Nothing is kept between calls.
 */
#include "models/torvasse/editor/panels/EnvelopeLayout.h"

#include <algorithm>

namespace linqora::torvasse::envelope_layout
{
namespace
{
constexpr int kMargin = 8;
constexpr int kRowHeight = 44;
constexpr int kCaptionHeight = 12;
constexpr int kControlHeight = 20;
constexpr int kBarWidth = 24;
constexpr int kBarHeight = 8;
constexpr int kSwitchWidth = 16;
constexpr int kSwitchHeight = 8;
} // namespace

Halves halvesOf(int width, int height)
{
    Halves halves;
    // A height of 305 gives 152 and one of 307 gives 154, so the halves may leave a pixel between
    // them or share one.
    halves.half = std::max(std::min(height, juce::roundToInt(static_cast<float>(height) * 0.5f)), 0);
    halves.width = std::max(width - 2 * kMargin, 0);
    halves.height = std::max(halves.half - 2 * kMargin, 0);
    // Measured from the bottom edge: for a height of 305 it is 161.
    halves.lowerTop = height - halves.half + kMargin;
    return halves;
}

ValueRow valueRowAtBottom(int top, int height)
{
    ValueRow row;
    // A short area gives its height to the caption first, then to the control. From top 8 and
    // height 136 the row starts at 100; a height of 25 leaves the control 13.
    row.height = std::min(std::max(height, 0), kRowHeight);
    row.top = top + std::max(height, 0) - row.height;
    row.caption = std::min(row.height, kCaptionHeight);
    row.control = std::min(row.height - row.caption, kControlHeight);
    return row;
}

void placeTitleAndGraph(const Halves& halves, const ValueRow& row, juce::Component& title, juce::Component& graph,
                        int widthCut)
{
    const int above = halves.height - row.height;
    const int titleHeight = std::min(above, 20);
    title.setBounds(kMargin, kMargin, halves.width, titleHeight);
    // With an inner height of 136 and a row of 44, the graph runs from 36 to 92, and the row
    // starts at 100.
    graph.setBounds(2 * kMargin, titleHeight + 2 * kMargin, std::max(halves.width - widthCut, 0),
                    std::max(above - titleHeight - 2 * kMargin, 0));
}

void ValueRow::placeControl(int x, int width, juce::Component& label, juce::Component& box,
                            juce::Component& bar) const
{
    label.setBounds(x, top, width, caption);
    box.setBounds(x, top + caption, width, control);
    bar.setBounds(x + (width - kBarWidth) / 2, top + caption + control, kBarWidth, kBarHeight);
}

void ValueRow::placeSwitch(int x, int width, juce::Component& label, juce::Component& button, int gap) const
{
    label.setBounds(x, top, width, caption);
    button.setBounds(x + (width - kSwitchWidth) / 2, top + caption + gap, kSwitchWidth, kSwitchHeight);
}
} // namespace linqora::torvasse::envelope_layout
