#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::vostrel
{
// The faint grid behind a graph: 1-px lines between rows and columns, and
// inside each column, when logSubdivisions is above 1, half-pixel lines at
// log10(2) .. log10(logSubdivisions) of its width (a decade's ticks). It takes
// no mouse clicks, so the graph under it keeps them.
class LineGridComponent : public juce::Component
{
public:
    // The line colour's id; the family look-and-feel sets it to its widget
    // background at a tenth of full strength.
    static constexpr int lineColourId = 0x200b009;

    LineGridComponent();

    void paint(juce::Graphics& g) override;

    int columns = 2;
    int rows = 2;
    // The highest j of the logarithmic lines inside each column; 1 draws none.
    int logSubdivisions = 1;
};
} // namespace linqora::vostrel
