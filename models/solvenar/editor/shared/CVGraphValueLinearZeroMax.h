#pragma once

// The control input panel's CV response graph: the linear value graph with
// its horizontal axis through the middle between the lower and the upper
// level, where the panel keeps the zero of the range, rather than at 0 V.
//
// Threads: message thread only.

#include "models/brennic/widgets/CVGraphs.h"

namespace linqora::solvenar
{
class CVGraphValueLinearZeroMax : public brennic::CVGraphValueLinear
{
public:
    // The horizontal axis's y in the component (the plot starts 16 px down).
    float horizontalAxisY();
    void drawAxes(juce::Graphics& g) override;
};
} // namespace linqora::solvenar
