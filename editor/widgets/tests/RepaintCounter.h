#pragma once

// Counts the repaints a component asks for, without a window: JUCE tells a
// component's cached image of every area it repaints (while the component is
// visible). Give it to the component with setCachedComponentImage, which
// takes ownership, and set count to 0 afterwards, as installing it repaints.

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets::testing
{
struct RepaintCounter : juce::CachedComponentImage
{
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override { return ++count, true; }
    bool invalidate(const juce::Rectangle<int>&) override { return ++count, true; }
    void releaseResources() override {}
    int count = 0;
};
} // namespace linqora::widgets::testing
