#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// The mix-in of every coloured widget and panel: a hue number that selects the
// widget's entry of the look-and-feel's hue palette (LookAndFeelVostrel::
// getHueColours; 0..17, any other number the transparent last entry), and
// that a panel hands down its component tree.
class HasHue
{
public:
    HasHue() = default;
    virtual ~HasHue() = default;

    // Stores the hue; on a component, gives it to every direct child that is
    // a HasHue too (whose own override passes it further down) and repaints.
    // A child that is no HasHue is skipped with its whole subtree, so a plain
    // container keeps a section's own colours. Overrides call this first,
    // then recolour themselves.
    virtual void setHue(int newHue);

    // The grey-scale entry: the neutral colours of a widget nobody coloured.
    int hue = 9;
};
} // namespace linqora::widgets
