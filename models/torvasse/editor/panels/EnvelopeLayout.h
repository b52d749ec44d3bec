#pragma once

// The geometry the two envelope panels share: a panel cut into an upper and
// a lower half, each with an 8 px margin, and the value rows at the bottom of
// a half (a caption 12 high, the control 20 high under it and its 24 x 8 bar
// centred under that, or a 16 x 8 switch some way below the caption). Sizes
// never go negative; positions may, on a panel too small to hold them.

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::torvasse::envelope_layout
{
struct Halves
{
    // The height halved, rounded as juce::roundToInt does (halves to even).
    int half = 0;
    // Each half's inner width and height, without the margins.
    int width = 0;
    int height = 0;
    // The lower half's inner top.
    int lowerTop = 0;
};

Halves halvesOf(int width, int height);

struct ValueRow
{
    int top = 0;
    int height = 0;
    int caption = 0;
    int control = 0;

    void placeControl(int x, int width, juce::Component& label, juce::Component& control,
                      juce::Component& bar) const;
    void placeSwitch(int x, int width, juce::Component& label, juce::Component& button, int gap) const;
};

// The row, at most 44 high, at the bottom of an area from top, height high.
ValueRow valueRowAtBottom(int top, int height);

// Above the upper half's row: the title at most 20 high, and the graph 8
// below it and 8 above the row, indented by 8 on the left and by widthCut
// less 8 on the right.
void placeTitleAndGraph(const Halves& halves, const ValueRow& row, juce::Component& title, juce::Component& graph,
                        int widthCut);
} // namespace linqora::torvasse::envelope_layout
