#pragma once

// The change highlight of an on/off switch, which has none of its own: the
// panel restarts it when the unit changes the switch, fades it on its own
// timer and draws it over its children as a frame around the switch, in the
// panel's hue. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

namespace linqora::torvasse
{
struct SwitchGlow
{
    static constexpr float kFadeStep = 1.0f / 30.0f;

    explicit SwitchGlow(juce::Component& glowing) : control(glowing) {}

    void restart()
    {
        level = 1.0f;
        control.repaint();
    }

    // One tick of the panel's timer; true while something is still shown.
    bool fade(float step = kFadeStep)
    {
        if (level < 0.0f)
            return false;
        level -= step;
        if (auto* parent = control.getParentComponent())
            parent->repaint(control.getBounds().expanded(2));
        return level > 0.0f;
    }

    // Called from the parent's paintOverChildren.
    void paint(juce::Graphics& g, juce::Colour colour) const
    {
        if (level <= 0.0f || ! control.isVisible())
            return;
        g.setColour(colour.withMultipliedAlpha(std::min(level, 1.0f)));
        g.drawRect(control.getBounds().expanded(1), 1);
    }

    juce::Component& control;
    // Below 0: never lit or faded out.
    float level = -1.0f;
};
} // namespace linqora::torvasse
