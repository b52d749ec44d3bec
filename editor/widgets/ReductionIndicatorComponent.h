#pragma once

// The compressor's gain-reduction meter: a bar that hangs from the top edge
// and grows downwards with the reduction, in the hue's bright colour on its
// dim one. The level is 0 (no bar) to 1 (the whole height); the owner caps
// it at 1, and a level below 0 draws no bar. Message thread only.

#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
class ReductionIndicatorComponent : public juce::Component,
                                    public HasHue,
                                    public juce::SettableTooltipClient
{
public:
    ReductionIndicatorComponent();
    ~ReductionIndicatorComponent() override;

    void paint(juce::Graphics& g) override;

    // Repaints only when the level differs from the one shown.
    void setLevel(float newLevel);
    float getLevel() const noexcept { return level; }
    // The bar's height in pixels for the current size and level.
    int barHeight() const;

private:
    float level = 0.0f;
};
} // namespace linqora::widgets
