#pragma once

// The compressor's gain-reduction meter: a bar that hangs from the top edge
// and grows downwards with the reduction, in the hue's bright colour on its
// dim one. The level is 0 (no bar) to 1 (the whole height); the owner caps
// it at 1, and a level below 0 draws no bar. Message thread only.

#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

namespace linqora::widgets
{
class ReductionIndicatorComponent : public juce::Component,
                                    public HasHue,
                                    public juce::SettableTooltipClient
{
public:
    // A reported reduction of this much or more fills the meter.
    static constexpr float kFullReduction = 29000.0f;
    // The level of a reduction as the unit reports it: min(reported / 29000,
    // 1), negative for a negative report (no bar).
    static float levelOf(int reported) noexcept { return std::min(static_cast<float>(reported) / kFullReduction, 1.0f); }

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
