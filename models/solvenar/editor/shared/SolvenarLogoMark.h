#pragma once

// The round icon both Solvenar editors show at the left of their header.

#include <juce_graphics/juce_graphics.h>

namespace linqora::solvenar
{
// The icon's outline, from the drawing built into the program.
juce::Path makeSolvenarLogoMark();
} // namespace linqora::solvenar
