/*
 * Draws a level as a bar over a full background; setLevel stores the value and requests the
 * repaint that reads it.
 */
#include "editor/widgets/ReductionIndicatorComponent.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>

namespace linqora::widgets
{
ReductionIndicatorComponent::ReductionIndicatorComponent() { setOpaque(true); }

ReductionIndicatorComponent::~ReductionIndicatorComponent() = default;

void ReductionIndicatorComponent::setLevel(float newLevel)
{
    if (newLevel == level)
        return;
    level = newLevel;
    repaint();
}

int ReductionIndicatorComponent::barHeight() const
{
    // Height 101 at level 0.5 gives 50.5, rounded to 51; a negative level is held at 0.
    return std::max(static_cast<int>(std::lround(static_cast<float>(getHeight()) * level)), 0);
}

void ReductionIndicatorComponent::paint(juce::Graphics& g)
{
    const auto& colours = hueColoursOf(*this, hue);
    // The component is opaque, so this fill must cover its whole area.
    g.fillAll(colours.dim);
    g.setColour(colours.bright);
    g.fillRect(0, 0, getWidth(), barHeight());
}
} // namespace linqora::widgets
